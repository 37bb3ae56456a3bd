// Sampling variability: the quantiles, the bands, and the simulation behind them
// checked against what the theory of large samples says.
#include "analysis/sampling_variability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/autocovariances.h"
#include "platform/terminal/terminal.h"

namespace {

TimeOfDay fixedTime() { return TimeOfDay{17, 23, 45}; }

// A generator seeded from a fixed time of day.
class Seeded : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = setTimeOfDaySource(fixedTime); }
  void TearDown() override { setTimeOfDaySource(previous_); }
  RandomState random;

 private:
  TimeOfDaySource previous_ = nullptr;
};

ArmaModel modelOf(const std::vector<double>& alpha, const std::vector<double>& mu) {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = static_cast<std::int16_t>(alpha.size() - 1);
  model.q = static_cast<std::int16_t>(mu.size() - 1);
  for (std::size_t i = 0; i < alpha.size(); ++i) model.alpha[i] = alpha[i];
  for (std::size_t i = 0; i < mu.size(); ++i) model.mu[i] = mu[i];
  return model;
}

TEST(SampleQuantile, LinearBetweenOrderStatistics) {
  // R: quantile(c(0.37, -0.615, 2, 1.25, 0), c(0.05, 0.5, 0.95)) = -0.492 0.37 1.85
  struct Case {
    double p;
    double expected;
  };
  for (const Case c : {Case{0.05, -0.492}, Case{0.5, 0.37}, Case{0.95, 1.85}, Case{0.0, -0.615},
                       Case{1.0, 2.0}}) {
    double x[] = {0.37, -0.615, 2.0, 1.25, 0.0};
    EXPECT_NEAR(sampleQuantile(x, 5, c.p), c.expected, 1e-12) << c.p;
  }
  double one[] = {0.37};
  EXPECT_EQ(sampleQuantile(one, 1, 0.95), 0.37);
}

TEST(Bands, BartlettGrowsWithTheCorrelationsBelowTheLag) {
  CoefficientVector rho{};
  rho[0] = 1.0;
  rho[1] = 0.4;  // an MA(1) with mu = 0.5
  CoefficientVector band{};
  bartlettBand(rho, 3, 100, band);
  EXPECT_DOUBLE_EQ(band[1], 1.96 / 10.0);
  EXPECT_DOUBLE_EQ(band[2], 1.96 * std::sqrt(1.32 / 100.0));
  EXPECT_DOUBLE_EQ(band[3], band[2]);
  partialBand(3, 100, band);
  EXPECT_DOUBLE_EQ(band[3], 0.196);
}

TEST_F(Seeded, WhiteNoiseQuantilesLieAtTheNormalOnes) {
  // the 5% and 95% quantiles of a sample autocorrelation of white noise are near
  // -+1.645 / sqrt(100); a wrong simulation or quantile moves them further
  const ArmaModel white = modelOf({1.0}, {1.0});
  auto table = std::make_unique<CorrelationSamples>();
  CoefficientVector band{};
  partialBand(20, 100, band);
  CorrelationVariability v;
  correlationVariability(white, CorrelationKind::autocorrelation, 100, 1000, 20, band, random,
                         *table, v);
  ASSERT_TRUE(v.finite);
  EXPECT_EQ(v.total, 20000);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_NEAR(v.low[k], -0.1645, 0.03) << k;
    EXPECT_NEAR(v.high[k], 0.1645, 0.03) << k;
  }
  // the partial ones lie about +1/n in this program's sign (the textbook ones are
  // biased by -1/n)
  correlationVariability(white, CorrelationKind::partial, 100, 1000, 20, band, random, *table, v);
  for (int k = 1; k <= 20; ++k) EXPECT_NEAR((v.high[k] + v.low[k]) / 2.0, 0.01, 0.025) << k;
}

TEST_F(Seeded, MovingAverageOutsideBartlettsBandAtLagTwo) {
  // mu_1 = 0.5: rho_1 = 0.4 and rho_k = 0 beyond, so 5% of the sample values at
  // lag 2 lie outside 1.96 sqrt((1 + 2 rho_1^2) / n)
  const ArmaModel ma = modelOf({1.0}, {1.0, 0.5});
  CoefficientVector gamma{}, rho{}, band{};
  double depth = 0.0;
  theoreticalAutocovariances(ma, gamma, 5);
  autocorrelations(5, rho, gamma, depth);
  bartlettBand(rho, 5, 500, band);
  auto table = std::make_unique<CorrelationSamples>();
  CorrelationVariability v;
  correlationVariability(ma, CorrelationKind::autocorrelation, 500, 1000, 5, band, random, *table,
                         v);
  EXPECT_NEAR(v.outsideAtLag[2] / 1000.0, 0.05, 0.025);
  // lag 1 (rho_1 = 0.4 against a band of 0.088) is always outside
  EXPECT_EQ(v.outsideAtLag[1], 1000);
}

TEST_F(Seeded, PeriodogramOrdinatesOutsideTheTheoreticalBand) {
  // an AR(1) of moderate memory: I_j / (2 f(w_j)) is near an exponential of mean 1
  const ArmaModel ar = modelOf({1.0, -0.5}, {1.0});
  auto table = std::make_unique<PeriodogramSamples>();
  PeriodogramVariability v;
  periodogramVariability(ar, 200, 500, random, *table, v);
  ASSERT_TRUE(v.finite);
  EXPECT_EQ(v.revisedLength, 200);
  EXPECT_EQ(v.ordinates, 101);
  EXPECT_EQ(v.total, 99 * 500);
  EXPECT_NEAR(static_cast<double>(v.outside) / v.total, 0.10, 0.02);
  // f(0) = 1 / 0.25, f(pi) = 1 / 2.25, doubled
  EXPECT_NEAR(v.expected[0], 8.0, 1e-12);
  EXPECT_NEAR(v.expected[100], 2.0 / 2.25, 1e-12);
  // the quantiles of an inner ordinate: near 2f (-ln 0.95) and 2f (-ln 0.05)
  const int j = 50;
  EXPECT_NEAR(v.high[j] / v.expected[j], kExponentialHigh, 0.45);
  EXPECT_NEAR(v.low[j] / v.expected[j], kExponentialLow, 0.03);
}

}  // namespace
