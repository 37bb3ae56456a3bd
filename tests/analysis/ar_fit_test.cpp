#include "analysis/ar_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/records.h"
#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

constexpr double kAgreement = 1e-8;

// Every Yule-Walker and Burg fit of R's ar.yw and ar.burg (demean = TRUE):
// coefficients (R's sign is -alpha) and var.pred.
TEST(ArFit, AgreesWithRsYuleWalkerAndBurg) {
  const std::vector<ResultLine> lines = resultLines("r_ar_fits.txt", 3);
  ASSERT_EQ(lines.size(), 30u);
  for (const ResultLine& line : lines) {
    const std::vector<double> x = seriesNamed(line.words[0]);
    const int p = std::stoi(line.words[2]);
    FittedModel fit;
    const FitOutcome outcome = line.words[1] == "yw" ? fitYuleWalker(x, p, fit) : fitBurg(x, p, fit);
    ASSERT_EQ(outcome, FitOutcome::fitted);
    SCOPED_TRACE(line.words[0] + " " + line.words[1] + " " + line.words[2]);
    const ArmaOperators& operators = fit.operators;
    EXPECT_EQ(operators.p, p);
    EXPECT_EQ(operators.q, 0);
    EXPECT_EQ(operators.alpha[0], 1.0);
    EXPECT_EQ(operators.mu[0], 1.0);
    for (int j = p + 1; j <= kMaxArmaState; ++j) EXPECT_EQ(operators.alpha[j], 0.0) << j;
    EXPECT_LT(relativeError(fit.statistics.sigma2, line.numbers[0]), kAgreement);
    for (int j = 1; j <= p; ++j) {
      EXPECT_LT(relativeError(-operators.alpha[j], line.numbers[j]), kAgreement) << "coefficient " << j;
    }
    // the autoregressions give the variance alone: no likelihood, no standard errors
    EXPECT_EQ(fit.statistics.n, static_cast<int>(x.size()));
    EXPECT_FALSE(fit.statistics.haveLikelihood);
    EXPECT_FALSE(fit.statistics.haveErrors);
    EXPECT_EQ(fit.statistics.method,
              line.words[1] == "yw" ? FitMethod::yuleWalker : FitMethod::burg);
  }
}

// R's ar() residuals of its own Yule-Walker and Burg fits (make_r_residual_tests.R):
// the program's fits give the same n - p residuals, t = p + 1 .. n.
TEST(AutoregressionResiduals, AgreeWithRsArOfTheSameFit) {
  const std::vector<ResultLine> lines = resultLines("r_ar_residuals.txt", 3);
  ASSERT_EQ(lines.size(), 40u);
  for (const ResultLine& line : lines) {
    SCOPED_TRACE(line.words[0] + " " + line.words[1] + " " + line.words[2]);
    const std::vector<double> x = seriesNamed(line.words[0]);
    const int p = std::stoi(line.words[2]);
    FittedModel fit;
    ASSERT_EQ(line.words[1] == "yw" ? fitYuleWalker(x, p, fit) : fitBurg(x, p, fit),
              FitOutcome::fitted);
    std::vector<double> e(x.size() - static_cast<std::size_t>(p));
    ASSERT_TRUE(autoregressionResiduals(fit.operators, x, e));
    ASSERT_EQ(e.size(), line.numbers.size());
    // a residual near zero is compared in units of the largest
    double largest = 0.0;
    for (double v : line.numbers) largest = std::max(largest, std::abs(v));
    for (std::size_t t = 0; t < e.size(); ++t) {
      EXPECT_NEAR(e[t], line.numbers[t], kAgreement * largest) << "t = " << t + p;
    }
  }
}

// e(t) = (y(t) - m) + alpha_1 (y(t-1) - m) + alpha_2 (y(t-2) - m), by hand; the
// refusals: an order not below n, a span of another length, a residual that is
// not finite.
TEST(AutoregressionResiduals, FollowTheOperatorAndRefuseWhatTheyCannotHold) {
  ArmaOperators model;
  model.p = 2;
  model.alpha = {1.0, -0.5, 0.25};
  model.mean = 1.0;
  const std::vector<double> y = {2.0, 0.0, 3.0, 1.5};
  std::vector<double> e(2);
  ASSERT_TRUE(autoregressionResiduals(model, y, e));
  EXPECT_DOUBLE_EQ(e[0], 2.0 - 0.5 * -1.0 + 0.25 * 1.0);
  EXPECT_DOUBLE_EQ(e[1], 0.5 - 0.5 * 2.0 + 0.25 * -1.0);
  std::vector<double> three(3);
  EXPECT_FALSE(autoregressionResiduals(model, y, three));
  std::vector<double> none;
  EXPECT_FALSE(autoregressionResiduals(model, std::vector<double>{1.0, 2.0}, none));
  const std::vector<double> huge = {1e308, -1e308, 1e308, 0.0};
  model.alpha = {1.0, 1e10, 0.0};
  EXPECT_FALSE(autoregressionResiduals(model, huge, e));
}

TEST(ArFit, RefusesWhatCannotBeFitted) {
  FittedModel fit;
  const std::vector<double> constant(40, 2.5);
  EXPECT_EQ(fitYuleWalker(constant, 2, fit), FitOutcome::constant);
  EXPECT_EQ(fitBurg(constant, 2, fit), FitOutcome::constant);
  // n <= p + 1
  const std::vector<double> three = {0.37, -0.615, 1.2};
  EXPECT_EQ(fitYuleWalker(three, 2, fit), FitOutcome::tooShort);
  EXPECT_EQ(fitBurg(three, 3, fit), FitOutcome::tooShort);
  EXPECT_EQ(fitBurg(std::vector<double>{0.37, -0.615, 1.2, 0.4}, 2, fit), FitOutcome::fitted);
  const std::vector<double> huge = {1e300, -1e300, 1e300, 0.5, -1e300, 2.0};
  EXPECT_EQ(fitYuleWalker(huge, 1, fit), FitOutcome::notFinite);
  EXPECT_EQ(fitBurg(huge, 1, fit), FitOutcome::notFinite);
}

// Orders outside 1..20 and series longer than 10,000 values are refused by both
// fits, whatever the values, and the fit is left as it was; 20 and 10,000 are taken.
TEST(ArFit, RefusesOrdersOutsideItsRangeAndSeriesTooLong) {
  std::vector<double> values(kMaxPoints + 1);
  for (std::size_t t = 0; t < values.size(); ++t) values[t] = std::sin(0.37 * t) + 0.001 * t;
  const std::vector<double> full(values.begin(), values.begin() + kMaxPoints);
  struct Case {
    int p;
    const std::vector<double>& x;
    FitOutcome expected;
  };
  const Case cases[] = {
      {0, full, FitOutcome::orderOutOfRange},  {-1, full, FitOutcome::orderOutOfRange},
      {21, full, FitOutcome::orderOutOfRange}, {1, values, FitOutcome::tooLong},
      {21, values, FitOutcome::orderOutOfRange}, {20, full, FitOutcome::fitted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("p = " + std::to_string(c.p) + ", n = " + std::to_string(c.x.size()));
    for (const bool burg : {false, true}) {
      FittedModel fit;
      fit.operators.mean = 0.37;
      const FitOutcome outcome = burg ? fitBurg(c.x, c.p, fit) : fitYuleWalker(c.x, c.p, fit);
      EXPECT_EQ(outcome, c.expected) << (burg ? "Burg" : "Yule-Walker");
      if (c.expected != FitOutcome::fitted) {
        EXPECT_EQ(fit.operators.mean, 0.37);  // unchanged
      }
    }
  }
}

}  // namespace
