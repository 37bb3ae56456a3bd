/*
 * Runs the automatic order search through a scripted console and compares its screens and its
 * stored results with a path recorded from R. The series values are loaded into the program state,
 * from which the search settles its differences, while the AICc of each candidate comes from a
 * lookup in the recorded trace, so no model is estimated here. The search picks its next candidate
 * from the values the lookup returns, so the order of the lines tests the stepwise logic as well
 * as the layout.
 */
#include "shell/estimation/order_search_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"

// The fits are auto.arima's own, from the fixture of the order search with its
// defaults (tests/analysis/data/order_search/, made by make_r_drift_traces.R
// there): the screen is tested on the path R took.
namespace {

// The path is built from the source directory, so the tests find their fixtures whatever directory
// they are run from.
std::string fixturePath(const std::string& name) {
  return std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/order_search/" + name;
}

// The AICc stays text because the trace can hold the word Inf, which the lookup compares before it
// converts anything to a number.
struct Model {
  ArimaOrder order;
  std::string aicc;
};

// The models of one series of the traces, and its values.
std::vector<Model> modelsOf(const std::string& series, int period) {
  // A file that cannot be opened gives no lines and so an empty vector; the lookup built on it
  // would then refuse every order.
  std::ifstream in(fixturePath("r_drift_traces.txt"));
  std::vector<Model> models;
  bool inSeries = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind, name;
    fields >> kind;
    if (kind == "series") {
      fields >> name;
      // Each series line switches the flag on or off, so the model lines that follow count only
      // until the next series begins.
      inSeries = name == series;
    } else if (kind == "model" && inSeries) {
      Model m;
      int constant = 0;
      fields >> m.order.p >> m.order.d >> m.order.q >> m.order.seasonalP >> m.order.seasonalD >>
          m.order.seasonalQ >> constant >> m.aicc;
      // The model line has no field for the period, so the caller supplies it: 1 for bjlead, 12
      // for co2.
      m.order.period = period;
      m.order.constant = constant == 1;
      models.push_back(m);
    }
  }
  return models;
}

// The returned function keeps a reference to the vector, not a copy. The caller must hold the
// models in a variable that outlives the search, as the tests do; a temporary passed here would be
// gone before the first lookup.
CandidateFitter fitterOf(const std::vector<Model>& models) {
  return [&models](const ArimaOrder& o) {
    for (const Model& m : models) {
      // An order recorded as Inf, or not in the trace at all, falls through to the default
      // CandidateFit, which the search treats as a model set aside.
      if (m.order == o && m.aicc != "Inf") return CandidateFit{true, true, std::stod(m.aicc), 0.5, 0.5, true};
    }
    return CandidateFit{};
  };
}

// Fills the state as if the series had been read in. The last index is reached after n - 1 steps:
// 468 monthly values from 1959 end at 1959 + 467/12, about 1997.92.
void giveSeries(ProgramState& state, const std::string& name, double first, double step) {
  std::ifstream in(fixturePath("series/" + name + ".txt"));
  int n = 0;
  for (double v; in >> v;) state.values[n++] = v;
  SeriesInfo& series = state.series;
  series.empty = false;
  series.empirical = true;
  series.n = static_cast<std::int16_t>(n);
  series.name = name.c_str();
  series.indexMin = first;
  series.indexMax = first + step * (n - 1);
}

const std::string kPause = std::string(64, ' ') + "<RETURN>\n";

// One difference: the drift considered, and chosen.
TEST(OrderSearchCommand, ShowsThePathAndTheChoiceOfANonSeasonalSeries) {
  ScriptedConsole console("\n");
  giveSeries(console.state(), "bjlead", 1, 1);
  const std::vector<Model> models = modelsOf("bjlead", 1);
  searchOrdersAutomatically(console.state(), fitterOf(models));
  // The whole transcript is compared, so an extra blank line fails too. The mark < follows the
  // running minimum: 53.3156 opens it, 82.8350 does not improve on it, 51.5294 and then 49.0350
  // do, and 49.5729 comes too late to be marked.
  EXPECT_EQ(console.transcript(),
            "\f\n    SEARCH THE ORDERS AUTOMATICALLY\n\n"
            "     The stepwise search of R's auto.arima by the smallest AICc: its\n"
            "     defaults (p, q <= 5, P, Q <= 2), from (2,d,2)(1,D,1) and three others.\n\n"
            "     Fitting the models, a moment please.\n\n"
            "\f\n    SEARCH THE ORDERS AUTOMATICALLY\n\n"
            "     fitted to 150 observations on bjlead\n"
            "     d = 1 (ndiffs: the KPSS test of a level, as on the unit-root screen)\n"
            "     A drift may be fitted (d + D = 1).\n\n"
            "     model                                    AICc\n"
            "     ARIMA(2,1,2) with drift                 53.3156  <\n"
            "     ARIMA(0,1,0) with drift                 82.8350\n"
            "     ARIMA(1,1,0) with drift                 51.5294  <\n"
            "     ARIMA(0,1,1) with drift                 49.0350  <\n"
            "     ARIMA(0,1,0)                            81.5545\n"
            "     ARIMA(1,1,1) with drift                 49.7025\n"
            "     ARIMA(0,1,2) with drift                 49.5729\n"
            "     ARIMA(1,1,2) with drift                 51.0834\n"
            "     ARIMA(0,1,1)                            50.4881\n\n"
            "     Chosen after 9 fits: ARIMA(0,1,1) with drift,\n"
            "     AICc     49.0350; < marks each better model found.\n" +
                kPause);
  const ResultsLog& log = console.state().results;
  ASSERT_EQ(log.tables.size(), 1u);
  EXPECT_EQ(log.tables[0].title, "automatic order search");
  // The AICc values of the path begin at index 2 of the table, in the order tried.
  EXPECT_EQ(log.tables[0].numbers[2].label, "AICc ARIMA(2,1,2) with drift");
  EXPECT_EQ(log.tables[0].numbers.back().label, "chosen AICc");
  // Exact equality is meant: the number read from the trace must reach the results unrounded,
  // though the screen shows four decimals.
  EXPECT_EQ(log.tables[0].numbers.back().value, 49.0350461618452);
}

// A monthly series: D and its reason, the seasonal names, and the path of 29
// models on screens a terminal of 24 rows shows whole with their pauses (no page
// prompt of its own before them), each after its title, 80 columns wide.
TEST(OrderSearchCommand, ShowsASeasonalPathOnScreensOfTwentyFourLines) {
  // One RETURN for each pause: after the 13th model, after the 29th and after the choice.
  ScriptedConsole console("\n\n\n");
  giveSeries(console.state(), "co2", 1959, 1.0 / 12.0);
  const std::vector<Model> models = modelsOf("co2", 12);
  searchOrdersAutomatically(console.state(), fitterOf(models));
  const std::string t = console.transcript();
  const std::string title = "\f\n    SEARCH THE ORDERS AUTOMATICALLY\n\n";
  const std::string heading = "     model                                    AICc\n";
  EXPECT_NE(t.find(title +
                   "     fitted to 468 observations on co2\n"
                   "     D = 1 at lag 12 (nsdiffs: the seasonal strength 0.9898 is above 0.64)\n"
                   "     d = 1 (ndiffs: the KPSS test of the seasonal differences)\n"
                   "     No constant is fitted (d + D > 1).\n\n" +
                   heading + "     ARIMA(2,1,2)(1,1,1)[12]                180.8262  <\n"),
            std::string::npos)
      << t;
  // A refused candidate keeps its line in the path and is counted among the 29 fits.
  EXPECT_NE(t.find("     ARIMA(0,1,0)(0,1,1)[12]               set aside: no fit\n"), std::string::npos) << t;
  // the 14th model begins the second screen of the path
  EXPECT_NE(t.find("     ARIMA(1,1,1)(1,1,1)[12]                179.8949\n" + kPause + title + heading +
                   "     ARIMA(1,1,1)(0,1,2)[12]                179.8332\n"),
            std::string::npos)
      << t;
  EXPECT_TRUE(t.ends_with("     ARIMA(3,1,2)(0,1,1)[12]                181.0778\n" + kPause + title +
                          "\n     Chosen after 29 fits: ARIMA(2,1,1)(0,1,1)[12],\n"
                          "     AICc    177.9614; < marks each better model found.\n" +
                          kPause))
      << t;
  // The first screen of the path just fills the limit checked below: 3 rows of title, 5 on the
  // series and its differences, 1 of heading and 13 models make 22.
  int screens = 0;
  for (std::size_t at = t.find('\f'); at != std::string::npos; at = t.find('\f', at + 1)) {
    // a screen ends at its pause, or where the next one clears it
    const std::size_t end = std::min(t.find("<RETURN>", at), t.find('\f', at + 1));
    // npos is the largest value of its type, so the minimum takes whichever mark exists, and this
    // fails only when a screen has neither.
    ASSERT_NE(end, std::string::npos);
    const std::string screen = t.substr(at + 1, end - at - 1);
    // 22 rows and the pause on the 23rd: the cursor on the last row after it
    EXPECT_LE(std::count(screen.begin(), screen.end(), '\n'), 22) << screen;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    ++screens;
  }
  EXPECT_EQ(screens, 4);  // the question of the fits, the path on two, the choice
}

// The constant is named by the differences taken: a non-zero mean with none, a drift with one.
// Without a constant, the undifferenced model says zero mean and the differenced ones say nothing.
// The initialisers run p, d, q, P, D, Q, period, constant.
TEST(OrderSearchCommand, NamesModelsAsAutoArimasTrace) {
  EXPECT_EQ(arimaName({2, 0, 2, 0, 0, 0, 1, true}).view(), "ARIMA(2,0,2) with non-zero mean");
  EXPECT_EQ(arimaName({0, 0, 0, 0, 0, 0, 1, false}).view(), "ARIMA(0,0,0) with zero mean");
  EXPECT_EQ(arimaName({1, 1, 0, 0, 0, 0, 1, true}).view(), "ARIMA(1,1,0) with drift");
  EXPECT_EQ(arimaName({0, 1, 1, 0, 1, 1, 12, false}).view(), "ARIMA(0,1,1)(0,1,1)[12]");
  EXPECT_EQ(arimaName({1, 0, 0, 2, 1, 0, 4, false}).view(), "ARIMA(1,0,0)(2,1,0)[4]");
}

TEST(OrderSearchCommand, SaysWhenEveryModelIsSetAside) {
  ScriptedConsole console("\n");
  giveSeries(console.state(), "lynx", 1821, 1);
  // This fitter refuses whatever order it is asked for, so the search ends with no best model to
  // report.
  searchOrdersAutomatically(console.state(), [](const ArimaOrder&) { return CandidateFit{}; });
  const std::string t = console.transcript();
  EXPECT_TRUE(t.ends_with("     Fitting the models, a moment please.\n\n"
                          "\a     No model could be fitted: auto.arima would set aside every one tried.\n\n" +
                          kPause))
      << t;
  // A search without a choice must leave no table in the results.
  EXPECT_TRUE(console.state().results.tables.empty());
}

}  // namespace
