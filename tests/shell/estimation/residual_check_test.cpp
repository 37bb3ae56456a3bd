// The residual check of the estimation entry, screen by screen: which residuals it
// tests (R's ar() residuals or the innovations of the exact likelihood), the lags
// it asks for and refuses, and the Ljung-Box table, whose rows for series of R's
// are R's Box.test as the table prints it (tests/analysis/data/estimation/, made
// by make_r_residual_tests.R).
#include "shell/estimation/residual_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/ar_fit.h"
#include "analysis/forecast.h"
#include "analysis/ljung_box.h"
#include "end_to_end/figure_values.h"
#include "shell/estimation/estimation_command.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

const std::string kFixtures = std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/estimation/";

const std::string kTitle = "\f\n    CHECK THE RESIDUALS\n\n";
const std::string kChoice =
    "    Which residuals are to be tested? (RETURN: 1)\n\n"
    "       1.  Those of the fitted autoregression, as R's ar() gives them\n\n"
    "       2.  The innovations of the exact likelihood\n\n";
const std::string kInnovationsNote =
    "     The residuals tested are the innovations of the exact likelihood, as\n"
    "     R's residuals() of an arima fit gives them.\n\n";
const std::string kLagCount = "    How Many Lagged AutoCovariances?\n\n";
// the graph, headless, clears the screen before the title comes back
const std::string kAfterGraph = "\f" + kTitle;
const std::string kPlainLags =
    "    At which lags is the Ljung-Box test to be made? (RETURN: 10 and 20)\n";
const std::string kMonthlyLags =
    "    At which lags is the Ljung-Box test to be made? (RETURN: 24 and 36,\n"
    "    twice and three times the monthly period of 12)\n";
const std::string kQuarterlyLags =
    "    At which lags is the Ljung-Box test to be made? (RETURN: 8 and 12,\n"
    "    twice and three times the quarterly period of 4)\n";
const std::string kColumns = "       lag     statistic    df      p-value\n";
const std::string kPause = "\n" + std::string(64, ' ') + "<RETURN>\n";

std::string arHeading(int n) {
  return "\n     The Ljung-Box test of the " + std::to_string(n) +
         " residuals of the fitted autoregression, as\n"
         "     R's ar() gives them, with lag - p - q degrees of freedom\n\n" +
         kColumns;
}

std::string innovationsHeading(int n) {
  return "\n     The Ljung-Box test of the " + std::to_string(n) +
         " innovations of the exact likelihood, with\n"
         "     lag - p - q degrees of freedom\n\n" +
         kColumns;
}

// A row of the table as it is printed.
std::string row(int lag, double statistic, int df, double pValue) {
  char text[96];
  std::snprintf(text, sizeof text, "    %6d%14.4f%6d%13.6f\n", lag, statistic, df, pValue);
  return text;
}

std::string row(const LjungBox& test) {
  return row(test.lag, test.statistic, test.degreesOfFreedom, test.pValue);
}

// R's Box.test rows for `key` ("nile yw 2", "airpass 1 1") at each lag.
std::map<int, std::string> rRows(const std::string& file, const std::string& key) {
  std::ifstream in(kFixtures + file);
  std::map<int, std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + " ", 0) != 0) continue;
    std::istringstream numbers(line.substr(key.size()));
    double lag = 0, df = 0, statistic = 0, pValue = 0;
    numbers >> lag >> df >> statistic >> pValue;
    rows[static_cast<int>(lag)] =
        row(static_cast<int>(lag), statistic, static_cast<int>(df), pValue);
  }
  return rows;
}

std::vector<double> fixtureSeries(const std::string& name) {
  std::ifstream in(kFixtures + "series/" + name + ".txt");
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

void giveSeries(ProgramState& state, const std::vector<double>& values, std::int16_t frequency) {
  SeriesInfo& series = state.series;
  series.empty = false;
  series.empirical = true;
  series.n = static_cast<std::int16_t>(values.size());
  series.name = "a fixture series";
  series.frequency = frequency;
  for (std::size_t t = 0; t < values.size(); ++t) state.values[t] = values[t];
}

// The check's screens out of the transcript of the entry: from its title to its
// pause.
std::string checkScreens(const std::string& transcript) {
  const std::size_t from = transcript.find(kTitle);
  if (from == std::string::npos) return "no check in:\n" + transcript;
  const std::size_t to = transcript.find(kPause, from);
  if (to == std::string::npos) return transcript.substr(from);
  return transcript.substr(from, to + kPause.size() - from);
}

// Runs the entry: the fit (declined as the current model), then the check with
// its answers and the RETURN of its pause, then the return.
// The fit made is left in `made`.
std::string runCheck(const std::vector<double>& values, std::int16_t frequency,
                     const std::string& fit, const std::string& answers,
                     FittedModel* made = nullptr) {
  ScriptedConsole console(fit + "n\n5\n" + answers + "\n7\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveSeries(state, values, frequency);
  estimateCheckForecast(state);
  EXPECT_EQ(console.unreadInput(), "");
  if (made != nullptr) *made = state.estimation.fit;
  return checkScreens(console.transcript());
}

// R's fit of `key` ("nile 1 1") by maximum likelihood (r_arma_precise_fits.txt:
// name p q loglik sigma2 mean ar... ma..., R's signs) as the record of a fit.
FittedModel rFit(const std::string& key) {
  std::ifstream in(kFixtures + "r_arma_precise_fits.txt");
  FittedModel fit;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + " ", 0) != 0) continue;
    std::istringstream fields(line);
    std::string name;
    int p = 0, q = 0;
    double logLikelihood = 0;
    fields >> name >> p >> q >> logLikelihood >> fit.statistics.sigma2 >> fit.operators.mean;
    ArmaOperators& operators = fit.operators;
    operators.p = p;
    operators.q = q;
    operators.alpha[0] = operators.mu[0] = 1.0;
    for (int j = 1; j <= p; ++j)
      fields >> operators.alpha[j], operators.alpha[j] = -operators.alpha[j];
    for (int j = 1; j <= q; ++j) fields >> operators.mu[j];
    fit.statistics.method = FitMethod::maximumLikelihood;
  }
  return fit;
}

// The check alone, of a fit given as the record of the last one.
std::string checkGivenFit(const std::vector<double>& values, std::int16_t frequency,
                          const FittedModel& fit, const std::string& answers) {
  ScriptedConsole console(answers + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveSeries(state, values, frequency);
  EstimationRecord& record = state.estimation;
  record.haveFit = true;
  record.fit = fit;
  record.fittedCount = state.series.n;
  record.fittedValues = state.values;
  record.fittedFrequency = frequency;
  checkResiduals(state);
  EXPECT_EQ(console.unreadInput(), "");
  return console.transcript();
}

class ResidualCheck : public HeadlessGraphTest {};

// After Yule-Walker or Burg, RETURN tests the n - p residuals R's ar() gives; the
// rows are R's Box.test of them to the printed digits, at the default lags and
// at lags typed.
TEST_F(ResidualCheck, AfterAnAutoregressionRsArResidualsAreTestedByDefault) {
  struct Case {
    std::string series, method;
    int p;
    std::int16_t frequency;
    std::string choice, typed;  // the answers to the two questions
    std::string lagQuestion;
    std::vector<int> lags;
  };
  const Case cases[] = {
      {"nile", "yw", 2, 1, "\n", "\n", kPlainLags, {10, 20}},
      {"huron", "burg", 3, 9, "1\n", "4, 15 36\n", kPlainLags, {4, 15, 36}},
      {"lynx", "yw", 6, 0, " 1 \n", "\t20,,8  \n", kPlainLags, {20, 8}},
      {"airpass", "burg", 2, 12, "\n", "\n", kMonthlyLags, {24, 36}},
      {"sunspots", "burg", 1, 4, "\n", "\n", kQuarterlyLags, {8, 12}},
  };
  for (const Case& c : cases) {
    const std::string key = c.series + " " + c.method + " " + std::to_string(c.p);
    SCOPED_TRACE(key);
    const std::vector<double> x = fixtureSeries(c.series);
    const std::map<int, std::string> rows = rRows("r_ar_ljung_box.txt", key);
    std::string table;
    for (int lag : c.lags) table += rows.at(lag);
    const std::string expected = kTitle + kChoice + "\n" + kLagCount + kAfterGraph + c.lagQuestion +
                                 arHeading(static_cast<int>(x.size()) - c.p) + table + kPause;
    const std::string fit = (c.method == "yw" ? "1\n" : "2\n") + std::to_string(c.p) + "\n";
    EXPECT_EQ(runCheck(x, c.frequency, fit, c.choice + "5\n\n" + c.typed), expected);
  }
}

// After an ARMA fit by maximum likelihood the innovations are tested, and said so;
// after an autoregression, when they are chosen. Given R's fits, the rows are R's
// Box.test of R's residuals() to the printed digits (the program's own optimum
// differs from R's in the sixth digit of some p-values; the analysis tests compare
// them).
TEST_F(ResidualCheck, InnovationsOfTheExactLikelihood) {
  struct Case {
    std::string series;
    int p, q;
    std::int16_t frequency;
    std::string typed;
    std::string lagQuestion;
    std::vector<int> lags;
  };
  const Case cases[] = {
      {"nile", 1, 1, 1, "\n", kPlainLags, {10, 20}},
      {"huron", 2, 0, 0, "36 4 8\n", kPlainLags, {36, 4, 8}},
      {"airpass", 2, 1, 12, "\n", kMonthlyLags, {24, 36}},
      {"airpass", 1, 0, 4, "\n", kQuarterlyLags, {8, 12}},
      {"sunspots", 0, 1, 9, "15 24\n", kPlainLags, {15, 24}},
  };
  for (const Case& c : cases) {
    const std::string key = c.series + " " + std::to_string(c.p) + " " + std::to_string(c.q);
    SCOPED_TRACE(key);
    const std::vector<double> x = fixtureSeries(c.series);
    const std::map<int, std::string> rows = rRows("r_arma_ljung_box_lags.txt", key);
    std::string table;
    for (int lag : c.lags) table += rows.at(lag);
    EXPECT_EQ(checkGivenFit(x, c.frequency, rFit(key), "5\n\n" + c.typed),
              kTitle + kInnovationsNote + kLagCount + kAfterGraph + c.lagQuestion +
                  innovationsHeading(static_cast<int>(x.size())) + table + kPause);

    // the program's own fit through the entry: the same screens, its own rows
    FittedModel own;
    const std::string screens =
        runCheck(x, c.frequency, "3\n" + std::to_string(c.p) + "\n" + std::to_string(c.q) + "\n",
                 "5\n\n" + c.typed, &own);
    std::vector<double> e(x.size());
    ASSERT_TRUE(armaResiduals(own.operators, x, e));
    std::string ownTable;
    for (int lag : c.lags) ownTable += row(ljungBox(e, lag, c.p + c.q));
    EXPECT_EQ(screens, kTitle + kInnovationsNote + kLagCount + kAfterGraph + c.lagQuestion +
                           innovationsHeading(static_cast<int>(x.size())) + ownTable + kPause);
  }

  // the innovations of a Burg fit, chosen: all n of them, as the filter gives them
  const std::vector<double> x = fixtureSeries("lynx");
  FittedModel fit;
  ASSERT_EQ(fitBurg(x, 2, fit), FitOutcome::fitted);
  std::vector<double> e(x.size());
  ASSERT_TRUE(armaResiduals(fit.operators, x, e));
  EXPECT_EQ(runCheck(x, 1, "2\n2\n", "2\n5\n\n3 12\n"),
            kTitle + kChoice + "\n" + kLagCount + kAfterGraph + kPlainLags +
                innovationsHeading(static_cast<int>(x.size())) + row(ljungBox(e, 3, 2)) +
                row(ljungBox(e, 12, 2)) + kPause);
}

// Lags that cannot be tested are refused by name, with the alert, and asked for
// again; so is a choice of residuals that is neither 1 nor 2.
TEST_F(ResidualCheck, RefusesLagsAndChoicesItCannotTake) {
  const std::vector<double> x = fixtureSeries("nile");  // 100 values
  const std::string again = "\n" + kPlainLags;
  // ARMA(2, 1): p + q = 3, 100 innovations
  FittedModel arma;
  const std::string refusals =
      runCheck(x, 1, "3\n2\n1\n", "5\n\nx\n3\n100\n-4\n8 2.5\n10 and 20\n8 15\n", &arma);
  std::vector<double> innovations(100);
  ASSERT_TRUE(armaResiduals(arma.operators, x, innovations));
  EXPECT_EQ(
      refusals,
      kTitle + kInnovationsNote + kLagCount + kAfterGraph + kPlainLags +
          "\a    \"x\" is not an integer.\n" + again +
          "\a    Lag 3 is not above p + q = 3: its test would have no degrees of freedom.\n" +
          again + "\a    Lag 100 is not below the number of residuals, 100.\n" + again +
          "\a    Lag -4 is not above p + q = 3: its test would have no degrees of freedom.\n" +
          again + "\a    \"2.5\" is not an integer.\n" + again +
          "\a    \"and\" is not an integer.\n" + again + innovationsHeading(100) +
          row(ljungBox(innovations, 8, 3)) + row(ljungBox(innovations, 15, 3)) + kPause);
  // Yule-Walker AR(2): R's 98 residuals, so 98 is refused and 97 taken; the choice
  // refused first
  FittedModel fit;
  ASSERT_EQ(fitYuleWalker(x, 2, fit), FitOutcome::fitted);
  std::vector<double> e(98);
  ASSERT_TRUE(autoregressionResiduals(fit.operators, x, e));
  EXPECT_EQ(runCheck(x, 1, "1\n2\n", "3\ny\n1\n5\n\n98\n97\n"),
            kTitle + kChoice + "\a    Type 1 or 2 (RETURN: 1).\n\n" +
                "\a    Type 1 or 2 (RETURN: 1).\n\n" + "\n" + kLagCount + kAfterGraph + kPlainLags +
                "\a    Lag 98 is not below the number of residuals, 98.\n" + again + arHeading(98) +
                row(ljungBox(e, 97, 2)) + kPause);
}

// RETURN keeps the default lags as they stand: a lag of no degrees of freedom
// gives no p-value, a lag of too few residuals no statistic.
TEST_F(ResidualCheck, DefaultLagsAreTestedAsTheyStand) {
  const std::vector<double> nile = fixtureSeries("nile");
  FittedModel fit;
  ASSERT_EQ(fitYuleWalker(nile, 10, fit), FitOutcome::fitted);
  std::vector<double> e(90);
  ASSERT_TRUE(autoregressionResiduals(fit.operators, nile, e));
  const LjungBox none = ljungBox(e, 10, 10);
  ASSERT_FALSE(none.havePValue);
  char noPValue[96];
  std::snprintf(noPValue, sizeof noPValue, "    %6d%14.4f%6d          none\n", 10, none.statistic,
                0);
  EXPECT_EQ(runCheck(nile, 1, "1\n10\n", "\n5\n\n\n"),
            kTitle + kChoice + "\n" + kLagCount + kAfterGraph + kPlainLags + arHeading(90) +
                noPValue + row(ljungBox(e, 20, 10)) + kPause);

  // 16 values, AR(1): 15 residuals of R's ar(), too few for 20
  const std::vector<double> shortSeries(nile.begin(), nile.begin() + 16);
  ASSERT_EQ(fitBurg(shortSeries, 1, fit), FitOutcome::fitted);
  std::vector<double> few(15);
  ASSERT_TRUE(autoregressionResiduals(fit.operators, shortSeries, few));
  EXPECT_EQ(runCheck(shortSeries, 1, "2\n1\n", "\n5\n\n\n"),
            kTitle + kChoice + "\n" + kLagCount + kAfterGraph + kPlainLags + arHeading(15) +
                row(ljungBox(few, 10, 1)) + "        20     too few residuals\n" + kPause);
}

// The correlogram's caption names the residuals, in the figure file as on screen.
TEST_F(ResidualCheck, CorrelogramCaptionNamesTheResiduals) {
  struct Case {
    std::string fit, choice, caption;
  };
  const Case cases[] = {
      {"1\n1\n", "\n",
       " The sample autocorrelation function of the 99 residuals, as R's ar() gives them, of "
       "an AR(1) process"},
      {"2\n1\n", "2\n",
       " The sample autocorrelation function of the 100 innovations of the exact likelihood of "
       "an AR(1) process"},
      {"3\n0\n1\n", "",
       " The sample autocorrelation function of the 100 innovations of the exact likelihood of "
       "an MA(1) process"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fit);
    ScratchDirectory directory;
    const std::string name = directory.path("residuals.ps");
    ScriptedConsole console(c.fit + "n\n5\n" + c.choice + "5\n\n" + name + "\n\n\n7\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    giveSeries(state, fixtureSeries("nile"), 1);
    estimateCheckForecast(state);
    EXPECT_EQ(console.unreadInput(), "");
    const std::string caption = figure_values::figureCaption(readWholeFile(name));
    EXPECT_EQ(caption.substr(0, c.caption.size()), c.caption) << caption;
  }
}

}  // namespace
