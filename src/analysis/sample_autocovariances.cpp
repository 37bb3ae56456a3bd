#include "analysis/sample_autocovariances.h"

#include <cmath>
#include <cstring>

#include "core/double_double.h"

namespace {

// Sample series whose largest magnitude lies in [2^-400, 2^400] have squares
// whose sums neither under- nor overflow: a series that is not constant deviates
// from its mean by at least 2^-53 of its largest magnitude, and 10,000 (< 2^14)
// squares of twice 2^400 stay far below the largest double.
constexpr int kSafeExponent = 400;

// The exponent e of the power of two 2^-e that brings the largest magnitude of
// x[0..n-1] into [0.5, 1); 0 when all are zero or not numbers.
int normalisingExponent(const double* x, int n) {
  double largest = 0.0;
  for (int i = 0; i < n; ++i) largest = std::fmax(largest, std::fabs(x[i]));
  if (largest == 0.0 || !std::isfinite(largest)) return 0;
  int exponent = 0;
  std::frexp(largest, &exponent);
  return exponent;
}

// The autocovariances for the correlations, computed afresh.
void computeSampleCovariances(std::int16_t lags, const SeriesInfo& series,
                              const SeriesValues& values, CoefficientVector& covariances) {
  const int n = series.n < 0 ? 0 : (series.n > kMaxPoints ? kMaxPoints : series.n);
  const int exponent = normalisingExponent(values.data(), n);
  if (exponent >= -kSafeExponent && exponent <= kSafeExponent) {
    sampleAutocovariances(lags, series, values, covariances);
    return;
  }
  SeriesValues scaled{};
  for (int i = 0; i < n; ++i) scaled[i] = std::ldexp(values[i], -exponent);
  sampleAutocovariances(lags, series, scaled, covariances);
}

}  // namespace

void sampleAutocovariances(std::int16_t L, const SeriesInfo& series, const SeriesValues& values,
                           CoefficientVector& c) {
  // the sums wider than double: x87's extended natively, double-double in the
  // browser, whose long double is computed in software
#ifdef __EMSCRIPTEN__
  using Wide = DoubleDouble;
#else
  using Wide = long double;
#endif
  const int lags = L > kMaxLag ? kMaxLag : L;
  const int n = series.n > kMaxPoints ? kMaxPoints : series.n;
  if (n <= 0) {
    for (int k = 0; k <= lags; ++k) c[k] = 0.0;
    return;
  }
  // mean = sum x[i] / N, rounded to double; a constant series has its value as
  // its mean exactly (the extended sum of k equal values is exact only while k
  // has at most 11 bits: 53 + 11 fill the 64 of the extended mantissa)
  Wide sum = 0;
  bool constant = true;
  for (int i = 0; i < n; ++i) {
    sum += values[i];
    constant = constant && values[i] == values[0];
  }
  const double mean = constant ? values[0] : static_cast<double>(sum / n);

  const auto term = [&](int k, int j) {
    return (static_cast<Wide>(values[j - k]) - mean) * (static_cast<Wide>(values[j]) - mean);
  };
  // Four lags in one pass: each lag's products are still added one by one in the
  // order of j, so every sum is the one lag by lag gives; the four sums are
  // independent, which lets the additions overlap.
  int k = 0;
  for (; k + 3 <= lags; k += 4) {
    Wide p0 = 0, p1 = 0, p2 = 0, p3 = 0;
    for (int j = k; j < n && j < k + 3; ++j) {
      p0 += term(k, j);
      if (j >= k + 1) p1 += term(k + 1, j);
      if (j >= k + 2) p2 += term(k + 2, j);
    }
    for (int j = k + 3; j < n; ++j) {
      p0 += term(k, j);
      p1 += term(k + 1, j);
      p2 += term(k + 2, j);
      p3 += term(k + 3, j);
    }
    c[k] = static_cast<double>(p0 / n);
    c[k + 1] = static_cast<double>(p1 / n);
    c[k + 2] = static_cast<double>(p2 / n);
    c[k + 3] = static_cast<double>(p3 / n);
  }
  for (; k <= lags; ++k) {
    Wide products = 0;
    for (int j = k; j < n; ++j) products += term(k, j);
    c[k] = static_cast<double>(products / n);
  }
}

void sampleAutocovariancesForCorrelations(std::int16_t lags, const SeriesInfo& series,
                                          const SeriesValues& values,
                                          CoefficientVector& covariances) {
  struct Remembered {
    bool valid = false;
    std::int16_t lags = 0, n = 0;
    SeriesValues values{};
    CoefficientVector covariances{};
  };
  static Remembered last;
  const int n = series.n < 0 ? 0 : (series.n > kMaxPoints ? kMaxPoints : series.n);
  const auto used = static_cast<std::size_t>(n) * sizeof(double);
  if (last.valid && last.lags == lags && last.n == series.n &&
      std::memcmp(last.values.data(), values.data(), used) == 0) {
    covariances = last.covariances;
    return;
  }
  computeSampleCovariances(lags, series, values, covariances);
  last.valid = true;
  last.lags = lags;
  last.n = series.n;
  std::memcpy(last.values.data(), values.data(), used);
  last.covariances = covariances;
}
