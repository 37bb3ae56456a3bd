/*
 * Drives the seasonal fit, its residual checks, the forecasts on the data's scale and the
 * comparison of seasonal orders with typed answers, and looks for the expected passages in the
 * transcript. Some tests call a command directly, others go through the menu of the estimation
 * entry, where one choice leaves its fit in the state for the next to use. The series record
 * carries the chain of transforms, which decides the defaults offered, the series actually fitted
 * and whether forecasts can be taken back. Answers are consumed strictly in the order of the
 * questions, so a question added or moved shifts all those after it.
 */
#include "shell/estimation/seasonal_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "series/transforms.h"
#include "shell/estimation/estimation_command.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"

namespace {

// Residual checks and panels draw graphs, so the tests run on the headless graphics of the base
// class.
class SeasonalCommands : public HeadlessGraphTest {};

// AirPassengers, monthly from 1949 (the fixture of tests/analysis/data/seasonal).
void giveAirPassengers(ProgramState& state) {
  // The range of indices and values is written out rather than computed, so it must be changed
  // together with the fixture. Monthly steps put the last of the 144 values at 1949 + 143/12,
  // about 1960.92.
  std::ifstream in(std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/seasonal/series/airpass.txt");
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  ASSERT_EQ(values.size(), 144u);
  SeriesInfo& series = state.series;
  series.empty = false;
  series.empirical = true;
  series.frequency = 12;
  series.n = 144;
  series.name = "air";
  series.indexMin = 1949;
  series.indexMax = 1949 + 143.0 / 12.0;
  for (std::size_t i = 0; i < values.size(); ++i) state.values[i] = values[i];
  series.valueMin = 104;
  series.valueMax = 622;
}

// The airline model's estimates as the fit's screen writes them.
const char kAirlineEstimates[] =
    "                   estimate     std. error\n"
    "    mu(1)    =    -0.401827       0.089644\n"
    "    M(1)     =    -0.556944       0.073100\n";

TEST_F(SeasonalCommands, DifferencedSeriesIsFittedBeforeItsDifferencesWhichAreOffered) {
  // logs, then first and seasonal differences: RETURN takes d = 1, D = 1 and s = 12,
  // and the fit is the one of the logarithms
  ScriptedConsole console("0\n\n1\n0\n\n1\n\n\n\n\n");
  ProgramState& state = console.state();
  giveAirPassengers(state);
  // The transforms are made by the program's own functions because they record the chain as well
  // as change the values. Their order matters: the logarithm comes before both differences, so
  // undoing the differences leads back to the logarithms and not to the raw counts.
  ASSERT_EQ(takeLogarithms(state.series, state.values), LogarithmOutcome::taken);
  ASSERT_TRUE(takeDifferences(state.series, state.values));
  ASSERT_EQ(takeSeasonalDifferences(state.series, state.values, 12), SeasonalDifferenceOutcome::taken);
  fitSeasonalArimaCommand(state);
  const std::string t = console.transcript();
  EXPECT_NE(t.find("     The series ends in 2 differences (lags 1 and 12): the model is fitted\n"
                   "     to the series before them, the logarithms of air,\n"
                   "     and takes its differences inside, as d and D.\n\n"
                   "    What is the autoregressive order p? (0 to 5)\n\n"
                   "    How many differences d? (RETURN: 1)\n\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("    How many seasonal differences D? (RETURN: 1)\n"), std::string::npos);
  EXPECT_NE(t.find("    What is the seasonal period s? (RETURN: 12)\n"), std::string::npos);
  EXPECT_NE(t.find("     fitted to 144 observations on the logarithms of air\n"), std::string::npos);
  EXPECT_NE(t.find(kAirlineEstimates), std::string::npos) << t;
  const EstimationRecord& record = state.estimation;
  EXPECT_TRUE(record.haveFit);
  EXPECT_TRUE(record.seasonal.active);
  // The fit counts the 144 values before differencing, not the 131 the differenced series has
  // left.
  EXPECT_EQ(record.fittedCount, 144);
  // The first passenger count is 112, so its logarithm here shows that the values kept with the
  // fit are those with both differences undone.
  EXPECT_NEAR(record.fittedValues[0], std::log(112.0), 1e-12);
  // The two coefficients are mu(1) and M(1); the differences are not counted.
  EXPECT_EQ(fittedCoefficients(record), 2);
  // the series itself is untouched
  EXPECT_EQ(state.series.n, 131);
}

TEST_F(SeasonalCommands, ForecastsOnTheDataScaleNeedAFitAndAChainThatCanBeUndone) {
  {
    // With no fit in the state the command sounds the alert and says so, and the single RETURN is
    // all it is given.
    ScriptedConsole console("\n");
    giveAirPassengers(console.state());
    dataScaleForecastCommand(console.state());
    EXPECT_NE(console.transcript().find("\a     There is no model fitted yet"), std::string::npos);
  }
  // an ARMA fit to residuals of a trend cannot be taken back to the data
  ScriptedConsole console("3\n1\n0\nn\n12\n\n7\n");
  // The answers choose the ARMA fit with p = 1 and q = 0, decline it as the current model, ask for
  // the forecasts by entry 12 and leave by entry 7.
  ProgramState& state = console.state();
  giveAirPassengers(state);
  // This call is given the series record but not the values: the refusal depends on the recorded
  // chain, not on what the numbers look like.
  recordTrendRemoved(state.series, 1);
  estimateCheckForecast(state);
  const std::string t = console.transcript();
  EXPECT_NE(t.find("    FORECAST ON THE DATA'S OWN SCALE\n\n"
                   "\a     The series fitted cannot be taken back to the data as read: its chain\n"
                   "     has a trend removed, more than one power transform, or a transform\n"
                   "     after a difference. Entry 6 forecasts it on its own scale.\n"),
            std::string::npos)
      << t;
}

// A series read as it is: its forecasts are not back-transformed, and the screen
// does not say they are.
TEST_F(SeasonalCommands, ForecastsOfAnUntransformedSeriesSayWhatTheirIntervalsAre) {
  ScriptedConsole console("11\n0\n1\n1\n0\n1\n1\n\n\n\n\n12\n12\n\n\n7\n");
  // No transform is taken before the fit, so the differences exist only inside the model, as the
  // typed d = 1 and D = 1, and the chain has nothing to undo.
  ProgramState& state = console.state();
  giveAirPassengers(state);
  state.outputOptions.pageParametersPending = false;
  estimateCheckForecast(state);
  const std::string t = console.transcript();
  // For this fit the divisor named on the screen is 144 - 1 - 12 = 131 less 2 coefficients, or
  // 129.
  EXPECT_NE(t.find("     The forecasts of air by the ARIMA(0, 1, 1)(0, 1, 1)12 fit.\n"
                   "     The series is not transformed: the forecast and its mean are one.\n"
                   "     The intervals of 80% and 95% have the variance of forecast's Arima (the\n"
                   "     squared residuals over n - d - sD less the coefficients).\n\n"),
            std::string::npos)
      << t;
}

// The residual panel of a seasonal fit: its Ljung-Box panel names the degrees of
// freedom the seasonal coefficients take too.
TEST_F(SeasonalCommands, ResidualPanelOfASeasonalFitNamesItsDegreesOfFreedom) {
  ScriptedConsole console("11\n0\n1\n1\n0\n1\n1\n\n\n\n\n10\n3\n\n\n5\n7\n");
  ProgramState& state = console.state();
  giveAirPassengers(state);
  ASSERT_EQ(takeLogarithms(state.series, state.values), LogarithmOutcome::taken);
  state.outputOptions.pageParametersPending = false;
  // The panel's labels are drawn, not printed, so they are looked for among the recorded graphics
  // calls. Recording must start before the entry runs, and the calls are copied out before it is
  // stopped.
  startRecording();
  estimateCheckForecast(state);
  const std::string calls = recordedCalls();
  stopRecording();
  // P and Q belong in the label because each seasonal coefficient takes a degree of freedom too:
  // for this model, lag 24 leaves 24 - 2 = 22.
  EXPECT_NE(calls.find("OutText(\"Ljung-Box p, df lag-p-q-P-Q\")"), std::string::npos) << calls;
  EXPECT_NE(console.transcript().find("     The Ljung-Box p-values have lag - p - q - P - Q degrees of freedom"),
            std::string::npos);
}

TEST_F(SeasonalCommands, SeasonalFitIsTheLastFitOfTheResidualCheck) {
  // the airline model of the logarithms, then the residual check at the default lags
  ScriptedConsole console("11\n0\n1\n1\n0\n1\n1\n\n\n\n\n5\n20\n\n\n\n7\n");
  ProgramState& state = console.state();
  giveAirPassengers(state);
  ASSERT_EQ(takeLogarithms(state.series, state.values), LogarithmOutcome::taken);
  state.outputOptions.pageParametersPending = false;
  estimateCheckForecast(state);
  const std::string t = console.transcript();
  EXPECT_NE(t.find(kAirlineEstimates), std::string::npos) << t;
  // All 144 innovations are tested, though the model differences inside. The first default lag is
  // 24, twice the monthly period.
  EXPECT_NE(t.find("     The Ljung-Box test of the 144 innovations of the exact likelihood, with\n"
                   "     lag - p - q - P - Q degrees of freedom\n\n"
                   "       lag     statistic    df      p-value\n"
                   "        24"),
            std::string::npos)
      << t;
  // the results keep the fit and the tests
  ASSERT_EQ(state.results.tables.size(), 2u);
  EXPECT_EQ(state.results.tables[0].title,
            "ARIMA(0, 1, 1)(0, 1, 1)12 fit by exact maximum likelihood");
  EXPECT_EQ(state.results.tables[1].title, "residual tests of the ARIMA(0, 1, 1)(0, 1, 1)12 fit");
}

}  // namespace

namespace {

// Compares the 64 models that share one choice of d, D and s, and checks the pages, the marked
// minima and the numbers kept.
TEST_F(SeasonalCommands, SeasonalOrderTableShowsEveryOrderAndTheSmallest) {
  // log UKgas, quarterly: d = D = 1 and s = 4 typed; four screens of 16 models
  ScriptedConsole console("1\n1\n4\n\n\n\n\n\n");
  ProgramState& state = console.state();
  std::ifstream in(std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/seasonal/series/ukgas.txt");
  std::vector<double> values;
  // The logarithm is taken here and not by the program, so the chain stays empty: the screen
  // offers 0 as the default for d and D and names the series just as it is given.
  for (double v; in >> v;) values.push_back(std::log(v));
  ASSERT_EQ(values.size(), 108u);
  // The frequency is not set, which is why the period is asked for with a range and no default for
  // RETURN.
  state.series.empty = false;
  state.series.n = 108;
  state.series.name = "log gas";
  for (std::size_t i = 0; i < values.size(); ++i) state.values[i] = values[i];
  compareSeasonalOrdersCommand(state);
  const std::string t = console.transcript();
  EXPECT_NE(t.find("    How many differences d? (RETURN: 0)\n\n"
                   "    How many seasonal differences D? (RETURN: 0)\n\n"
                   "    What is the seasonal period s? (2 to 52)\n\n"
                   "     Fitting the 64 models, a moment please.\n"),
            std::string::npos)
      << t;
  // Each page fixes the seasonal orders P and Q and lists 16 pairs of p and q, and 4 pages of 16
  // make the 64 models.
  for (const char* page : {"(0, 1, 0)4", "(0, 1, 1)4", "(1, 1, 0)4", "(1, 1, 1)4"}) {
    EXPECT_NE(t.find(std::string("     ARIMA(p, 1, q)") + page + " fitted to log gas\n"
                     "     by exact maximum likelihood; * marks each column's smallest of all 64.\n"
                     "       p  q           AIC          AICc           BIC\n"),
              std::string::npos)
        << page;
    // 22 rows before the pause: a terminal of 24 rows adds no page prompt of its own
    const std::size_t at = t.find(std::string("     ARIMA(p, 1, q)") + page);
    // The screen is cut out by going back from its title to the form feed that cleared it and
    // forward to its pause, so the count takes in the rows above the title.
    const std::size_t start = t.rfind('\f', at);
    const std::size_t end = t.find("<RETURN>", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(std::count(t.begin() + static_cast<long>(start), t.begin() + static_cast<long>(end), '\n'), 22)
        << page;
  }
  // the airline model's AIC is R's (r_seasonal_fits.txt: -164.0096)
  EXPECT_NE(t.find("\n       0  1    -164.0096"), std::string::npos) << t;
  EXPECT_NE(t.find("     The smallest AIC : ARIMA("), std::string::npos);
  EXPECT_NE(t.find("     The smallest AICc: ARIMA("), std::string::npos);
  EXPECT_NE(t.find("     The smallest BIC : ARIMA("), std::string::npos);
  ASSERT_EQ(state.results.tables.size(), 1u);
  // Every model keeps its AIC, AICc and BIC, 192 numbers in one table.
  EXPECT_EQ(state.results.tables[0].numbers.size(), 3u * 64u);
}

}  // namespace
