// The gradient of the fit's objective from the filter's derivative recursions,
// beside central differences of the likelihood itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/arma_fit.h"
#include "analysis/simulation.h"
#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

// 500 values of (1 - 1.2L + 0.72L^2) y(t) = (1 + 0.4L) e(t): long enough for the
// filter to hold its gain over most of the series.
std::vector<double> simulatedSeries() {
  ArmaModel model;
  model.p = 2;
  model.q = 1;
  model.alpha[0] = 1.0;
  model.alpha[1] = -1.2;
  model.alpha[2] = 0.72;
  model.mu[0] = 1.0;
  model.mu[1] = 0.4;
  RandomState random;
  random.seed = 4711;
  SeriesValues values{};
  simulateArma(model, 500, values, random);
  return std::vector<double>(values.begin(), values.begin() + 500);
}

std::vector<double> seriesFor(const std::string& name) {
  return name == "simulated" ? simulatedSeries() : seriesNamed(name);
}

struct GradientCase {
  const char* series;
  int p, q;
  double reach;  // the transformed coefficients' size: u_j = reach * cos(1.7 j + 0.3)
  double mean;   // the scaled mean (m - xbar) / sd
};

// Pure autoregressions (the gain held after p steps), pure moving averages, mixed
// models of either larger order, coefficients near the region's edge (a moving
// average near non-invertible, whose gain never settles), and a mean far from
// the sample's.
constexpr GradientCase kGradientCases[] = {
    {"huron", 1, 0, 0.5, 0.1},   {"huron", 0, 1, 0.8, -0.2},     {"lynx", 2, 1, 0.6, 0.05},
    {"lynx", 3, 0, 0.4, 0.0},    {"sunspots", 1, 2, 0.7, 0.3},   {"airpass", 0, 3, 0.9, 0.0},
    {"nile", 1, 1, 2.8, 0.1},    {"wwwusage", 3, 2, 0.5, -0.1},  {"lh", 2, 2, 0.3, 0.2},
    {"huron", 5, 5, 0.4, 0.05},  {"lynx", 4, 5, 0.6, -0.05},     {"simulated", 2, 1, 0.7, 0.1},
    {"simulated", 1, 4, 0.5, 0.0}, {"simulated", 0, 1, 3.5, 0.0}, {"sunspots", 6, 0, 0.5, 1.5},
};

TEST(ArmaFitGradient, AgreesWithDifferencesOfTheLikelihood) {
  for (const GradientCase& c : kGradientCases) {
    SCOPED_TRACE(std::string(c.series) + " ARMA(" + std::to_string(c.p) + ", " +
                 std::to_string(c.q) + ")");
    const std::vector<double> x = seriesFor(c.series);
    const int k = c.p + c.q + 1;
    std::vector<double> u(k);
    for (int j = 0; j < k - 1; ++j) u[j] = c.reach * std::cos(1.7 * j + 0.3);
    u[k - 1] = c.mean;
    double value = 0.0;
    std::vector<double> gradient(k);
    ASSERT_TRUE(armaSearchObjective(x, c.p, c.q, u, value, gradient));
    EXPECT_NEAR(value, armaSearchObjective(x, c.p, c.q, u), 1e-12 * std::fabs(value));
    std::vector<double> differences(k);
    double largest = 0.0;
    for (int j = 0; j < k; ++j) {
      const double h = 1e-5;
      std::vector<double> w = u;
      w[j] = u[j] + h;
      const double up = armaSearchObjective(x, c.p, c.q, w);
      w[j] = u[j] - h;
      const double down = armaSearchObjective(x, c.p, c.q, w);
      differences[j] = (up - down) / (2.0 * h);
      largest = std::max(largest, std::fabs(differences[j]));
    }
    ASSERT_GT(largest, 1e-4);  // away from an optimum, so the comparison tells
    for (int j = 0; j < k; ++j) {
      EXPECT_NEAR(gradient[j], differences[j], 1e-6 * largest) << "component " << j;
    }
  }
}

struct ErrorsCase {
  const char* series;
  int p, q;
};

// Fitted models of each kind, short and long series: the standard errors from
// differences of the analytic gradient beside those from second differences of
// the likelihood.
constexpr ErrorsCase kErrorsCases[] = {
    {"huron", 1, 0}, {"huron", 0, 2}, {"lynx", 2, 1},      {"lynx", 3, 0},     {"nile", 1, 1},
    {"sunspots", 2, 2}, {"airpass", 2, 0}, {"simulated", 2, 1}, {"simulated", 1, 3}, {"lh", 2, 0},
};

TEST(ArmaFitGradient, StandardErrorsAgreeWithThoseOfLikelihoodDifferences) {
  for (const ErrorsCase& c : kErrorsCases) {
    SCOPED_TRACE(std::string(c.series) + " ARMA(" + std::to_string(c.p) + ", " +
                 std::to_string(c.q) + ")");
    const std::vector<double> x = seriesFor(c.series);
    FittedModel fit;
    ASSERT_EQ(fitArmaByMaximumLikelihood(x, c.p, c.q, fit), FitOutcome::fitted);
    ASSERT_TRUE(fit.statistics.haveErrors);
    FitStatistics byGradient;
    FitStatistics byLikelihood;
    ASSERT_TRUE(armaStandardErrors(x, fit.operators, HessianBy::gradientDifferences, byGradient));
    ASSERT_TRUE(
        armaStandardErrors(x, fit.operators, HessianBy::likelihoodDifferences, byLikelihood));
    // the fit's own errors are the gradient's
    EXPECT_EQ(fit.statistics.meanError, byGradient.meanError);
    for (int j = 1; j <= c.p; ++j) {
      EXPECT_EQ(fit.statistics.alphaError[j], byGradient.alphaError[j]);
      EXPECT_NEAR(byGradient.alphaError[j], byLikelihood.alphaError[j],
                  1e-4 * byLikelihood.alphaError[j])
          << "ar " << j;
    }
    for (int j = 1; j <= c.q; ++j) {
      EXPECT_NEAR(byGradient.muError[j], byLikelihood.muError[j], 1e-4 * byLikelihood.muError[j])
          << "ma " << j;
    }
    EXPECT_NEAR(byGradient.meanError, byLikelihood.meanError, 1e-4 * byLikelihood.meanError);
  }
}

}  // namespace
