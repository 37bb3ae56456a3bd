#include "shell/estimation/estimation_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "support/graph_fixture.h"

namespace {

const char kMenu[] =
    "\f\n    ESTIMATE, CHECK AND FORECAST A MODEL\n\n"
    "       1.  Fit an Autoregression by the Yule-Walker Equations\n\n"
    "       2.  Fit an Autoregression by Burg's Method\n\n"
    "       3.  Fit an ARMA Model by Exact Maximum Likelihood\n\n"
    "       4.  Compare Model Orders by AIC and BIC\n\n"
    "       5.  Check the Residuals\n\n"
    "       6.  Forecast\n\n"
    "       7.  Return to the Main Menu\n\n"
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
  EXPECT_NE(t.find("    Roots of the autoregressive operator\n    root(1) = "), std::string::npos);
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
  EXPECT_NE(t.find("    Roots of the moving-average operator\n"), std::string::npos);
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
