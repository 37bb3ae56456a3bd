// The cumulative periodogram beside what R's cpgram(x, taper = 0) draws, its test
// statistic and p-value, and Fisher's g on the program's trimmed periodogram, on
// seven series, a sample of white noise and the residuals of two of R's ar() fits
// (data/diagnostics/make_r_cumulative_periodogram.R).
#include "analysis/cumulative_periodogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "estimation_fixtures.h"

namespace {

using estimation_fixtures::relativeError;
using estimation_fixtures::seriesNamed;

constexpr double kRelative = 1e-8;
constexpr double kAbsolute = 1e-12;  // of values between 0 and 1

// seven series, white noise, and the residuals of R's ar() Yule-Walker fits of order 3
const char* const kSamples[] = {"lynx",     "nile",  "huron",     "sunspots", "airpass",
                                "lh",       "wwwusage", "noise", "lynx-yw-3", "nile-yw-3"};

// "lynx" -> "cumulative" -> numbers.
std::map<std::string, std::map<std::string, std::vector<double>>> fixtures() {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/diagnostics/r_cumulative_periodogram.txt");
  std::map<std::string, std::map<std::string, std::vector<double>>> all;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, what;
    fields >> name >> what;
    std::vector<double> numbers;
    for (double v; fields >> v;) numbers.push_back(v);
    all[name][what] = numbers;
  }
  return all;
}

std::vector<double> sampleNamed(const std::string& name,
                                const std::map<std::string, std::vector<double>>& fixture) {
  return fixture.count("values") > 0 ? fixture.at("values") : seriesNamed(name);
}

// The program's periodogram of the series: centred, trimmed, transformed.
int periodogramOf(const std::vector<double>& x, SeriesValues& ordinates) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  SeriesValues centred{};
  for (std::size_t t = 0; t < x.size(); ++t) centred[t] = x[t] - mean;
  std::int16_t revised = static_cast<std::int16_t>(x.size());
  SeriesValues r{};
  realFourierTransform(centred, r, revised);
  double top = 0.0;
  periodogramOrdinates(r, ordinates, top, revised);
  return revised;
}

TEST(CumulativePeriodogram, IsWhatCpgramDrawsWithItsBandAndStatistic) {
  const auto all = fixtures();
  ASSERT_EQ(all.size(), std::size(kSamples));
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    const auto& f = all.at(name);
    const std::vector<double> x = sampleNamed(name, f);
    ASSERT_EQ(static_cast<double>(x.size()), f.at("n")[0]);
    const int points = cumulativePeriodogramPoints(static_cast<int>(x.size()));
    ASSERT_EQ(static_cast<double>(points), f.at("steps")[0] + 1);
    std::vector<double> u(static_cast<std::size_t>(points));
    const CumulativePeriodogramTest test = cumulativePeriodogram(x, u);
    ASSERT_TRUE(test.found);
    EXPECT_EQ(test.steps, points - 1);
    const std::vector<double>& drawn = f.at("cumulative");
    ASSERT_EQ(drawn.size(), u.size());
    for (std::size_t k = 0; k < u.size(); ++k) EXPECT_NEAR(u[k], drawn[k], kAbsolute) << k;
    // cpgram's frequencies in cycles are k / n
    const std::vector<double>& frequencies = f.at("frequencies");
    for (std::size_t k = 0; k < u.size(); ++k)
      EXPECT_NEAR(static_cast<double>(k) / static_cast<double>(x.size()), frequencies[k], 1e-15);
    EXPECT_LT(relativeError(test.band, f.at("band")[0]), kRelative);
    // the band as drawn: x1 x2 y1 y2 of each line, in cycles up to 1/2
    const std::vector<double> upper = {0.0, 0.5 * (1.0 - test.band), test.band, 1.0};
    const std::vector<double> lower = {0.5 * test.band, 0.5, 0.0, 1.0 - test.band};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(upper[i], f.at("upper")[i], 1e-15);
      EXPECT_NEAR(lower[i], f.at("lower")[i], 1e-15);
    }
    EXPECT_LT(relativeError(test.statistic, f.at("statistic")[0]), kRelative);
    EXPECT_LT(relativeError(test.pValue, f.at("p-value")[0]), kRelative);
  }
}

TEST(FisherTest, IsFishersExactTestOnTheTrimmedPeriodogram) {
  const auto all = fixtures();
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    const auto& f = all.at(name);
    SeriesValues ordinates{};
    const int revised = periodogramOf(sampleNamed(name, f), ordinates);
    const std::vector<double>& fisher = f.at("fisher");  // n' m at g p
    ASSERT_EQ(static_cast<double>(revised), fisher[0]);
    const FisherTest test = fisherTest(ordinates, revised);
    ASSERT_TRUE(test.found);
    EXPECT_EQ(static_cast<double>(test.count), fisher[1]);
    EXPECT_EQ(static_cast<double>(test.at), fisher[2]);
    EXPECT_LT(relativeError(test.statistic, fisher[3]), kRelative);
    EXPECT_LT(relativeError(test.pValue, fisher[4]), kRelative);
  }
}

TEST(CumulativePeriodogram, LeavesOutTheNyquistFrequencyAsCpgramDoes) {
  // K = floor(n/2), less one when floor(n/2) + 1 is even; none below 4 values
  const struct { int n, points; } cases[] = {{3, 0}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 5},
                                            {38, 19}, {40, 21}, {10000, 5001}, {10002, 5001}};
  for (const auto& c : cases) EXPECT_EQ(cumulativePeriodogramPoints(c.n), c.points) << c.n;
}

TEST(CumulativePeriodogram, APureCosineIsOneStepAndAConstantHasNone) {
  // x(t) = cos(2 pi 5 t / 64): all of the power at k = 5
  std::vector<double> x(64);
  for (std::size_t t = 0; t < x.size(); ++t) x[t] = std::cos(2.0 * std::numbers::pi * 5.0 * t / 64.0) + 0.37;
  std::vector<double> u(33);
  const CumulativePeriodogramTest test = cumulativePeriodogram(x, u);
  ASSERT_TRUE(test.found);
  for (std::size_t k = 0; k < u.size(); ++k) EXPECT_NEAR(u[k], k >= 5 ? 1.0 : 0.0, 1e-14) << k;
  // the farthest corner: level 1 from w(5), where the diagonal stands at 10/64
  EXPECT_NEAR(test.statistic, 1.0 - 10.0 / 64.0, 1e-14);
  EXPECT_LT(test.pValue, 1e-10);

  const std::vector<double> constant(20, -0.615);
  std::vector<double> none(11);
  EXPECT_FALSE(cumulativePeriodogram(constant, none).found);
  std::vector<double> tooShort(2);
  EXPECT_FALSE(cumulativePeriodogram(x, tooShort).found);
}

// A series longer than the program's 501 values, of a prime length, against the
// definition summed in long double with each angle taken afresh.
TEST(CumulativePeriodogram, IsItsDefinitionAtAnyLength) {
  const int n = 1009;
  std::vector<double> x(n);
  for (int t = 0; t < n; ++t) x[t] = std::sin(0.37 * t) + 0.615 * std::cos(2.9 * t * t / n) + 0.001 * t;
  const int points = cumulativePeriodogramPoints(n);
  ASSERT_EQ(points, 505);
  std::vector<double> u(points);
  ASSERT_TRUE(cumulativePeriodogram(x, u).found);
  long double mean = 0.0L;
  for (double v : x) mean += v;
  mean /= n;
  std::vector<long double> sums(points, 0.0L);
  for (int k = 1; k < points; ++k) {
    long double re = 0.0L, im = 0.0L;
    for (int t = 0; t < n; ++t) {
      const long double angle = 2.0L * std::numbers::pi_v<long double> * ((1LL * k * t) % n) / n;
      re += (x[t] - mean) * std::cos(angle);
      im -= (x[t] - mean) * std::sin(angle);
    }
    sums[k] = sums[k - 1] + re * re + im * im;
  }
  for (int k = 0; k < points; ++k) {
    EXPECT_NEAR(u[k], static_cast<double>(sums[k] / sums[points - 1]), 1e-13) << k;
  }
}

TEST(KolmogorovUpperTail, IsTheAsymptoticDistributionOnBothOfItsForms) {
  // the 95% point of the band, and values of 2 sum (-1)^(k-1) exp(-2 k^2 l^2)
  EXPECT_NEAR(kolmogorovUpperTail(1.358), 0.050027, 1e-6);
  EXPECT_NEAR(kolmogorovUpperTail(1.0), 0.26999967167735456, 1e-15);
  EXPECT_NEAR(kolmogorovUpperTail(0.5), 0.9639452436648751, 1e-14);
  EXPECT_DOUBLE_EQ(kolmogorovUpperTail(0.0), 1.0);
  EXPECT_DOUBLE_EQ(kolmogorovUpperTail(-1.0), 1.0);
  // the two forms meet where the sum changes form
  EXPECT_NEAR(kolmogorovUpperTail(1.18 - 1e-12), kolmogorovUpperTail(1.18), 1e-11);
}

TEST(FisherUpperTail, IsFishersSumAndOneWhereItWouldCancel) {
  // one term: g above 1/2 leaves m (1 - g)^(m-1)
  EXPECT_NEAR(fisherUpperTail(0.6, 10), 10.0 * std::pow(0.4, 9), 1e-16);
  // two terms
  EXPECT_NEAR(fisherUpperTail(0.4, 5), 5.0 * std::pow(0.6, 4) - 10.0 * std::pow(0.2, 4), 1e-15);
  EXPECT_DOUBLE_EQ(fisherUpperTail(1.0 / 5000.0, 5000), 1.0);
  EXPECT_DOUBLE_EQ(fisherUpperTail(0.0, 10), 1.0);
  EXPECT_DOUBLE_EQ(fisherUpperTail(1.0, 10), 0.0);
  // g = 1/m, all ordinates equal: the largest can be no smaller
  EXPECT_NEAR(fisherUpperTail(1.0 / 7.0, 7), 1.0, 1e-9);
}

}  // namespace
