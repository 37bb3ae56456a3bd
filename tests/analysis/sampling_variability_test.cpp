// Sampling variability: the quantiles, the bands, and the simulation behind them
// checked against what the theory of large samples says.
#include "analysis/sampling_variability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

#include "analysis/autocovariances.h"
#include "analysis/simulation.h"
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

// The outside counts split at a tenth of the band: |theory| up to band / 10 is a
// true zero (the test's size), beyond it not (the power), whatever its sign.
TEST(OutsideShares, SplitAtATenthOfTheBand) {
  CorrelationVariability v;
  CoefficientVector theory{}, band{};
  struct Lag {
    double theory;
    double band;
    std::int32_t outside;
    bool zero;
  };
  const Lag lags[] = {
      {0.4, 0.1, 100, false},      // far from 0
      {0.01, 0.1, 7, true},        // exactly a tenth of the band: a zero
      {-0.01, 0.1, 5, true},       // the same below 0
      {0.0100001, 0.1, 20, false}, // just beyond the tenth
      {-0.3, 0.1, 90, false},
      {0.0, 0.2, 3, true},
  };
  OutsideShares expected;
  for (int k = 1; k <= 6; ++k) {
    const Lag& lag = lags[k - 1];
    theory[k] = lag.theory;
    band[k] = lag.band;
    v.outsideAtLag[k] = lag.outside;
    (lag.zero ? expected.zeroOutside : expected.otherOutside) += lag.outside;
    ++(lag.zero ? expected.zeroLags : expected.otherLags);
  }
  const OutsideShares shares = splitOutsideShares(v, theory, band, 6, 100);
  EXPECT_EQ(shares.zeroLags, 3);
  EXPECT_EQ(shares.otherLags, 3);
  EXPECT_EQ(shares.zeroLags, expected.zeroLags);
  EXPECT_EQ(shares.zeroOutside, expected.zeroOutside);
  EXPECT_EQ(shares.zeroTotal, 300);
  EXPECT_EQ(shares.otherOutside, expected.otherOutside);
  EXPECT_EQ(shares.otherTotal, 300);
  // lags beyond L are not counted
  const OutsideShares firstTwo = splitOutsideShares(v, theory, band, 2, 100);
  EXPECT_EQ(firstTwo.zeroOutside, 7);
  EXPECT_EQ(firstTwo.otherOutside, 100);
}

// The ACF item's run for an MA(1) (mu = 0.5, rho_1 = 0.4), n = 500, K = 1000, 50
// lags, under three seeds; its samples drawn again, one after the other, from an
// identically seeded stream.
class ThousandSamples : public ::testing::Test {
 protected:
  static constexpr int kN = 500;
  static constexpr int kK = 1000;
  static constexpr int kLags = 50;
  static constexpr std::int32_t kSeeds[] = {20240, 1, 714024};

  struct Run {
    CorrelationVariability v;
    std::vector<std::vector<double>> samples;  // [s][t]
    std::vector<std::vector<double>> acf;      // [k][s], the samples' r_k
  };

  static void SetUpTestSuite() {
    runs_ = new std::vector<Run>();
    const ArmaModel ma = modelOf({1.0}, {1.0, 0.5});
    CoefficientVector gamma{}, rho{}, band{};
    double depth = 0.0;
    theoreticalAutocovariances(ma, gamma, kLags);
    autocorrelations(kLags, rho, gamma, depth);
    bartlettBand(rho, kLags, kN, band);
    auto table = std::make_unique<CorrelationSamples>();
    for (const std::int32_t seed : kSeeds) {
      Run run;
      RandomState random;
      random.chosenSeed = seed;
      correlationVariability(ma, CorrelationKind::autocorrelation, kN, kK, kLags, band, random,
                             *table, run.v);
      RandomState again;
      again.chosenSeed = seed;
      run.acf.assign(kLags + 1, std::vector<double>(kK));
      for (int s = 0; s < kK; ++s) {
        SeriesValues values{};
        simulateArmaFromStream(ma, kN, values, again);
        run.samples.emplace_back(values.begin(), values.begin() + kN);
        const std::vector<double> r = acfOf(run.samples.back());
        for (int k = 1; k <= kLags; ++k) run.acf[k][s] = r[k];
      }
      // the item's own sample correlations, which its quantiles left sorted
      for (int k = 1; k <= kLags; ++k) {
        std::vector<double> sorted = run.acf[k];
        std::sort(sorted.begin(), sorted.end());
        for (int s = 0; s < kK; ++s) {
          if (std::fabs(sorted[s] - (*table)[k][s]) > 1e-12) {
            ADD_FAILURE() << "seed " << seed << ": the item's samples at lag " << k
                          << " are not the ones drawn again";
            break;
          }
        }
      }
      runs_->push_back(std::move(run));
    }
  }
  static void TearDownTestSuite() {
    delete runs_;
    runs_ = nullptr;
  }

  // r_0..r_L of x about its mean, divisor n.
  static std::vector<double> acfOf(const std::vector<double>& x) {
    const int n = static_cast<int>(x.size());
    double mean = 0.0;
    for (double v : x) mean += v / n;
    std::vector<double> c(kLags + 1, 0.0);
    for (int k = 0; k <= kLags; ++k) {
      for (int t = k; t < n; ++t) c[k] += (x[t] - mean) * (x[t - k] - mean);
    }
    std::vector<double> r(kLags + 1);
    for (int k = 0; k <= kLags; ++k) r[k] = c[k] / c[0];
    return r;
  }

  static std::vector<Run>* runs_;
};

std::vector<ThousandSamples::Run>* ThousandSamples::runs_ = nullptr;

// No two of the 3000 samples, of one seed or of two, share a stretch of values: a
// generator whose stream started again would give shifted copies of earlier
// samples. Two equal neighbouring values (two doubles) are a stretch; between
// independent samples the chance of one pair in common is below 1e-20.
TEST_F(ThousandSamples, NoSampleRepeatsAStretchOfAnother) {
  using Key = std::tuple<std::uint64_t, std::uint64_t, int>;  // v_t, v_t+1, sample
  std::vector<Key> pairs;
  pairs.reserve(std::size(kSeeds) * kK * (kN - 1));
  int sample = 0;
  for (const Run& run : *runs_) {
    for (const std::vector<double>& x : run.samples) {
      for (int t = 0; t + 1 < kN; ++t) {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, &x[t], sizeof a);
        std::memcpy(&b, &x[t + 1], sizeof b);
        pairs.emplace_back(a, b, sample);
      }
      ++sample;
    }
  }
  std::sort(pairs.begin(), pairs.end());
  int shared = 0;
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    if (std::get<0>(pairs[i]) == std::get<0>(pairs[i - 1]) &&
        std::get<1>(pairs[i]) == std::get<1>(pairs[i - 1])) {
      if (++shared <= 5) {
        ADD_FAILURE() << "samples " << std::get<2>(pairs[i - 1]) << " and " << std::get<2>(pairs[i])
                      << " (1000 to a seed) share two neighbouring values";
      }
    }
  }
  EXPECT_EQ(shared, 0);
}

// The 5% and 95% quantiles of K independent samples of r_k scatter about the
// quantiles of its law as the normal's order statistics say: near the quantile x_p
// they are normal with variance p (1 - p) / (K f(x_p)^2), and the two have
// covariance p^2 / (K f^2) (p = 0.05), f the density there. Beyond lag 1 an
// MA(1)'s r_k is near N(mu_k, sigma_k^2), sigma_k^2 close to (1 + 2 rho_1^2) / n,
// so f(x_p) = phi(1.645) / sigma_k; sigma_k is estimated from the 3000 values of
// the three seeds (to 2.6%), and the unknown centre (r_k is biased by about -1/n)
// drops out of the scatter of the three seeds' quantiles about their mean: at each
// lag the sum over the seeds of d' S^-1 d (d the pair's departure from the mean,
// S its covariance) is chi-square with 4 degrees of freedom.
//
// At lags 2, 5, 8, ..., 50 the sample correlations are independent in large
// samples (by Bartlett's formula r_j and r_k of an MA(1) are correlated only when
// |j - k| <= 2), so the sum over these 17 lags is chi-square with 68. It lies
// between 26.12 and 138.43 but with chance 1e-6 on each side (R: qchisq(c(1e-6,
// 1 - 1e-6), 68)); the bounds are widened by a fifth for what the large-sample
// laws leave out (sigma_k estimated, r_k's slightly non-normal shape at n = 500).
// (Drawn for 400 other triples of seeds, the sum had mean 66.7 and standard
// deviation 11.4, as the chi-square's 68 and 11.7.) K samples that were copies of
// fewer independent ones scatter several times as far: samples from a stream
// starting again every 40,523 deviates (81 samples) gave 270 to 570 in 20 runs.
TEST_F(ThousandSamples, QuantilesScatterAsThoseOfIndependentSamples) {
  constexpr double p = 0.05;
  const double z = 1.6448536269514715;  // R: qnorm(0.95)
  const double phi = std::exp(-z * z / 2.0) / std::sqrt(2.0 * std::numbers::pi);
  const int seeds = static_cast<int>(std::size(kSeeds));
  double statistic = 0.0;
  int degrees = 0;
  for (int k = 2; k <= kLags; k += 3) {
    double sum = 0.0, squares = 0.0;
    for (const Run& run : *runs_) {
      for (double r : run.acf[k]) {
        sum += r;
        squares += r * r;
      }
    }
    const double count = static_cast<double>(seeds) * kK;
    const double sigma = std::sqrt((squares - sum * sum / count) / (count - 1.0));
    EXPECT_NEAR(sigma, std::sqrt(1.32 / kN), 0.1 * std::sqrt(1.32 / kN)) << "lag " << k;
    const double f = phi / sigma;
    const double a = p * (1.0 - p) / (kK * f * f);  // variance of either quantile
    const double b = p * p / (kK * f * f);          // their covariance
    double lowMean = 0.0, highMean = 0.0;
    for (const Run& run : *runs_) {
      lowMean += run.v.low[k] / seeds;
      highMean += run.v.high[k] / seeds;
    }
    for (const Run& run : *runs_) {
      const double d1 = run.v.low[k] - lowMean;
      const double d2 = run.v.high[k] - highMean;
      statistic += (a * d1 * d1 - 2.0 * b * d1 * d2 + a * d2 * d2) / (a * a - b * b);
    }
    degrees += 2 * (seeds - 1);
  }
  ASSERT_EQ(degrees, 68);
  EXPECT_GT(statistic, 26.12 / 1.2);
  EXPECT_LT(statistic, 138.43 * 1.2);
}

}  // namespace
