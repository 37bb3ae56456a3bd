/*
 * Tests the least-squares polynomial trend and the description of a value array. Inputs are built
 * by describedSeries and run through fit, which collects the trend, the residuals and a
 * description of each. Small cases are compared with results worked out by hand, while the large
 * one relies on a property of least squares: residuals are orthogonal to each regressor and to the
 * fitted trend. The remaining cases cover too high a degree, an empty series and the recomputed
 * ranges.
 */
#include "series/trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Cosine of the angle between the residuals and a regressor or the trend.
constexpr double kOrthogonalityTolerance = 1e-13;
// Residuals of data lying on a polynomial, relative to the largest value.
constexpr double kExactFitTolerance = 1e-13;

// Fills the description with values that differ from the defaults the trend might set, so copied
// fields can be told from recomputed ones. Only the first v.size() entries of values are written;
// later ones keep what they held.
SeriesInfo describedSeries(const std::vector<double>& v, SeriesValues& values) {
  SeriesInfo s;
  s.empty = v.empty();
  s.empirical = true;
  s.logsTaken = true;
  s.differences = 1;
  s.frequency = 4;
  s.n = static_cast<std::int16_t>(v.size());
  s.name = "the first differences of the logarithms of gross output";
  s.indexMin = 1960.25;
  // Quarterly steps: six values run from 1960.25 to 1960.25 + 0.25 * 5 = 1961.5.
  s.indexMax = 1960.25 + 0.25 * (static_cast<double>(v.size()) - 1);
  s.axisIndexFirst = 1960;
  s.axisIndexLast = 1990;
  for (std::size_t i = 0; i < v.size(); ++i) values[i] = v[i];
  return s;
}

// Holds the four outputs of one computeTrend call; both arrays start zeroed.
struct Fit {
  SeriesInfo trendInfo, residInfo;
  SeriesValues trend{}, residuals{};
};

Fit fit(int degree, const SeriesInfo& series, const SeriesValues& values) {
  Fit f;
  computeTrend(static_cast<std::int16_t>(degree), series, f.trendInfo, f.residInfo, values, f.trend,
               f.residuals);
  return f;
}

// Returns |a.b| / sqrt(a.a * b.b) over the first n entries, so the scale of either vector does not
// matter. If one were all zero the result would be NaN, which fails the EXPECT_LE of the callers.
long double cosineBetween(const SeriesValues& a, const std::vector<long double>& b, int n) {
  long double ab = 0, aa = 0, bb = 0;
  for (int i = 0; i < n; ++i) {
    ab += a[i] * b[i];
    // The cast makes the product itself long double; without it two doubles would be multiplied
    // and rounded first.
    aa += static_cast<long double>(a[i]) * a[i];
    bb += b[i] * b[i];
  }
  return std::fabs(ab) / std::sqrt(aa * bb);
}

TEST(ComputeTrend, DegreeZeroIsTheMean) {
  SeriesValues values{};
  const SeriesInfo series = describedSeries({0.37, -0.615, 2.5, 1.125, -3.0}, values);
  const Fit f = fit(0, series, values);
  // The sum is 0.38, so the mean is 0.076. A constant fitted by least squares is the mean, and the
  // residuals then add up to zero.
  const double mean = (0.37 - 0.615 + 2.5 + 1.125 - 3.0) / 5;
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(f.trend[i], mean);
    EXPECT_DOUBLE_EQ(f.residuals[i], values[i] - mean);
  }
  EXPECT_NEAR(f.residInfo.mean, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(f.trendInfo.mean, mean);
  EXPECT_DOUBLE_EQ(f.residInfo.valueMax, 2.5 - mean);
  EXPECT_DOUBLE_EQ(f.residInfo.valueMin, -3.0 - mean);
}

TEST(ComputeTrend, DescriptionsKeepNameAndFlagsAndTakePositionsAsIndex) {
  SeriesValues values{};
  const SeriesInfo series = describedSeries({0.37, -0.615, 2.5, 1.125, -3.0, 0.5}, values);
  const Fit f = fit(2, series, values);
  // Trend and residuals share the same rules: history and name come from the input, while the
  // index running from 1960.25 gives way to positions 0 to 5.
  for (const SeriesInfo* info : {&f.trendInfo, &f.residInfo}) {
    EXPECT_EQ(info->name, series.name);
    EXPECT_EQ(info->empirical, true);
    EXPECT_EQ(info->logsTaken, true);
    EXPECT_EQ(info->differences, 1);
    EXPECT_EQ(info->frequency, 4);
    EXPECT_EQ(info->n, 6);
    EXPECT_EQ(info->indexMin, 0.0);
    EXPECT_EQ(info->indexMax, 5.0);
    EXPECT_EQ(info->axisIndexFirst, 0.0);
    EXPECT_EQ(info->axisIndexLast, 5.0);
    EXPECT_EQ(info->axisValueTop, info->valueMax);
    EXPECT_EQ(info->axisValueBottom, info->valueMin);
  }
}

TEST(ComputeTrend, DataOnAPolynomialAreReproduced) {
  SeriesValues values{};
  const SeriesInfo series = describedSeries({1, 4, 9, 16, 25}, values);
  const Fit f = fit(2, series, values);
  for (int i = 0; i < 5; ++i) {
    // The data are (i + 1) squared, a quadratic in the position, so degree 2 leaves nothing over.
    EXPECT_NEAR(f.trend[i], (i + 1.0) * (i + 1.0), 1e-13) << "i = " << i;
    EXPECT_NEAR(f.residuals[i], 0.0, 1e-13) << "i = " << i;
  }
}

TEST(ComputeTrend, StraightLineThroughZeroOneZeroOne) {
  SeriesValues values{};
  const SeriesInfo series = describedSeries({0, 1, 0, 1}, values);
  const Fit f = fit(1, series, values);
  // Positions average 1.5 and values 0.5; the slope is 1 / 5 = 0.2 and the line starts at 0.5 -
  // 0.2 * 1.5 = 0.2.
  const double trend[] = {0.2, 0.4, 0.6, 0.8};
  const double residuals[] = {-0.2, 0.6, -0.6, 0.2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(f.trend[i], trend[i], 1e-15) << "i = " << i;
    EXPECT_NEAR(f.residuals[i], residuals[i], 1e-15) << "i = " << i;
  }
  EXPECT_NEAR(f.trendInfo.valueMin, 0.2, 1e-15);
  EXPECT_NEAR(f.trendInfo.valueMax, 0.8, 1e-15);
  EXPECT_NEAR(f.residInfo.valueMin, -0.6, 1e-15);
  EXPECT_NEAR(f.residInfo.valueMax, 0.6, 1e-15);
}

// Degree 12 over 500 positions: the residuals stay orthogonal to every power of
// the position and to the trend, and a degree-12 polynomial is reproduced.
TEST(ComputeTrend, DegreeTwelveOnFiveHundredPointsStaysAccurate) {
  const int n = 500;
  std::vector<double> data(n), onPolynomial(n);
  for (int i = 0; i < n; ++i) {
    const double t = i / 499.0;
    // The fast cosine cannot be followed by a polynomial of degree 12, which leaves residuals
    // large enough for their angles to mean something.
    data[i] = 100.0 + 0.37 * i + 25.0 * std::sin(0.05 * i) + 3.0 * std::cos(1.7 * i * i);
    // A degree-12 polynomial with terms of comparable size over the range.
    double p = 0.0;
    // Horner's scheme from the highest power down. As |t - 0.5| is at most 0.5, the factor 2^k
    // keeps each term within 1.5 in magnitude.
    for (int k = 12; k >= 0; --k) p = p * (t - 0.5) + (k % 2 == 0 ? 1.5 : -0.8) * std::pow(2.0, k);
    onPolynomial[i] = p;
  }

  SeriesValues values{};
  SeriesInfo series = describedSeries(data, values);
  Fit f = fit(12, series, values);
  for (int k = 0; k <= 12; ++k) {
    std::vector<long double> power(n);
    // Dividing by 499 keeps high powers within 0 to 1 and leaves the cosine unchanged. Power 0 is
    // all ones, so it checks that the residuals sum to zero.
    for (int i = 0; i < n; ++i) power[i] = std::pow(static_cast<long double>(i) / 499, k);
    EXPECT_LE(cosineBetween(f.residuals, power, n), kOrthogonalityTolerance) << "power " << k;
  }
  std::vector<long double> trend(f.trend.begin(), f.trend.begin() + n);
  EXPECT_LE(cosineBetween(f.residuals, trend, n), kOrthogonalityTolerance);

  // The same values array is reused; both data sets have 500 entries, so nothing of the first
  // remains in range.
  series = describedSeries(onPolynomial, values);
  f = fit(12, series, values);
  double largest = 0.0, error = 0.0;
  for (int i = 0; i < n; ++i) {
    largest = std::max(largest, std::fabs(onPolynomial[i]));
    error = std::max(error, std::fabs(f.residuals[i]));
  }
  EXPECT_LE(error, kExactFitTolerance * largest);
}

TEST(ComputeTrend, DegreeIsLimitedToOneLessThanThePoints) {
  SeriesValues values{};
  const SeriesInfo series = describedSeries({0.37, -0.615, 2.5, 1.125}, values);
  // Degree 12 asks for 13 coefficients, which four points cannot determine; with degree 3 the
  // curve passes through them all.
  const Fit f = fit(12, series, values);
  // Four points: the cubic through them.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(std::isfinite(f.trend[i]));
    EXPECT_NEAR(f.trend[i], values[i], 1e-13) << "i = " << i;
  }
  SeriesValues single{};
  // One point allows degree 0 only, whose trend is the value itself, exactly.
  const SeriesInfo one = describedSeries({0.37}, single);
  const Fit g = fit(5, one, single);
  EXPECT_EQ(g.trend[0], 0.37);
  EXPECT_EQ(g.residuals[0], 0.0);
}

TEST(ComputeTrend, NoValuesGiveFiniteDescriptions) {
  SeriesValues values{};
  const SeriesInfo series = describedSeries({}, values);
  // With n = 0 there is nothing to average or search, so mean and range must come out as 0, not as
  // 0 / 0 or a starting bound.
  const Fit f = fit(3, series, values);
  for (const SeriesInfo* info : {&f.trendInfo, &f.residInfo}) {
    EXPECT_EQ(info->n, 0);
    EXPECT_EQ(info->mean, 0.0);
    EXPECT_EQ(info->valueMin, 0.0);
    EXPECT_EQ(info->valueMax, 0.0);
    EXPECT_EQ(info->indexMin, 0.0);
    EXPECT_EQ(info->indexMax, 0.0);
  }
}

TEST(DescribeValues, RangesMeanAndAxes) {
  SeriesInfo info;
  info.n = 4;
  info.name = "kept";
  // Stale on purpose: n = 4 must turn this range into 0 to 3.
  info.indexMin = 12;
  info.indexMax = 15;
  SeriesValues v{};
  v[0] = 0.37;
  v[1] = -0.615;
  v[2] = 2.5;
  v[3] = 1.0;
  v[4] = 99.0;  // beyond n, not looked at
  describeValues(info, v);
  EXPECT_EQ(info.valueMax, 2.5);
  EXPECT_EQ(info.valueMin, -0.615);
  EXPECT_DOUBLE_EQ(info.mean, (0.37 - 0.615 + 2.5 + 1.0) / 4);
  EXPECT_EQ(info.indexMin, 0.0);
  EXPECT_EQ(info.indexMax, 3.0);
  EXPECT_EQ(info.axisIndexFirst, 0.0);
  EXPECT_EQ(info.axisIndexLast, 3.0);
  EXPECT_EQ(info.axisValueTop, 2.5);
  EXPECT_EQ(info.axisValueBottom, -0.615);
  EXPECT_EQ(info.name.str(), "kept");
}

}  // namespace
