// Residuals, Ljung-Box statistics and forecasts of R's own fitted parameters,
// beside R's residuals(), Box.test() and predict() of the same fits, and the
// Ljung-Box statistics of the residuals of autoregressions as R's ar() gives them.
#include "analysis/forecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "analysis/ar_fit.h"
#include "analysis/arma_fit.h"
#include "analysis/ljung_box.h"
#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

// Given R's parameters, the residuals, the statistic, the p-value and the
// forecasts agree with R's to 1e-6 relative; with the program's own fit, to 1e-3.
constexpr double kGivenParameters = 1e-6;
constexpr double kOwnFit = 1e-3;
// R's optimum is the program's when their log-likelihoods are this close.
constexpr double kSameOptimum = 1e-4;

struct Case {
  std::string name;
  int p, q;
  ArmaOperators model;
  double sigma2;
  double logLikelihood;
};

std::string keyOf(const ResultLine& line) {
  return line.words[0] + " " + line.words[1] + " " + line.words[2];
}

// R's fits as the filter's operators (R's ar coefficients negated): those of
// R's default tolerance, or of r_arma_precise_fits.txt.
std::map<std::string, Case> rCases(const std::string& file = "r_arma_fits.txt") {
  std::map<std::string, Case> cases;
  for (const ResultLine& line : resultLines(file, 3)) {
    Case c{line.words[0], std::stoi(line.words[1]), std::stoi(line.words[2]), {}, line.numbers[1],
           line.numbers[0]};
    c.model.p = c.p;
    c.model.q = c.q;
    c.model.alpha[0] = c.model.mu[0] = 1.0;
    c.model.mean = line.numbers[2];
    for (int j = 1; j <= c.p; ++j) c.model.alpha[j] = -line.numbers[2 + j];
    for (int j = 1; j <= c.q; ++j) c.model.mu[j] = line.numbers[2 + c.p + j];
    cases[keyOf(line)] = c;
  }
  return cases;
}

std::vector<double> residualsOf(const Case& c) {
  const std::vector<double> x = seriesNamed(c.name);
  std::vector<double> e(x.size());
  EXPECT_TRUE(armaResiduals(c.model, x, e));
  return e;
}

TEST(ArmaResiduals, AgreeWithRsGivenItsParameters) {
  const std::map<std::string, Case> cases = rCases();
  for (const ResultLine& line : resultLines("r_residuals.txt", 3)) {
    SCOPED_TRACE(keyOf(line));
    const std::vector<double> e = residualsOf(cases.at(keyOf(line)));
    ASSERT_EQ(e.size(), line.numbers.size());
    // a residual near zero is compared in units of the largest
    double largest = 0.0;
    for (double v : line.numbers) largest = std::max(largest, std::abs(v));
    for (std::size_t t = 0; t < e.size(); ++t) {
      EXPECT_NEAR(e[t], line.numbers[t], kGivenParameters * largest) << "t = " << t;
    }
  }
}

// name p q lag df statistic p-value
TEST(LjungBox, AgreesWithRsBoxTestGivenItsParameters) {
  const std::map<std::string, Case> cases = rCases();
  const std::vector<ResultLine> lines = resultLines("r_ljung_box.txt", 3);
  ASSERT_EQ(lines.size(), 60u);
  for (const ResultLine& line : lines) {
    SCOPED_TRACE(keyOf(line));
    const Case& c = cases.at(keyOf(line));
    const int lag = static_cast<int>(line.numbers[0]);
    const LjungBox test = ljungBox(residualsOf(c), lag, c.p + c.q);
    EXPECT_EQ(test.degreesOfFreedom, static_cast<int>(line.numbers[1]));
    EXPECT_LT(relativeError(test.statistic, line.numbers[2]), kGivenParameters);
    ASSERT_TRUE(test.havePValue);
    EXPECT_LT(relativeError(test.pValue, line.numbers[3]), kGivenParameters);
  }
}

// With the program's own fit, where it reaches R's optimum, to 1e-3.
TEST(LjungBox, AgreesWithRsBoxTestWithItsOwnFit) {
  const std::map<std::string, Case> cases = rCases();
  for (const ResultLine& line : resultLines("r_ljung_box.txt", 3)) {
    SCOPED_TRACE(keyOf(line));
    const Case& c = cases.at(keyOf(line));
    const std::vector<double> x = seriesNamed(c.name);
    FittedModel fit;
    ASSERT_EQ(fitArmaByMaximumLikelihood(x, c.p, c.q, fit), FitOutcome::fitted);
    if (fit.statistics.logLikelihood > c.logLikelihood + kSameOptimum) continue;
    const ArmaOperators& own = fit.operators;
    std::vector<double> e(x.size());
    ASSERT_TRUE(armaResiduals(own, x, e));
    const LjungBox test = ljungBox(e, static_cast<int>(line.numbers[0]), c.p + c.q);
    EXPECT_LT(relativeError(test.statistic, line.numbers[2]), kOwnFit);
    EXPECT_LT(relativeError(test.pValue, line.numbers[3]), kOwnFit);
  }
}

// At lags of one's choosing (make_r_residual_tests.R): R's residuals() of its ML
// fits run to a tight tolerance, given R's parameters, to 1e-6; and of the
// program's own fits where they reach R's optimum, to 1e-3.
// name p q lag df statistic p-value
TEST(LjungBox, AgreesWithRsBoxTestAtChosenLags) {
  const std::map<std::string, Case> cases = rCases("r_arma_precise_fits.txt");
  const std::vector<ResultLine> lines = resultLines("r_arma_ljung_box_lags.txt", 3);
  ASSERT_EQ(lines.size(), 240u);
  std::map<std::string, FittedModel> own;
  for (const ResultLine& line : lines) {
    SCOPED_TRACE(keyOf(line) + " lag " + std::to_string(static_cast<int>(line.numbers[0])));
    const Case& c = cases.at(keyOf(line));
    const int lag = static_cast<int>(line.numbers[0]);
    const LjungBox given = ljungBox(residualsOf(c), lag, c.p + c.q);
    EXPECT_EQ(given.degreesOfFreedom, static_cast<int>(line.numbers[1]));
    EXPECT_LT(relativeError(given.statistic, line.numbers[2]), kGivenParameters);
    ASSERT_TRUE(given.havePValue);
    EXPECT_NEAR(given.pValue, line.numbers[3], kGivenParameters * std::max(line.numbers[3], 1e-3));

    const std::vector<double> x = seriesNamed(c.name);
    if (own.count(keyOf(line)) == 0) {
      ASSERT_EQ(fitArmaByMaximumLikelihood(x, c.p, c.q, own[keyOf(line)]), FitOutcome::fitted);
    }
    const FittedModel& fit = own.at(keyOf(line));
    if (fit.statistics.logLikelihood > c.logLikelihood + kSameOptimum) continue;
    std::vector<double> e(x.size());
    ASSERT_TRUE(armaResiduals(fit.operators, x, e));
    const LjungBox mine = ljungBox(e, lag, c.p + c.q);
    EXPECT_LT(relativeError(mine.statistic, line.numbers[2]), kOwnFit);
    EXPECT_NEAR(mine.pValue, line.numbers[3], kOwnFit * std::max(line.numbers[3], 1e-3));
  }
}

// R's Box.test of R's ar() residuals (the n - p of t > p) of its Yule-Walker and
// Burg fits, beside the program's own fits, to 1e-6.
// name yw|burg p lag df statistic p-value
TEST(LjungBox, AgreesWithRsBoxTestOfTheResidualsOfAnAutoregression) {
  const std::vector<ResultLine> lines = resultLines("r_ar_ljung_box.txt", 3);
  ASSERT_EQ(lines.size(), 310u);
  for (const ResultLine& line : lines) {
    const int lag = static_cast<int>(line.numbers[0]);
    SCOPED_TRACE(keyOf(line) + " lag " + std::to_string(lag));
    const std::vector<double> x = seriesNamed(line.words[0]);
    const int p = std::stoi(line.words[2]);
    FittedModel fit;
    ASSERT_EQ(line.words[1] == "yw" ? fitYuleWalker(x, p, fit) : fitBurg(x, p, fit),
              FitOutcome::fitted);
    std::vector<double> e(x.size() - static_cast<std::size_t>(p));
    ASSERT_TRUE(autoregressionResiduals(fit.operators, x, e));
    const LjungBox test = ljungBox(e, lag, p);
    EXPECT_EQ(test.degreesOfFreedom, static_cast<int>(line.numbers[1]));
    EXPECT_LT(relativeError(test.statistic, line.numbers[2]), kGivenParameters);
    ASSERT_TRUE(test.havePValue);
    EXPECT_NEAR(test.pValue, line.numbers[3], kGivenParameters * std::max(line.numbers[3], 1e-3));
  }
}

// A lag is tested when it is above the fitted parameters and below the residuals.
TEST(LjungBox, TakesLagsAboveTheParametersAndBelowTheResiduals) {
  struct LagCase {
    int lag, fitted, n;
    LjungBoxLag expected;
  };
  const LagCase cases[] = {
      {4, 3, 100, LjungBoxLag::accepted},        {3, 3, 100, LjungBoxLag::noDegreesOfFreedom},
      {1, 0, 2, LjungBoxLag::accepted},          {0, 0, 100, LjungBoxLag::noDegreesOfFreedom},
      {-5, 0, 100, LjungBoxLag::noDegreesOfFreedom}, {99, 2, 100, LjungBoxLag::accepted},
      {100, 2, 100, LjungBoxLag::tooFewResiduals}, {250, 2, 100, LjungBoxLag::tooFewResiduals},
      // both faults: the degrees of freedom are named first
      {5, 6, 5, LjungBoxLag::noDegreesOfFreedom},
  };
  for (const LagCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.lag) + " " + std::to_string(c.fitted) + " " + std::to_string(c.n));
    EXPECT_EQ(checkLjungBoxLag(c.lag, c.fitted, c.n), c.expected);
    // every accepted lag gives a statistic and a p-value
    if (c.expected != LjungBoxLag::accepted) continue;
    std::vector<double> e(static_cast<std::size_t>(c.n));
    for (int t = 0; t < c.n; ++t) e[static_cast<std::size_t>(t)] = std::sin(1.3 * t * t);
    EXPECT_TRUE(ljungBox(e, c.lag, c.fitted).havePValue);
  }
}

TEST(LjungBox, NeedsADegreeOfFreedomForAPValue) {
  const std::vector<double> e = {0.37, -0.615, 1.2, 0.4, -0.9, 0.05, 0.3, -0.2, 0.8, -0.45, 0.1};
  EXPECT_FALSE(ljungBox(e, 3, 3).havePValue);
  EXPECT_GT(ljungBox(e, 3, 3).statistic, 0.0);
  EXPECT_TRUE(ljungBox(e, 3, 2).havePValue);
  EXPECT_FALSE(ljungBox(std::vector<double>(12, 0.5), 3, 0).havePValue);
  EXPECT_FALSE(ljungBox(e, 11, 0).havePValue);  // the lag must be below n
}

// name p q pred|se, then 20 values
TEST(Forecast, AgreesWithRsPredictGivenItsParametersAndWithItsOwnFit) {
  const std::map<std::string, Case> cases = rCases();
  for (const ResultLine& line : resultLines("r_forecasts.txt", 4)) {
    const std::string key = keyOf(line);
    SCOPED_TRACE(key + " " + line.words[3]);
    const Case& c = cases.at(key);
    const std::vector<double> x = seriesNamed(c.name);
    const bool values = line.words[3] == "pred";
    Forecast given;
    ASSERT_TRUE(forecastArma(c.model, c.sigma2, x, 20, given));
    const double scale = given.standardError[1];
    for (int h = 1; h <= 20; ++h) {
      const double v = values ? given.value[h] : given.standardError[h];
      EXPECT_LT(relativeError(v, line.numbers[h - 1]), kGivenParameters) << "h = " << h;
    }
    // where R stops short of the optimum (lynx ARMA(2, 1)) the better fit forecasts
    // otherwise
    FittedModel fit;
    ASSERT_EQ(fitArmaByMaximumLikelihood(x, c.p, c.q, fit), FitOutcome::fitted);
    if (fit.statistics.logLikelihood > c.logLikelihood + kSameOptimum) continue;
    const ArmaOperators& own = fit.operators;
    Forecast mine;
    ASSERT_TRUE(forecastArma(own, fit.statistics.sigma2, x, 20, mine));
    for (int h = 1; h <= 20; ++h) {
      const double v = values ? mine.value[h] : mine.standardError[h];
      // forecasts near zero (diff(log(AirPassengers))) in units of the first error
      EXPECT_NEAR(v, line.numbers[h - 1], kOwnFit * std::max(std::abs(line.numbers[h - 1]), scale))
          << "h = " << h;
    }
  }
}

TEST(Forecast, RefusesStepsOutsideOneToAHundred) {
  ArmaOperators white;
  white.alpha[0] = white.mu[0] = 1.0;
  white.mean = 0.37;
  const std::vector<double> x = {0.1, 0.5, -0.3, 0.8};
  Forecast f;
  EXPECT_FALSE(forecastArma(white, 1.0, x, 0, f));
  EXPECT_FALSE(forecastArma(white, 1.0, x, 101, f));
  ASSERT_TRUE(forecastArma(white, 2.25, x, 100, f));
  EXPECT_DOUBLE_EQ(f.value[100], 0.37);
  EXPECT_DOUBLE_EQ(f.standardError[1], 1.5);
}

}  // namespace
