// The diagnostics menu of the estimation entry: the tests of randomness of a
// series and of the residuals of a fit, whose rows for series of R's are R's
// Box.test, tseries::jarque.bera.test and ar() as the table prints them
// (tests/analysis/data/diagnostics/, made by make_r_randomness_tests.R).
#include "shell/estimation/diagnostics_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/ar_fit.h"
#include "analysis/forecast.h"
#include "analysis/residual_diagnostics.h"
#include "platform/graphics/graphics.h"
#include "shell/estimation/estimation_command.h"
#include "shell/drawn_captions.h"
#include "support/render_check.h"
#include "support/scratch_directory.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"

namespace {

const std::string kData = std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/";
const std::string kPause = "\n" + std::string(64, ' ') + "<RETURN>\n";
const std::string kColumns =
    "     test                     statistic   distribution              p-value\n\n";

std::vector<double> fixtureSeries(const std::string& name) {
  std::ifstream in(kData + "estimation/series/" + name + ".txt");
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// R's numbers of one sample ("lynx", "lynx-yw-3"), keyed "test" or "test lag".
std::map<std::string, std::vector<double>> rNumbers(const std::string& sample) {
  std::ifstream in(kData + "diagnostics/r_randomness_tests.txt");
  std::map<std::string, std::vector<double>> numbers;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, test;
    fields >> name >> test;
    if (name != sample) continue;
    std::vector<double> v;
    for (double x; fields >> x;) v.push_back(x);
    const bool portmanteau = test == "ljung-box" || test == "box-pierce" || test == "mcleod-li";
    numbers[portmanteau ? test + " " + std::to_string(static_cast<int>(v[0])) : test] = v;
  }
  return numbers;
}

std::string padded(std::string text, std::size_t width) {
  while (text.size() < width) text += ' ';
  return text;
}

std::string pValueText(double p) {
  if (p < 0.5e-6) return "< 0.000001";
  char text[32];
  std::snprintf(text, sizeof text, "%9.6f", p);
  return text;
}

std::string fixed(double v, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  return text;
}

// The table as it is printed from R's numbers, at the lag given; n values.
std::string expectedTable(const std::string& sample, int lag, int n) {
  const auto r = rNumbers(sample);
  const std::string at = " " + std::to_string(lag);
  std::string table = kColumns;
  const std::pair<const char*, const char*> portmanteau[] = {
      {"ljung-box", "Ljung-Box"}, {"box-pierce", "Box-Pierce"}, {"mcleod-li", "McLeod-Li"}};
  for (const auto& [key, name] : portmanteau) {
    const std::vector<double>& v = r.at(key + at);
    table += "     " + padded(std::string(name) + " (lag " + std::to_string(lag) + ")", 22) +
             fixed(v[3], 12, 4) + "   " +
             padded("chi-square(" + std::to_string(static_cast<int>(v[2])) + ")", 24) +
             pValueText(v[4]) + "\n";
  }
  const double m = n;
  const struct {
    const char* key;
    const char* name;
    double mean, variance;
  } counts[] = {
      {"turning-points", "Turning points", 2 * (m - 2) / 3, (16 * m - 29) / 90},
      {"difference-sign", "Difference-sign", (m - 1) / 2, (m + 1) / 12},
      {"rank", "Rank", m * (m - 1) / 4, m * (m - 1) * (2 * m + 5) / 72},
  };
  for (const auto& c : counts) {
    const std::vector<double>& v = r.at(c.key);
    char statistic[32];
    std::snprintf(statistic, sizeof statistic, "%7d     ", static_cast<int>(v[0]));
    char distribution[64];
    std::snprintf(distribution, sizeof distribution, "N(%.2f, %.2f)", c.mean, c.variance);
    table += "     " + padded(c.name, 22) + statistic + "   " + padded(distribution, 24) +
             pValueText(v[2]) + "\n";
  }
  const std::vector<double>& jb = r.at("jarque-bera");
  table += "     " + padded("Jarque-Bera", 22) + fixed(jb[0], 12, 4) + "   " +
           padded("chi-square(2)", 24) + pValueText(jb[2]) + "\n\n";
  return table;
}

std::string aicLines(const std::string& sample, int largest) {
  const auto r = rNumbers(sample);
  return "     The order that AIC chooses for an autoregression of them (0 to " +
         std::to_string(largest) + "): " + std::to_string(static_cast<int>(r.at("aic-order")[0])) +
         "\n     (white noise has order 0)\n";
}

const std::string kSeriesNote =
    "     Ljung-Box and Box-Pierce have lag degrees of freedom, and so has\n"
    "     McLeod-Li (the Ljung-Box test of the squares); the counts of\n"
    "     turning points, rises and rising pairs are referred to the normal, a tie\n"
    "     counting as neither, and every p-value is two-sided for them.\n\n";

std::string residualNote(int lag, int fitted) {
  return "     Ljung-Box and Box-Pierce have lag - p - q = " + std::to_string(lag) + " - " +
         std::to_string(fitted) +
         " degrees of freedom,\n"
         "     McLeod-Li (the Ljung-Box test of the squares) has lag; the counts of\n"
         "     turning points, rises and rising pairs are referred to the normal, a tie\n"
         "     counting as neither, and every p-value is two-sided for them.\n\n";
}

std::string lagQuestion(int fallback) {
  return "    At which lag are the portmanteau tests to be made? (RETURN: " +
         std::to_string(fallback) + ")\n\n";
}

void giveSeries(ProgramState& state, const std::vector<double>& values) {
  SeriesInfo& series = state.series;
  series.empty = false;
  series.empirical = true;
  series.n = static_cast<std::int16_t>(values.size());
  series.name = "a fixture series";
  for (std::size_t t = 0; t < values.size(); ++t) state.values[t] = values[t];
}

class Diagnostics : public HeadlessGraphTest {};

// Every test of a series of R's at the lags typed and by RETURN (20), its rows
// R's numbers to the printed digits; a lag outside 1..n-1 is refused.
TEST_F(Diagnostics, TestsOfRandomnessOfASeriesAreRs) {
  const struct {
    std::string series, answer;
    int lag;
  } cases[] = {{"lynx", "\n", 20}, {"nile", "5\n", 5}, {"huron", "0\n100\n10\n", 10},
               {"airpass", "1\n", 1}, {"lh", "\n", 20}, {"sunspots", " 10 \n", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.series);
    const std::vector<double> x = fixtureSeries(c.series);
    const int n = static_cast<int>(x.size());
    ScriptedConsole console(c.answer + "\n");
    giveSeries(console.state(), x);
    seriesRandomnessCommand(console.state());
    EXPECT_EQ(console.unreadInput(), "");
    std::string refusals;
    if (c.series == "huron") {
      const std::string again = "\a    Type an integer from 1 to 97.\n\n" + lagQuestion(20);
      refusals = again + again;
    }
    const int largest = std::min({20, n - 1, static_cast<int>(10 * std::log10(n))});
    EXPECT_EQ(console.transcript(),
              "\f\n    TESTS OF RANDOMNESS OF THE SERIES\n\n     The " + std::to_string(n) +
                  " values of a fixture series\n\n" + lagQuestion(20) + refusals +
                  expectedTable(c.series, c.lag, n) + kSeriesNote + aicLines(c.series, largest) +
                  kPause);
  }
}

// Through the estimation entry: a Yule-Walker fit, then the menu's first entry on
// R's ar() residuals; the rows are R's of R's residuals to the printed digits.
TEST_F(Diagnostics, TestsOfTheResidualsOfAnAutoregressionAreRs) {
  for (const std::string name : {"lynx", "nile", "huron", "sunspots", "airpass"}) {
    SCOPED_TRACE(name);
    const std::vector<double> x = fixtureSeries(name);
    ScriptedConsole console("1\n3\nn\n10\n1\n\n\n\n5\n7\n");
    giveSeries(console.state(), x);
    estimateCheckForecast(console.state());
    EXPECT_EQ(console.unreadInput(), "");
    const std::string out = console.transcript();
    const std::size_t from = out.find("     test ");
    ASSERT_NE(from, std::string::npos) << out;
    const int n = static_cast<int>(x.size()) - 3;
    const int largest = std::min({20, n - 1, static_cast<int>(10 * std::log10(n))});
    const std::string screen = out.substr(from, out.find(kPause, from) + kPause.size() - from);
    EXPECT_EQ(screen, expectedTable(name + "-yw-3", 20, n) + residualNote(20, 3) +
                          aicLines(name + "-yw-3", largest) + kPause);
    EXPECT_NE(out.find("     The " + std::to_string(n) +
                       " residuals of the fitted autoregression, as R's ar() gives them\n"),
              std::string::npos);
  }
}

// Without a fit the residuals are refused as the other entries refuse them.
TEST_F(Diagnostics, ResidualsNeedAFit) {
  ScriptedConsole console("\n");
  giveSeries(console.state(), fixtureSeries("nile"));
  residualRandomnessCommand(console.state());
  EXPECT_EQ(console.transcript(),
            "\f\n    TESTS OF RANDOMNESS OF THE RESIDUALS\n\n"
            "\a     There is no model fitted yet: fit one first (entries 1 to 3).\n" +
                kPause);
}

// The coordinates of every call of the kinds named (a regex: "MoveTo|LineTo") the
// recorded drawing made, in order, from each call that matches `from` (every call
// for an empty one) up to the next that matches `to`.
std::vector<std::vector<int>> drawnCoordinates(const std::string& calls, const std::string& from,
                                               const std::string& kinds =
                                                   "MoveTo|LineTo|Line|Rectangle",
                                               const std::string& to = "") {
  const std::regex call("(" + kinds + R"()\(([-0-9,]+)\))");
  std::istringstream in(calls);
  std::vector<std::vector<int>> all;
  bool started = from.empty();
  for (std::string line; std::getline(in, line);) {
    if (!started) {
      started = line == from;
      if (!started) continue;
    } else if (!to.empty() && line == to) {
      started = false;
      continue;
    }
    std::smatch m;
    if (!std::regex_match(line, m, call)) continue;
    std::vector<int> v;
    std::istringstream numbers(m[2].str());
    for (std::string n; std::getline(numbers, n, ',');) v.push_back(std::stoi(n));
    all.push_back(v);
  }
  return all;
}

void expectWithin(const std::vector<std::vector<int>>& coordinates, int left, int top, int right,
                  int bottom) {
  for (const std::vector<int>& v : coordinates) {
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
      EXPECT_GE(v[i], left);
      EXPECT_LE(v[i], right);
      EXPECT_GE(v[i + 1], top);
      EXPECT_LE(v[i + 1], bottom);
    }
  }
}

// The panel of fits of every kind: the screen's drawing inside the window and the
// Q-Q marks inside their panel's box; the page figure in every form, the
// PostScript inside its bounding box, and the table the numbers of the panel.
TEST_F(Diagnostics, ResidualPanelStaysInsideItsFramesInEveryForm) {
  const struct {
    std::string series, fit;  // the fit's answers in the estimation menu
    std::string choice;       // the residuals' question after an autoregression
    int p, q;
  } cases[] = {
      {"nile", "1\n2\n", "\n", 2, 0},
      {"lynx", "2\n6\n", "2\n", 6, 0},
      {"huron", "3\n1\n1\n", "", 1, 1},
      {"lh", "3\n0\n1\n", "", 0, 1},
      {"airpass", "3\n2\n0\n", "", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.series);
    ScratchDirectory directory;
    const std::vector<double> x = fixtureSeries(c.series);
    std::string answers = c.fit + "n\n10\n";
    const char* forms[] = {"panel.ps", "panel.pdf", "panel.svg", "panel.png", "panel.csv"};
    for (const char* form : forms) {
      answers += "3\n" + c.choice + "\n\n" + directory.path(form) + "\n";
    }
    ScriptedConsole console(answers + "5\n7\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    giveSeries(state, x);
    startRecording();
    estimateCheckForecast(state);
    const std::string calls = recordedCalls();
    stopRecording();
    EXPECT_EQ(console.unreadInput(), "");
    expectWithin(drawnCoordinates(calls, ""), 0, 0, 639, 479);
    // after the Q-Q frame its marks and its line y = x (the only Line calls: the
    // axes move and draw to their ticks and labels), all inside it
    const auto marks =
        drawnCoordinates(calls, "Rectangle(384,244,616,384)", "Line", "Rectangle(64,44,296,184)");
    EXPECT_GT(marks.size(), 5 * 2 * (x.size() - 6));
    expectWithin(marks, 384, 244, 616, 384);
    expectRendersInsideItsBox(directory.path("panel.ps"));
    for (const char* form : forms) EXPECT_GT(readWholeFile(directory.path(form)).size(), 500u) << form;

    // the table: the standardized residuals of the kind tested, then the lags
    const FittedModel& fit = state.estimation.fit;
    const bool autoregression = c.q == 0 && c.fit[0] != '3' && c.choice != "2\n";
    std::vector<double> e(x.size() - (autoregression ? c.p : 0));
    ASSERT_TRUE(autoregression ? autoregressionResiduals(fit.operators, x, e)
                               : armaResiduals(fit.operators, x, e));
    std::vector<double> standardized(e.size());
    ASSERT_TRUE(standardizedResiduals(e, fit.statistics.sigma2, standardized));
    const std::string table = readWholeFile(directory.path("panel.csv"));
    EXPECT_EQ(table.rfind("panel,x,value\nresidual,1,", 0), 0u);
    std::istringstream rows(table);
    std::string row;
    std::getline(rows, row);
    std::map<std::string, int> perPanel;
    std::vector<double> residualColumn;
    while (std::getline(rows, row)) {
      const std::string panel = row.substr(0, row.find(','));
      ++perPanel[panel];
      if (panel == "residual") residualColumn.push_back(std::stod(row.substr(row.rfind(',') + 1)));
    }
    EXPECT_EQ(residualColumn, standardized);
    EXPECT_EQ(perPanel["acf"], 20);
    EXPECT_EQ(perPanel["ljung-box"], 20 - c.p - c.q);
    EXPECT_EQ(perPanel["qq"], static_cast<int>(e.size()));
  }
}

// The smoothed periodogram's numbers as R's spec.pgram gives them for the spans
// typed (data/diagnostics/r_spectra.txt), the order AIC chooses as ar()'s; the
// graph inside the window and its PostScript inside its bounding box, in every form.
TEST_F(Diagnostics, SpectralEstimatesAreRsAndStayInsideTheirFrames) {
  const struct {
    std::string series, spans, typed;
    int order;
    std::string logarithmic;  // the answers to the question of a logarithmic ordinate
  } cases[] = {{"lynx", "3,5", "\n", 11, "y\n"}, {"nile", "5,7", "5 7\n", -1, "x\nY\n"},
               {"sunspots", "7,9,11", "7,9, 11\n", -1, "\n"}, {"lh", "9", "2\n9\n", -1, "n\n"}};
  std::map<std::string, double> r;
  {
    std::ifstream in(kData + "diagnostics/r_spectra.txt");
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string name, second, what;
      double v = 0;
      fields >> name >> second >> what;
      if (what == "df" || what == "bandwidth") {
        fields >> v;
        r[name + " " + second + " " + what] = v;
      } else if (second == "ar" && what == "order") {
        fields >> v;
        r[name + " order"] = v;
      }
    }
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.series);
    ScratchDirectory directory;
    std::string answers;
    const char* forms[] = {"s.ps", "s.pdf", "s.svg", "s.png", "s.csv"};
    for (const char* form : forms)
      answers += c.typed + c.logarithmic + "\n\n" + directory.path(form) + "\n";
    ScriptedConsole console(answers);
    ProgramState& state = console.state();
    givePageParameters(state, true);
    giveSeries(state, fixtureSeries(c.series));
    startRecording();
    for (int i = 0; i < 5; ++i) spectralEstimatesCommand(state);
    const std::string calls = recordedCalls();
    stopRecording();
    EXPECT_EQ(console.unreadInput(), "");
    expectWithin(drawnCoordinates(calls, ""), 0, 0, 639, 479);
    expectRendersInsideItsBox(directory.path("s.ps"));
    for (const char* form : forms) EXPECT_GT(readWholeFile(directory.path(form)).size(), 500u) << form;
    const std::string out = console.transcript();
    const std::string key = c.series + " " + c.spans;
    EXPECT_NE(out.find("       degrees of freedom     " + fixed(r.at(key + " df"), 1, 4) + "\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find("       bandwidth              " + fixed(r.at(key + " bandwidth"), 1, 6) +
                       " cycles per observation\n"),
              std::string::npos);
    const int n = static_cast<int>(fixtureSeries(c.series).size());
    EXPECT_NE(out.find("     The autoregression that AIC chooses among orders 0 to " +
                       std::to_string(std::min({20, n - 1, static_cast<int>(10 * std::log10(n))})) +
                       " (R's spec.ar):\n       order " +
                       std::to_string(static_cast<int>(r.at(c.series + " order"))) + ", variance"),
              std::string::npos);
    const bool logarithmic = c.logarithmic != "\n" && c.logarithmic != "n\n";
    EXPECT_EQ(out.find("    Is the ordinate to be logarithmic, in powers of ten? (RETURN: n)\n\n"),
              out.find("    Is the ordinate"));
    EXPECT_EQ(out.find("     The ordinate runs from ") != std::string::npos, logarithmic);
    if (c.series == "nile") {
      EXPECT_NE(out.find("\a    Type y or n (RETURN: n).\n\n"), std::string::npos);
    }
    if (c.series == "lh") {
      EXPECT_NE(out.find("\a    Type up to 8 integers of at least 3, the kernels reaching less than half\n"),
                std::string::npos);
    }
  }
}

}  // namespace

namespace {

// R's numbers of the cumulative periodogram fixtures of one sample, keyed by what.
std::map<std::string, std::vector<double>> cumulativeNumbers(const std::string& sample) {
  std::ifstream in(kData + "diagnostics/r_cumulative_periodogram.txt");
  std::map<std::string, std::vector<double>> numbers;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, what;
    fields >> name >> what;
    if (name != sample) continue;
    for (double x; fields >> x;) numbers[what].push_back(x);
  }
  return numbers;
}

std::string cumulativePValue(double p) {
  if (p < 0.5e-6) return "< 0.000001";
  return fixed(p, 10, 6);
}

std::string cumulativeRow(const std::string& label, const std::string& value) {
  return "       " + padded(label, 38) + std::string(value.size() < 10 ? 10 - value.size() : 0, ' ') +
         value + "\n";
}

// The numbers of the cumulative periodogram's screen, from R's numbers of the
// sample, up to the pause.
std::string cumulativeNumbersScreen(const std::string& sample) {
  const auto r = cumulativeNumbers(sample);
  const int n = static_cast<int>(r.at("n")[0]);
  const std::vector<double>& fisher = r.at("fisher");  // n' m at g p
  const int revised = static_cast<int>(fisher[0]), at = static_cast<int>(fisher[2]);
  char period[32];
  std::snprintf(period, sizeof period, "%.2f", static_cast<double>(revised) / at);
  return "     The cumulative periodogram of all " + std::to_string(n) +
         " values, as R's cpgram(x, taper = 0):\n" +
         cumulativeRow("frequencies 2 pi k/n, k = 1 to K, K =",
                       std::to_string(static_cast<int>(r.at("steps")[0]))) +
         cumulativeRow("largest distance from the diagonal", fixed(r.at("statistic")[0], 1, 4)) +
         cumulativeRow("95% band (Kolmogorov-Smirnov), +-", fixed(r.at("band")[0], 1, 4)) +
         cumulativeRow("p-value (Kolmogorov distribution)", cumulativePValue(r.at("p-value")[0])) +
         "\n     Fisher's g test for a hidden periodicity, on the periodogram of the\n"
         "     trimmed length n' = " + std::to_string(revised) + " at its m = " +
         std::to_string(static_cast<int>(fisher[1])) + " frequencies inside 0 < w < pi:\n" +
         cumulativeRow("g, the largest ordinate's share", fixed(fisher[3], 1, 4)) +
         cumulativeRow("at w = 2 pi " + std::to_string(at) + "/" + std::to_string(revised) +
                           ", a period of",
                       period) +
         cumulativeRow("p-value (Fisher's exact distribution)", cumulativePValue(fisher[4])) +
         "\n     On the graph: the cumulative periodogram (steps), the diagonal and the\n"
         "     95% band (dashed); the steps leave the band where the p-value is below 5%.\n" +
         kPause;
}

// The screen of the cumulative periodogram of a series of R's.
std::string expectedCumulativeScreen(const std::string& sample, const std::string& answers) {
  const int n = static_cast<int>(cumulativeNumbers(sample).at("n")[0]);
  return "\f\n    THE CUMULATIVE PERIODOGRAM AND FISHER'S TEST\n\n"
         "    Which values are to be tested? (RETURN: 1)\n\n"
         "       1.  The residuals of the last fit\n\n"
         "       2.  The series\n\n" +
         answers + "\n     The " + std::to_string(n) + " values of a fixture series\n\n" +
         cumulativeNumbersScreen(sample);
}

// The screen of the series of R's with its numbers to the printed digits (the
// answer refused and asked again once); the graph inside the window, its steps and
// lines inside the frame; the page figure in every form, the PostScript inside its
// bounding box, the table cpgram's values.
TEST_F(Diagnostics, CumulativePeriodogramIsCpgramsAndStaysInsideItsFrames) {
  for (const std::string name : {"lynx", "nile", "sunspots", "airpass", "lh", "wwwusage"}) {
    SCOPED_TRACE(name);
    ScratchDirectory directory;
    const char* forms[] = {"c.ps", "c.pdf", "c.svg", "c.png", "c.csv"};
    std::string answers = "3\n2\n\n\n" + directory.path(forms[0]) + "\n";
    for (std::size_t i = 1; i < std::size(forms); ++i)
      answers += "2\n\n\n" + directory.path(forms[i]) + "\n";
    ScriptedConsole console(answers);
    ProgramState& state = console.state();
    givePageParameters(state, true);
    giveSeries(state, fixtureSeries(name));
    startRecording();
    for (int i = 0; i < 5; ++i) cumulativePeriodogramCommand(state);
    const std::string calls = recordedCalls();
    stopRecording();
    EXPECT_EQ(console.unreadInput(), "");
    const std::string out = console.transcript();
    const std::string first = out.substr(0, out.find(kPause) + kPause.size());
    EXPECT_EQ(first, expectedCumulativeScreen(name, "\a    Type 1 or 2 (RETURN: 1).\n\n"));
    expectWithin(drawnCoordinates(calls, ""), 0, 0, 639, 479);
    const PlotFrame& frame = state.screenFrame;
    expectWithin(drawnCoordinates(calls, "", "LineTo"), frame.left, frame.top, frame.right,
                 frame.bottom);
    expectRendersInsideItsBox(directory.path("c.ps"));
    for (const char* form : forms) EXPECT_GT(readWholeFile(directory.path(form)).size(), 500u) << form;
    const auto r = cumulativeNumbers(name);
    std::istringstream rows(readWholeFile(directory.path("c.csv")));
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "frequency,cumulative,diagonal,lower,upper");
    std::size_t k = 0;
    for (; std::getline(rows, row); ++k) {
      std::istringstream cells(row);
      std::string w, u;
      std::getline(cells, w, ',');
      std::getline(cells, u, ',');
      ASSERT_LT(k, r.at("cumulative").size());
      EXPECT_NEAR(std::stod(w), 2 * std::numbers::pi * r.at("frequencies")[k], 1e-12);
      EXPECT_NEAR(std::stod(u), r.at("cumulative")[k], 1e-12);
    }
    EXPECT_EQ(k, r.at("cumulative").size());
  }
}

// Through the estimation entry: a Yule-Walker fit of order 3, then the entry on R's
// ar() residuals (RETURN for the residuals, RETURN for their kind); the numbers are
// R's of R's residuals to the printed digits.
TEST_F(Diagnostics, CumulativePeriodogramOfTheResidualsOfAnAutoregressionIsRs) {
  for (const std::string name : {"lynx", "nile"}) {
    SCOPED_TRACE(name);
    ScriptedConsole console("1\n3\nn\n10\n6\n\n\n\n\n5\n7\n");
    givePageParameters(console.state(), false);
    giveSeries(console.state(), fixtureSeries(name));
    estimateCheckForecast(console.state());
    EXPECT_EQ(console.unreadInput(), "");
    const std::string out = console.transcript();
    const std::string sample = name + "-yw-3";
    const int n = static_cast<int>(cumulativeNumbers(sample).at("n")[0]);
    const std::string expected =
        "     The " + std::to_string(n) +
        " residuals of the fitted autoregression, as R's ar() gives them\n\n" +
        cumulativeNumbersScreen(sample);
    const std::size_t from = out.find("     The " + std::to_string(n) + " residuals");
    ASSERT_NE(from, std::string::npos) << out;
    EXPECT_EQ(out.substr(from, expected.size()), expected);
  }
}

// The residuals of a fit need one; a series too short for a periodogram, or
// constant, is refused.
TEST_F(Diagnostics, CumulativePeriodogramRefusals) {
  const std::string question =
      "\f\n    THE CUMULATIVE PERIODOGRAM AND FISHER'S TEST\n\n"
      "    Which values are to be tested? (RETURN: 1)\n\n"
      "       1.  The residuals of the last fit\n\n"
      "       2.  The series\n\n\n";
  {
    ScriptedConsole console("\n\n");
    giveSeries(console.state(), fixtureSeries("nile"));
    cumulativePeriodogramCommand(console.state());
    EXPECT_EQ(console.transcript(),
              question + "\a     There is no model fitted yet: fit one first (entries 1 to 3).\n" + kPause);
  }
  {
    ScriptedConsole console("2\n\n");
    giveSeries(console.state(), std::vector<double>(15, 0.37));
    cumulativePeriodogramCommand(console.state());
    EXPECT_EQ(console.transcript(),
              question + "\a     The series has fewer than 16 values: it has no periodogram.\n" + kPause);
  }
  {
    ScriptedConsole console("2\n\n");
    giveSeries(console.state(), std::vector<double>(40, -0.615));
    cumulativePeriodogramCommand(console.state());
    EXPECT_EQ(console.transcript(),
              question + "     The 40 values of a fixture series\n\n"
                         "\a     The values are all equal: their periodogram is 0 and has no shape.\n" +
                  kPause);
  }
}

}  // namespace

namespace {

// The spectral estimates of lynx, its whole screen: the spans by RETURN (3 5), the
// kernel's numbers and the autoregression's R's (data/diagnostics/
// make_r_spectral_screen.R), the logarithmic ordinate chosen (after a refused
// answer), the graph, and the console cleared after it.
TEST_F(Diagnostics, SpectralEstimatesScreenOfLynx) {
  std::map<std::string, std::vector<double>> r;
  {
    std::ifstream in(kData + "diagnostics/r_spectral_screen.txt");
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string what;
      fields >> what;
      for (double v; fields >> v;) r[what].push_back(v);
    }
  }
  ScriptedConsole console("\nyes\ny\n\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveSeries(state, fixtureSeries("lynx"));
  double mean = 0.0;
  for (int t = 0; t < state.series.n; ++t) mean += state.values[t];
  state.series.mean = mean / state.series.n;
  spectralEstimatesCommand(state);
  EXPECT_EQ(console.unreadInput(), "");
  const std::string logQuestion = "    Is the ordinate to be logarithmic, in powers of ten? (RETURN: n)\n\n";
  EXPECT_EQ(console.transcript(),
            "\f\n    SMOOTHED PERIODOGRAM AND SPECTRAL ESTIMATES\n\n"
            "     The periodogram is (2/n')|sum x(t) exp(-iwt)|^2 on the trimmed length n' =\n"
            "     112 of the FFT, twice R's untapered spec.pgram; the spectra of models\n"
            "     over it are 2 s2 |mu(exp(iw))|^2 / |alpha(exp(iw))|^2, with no 1/(2 pi).\n\n"
            "    Which spans of modified Daniell kernels are to smooth it? (RETURN: 3 5)\n\n"
            "     Modified Daniell kernels of spans 3 5:\n"
            "       degrees of freedom     " + fixed(r.at("df")[0], 1, 4) + "\n"
            "       bandwidth              " + fixed(r.at("bandwidth")[0], 1, 6) +
                " cycles per observation\n"
            "       95% interval           " + fixed(r.at("interval")[0], 1, 4) + " to " +
                fixed(r.at("interval")[1], 1, 4) + " times the smoothed value\n\n"
            "     The autoregression that AIC chooses among orders 0 to 20 (R's spec.ar):\n"
            "       order " + std::to_string(static_cast<int>(r.at("ar")[0])) + ", variance " +
                fixed(r.at("ar")[1], 1, 6) + "\n\n" +
                logQuestion + "\a    Type y or n (RETURN: n).\n\n" + logQuestion +
                "     The ordinate runs from 0.0001 to 100, a tick at each power of ten.\n\n"
                "     On the graph: the periodogram, the smoothed periodogram (thick), the\n"
                "     autoregression's spectrum (dashed).\n" +
                kPause + "\f");
}

// Ordinates below the lowest of 8 decades: on the logarithmic ordinate the screen
// says where such values lie, in lines that fit 80 columns.
TEST_F(Diagnostics, SpectralEstimatesSayWhereTheClippedValuesLie) {
  ScriptedConsole console("\ny\n\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  // a cycle of 8 and a little of another: ordinates over more than 8 decades
  std::vector<double> cycle;
  for (int t = 0; t < 96; ++t) cycle.push_back(100.0 * std::cos(std::numbers::pi * t / 4) + 0.001 * (t * 7 % 5));
  giveSeries(state, cycle);
  state.series.name = "the seasonal differences at lag 12 of a cycle";
  startRecording();
  spectralEstimatesCommand(state);
  const std::string calls = recordedCalls();
  stopRecording();
  EXPECT_EQ(console.unreadInput(), "");
  // the caption whole, the log scale's note at its end (once cut at 255 characters)
  EXPECT_EQ(captionTexts(calls, state.screenFrame.bottom),
            (std::vector<std::string>{
                " The periodogram of the seasonal differences at lag 12 of a ",
                " cycle, smoothed (modified Daniell kernels, spans 3 5), with ",
                " the spectrum of the AR(5) AIC chooses (twice the density, no 1/(2 pi)), ",
                " on a log scale, 1e-1 and below on its lower edge"}));
  const std::string out = console.transcript();
  const std::size_t at = out.find("     The ordinate runs from ");
  ASSERT_NE(at, std::string::npos) << out;
  const std::size_t end = out.find("\n\n", at);
  EXPECT_EQ(out.substr(at, end - at),
            "     The ordinate runs from 1e-1 to 1e+7, a tick at each power of ten.\n"
            "     Values at or below 1e-1 (the periodogram's 0 at frequency 0 among\n"
            "     them) lie on its lower edge.");
  for (std::size_t from = 0; from < out.size();) {
    const std::size_t next = std::min(out.find('\n', from), out.size());
    EXPECT_LE(next - from, 80u) << out.substr(from, next - from);
    from = next + 1;
  }
}

}  // namespace
