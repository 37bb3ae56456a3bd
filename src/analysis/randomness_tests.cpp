/*
 * Tests a series for white noise and picks the autoregressive order of smallest AIC. The
 * portmanteau and moment tests end in a chi-square tail probability. The counting tests only
 * count, then hand the count, with its mean and variance under white noise, to one shared function
 * that standardizes it. Means and lagged products are summed in long double and narrowed at the
 * end. Where a result cannot be formed its flag stays false, so callers must read the flag before
 * the numbers.
 */
#include "analysis/randomness_tests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "analysis/boost_distributions.h"
#include "core/records.h"

namespace {

// Domain errors give NaN instead of throwing.
using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>>;

// Taking the complement instead of 1 - cdf keeps the digits of very small p-values, which the
// subtraction would round to 0. The degrees must be at least 1, which callers ensure.
double chiSquareUpper(double statistic, int degrees) {
  const boost::math::chi_squared_distribution<double, Policy> chi(degrees);
  return boost::math::cdf(boost::math::complement(chi, statistic));
}

// Divides by the size, so x must not be empty; each caller checks the length first.
long double meanOf(std::span<const double> x) {
  long double sum = 0.0L;
  for (double v : x) sum += v;
  return sum / static_cast<long double>(x.size());
}

NormalTest againstNormal(double statistic, double mean, double variance) {
  NormalTest test;
  test.statistic = statistic;
  test.mean = mean;
  test.variance = variance;
  // The counting tests pass a variance of 0 when the series is too short. The count is still
  // returned, with havePValue false. The negated comparison also stops a NaN variance.
  if (!(variance > 0.0)) return test;
  test.z = (statistic - mean) / std::sqrt(variance);
  const boost::math::normal_distribution<double, Policy> normal;
  // The absolute value makes the test two-sided: z = 1.96 and z = -1.96 both give about 0.05.
  test.pValue = 2.0 * boost::math::cdf(boost::math::complement(normal, std::abs(test.z)));
  test.havePValue = std::isfinite(test.pValue);
  return test;
}

}  // namespace

LjungBox boxPierce(std::span<const double> x, int lag, int fitted) {
  LjungBox result;
  result.lag = lag;
  result.degreesOfFreedom = lag - fitted;
  const int n = static_cast<int>(x.size());
  // With lag below n, every lag summed has at least one product. The lag and degrees of freedom
  // are already set, so they are returned even without a test.
  if (lag < 1 || lag >= n) return result;
  const long double mean = meanOf(x);
  long double c0 = 0.0L;
  for (double v : x) c0 += (v - mean) * (v - mean);
  // A constant series has c0 = 0 and would divide by zero below.
  if (!(c0 > 0.0L) || !std::isfinite(static_cast<double>(c0))) return result;
  long double q = 0.0L;
  for (int k = 1; k <= lag; ++k) {
    long double ck = 0.0L;
    for (int t = k; t < n; ++t) ck += (x[t] - mean) * (x[t - k] - mean);
    // Both sums lack their divisor n, which cancels in the ratio, so ck / c0 is r(k) itself.
    q += (ck / c0) * (ck / c0);
  }
  result.statistic = static_cast<double>(q * n);
  // Fitting as many parameters as there are lags leaves no degree of freedom: the statistic is
  // kept but has no p-value.
  if (result.degreesOfFreedom >= 1 && std::isfinite(result.statistic)) {
    result.pValue = chiSquareUpper(result.statistic, result.degreesOfFreedom);
    result.havePValue = std::isfinite(result.pValue);
  }
  return result;
}

LjungBox mcLeodLi(std::span<const double> x, int lag, bool centre) {
  SeriesValues squares{};
  // Values beyond the capacity of SeriesValues are left out of both the mean and the squares.
  const std::size_t n = std::min(x.size(), squares.size());
  const double mean = centre && n > 0 ? static_cast<double>(meanOf(x.first(n))) : 0.0;
  for (std::size_t t = 0; t < n; ++t) squares[t] = (x[t] - mean) * (x[t] - mean);
  return ljungBox(std::span<const double>(squares.data(), n), lag, 0);
}

NormalTest turningPointTest(std::span<const double> x) {
  const std::size_t n = x.size();
  double turns = 0.0;
  // Written t + 1 < n because n is unsigned: n - 1 would wrap round for an empty series. For 1, 3,
  // 2, 4 the 3 is a peak and the 2 a trough, so T = 2 against a mean of 4/3.
  for (std::size_t t = 1; t + 1 < n; ++t) {
    const bool peak = x[t] > x[t - 1] && x[t] > x[t + 1];
    const bool trough = x[t] < x[t - 1] && x[t] < x[t + 1];
    if (peak || trough) turns += 1.0;
  }
  const double m = static_cast<double>(n);
  if (n < 3) return againstNormal(turns, 0.0, 0.0);
  return againstNormal(turns, 2.0 * (m - 2.0) / 3.0, (16.0 * m - 29.0) / 90.0);
}

NormalTest differenceSignTest(std::span<const double> x) {
  const std::size_t n = x.size();
  double rises = 0.0;
  for (std::size_t t = 1; t < n; ++t) {
    // For 1, 3, 2, 4 there are two rises against a mean of 1.5 and a variance of 5/12.
    if (x[t] > x[t - 1]) rises += 1.0;
  }
  const double m = static_cast<double>(n);
  if (n < 2) return againstNormal(rises, 0.0, 0.0);
  return againstNormal(rises, (m - 1.0) / 2.0, (m + 1.0) / 12.0);
}

NormalTest rankTest(std::span<const double> x) {
  const std::size_t n = x.size();
  double pairs = 0.0;
  // Compares every pair, so the time grows with n squared. For 1, 3, 2, 4 five of the six pairs
  // rise, against a mean of 3.
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      if (x[j] > x[i]) pairs += 1.0;
    }
  }
  const double m = static_cast<double>(n);
  if (n < 2) return againstNormal(pairs, 0.0, 0.0);
  return againstNormal(pairs, m * (m - 1.0) / 4.0, m * (m - 1.0) * (2.0 * m + 5.0) / 72.0);
}

JarqueBera jarqueBera(std::span<const double> x) {
  JarqueBera result;
  const std::size_t n = x.size();
  if (n < 2) return result;
  const long double mean = meanOf(x);
  long double m2 = 0.0L, m3 = 0.0L, m4 = 0.0L;
  for (double v : x) {
    const long double d = v - mean;
    m2 += d * d;
    m3 += d * d * d;
    m4 += d * d * d * d;
  }
  const long double count = static_cast<long double>(n);
  m2 /= count;
  m3 /= count;
  m4 /= count;
  // m2 = 0 (a constant series) would divide by zero; a fourth moment too large for a double is
  // refused as well.
  if (!(m2 > 0.0L) || !std::isfinite(static_cast<double>(m4))) return result;
  const long double b1 = m3 * m3 / (m2 * m2 * m2);
  const long double b2 = m4 / (m2 * m2);
  // Taken from m3 directly, because b1 is squared and has lost the sign.
  result.skewness = static_cast<double>(m3 / std::pow(m2, 1.5L));
  result.kurtosis = static_cast<double>(b2);
  result.statistic =
      static_cast<double>(count * b1 / 6.0L + count * (b2 - 3.0L) * (b2 - 3.0L) / 24.0L);
  result.pValue = chiSquareUpper(result.statistic, 2);
  result.havePValue = std::isfinite(result.pValue);
  return result;
}

int largestAicOrder(int n) {
  if (n < 2) return 0;
  // For n = 50, 10 log10 n is 16.99, so the order is at most 16; for n = 2 the bound n - 1 = 1
  // decides.
  const int byLength = static_cast<int>(std::floor(10.0 * std::log10(static_cast<double>(n))));
  return std::max(0, std::min({20, n - 1, byLength}));
}

AicOrder aicAutoregressionOrder(std::span<const double> x) {
  AicOrder result;
  const int n = static_cast<int>(x.size());
  if (n < 2) return result;
  const int K = largestAicOrder(n);
  result.largest = K;
  const long double mean = meanOf(x);
  // 21 entries hold orders 0 to 20, so the size must grow with the cap of 20 in largestAicOrder.
  std::array<long double, 21> c{};
  for (int k = 0; k <= K; ++k) {
    long double sum = 0.0L;
    for (int t = k; t < n; ++t) sum += (x[t] - mean) * (x[t - k] - mean);
    c[k] = sum / n;
  }
  if (!(c[0] > 0.0L) || !std::isfinite(static_cast<double>(c[0]))) return result;
  // Durbin-Levinson: phi holds the coefficients of the order reached, v its
  // prediction variance
  std::array<long double, 21> phi{}, previous{};
  long double v = c[0];
  std::array<long double, 21> variance{};
  variance[0] = v;
  for (int k = 1; k <= K; ++k) {
    long double numerator = c[k];
    // previous holds the coefficients of order k - 1; what they explain of c[k] is removed, and
    // the rest over v is the partial autocorrelation at lag k.
    for (int j = 1; j < k; ++j) numerator -= previous[j] * c[k - j];
    const long double partial = numerator / v;
    phi[k] = partial;
    // Reads previous, not phi: phi[k - j] may already be overwritten in this loop.
    for (int j = 1; j < k; ++j) phi[j] = previous[j] - partial * previous[k - j];
    v *= 1.0L - partial * partial;
    variance[k] = v;
    previous = phi;
  }
  long double best = 0.0L;
  for (int k = 0; k <= K; ++k) {
    const long double aic = n * std::log(variance[k]) + 2.0L * k;
    // The strict comparison keeps the smaller order on a tie; k = 0 sets the first value to beat.
    if (k == 0 || aic < best) {
      best = aic;
      result.order = k;
    }
  }
  result.variance = static_cast<double>(variance[result.order] * n / (n - result.order - 1));
  result.found = true;
  return result;
}
