#include "analysis/sample_autocovariances.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "analysis/autocovariances.h"

namespace {

constexpr double kTight = 1e-15;

SeriesInfo seriesOf(int n) {
  SeriesInfo series;
  series.n = static_cast<std::int16_t>(n);
  series.mean = 1000.0;  // not the mean: must not be used
  return series;
}

TEST(SampleAutocovariances, OneTwoThreeFour) {
  SeriesValues values{};
  values[0] = 1;
  values[1] = 2;
  values[2] = 3;
  values[3] = 4;
  const SeriesInfo series = seriesOf(4);
  CoefficientVector c{};
  sampleAutocovariances(3, series, values, c);
  // The mean is 2.5 and the deviations -1.5, -0.5, 0.5, 1.5. Lag 0 is 5/4; lag 1 is (0.75 - 0.25 +
  // 0.75)/4 = 0.3125. The divisor stays n = 4 at each lag, not the number of products.
  EXPECT_NEAR(c[0], 1.25, kTight);
  EXPECT_NEAR(c[1], 0.3125, kTight);
  EXPECT_NEAR(c[2], -0.375, kTight);
  EXPECT_NEAR(c[3], -0.5625, kTight);

  CoefficientVector rho{};
  double m = 0;
  autocorrelations(3, rho, c, m);
  EXPECT_EQ(rho[0], 1.0);
  EXPECT_NEAR(rho[1], 0.25, kTight);
  EXPECT_NEAR(rho[2], -0.3, kTight);
  EXPECT_NEAR(rho[3], -0.45, kTight);
  // m is the largest magnitude beyond lag 0, so it comes from -0.45 with the sign dropped.
  EXPECT_NEAR(m, 0.45, kTight);
}

TEST(SampleAutocovariances, LagsPastTheSeriesAreZero) {
  SeriesValues values{};
  const double data[] = {0.37, -0.615, 1.2, 0.05, -0.8};
  for (int i = 0; i < 5; ++i) values[i] = data[i];
  CoefficientVector c{};
  c.fill(9.0);
  sampleAutocovariances(8, seriesOf(5), values, c);
  EXPECT_GT(c[0], 0.0);
  // Lag 4 is the last with a product, the first value paired with the fifth; from lag 5 on there
  // is no pair, and the 9.0 must be overwritten by 0.
  EXPECT_NE(c[4], 0.0);
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(c[k], 0.0) << k;
  EXPECT_EQ(c[9], 9.0);
}

TEST(SampleAutocovariances, ConstantAndEmptySeriesGiveExactZeros) {
  SeriesValues values{};
  values.fill(0.1);  // 501 values whose decimal sum is not exact in double
  for (const int n : {kMaxPoints, 7, 1, 0}) {
    CoefficientVector c{};
    c.fill(9.0);
    sampleAutocovariances(kMaxLag, seriesOf(n), values, c);
    for (int k = 0; k <= kMaxLag; ++k) ASSERT_EQ(c[k], 0.0) << "n " << n << " lag " << k;
    CoefficientVector rho{};
    // With c[0] = 0 there is nothing to divide by; m must still be set, to 0, rather than keep its
    // -1.
    double m = -1;
    autocorrelations(kMaxLag, rho, c, m);
    for (int k = 1; k <= kMaxLag; ++k) ASSERT_EQ(rho[k], 0.0) << "n " << n << " lag " << k;
    EXPECT_EQ(m, 0.0);
  }
}

TEST(SampleAutocovariances, CorrelationsOfAFullSeriesLieInUnitInterval) {
  SeriesValues values{};
  for (int i = 0; i < kMaxPoints; ++i) values[i] = std::sin(0.37 * i) + 0.01 * i;  // trend and cycle
  CoefficientVector c{};
  sampleAutocovariances(kMaxLag, seriesOf(kMaxPoints), values, c);
  CoefficientVector rho{};
  double m = 0;
  autocorrelations(kMaxLag, rho, c, m);
  for (int k = 0; k <= kMaxLag; ++k) {
    // No tolerance is needed for the trend: all lags share the divisor n, and the n - k products
    // cannot sum to more than the squares at lag 0.
    EXPECT_LE(std::fabs(rho[k]), 1.0) << k;
  }
}

// Several lags are summed in one pass; every lag must still be the sum taken lag
// by lag in the order of j, bit for bit, whatever the series' length and the lag
// count (short series, lag counts that are not a multiple of the pass).
TEST(SampleAutocovariances, EachLagIsTheSumTakenInOrderBitForBit) {
  SeriesValues values{};
  for (int i = 0; i < kMaxPoints; ++i) values[i] = std::sin(1.7 * i) * 1e3 + 1.0 / (i + 3);
  for (int n : {1, 2, 3, 4, 5, 7, 50, 51, 52, 53, 501}) {
    long double sum = 0;
    for (int i = 0; i < n; ++i) sum += values[i];
    // The mean is rounded to double before it is subtracted, while deviations and products stay in
    // long double. Moving either rounding would change the last bits that the comparison below
    // checks.
    const double mean = static_cast<double>(sum / n);
    for (int lags : {0, 1, 2, 3, 4, 5, 6, 49, 50}) {
      CoefficientVector c{};
      sampleAutocovariances(static_cast<std::int16_t>(lags), seriesOf(n), values, c);
      for (int k = 0; k <= lags; ++k) {
        long double products = 0;
        // For k >= n this loop does not run, so the expected value is an exact 0.
        for (int j = k; j < n; ++j) {
          products += (static_cast<long double>(values[j - k]) - mean) *
                      (static_cast<long double>(values[j]) - mean);
        }
        ASSERT_EQ(c[k], static_cast<double>(products / n)) << "n " << n << " lags " << lags << " k " << k;
      }
      for (int k = lags + 1; k <= kMaxLag; ++k) ASSERT_EQ(c[k], 0.0) << "untouched lag " << k;
    }
  }
}

// The correlations of a series scaled by a power of two are the series' own, bit
// for bit, also where its squares would under- or overflow (where the plain sums
// give no correlations at all).
TEST(SampleAutocovariancesForCorrelations, ExtremeScalesHaveTheSeriesOwnCorrelations) {
  SeriesValues values{};
  for (int i = 0; i < 60; ++i) values[i] = 0.9 * std::sin(0.61 * i) * std::cos(0.05 * i);
  const SeriesInfo series = seriesOf(60);
  CoefficientVector own{}, rho{};
  double ownDepth = 0;
  sampleAutocovariances(12, series, values, own);
  autocorrelations(12, rho, own, ownDepth);
  struct Case {
    int exponent;
    bool plainSumsHold;  // whether the sums of the scaled series alone give them
  };
  const Case cases[] = {{0, true}, {37, true}, {-300, true}, {-1000, false}, {-1010, false},
                        {700, false}, {1020, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exponent);
    SeriesValues scaled{};
    for (int i = 0; i < 60; ++i) scaled[i] = std::ldexp(values[i], c.exponent);
    CoefficientVector covariances{}, scaledRho{};
    double depth = 0;
    sampleAutocovariancesForCorrelations(12, series, scaled, covariances);
    autocorrelations(12, scaledRho, covariances, depth);
    for (int k = 0; k <= 12; ++k) ASSERT_EQ(scaledRho[k], rho[k]) << "lag " << k;
    EXPECT_EQ(depth, ownDepth);
    CoefficientVector plain{}, plainRho{};
    sampleAutocovariances(12, series, scaled, plain);
    autocorrelations(12, plainRho, plain, depth);
    EXPECT_EQ(plainRho[3] == rho[3], c.plainSumsHold);
  }
}

// The last series is remembered: a series that differs in one value, in its
// length or in the lag count asked for gets its own autocovariances, never the
// remembered ones.
TEST(SampleAutocovariancesForCorrelations, AnotherSeriesOrLagCountIsComputedAfresh) {
  SeriesValues first{};
  for (int i = 0; i < kMaxPoints; ++i) first[i] = std::sin(0.37 * i) + 0.01 * i;
  SeriesValues second = first;
  second[40] += 0.5;
  struct Case {
    const char* name;
    const SeriesValues& values;
    int n;
    int lags;
  };
  const Case cases[] = {
      {"first", first, 100, 10},        {"first again", first, 100, 10},
      {"one value changed", second, 100, 10}, {"first once more", first, 100, 10},
      {"shorter", first, 99, 10},       {"more lags", first, 99, 20},
      {"fewer lags", first, 99, 5},     {"changed past the shorter end", second, 40, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lags = static_cast<std::int16_t>(c.lags);
    CoefficientVector expected{}, remembered{};
    sampleAutocovariances(lags, seriesOf(c.n), c.values, expected);
    remembered.fill(9.0);
    sampleAutocovariancesForCorrelations(lags, seriesOf(c.n), c.values, remembered);
    for (int k = 0; k <= c.lags; ++k) ASSERT_EQ(remembered[k], expected[k]) << "lag " << k;
  }
}

}  // namespace
