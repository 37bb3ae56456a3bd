/*
 * Checks the two autoregressive fitting methods against stored reference results from R, and their
 * outcomes for input that cannot be fitted. Each fixture line names a series, a method and an
 * order, followed by the expected variance and coefficients.
 */
#include "analysis/ar_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

constexpr double kAgreement = 1e-8;

// Every Yule-Walker and Burg fit of R's ar.yw and ar.burg (demean = TRUE):
// coefficients (R's sign is -alpha) and var.pred.
TEST(ArFit, AgreesWithRsYuleWalkerAndBurg) {
  const std::vector<ResultLine> lines = resultLines("r_ar_fits.txt", 3);
  // The exact count makes a shortened fixture file fail instead of quietly testing less.
  ASSERT_EQ(lines.size(), 30u);
  for (const ResultLine& line : lines) {
    const std::vector<double> x = seriesNamed(line.words[0]);
    const int p = std::stoi(line.words[2]);
    ArFit fit;
    const FitOutcome outcome = line.words[1] == "yw" ? fitYuleWalker(x, p, fit) : fitBurg(x, p, fit);
    ASSERT_EQ(outcome, FitOutcome::fitted);
    SCOPED_TRACE(line.words[0] + " " + line.words[1] + " " + line.words[2]);
    EXPECT_EQ(fit.p, p);
    EXPECT_EQ(fit.alpha[0], 1.0);
    EXPECT_LT(relativeError(fit.variance, line.numbers[0]), kAgreement);
    for (int j = 1; j <= p; ++j) {
      // The fitted operator carries the opposite sign to R's coefficients, hence the negation.
      // numbers[0] is the variance, so coefficient j sits at index j.
      EXPECT_LT(relativeError(-fit.alpha[j], line.numbers[j]), kAgreement) << "coefficient " << j;
    }
  }
}

TEST(ArFit, RefusesWhatCannotBeFitted) {
  ArFit fit;
  const std::vector<double> constant(40, 2.5);
  EXPECT_EQ(fitYuleWalker(constant, 2, fit), FitOutcome::constant);
  EXPECT_EQ(fitBurg(constant, 2, fit), FitOutcome::constant);
  // n <= p + 1
  const std::vector<double> three = {0.37, -0.615, 1.2};
  EXPECT_EQ(fitYuleWalker(three, 2, fit), FitOutcome::tooShort);
  EXPECT_EQ(fitBurg(three, 3, fit), FitOutcome::tooShort);
  // The smallest length accepted for order 2: 4 > 2 + 1, whereas three values are refused.
  EXPECT_EQ(fitBurg(std::vector<double>{0.37, -0.615, 1.2, 0.4}, 2, fit), FitOutcome::fitted);
  // The values are finite, but their squares, near 1e600, overflow a double.
  const std::vector<double> huge = {1e300, -1e300, 1e300, 0.5, -1e300, 2.0};
  EXPECT_EQ(fitYuleWalker(huge, 1, fit), FitOutcome::notFinite);
  EXPECT_EQ(fitBurg(huge, 1, fit), FitOutcome::notFinite);
}

}  // namespace
