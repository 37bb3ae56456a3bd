#include "shell/estimation/estimation_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include "captions/captions.h"
#include "shell/commands/commands.h"
#include "analysis/arma_fit.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"

namespace {

// more entries than the main menu's ten: one under another, to fit 24 lines
const char kMenu[] =
    "\f\n    ESTIMATE, CHECK AND FORECAST A MODEL\n\n"
    "       1.  Fit an Autoregression by the Yule-Walker Equations\n"
    "       2.  Fit an Autoregression by Burg's Method\n"
    "       3.  Fit an ARMA Model by Exact Maximum Likelihood\n"
    "       4.  Compare Model Orders by AIC and BIC\n"
    "       5.  Check the Residuals\n"
    "       6.  Forecast\n"
    "       7.  Return to the Main Menu\n"
    "       8.  Save the Results\n"
    "       9.  Read a Model from a File\n"
    "      10.  Diagnostics and Spectral Estimates\n"
    "      11.  Fit a Seasonal ARIMA Model\n"
    "      12.  Forecast on the Data's Own Scale\n"
    "      13.  Compare Seasonal Orders\n"
    "      14.  Search the Orders Automatically\n\n"
    "                      Select a number and press RETURN\n";

class EstimationCommand : public HeadlessGraphTest {};

// An AR(1) series of 60 values, 0.6 y(t-1) plus a fixed sequence of shocks.
void giveSeries(ProgramState& state) {
  SeriesInfo& series = state.series;
  series.empty = false;
  series.empirical = true;
  series.n = 60;
  series.name = "a test series";
  series.indexMin = 0;
  series.indexMax = 59;
  double y = 0.0;
  for (int t = 0; t < 60; ++t) {
    y = 0.6 * y + std::sin(1.7 * t + 0.37) + 0.3 * std::cos(0.9 * t * t);
    state.values[t] = y;
  }
}

TEST_F(EstimationCommand, YuleWalkerFitShownAndMadeCurrent) {
  ScriptedConsole console("1\n1\ny\n7\n");
  giveSeries(console.state());
  estimateCheckForecast(console.state());
  const std::string t = console.transcript();
  EXPECT_EQ(t.substr(0, sizeof kMenu - 1), kMenu);
  const std::size_t fit = t.find("    FIT AN AUTOREGRESSION BY THE YULE-WALKER EQUATIONS\n\n"
                                 "    What is the order p of the autoregression?\n\n"
                                 "     The fitted autoregression of order 1,\n"
                                 "     fitted to 60 observations on a test series\n"
                                 "     alpha(L)(y(t) - m) = e(t) with alpha_0 = 1: R's ar "
                                 "coefficients are\n     -alpha_j.\n\n    alpha(1) = ");
  EXPECT_NE(fit, std::string::npos) << t;
  EXPECT_NE(t.find("    Inverse roots (poles) of the autoregressive operator; the roots of alpha(z)\n"
                   "    are their reciprocals, R's polyroot(c(1, -ar))\n    root(1) = "),
            std::string::npos);
  EXPECT_NE(t.find("    Make the fitted model the current model Y/N?\n"), std::string::npos);
  const ArmaModel& model = console.state().model;
  EXPECT_FALSE(model.unspecified);
  EXPECT_TRUE(model.specified);
  EXPECT_EQ(model.p, 1);
  EXPECT_EQ(model.q, 0);
  EXPECT_EQ(model.alpha[0], 1.0);
  EXPECT_LT(model.alpha[1], 0.0);
  // the root of 1 + alpha_1 L is -alpha_1, in both forms
  EXPECT_DOUBLE_EQ(model.poles[1].re, -model.alpha[1]);
  EXPECT_DOUBLE_EQ(model.polarPoles[1].modulus, -model.alpha[1]);
  EXPECT_TRUE(console.state().estimation.madeCurrent);
  EXPECT_TRUE(modelIsFittedToSeries(console.state().estimation, model, console.state().series,
                                    console.state().values));
}

// The order table of six by six orders is a screen of its own that a terminal of
// 24 lines holds whole: its title, one heading of q, a band of six rows for each
// of AIC, AICc and BIC, and the note on the line of the pause.
TEST_F(EstimationCommand, OrderTableOfSixBySixFitsTwentyFourLines) {
  ScriptedConsole console("4\n5\n5\n\n7\n");
  giveSeries(console.state());
  estimateCheckForecast(console.state());
  const std::string t = console.transcript();
  const std::size_t table = t.rfind("\f", t.find("\n  AIC   0  "));
  ASSERT_NE(table, std::string::npos) << t;
  const std::string screen = t.substr(table + 1, t.find("<RETURN>\n", table) + 9 - table - 1);
  // 24 lines while the pause waits on the last: 23 line ends before it
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 24) << screen;
  EXPECT_TRUE(screen.starts_with("\n    COMPARE MODEL ORDERS BY AIC AND BIC\n\n"
                                 "     fitted to 60 observations on ")) << screen;
  EXPECT_NE(screen.find("\n      p \\ q         0          1          2          3          4          5 \n"
                        "  AIC   0  "),
            std::string::npos)
      << screen;
  EXPECT_TRUE(screen.ends_with("\n     By exact maximum likelihood; * marks each smallest."
                               "        <RETURN>\n")) << screen;
  // each band's first row, and its row of p = 5
  for (const std::string row : {"\n  AIC   0  ", "\n AICc   0  ", "\n  BIC   0  "}) {
    EXPECT_NE(screen.find(row), std::string::npos) << row;
  }
  int lastRows = 0;
  for (std::size_t at = screen.find("\n        5  "); at != std::string::npos;
       at = screen.find("\n        5  ", at + 1)) {
    ++lastRows;
  }
  EXPECT_EQ(lastRows, 3);
  // one smallest of each criterion
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '*'), 4);  // the note's and three marks
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The AICc needs more than p + q + 3 observations: on 7 values the orders with
// p + q = 4 are fitted (7 > p + q + 1) but have none, in the grid and in the
// results; the results keep each criterion of every other order.
TEST_F(EstimationCommand, OrderTableSaysWhereThereIsNoAicc) {
  ScriptedConsole console("4\n2\n2\n\n7\n");
  giveSeries(console.state());
  console.state().series.n = 7;
  estimateCheckForecast(console.state());
  const std::string t = console.transcript();
  const std::size_t band = t.find("\n AICc   0  ");
  ASSERT_NE(band, std::string::npos) << t;
  const std::string rows = t.substr(band + 1, t.find("\n  BIC   0  ", band) - band);
  EXPECT_TRUE(rows.ends_with("      none \n")) << rows;  // the last cell of p = 2
  EXPECT_NE(rows.find("\n        1  "), std::string::npos);
  EXPECT_EQ(rows.find("none"), rows.rfind("none")) << rows;  // (2, 2) only
  const ResultsLog& log = console.state().results;
  ASSERT_EQ(log.tables.size(), 1u);
  EXPECT_EQ(log.tables[0].title, "order table by AIC, AICc and BIC");
  std::vector<std::string> labels;
  for (const ResultsNumber& number : log.tables[0].numbers) labels.push_back(number.label);
  EXPECT_EQ(labels.size(), 9u + 8u + 9u);
  EXPECT_EQ(labels[9], "AICc p=0 q=0");
  EXPECT_EQ(labels[16], "AICc p=2 q=1");
  EXPECT_EQ(labels[17], "BIC p=0 q=0");
}

// A fit made current keeps its mean and innovations variance: a series simulated
// from it (main menu 3) has the level and spread of the data, and the spectral
// density's caption says it is drawn for unit noise variance. Before the question
// the screen says what Yes makes of the fit.
TEST_F(EstimationCommand, FitMadeCurrentKeepsItsMeanAndVariance) {
  ScriptedConsole console("1\n1\ny\n7\n2\n500\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveSeries(state);
  for (int t = 0; t < 60; ++t) state.values[t] = 920.0 + 100.0 * state.values[t];
  state.random.chosenSeed = 11;
  estimateCheckForecast(state);
  EXPECT_NE(console.transcript().find("     Yes makes the AR(1) fit, with its mean and sigma^2, the model of\n"
                                      "     menus 2, 3, 5, 6 and 10.\n"
                                      "    Make the fitted model the current model Y/N?\n"),
            std::string::npos)
      << console.transcript();
  const FittedModel& fit = state.estimation.fit;
  EXPECT_EQ(state.model.mean, fit.operators.mean);
  EXPECT_EQ(state.model.noiseVariance, fit.statistics.sigma2);
  EXPECT_TRUE(spectrumCaption(state.model).view().ends_with(" for unit noise variance"));

  acquireData(state);
  ASSERT_EQ(state.series.n, 500);
  double sum = 0.0, squares = 0.0;
  for (int t = 0; t < 500; ++t) sum += state.values[t];
  const double mean = sum / 500.0;
  for (int t = 0; t < 500; ++t) squares += (state.values[t] - mean) * (state.values[t] - mean);
  // an AR(1) of innovations variance s2 has variance s2 / (1 - alpha1^2)
  const double alpha1 = state.model.alpha[1];
  const double variance = fit.statistics.sigma2 / (1.0 - alpha1 * alpha1);
  EXPECT_NEAR(mean, fit.operators.mean, 5.0 * std::sqrt(variance / 500.0));
  EXPECT_NEAR(squares / 500.0 / variance, 1.0, 0.25);
  EXPECT_EQ(console.unreadInput(), "");
}

// The mark of the series a current fit belongs to, and of the model it replaced.
TEST_F(EstimationCommand, FittedModelKnowsItsSeriesAndTheModelItReplaced) {
  ScriptedConsole console("2\n2\ny\n7\n");
  ProgramState& state = console.state();
  giveSeries(state);
  giveModel(state, {1.0, -0.6}, {1.0});
  state.series.simulated = true;  // as if simulated from the model above
  estimateCheckForecast(state);
  EstimationRecord& record = state.estimation;
  EXPECT_FALSE(state.series.simulated);  // the series came from the model replaced
  EXPECT_EQ(state.model.p, 2);
  EXPECT_TRUE(generatorIsKnown(record, state.model));
  EXPECT_EQ(record.generator.alpha[1], -0.6);
  EXPECT_TRUE(modelIsFittedToSeries(record, state.model, state.series, state.values));

  SeriesValues changed = state.values;
  changed[17] += 0.001;
  EXPECT_FALSE(modelIsFittedToSeries(record, state.model, state.series, changed));
  SeriesInfo shorter = state.series;
  shorter.n = 59;
  EXPECT_FALSE(modelIsFittedToSeries(record, state.model, shorter, state.values));
  ArmaModel other = state.model;
  other.alpha[2] += 0.01;
  EXPECT_FALSE(modelIsFittedToSeries(record, other, state.series, state.values));
  EXPECT_FALSE(generatorIsKnown(record, other));
}

TEST_F(EstimationCommand, DeclinedFitLeavesTheModelAndSimulatedSeries) {
  ScriptedConsole console("3\n1\n1\nn\n7\n");
  giveSeries(console.state());
  console.state().series.simulated = true;
  estimateCheckForecast(console.state());
  EXPECT_TRUE(console.state().model.unspecified);
  EXPECT_TRUE(console.state().series.simulated);
  EXPECT_TRUE(console.state().estimation.haveFit);
  const std::string t = console.transcript();
  EXPECT_NE(t.find("     The ARMA(1, 1) model of greatest likelihood,\n"), std::string::npos);
  EXPECT_NE(t.find("    log-likelihood = "), std::string::npos);
  EXPECT_NE(t.find("    Inverse roots (zeros) of the moving-average operator; the roots of mu(z)\n"
                   "    are their reciprocals, R's polyroot(c(1, ma))\n"),
            std::string::npos);
}

// diff(log(AirPassengers)), 143 values, from the fixtures of the analysis tests.
void giveAirPassengers(ProgramState& state) {
  std::ifstream in(std::string(VARELO_SOURCE_DIR) +
                   "/tests/analysis/data/estimation/series/airpass.txt");
  int n = 0;
  for (double v; n < 501 && in >> v;) state.values[n++] = v;
  ASSERT_EQ(n, 143);
  SeriesInfo& series = state.series;
  series.empty = false;
  series.empirical = true;
  series.n = static_cast<std::int16_t>(n);
  series.name = "airpass";
  series.indexMin = 1;
  series.indexMax = n;
}

// ARMA(1, 1) on diff(log(AirPassengers)) ends on the invertibility boundary
// (mu(1) = -1, log-likelihood 127.0334, above R's 124.8039): the screen says so
// and gives no standard errors, which a Hessian on the edge of the region does
// not give.
TEST_F(EstimationCommand, FitOnTheUnitCircleSaysSoAndGivesNoStandardErrors) {
  ScriptedConsole console("3\n1\n1\nn\n7\n");
  giveAirPassengers(console.state());
  estimateCheckForecast(console.state());
  const std::string t = console.transcript();
  const std::string screen =
      "     The ARMA(1, 1) model of greatest likelihood,\n"
      "     fitted to 143 observations on airpass\n"
      "     alpha(L)(y(t) - m) = mu(L)e(t) with alpha_0 = mu_0 = 1: R's ar\n"
      "     coefficients are -alpha_j, its ma coefficients mu_j.\n\n"
      "                   estimate\n"
      "    alpha(1) =    -0.717271\n"
      "    mu(1)    =    -1.000000\n"
      "    mean m   =     0.009988\n"
      "    sigma^2  =     0.009687\n"
      "     a moving-average root lies on the unit circle (modulus 1.0000): the\n"
      "     model is not invertible and the standard errors do not apply; the\n"
      "     series may be over-differenced\n\n"
      "    log-likelihood =   127.033409\n"
      "    AIC            =  -246.066818\n"
      "    AICc           =  -245.776963\n"
      "    BIC            =  -234.215440\n\n"
      "    Inverse roots (poles) of the autoregressive operator; the roots of alpha(z)\n"
      "    are their reciprocals, R's polyroot(c(1, -ar))\n"
      "    root(1) =    0.7173 + 0.0000i   modulus  0.7173   argument    0.0000\n\n"
      "    Inverse roots (zeros) of the moving-average operator; the roots of mu(z)\n"
      "    are their reciprocals, R's polyroot(c(1, ma))\n"
      "    root(1) =    1.0000 + 0.0000i   modulus  1.0000   argument    0.0000\n\n"
      "     Yes makes the ARMA(1, 1) fit, with its mean and sigma^2, the model of\n"
      "     menus 2, 3, 5, 6 and 10.\n"
      "    Make the fitted model the current model Y/N?\n";
  EXPECT_NE(t.find(screen), std::string::npos) << t;
  const FitStatistics& statistics = console.state().estimation.fit.statistics;
  EXPECT_FALSE(statistics.haveErrors);
  EXPECT_GT(statistics.largestMuModulus, kUnitCircleModulus);
  EXPECT_LT(statistics.largestAlphaModulus, kUnitCircleModulus);
}

// The refusals: a constant series, too few values, and no fit before a check.
TEST_F(EstimationCommand, RefusalsLeaveTheModelUnchanged) {
  ScriptedConsole console("5\n\n6\n\n2\n3\n\n1\n2\n\n7\n");
  ProgramState& state = console.state();
  state.series.empty = false;
  state.series.n = 4;
  for (int t = 0; t < 4; ++t) state.values[t] = 2.5;
  estimateCheckForecast(state);
  const std::string pause = std::string(64, ' ') + "<RETURN>\n";
  const std::string t = console.transcript();
  const std::string noFit =
      "\a     There is no model fitted yet: fit one first (entries 1 to 3).\n\n" + pause;
  EXPECT_NE(t.find("    CHECK THE RESIDUALS\n\n" + noFit), std::string::npos) << t;
  EXPECT_NE(t.find("    FORECAST\n\n" + noFit), std::string::npos);
  EXPECT_NE(t.find("\a     Too few observations: a model with p + q = 3 needs more than 4.\n"
                   "     The model is unchanged.\n\n" + pause),
            std::string::npos);
  EXPECT_NE(t.find("\a     The series is constant: its variance is zero, and no model can be\n"
                   "     fitted to it.\n     The model is unchanged.\n\n" + pause),
            std::string::npos);
  EXPECT_TRUE(state.model.unspecified);
  EXPECT_FALSE(state.estimation.haveFit);
}

// A series of magnitude 1e300, whose squares pass the largest double, is refused
// by each fit and by the comparison of orders, with the reason.
TEST_F(EstimationCommand, ValuesTooLargeToSquareAreRefusedByEveryFit) {
  const struct {
    const char* input;
    const char* title;
  } cases[] = {
      {"1\n1\n\n7\n", "    FIT AN AUTOREGRESSION BY THE YULE-WALKER EQUATIONS\n\n"
                       "    What is the order p of the autoregression?\n\n"},
      {"2\n1\n\n7\n", "    FIT AN AUTOREGRESSION BY BURG'S METHOD\n\n"
                       "    What is the order p of the autoregression?\n\n"},
      {"3\n1\n1\n\n7\n", "    FIT AN ARMA MODEL BY EXACT MAXIMUM LIKELIHOOD\n\n"
                          "    What is the autoregressive order p?\n\n"
                          "    What is the moving-average order q?\n\n"},
      {"4\n1\n1\n\n7\n", "    COMPARE MODEL ORDERS BY AIC AND BIC\n\n"
                          "    What is the largest autoregressive order P?\n\n"
                          "    What is the largest moving-average order Q?\n\n"
                          "     Fitting the models, a moment please.\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ScriptedConsole console(c.input);
    ProgramState& state = console.state();
    giveSeries(state);
    for (int t = 0; t < 60; ++t) state.values[t] *= 1e300;
    estimateCheckForecast(state);
    const std::string refusal =
        std::string(c.title) +
        "\a     The values of the series are too large: their squares pass the largest\n"
        "     number the fit can hold, and no model can be fitted to them.\n"
        "     The model is unchanged.\n\n" +
        std::string(64, ' ') + "<RETURN>\n" + kMenu;
    const std::string t = console.transcript();
    EXPECT_NE(t.find(refusal), std::string::npos) << t;
    EXPECT_TRUE(state.model.unspecified);
    EXPECT_FALSE(state.estimation.haveFit);
  }
}

// A fit, its residual check and its forecasts, with figure files asked for and declined.
TEST_F(EstimationCommand, ResidualCheckAndForecastOfAFit) {
  ScriptedConsole console("2\n2\nn\n5\n\n20\n\n\n\n\n6\n3\n\n\n\n7\n");
  ProgramState& state = console.state();
  givePageParameters(state, true);
  giveSeries(state);
  estimateCheckForecast(state);
  const std::string t = console.transcript();
  EXPECT_NE(t.find("     The Ljung-Box test of the 58 residuals of the fitted autoregression, as\n"
                   "     R's ar() gives them, with lag - p - q degrees of freedom\n\n"
                   "       lag     statistic    df      p-value\n        10"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("     step      forecast    std. error     lower 95%     upper 95%\n        1"),
            std::string::npos);
  EXPECT_NE(t.find("\n        3"), std::string::npos);
  EXPECT_EQ(console.unreadInput(), "");
}

// A series around 31 million: the forecast table's columns widen to hold their
// numbers, and a variance of 1e304 is written in exponent form, on a short line.
TEST_F(EstimationCommand, LargeNumbersKeepTheirColumnsAndLines) {
  for (double scale : {1.0, 1e152}) {
    SCOPED_TRACE(scale);
    ScriptedConsole console("2\n1\nn\n6\n3\n\n\n7\n");
    ProgramState& state = console.state();
    givePageParameters(state, false);
    giveSeries(state);
    for (int i = 0; i < 60; ++i) {
      state.values[i] = scale == 1.0 ? 3.1e7 + 1e4 * state.values[i] : scale * state.values[i];
    }
    estimateCheckForecast(state);
    const std::string t = console.transcript();
    std::istringstream lines(t);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    if (scale != 1.0) {
      EXPECT_NE(t.find("    sigma^2  = "), std::string::npos);
      EXPECT_NE(t.find("e+30"), std::string::npos) << t;
      continue;
    }
    // every row of the table: five numbers, two blanks at least before each, each
    // ending where its heading ends
    const std::size_t head = t.find("     step");
    ASSERT_NE(head, std::string::npos) << t;
    const std::string heading = t.substr(head, t.find('\n', head) - head);
    std::vector<std::size_t> ends;
    for (const std::string word : {"step", "forecast", "std. error", "lower 95%", "upper 95%"}) {
      ASSERT_NE(heading.find(word), std::string::npos) << heading;
      ends.push_back(heading.find(word) + word.size());
    }
    for (int h = 1; h <= 3; ++h) {
      const std::size_t at = t.find("\n    " + std::string(4, ' ') + std::to_string(h), head);
      ASSERT_NE(at, std::string::npos) << t;
      const std::string row = t.substr(at + 1, t.find('\n', at + 1) - at - 1);
      ASSERT_EQ(row.size(), heading.size()) << row;
      for (std::size_t end : ends) {
        EXPECT_NE(row[end - 1], ' ') << row;
        if (end < row.size()) {
          EXPECT_EQ(row.substr(end, 2), "  ") << row;
        }
      }
    }
  }
}

}  // namespace
