/*
 * Estimates by repeated simulation how widely sample correlations and periodogram ordinates
 * scatter around those of a model. Both simulations clamp their sizes, then draw each sample,
 * compute its statistics, store them in a table with a row for each lag or frequency and a column
 * for each sample, and count the values outside given limits. The quantiles of each row come last,
 * because finding them sorts the row and loses which sample a value came from. Every draw advances
 * the caller's random state, so a repeated call continues the stream.
 */
#include "analysis/sampling_variability.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/autocovariances.h"
#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "analysis/simulation.h"
#include "analysis/spectral_density.h"

namespace {

// The two quantiles enclose the middle 90% of the simulated values.
constexpr double kLowQuantile = 0.05;
constexpr double kHighQuantile = 0.95;
constexpr double kNormal975 = 1.96;

std::int16_t held(std::int16_t v, std::int16_t lo, std::int16_t hi) {
  return std::clamp(v, lo, hi);
}

// One sample of n values drawn into a series record.
SeriesInfo drawSample(const ArmaModel& model, std::int16_t n, RandomState& random,
                      SeriesValues& values) {
  SeriesInfo series;
  series.empty = false;
  series.n = n;
  simulateArmaFromStream(model, n, values, random);
  return series;
}

// The sample autocovariances of lags 0..L of x[0..n-1] about their mean, divisor n:
// sampleAutocovariances' definition carried in double precision, which is several
// times faster than its extended sums and agrees with them to rounding, well
// below anything a quantile of a thousand samples can show.
void centredAutocovariances(const SeriesValues& x, int n, int lags, CoefficientVector& c) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i];
  const double mean = sum / n;
  SeriesValues d{};
  // The mean is removed once here, so the lag loops only multiply and add.
  for (int i = 0; i < n; ++i) d[i] = x[i] - mean;
  for (int k = 0; k <= lags; ++k) {
    // four partial sums, so the products are not serialised on one accumulator
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int j = k;
    for (; j + 3 < n; j += 4) {
      s0 += d[j - k] * d[j];
      s1 += d[j + 1 - k] * d[j + 1];
      s2 += d[j + 2 - k] * d[j + 2];
      s3 += d[j + 3 - k] * d[j + 3];
    }
    // Adds the products left over from the blocks of four: with n = 10 and k = 1 the blocks cover
    // j = 1 to 8 and this loop j = 9.
    for (; j < n; ++j) s0 += d[j - k] * d[j];
    c[k] = ((s0 + s1) + (s2 + s3)) / n;
  }
}

}  // namespace

// Sorts the caller's array in place. With 1000 values and p = 0.05, h = 49.95, so the result lies
// 95% of the way from the 50th to the 51st smallest.
double sampleQuantile(double* x, int count, double p) {
  if (count <= 0) return 0.0;
  std::sort(x, x + count);
  // h = (K - 1) p; linear between the order statistics floor(h) and floor(h) + 1
  const double h = (count - 1) * std::clamp(p, 0.0, 1.0);
  const int below = static_cast<int>(std::floor(h));
  // At p = 1, or with a single value, there is no next order statistic to interpolate towards.
  if (below >= count - 1) return x[count - 1];
  return x[below] + (h - below) * (x[below + 1] - x[below]);
}

void bartlettBand(const CoefficientVector& rho, std::int16_t lags, std::int16_t n,
                  CoefficientVector& band) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  band[0] = 0.0;
  // 1 + 2 sum_{j<k} rho_j^2, grown lag by lag
  double sum = 1.0;
  for (int k = 1; k <= m; ++k) {
    // The sum holds only the lags below k here, so rho[k] must be added after its own band is set.
    // With n = 100 and rho[1] = 0.5, band[1] is 0.196 and band[2] is 1.96 sqrt(1.5 / 100) = 0.240.
    // n must be positive.
    band[k] = kNormal975 * std::sqrt(sum / n);
    sum += 2.0 * rho[k] * rho[k];
  }
}

// The same width at every lag, 0.196 for n = 100, since no correlation enters it.
void partialBand(std::int16_t lags, std::int16_t n, CoefficientVector& band) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  band[0] = 0.0;
  for (int k = 1; k <= m; ++k) band[k] = kNormal975 / std::sqrt(static_cast<double>(n));
}

void correlationVariability(const ArmaModel& model, CorrelationKind kind, std::int16_t n,
                            std::int16_t samples, std::int16_t lags,
                            const CoefficientVector& band, RandomState& random,
                            CorrelationSamples& table, CorrelationVariability& result) {
  result = CorrelationVariability{};
  // The clamped sizes, not the arguments, set the sample length, the columns filled and the
  // totals.
  n = held(n, kShortestSample, kLongestSample);
  const int K = held(samples, kFewestSamples, kMostSamples);
  const std::int16_t L = held(lags, 1, kMaxLag);
  SeriesValues values{};
  CoefficientVector c{};
  CoefficientVector r{};
  for (int s = 0; s < K; ++s) {
    drawSample(model, n, random, values);
    centredAutocovariances(values, n, L, c);
    double depth = 0.0;
    if (kind == CorrelationKind::partial) {
      // This call takes c before r and the one below r before c; both have the same type, so the
      // compiler would not notice a swap.
      partialAutocorrelations(L, c, r, depth);
    } else {
      autocorrelations(L, r, c, depth);
    }
    for (int k = 1; k <= L; ++k) {
      const double v = r[k];
      if (!std::isfinite(v)) result.finite = false;
      table[k][s] = v;
      // A NaN compares false, so it counts in the total but not as outside; the finite flag is
      // what reports it.
      if (std::fabs(v) > band[k]) {
        ++result.outsideAtLag[k];
        ++result.outside;
      }
      ++result.total;
    }
  }
  for (int k = 1; k <= L; ++k) {
    // Only the first K entries of a row were filled in this run, so only they are sorted.
    result.low[k] = sampleQuantile(table[k].data(), K, kLowQuantile);
    result.high[k] = sampleQuantile(table[k].data(), K, kHighQuantile);
  }
}

OutsideShares splitOutsideShares(const CorrelationVariability& v, const CoefficientVector& theory,
                                 const CoefficientVector& band, std::int16_t lags,
                                 std::int16_t samples) {
  OutsideShares shares;
  const int L = held(lags, 1, kMaxLag);
  for (int k = 1; k <= L; ++k) {
    // A lag counts as zero when its theoretical value is small beside the band, not only when it
    // is exactly 0.
    if (std::fabs(theory[k]) <= kZeroShareOfBand * band[k]) {
      ++shares.zeroLags;
      shares.zeroOutside += v.outsideAtLag[k];
      // Adds the argument as it stands, so it must be the number of samples actually drawn after
      // clamping, or the shares have the wrong base.
      shares.zeroTotal += samples;
    } else {
      ++shares.otherLags;
      shares.otherOutside += v.outsideAtLag[k];
      shares.otherTotal += samples;
    }
  }
  return shares;
}

void periodogramVariability(const ArmaModel& model, std::int16_t n, std::int16_t samples,
                            RandomState& random, PeriodogramSamples& table,
                            PeriodogramVariability& result) {
  result = PeriodogramVariability{};
  n = held(n, kShortestSample, kLongestSample);
  const int K = held(samples, kFewestSamples, kMostSamples);
  std::int16_t half = 0, count = 0;
  FactorList factors{};
  trimLength(n, half, count, factors);
  const std::int16_t revised = static_cast<std::int16_t>(2 * half);
  const int m = half;
  result.revisedLength = revised;
  result.ordinates = static_cast<std::int16_t>(m + 1);

  // 2 f(w_j) at w_j = 2 pi j / n'
  const SpectralModel density = spectralModelOf(model);
  for (int j = 0; j <= m; ++j) {
    // The frequencies run from 0 at j = 0 to pi at j = m, as revised is 2m.
    const double w = 2.0 * std::numbers::pi * j / revised;
    result.expected[j] = 2.0 * spectralOrdinate(density, w);
  }

  SeriesValues values{};
  SeriesValues r{};
  SeriesValues ordinates{};
  for (int s = 0; s < K; ++s) {
    drawSample(model, n, random, values);
    // Reset for each sample because the transform takes the length by reference; the ordinates are
    // then scaled by what it holds afterwards.
    std::int16_t length = n;
    realFourierTransform(values, r, length);
    double top = 0.0;
    periodogramOrdinates(r, ordinates, top, length);
    for (int j = 0; j <= m; ++j) {
      const double v = ordinates[j];
      if (!std::isfinite(v)) result.finite = false;
      table[j][s] = v;
      // The two end ordinates come from one squared coefficient, the inner ones from two, so the
      // exponential limits are applied only to the inner ones. The total is thus K (m - 1).
      if (j == 0 || j == m) continue;
      const double e = result.expected[j];
      // The limits are those of an exponential with mean 1, multiplied by the expected ordinate
      // because its quantiles scale with the mean.
      if (v < e * kExponentialLow || v > e * kExponentialHigh) ++result.outside;
      ++result.total;
    }
  }
  // The end ordinates left out of the counts still get their quantiles here.
  for (int j = 0; j <= m; ++j) {
    result.low[j] = sampleQuantile(table[j].data(), K, kLowQuantile);
    result.high[j] = sampleQuantile(table[j].data(), K, kHighQuantile);
  }
}
