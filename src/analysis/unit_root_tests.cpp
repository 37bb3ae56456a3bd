#include "analysis/unit_root_tests.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// MacKinnon (1994), Table 3, one variable: tau* (the statistic below which the
// small-p polynomial applies), the smallest and largest statistics of the surface,
// and the coefficients of the normal quantile as a polynomial in the statistic (the
// large-p ones with the published scaling 1, 0.1, 0.1, 0.01 applied).
struct PValueSurface {
  double star;
  double smallest;
  double largest;
  std::array<double, 3> smallP;
  std::array<double, 4> largeP;
};

constexpr PValueSurface kConstantSurface{
    -1.61, -18.83, 2.74, {2.1659, 1.4412, 3.8269e-2}, {1.7339, 9.3202e-1, -1.2745e-1, -1.0368e-2}};
constexpr PValueSurface kTrendSurface{
    -2.89, -16.18, 0.7, {3.2512, 1.6047, 4.9588e-2}, {2.5261, 6.1654e-1, -3.7956e-1, -6.0285e-2}};

// MacKinnon (2010), Table 2, one variable: the critical values at 1%, 5% and 10% as
// c0 + c1/T + c2/T^2 + c3/T^3.
using CriticalSurface = std::array<std::array<double, 4>, 3>;
constexpr CriticalSurface kConstantCritical{{{-3.43035, -6.5393, -16.786, -79.433},
                                             {-2.86154, -2.8903, -4.234, -40.040},
                                             {-2.56677, -1.5384, -2.809, 0.0}}};
constexpr CriticalSurface kTrendCritical{{{-3.95877, -9.0531, -28.428, -134.155},
                                          {-3.41049, -4.3904, -9.036, -45.374},
                                          {-3.12705, -2.5856, -3.925, -22.380}}};

// Kwiatkowski, Phillips, Schmidt and Shin (1992), Table 1: the upper-tail critical
// values at 10%, 5%, 2.5% and 1%.
constexpr std::array<double, 4> kKpssLevel{0.347, 0.463, 0.574, 0.739};
constexpr std::array<double, 4> kKpssTrend{0.119, 0.146, 0.176, 0.216};
constexpr std::array<double, 4> kKpssLevels{0.10, 0.05, 0.025, 0.01};

template <std::size_t N>
double polynomial(const std::array<double, N>& c, double x) {
  double value = 0.0;
  for (std::size_t i = N; i-- > 0;) value = value * x + c[i];
  return value;
}

double normalCdf(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

bool allEqualOrNotFinite(std::span<const double> x) {
  for (double v : x) {
    if (!std::isfinite(v)) return true;
  }
  return std::all_of(x.begin(), x.end(), [&](double v) { return v == x[0]; });
}

// x scaled by a power of two that brings its largest magnitude near 1: exact, and
// both tests are unchanged by the scale, so values near the ends of the doubles'
// range do not overflow their sums of squares.
std::vector<double> scaled(std::span<const double> x) {
  double largest = 0.0;
  for (double v : x) largest = std::max(largest, std::abs(v));
  int exponent = 0;
  std::frexp(largest, &exponent);
  std::vector<double> y(x.begin(), x.end());
  for (double& v : y) v = std::ldexp(v, -exponent);
  return y;
}

// Least squares by Householder reflections of the rows x columns matrix a (column
// j at a[j * rows]): the residual sum of squares, and the t-ratio of coefficient
// `tested`. False when the columns are not of full rank.
struct LeastSquares {
  double ssr = 0.0;
  double tRatio = 0.0;
};

bool leastSquares(std::vector<double> a, std::vector<double> y, int rows, int columns, int tested,
                  LeastSquares& out) {
  auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(j) * rows + i]; };
  std::vector<double> diagonal(static_cast<std::size_t>(columns));
  for (int j = 0; j < columns; ++j) {
    double norm = 0.0;
    for (int i = j; i < rows; ++i) norm += at(i, j) * at(i, j);
    norm = std::sqrt(norm);
    if (!(norm > 0.0)) return false;
    const double alpha = at(j, j) > 0.0 ? -norm : norm;
    // v = column - alpha e_j, kept in place; H = I - 2 v v' / v'v
    at(j, j) -= alpha;
    double vv = 0.0;
    for (int i = j; i < rows; ++i) vv += at(i, j) * at(i, j);
    for (int k = j + 1; k < columns; ++k) {
      double dot = 0.0;
      for (int i = j; i < rows; ++i) dot += at(i, j) * at(i, k);
      const double f = 2.0 * dot / vv;
      for (int i = j; i < rows; ++i) at(i, k) -= f * at(i, j);
    }
    double dot = 0.0;
    for (int i = j; i < rows; ++i) dot += at(i, j) * y[static_cast<std::size_t>(i)];
    const double f = 2.0 * dot / vv;
    for (int i = j; i < rows; ++i) y[static_cast<std::size_t>(i)] -= f * at(i, j);
    diagonal[static_cast<std::size_t>(j)] = alpha;
  }
  // R is upper triangular: diagonal on the diagonal, at(i, k) above it
  auto r = [&](int i, int k) { return i == k ? diagonal[static_cast<std::size_t>(i)] : at(i, k); };
  const double largest = std::abs(diagonal[0]);
  for (int j = 0; j < columns; ++j) {
    if (std::abs(diagonal[static_cast<std::size_t>(j)]) <= 1e-12 * largest) return false;
  }
  std::vector<double> beta(static_cast<std::size_t>(columns));
  for (int i = columns; i-- > 0;) {
    double s = y[static_cast<std::size_t>(i)];
    for (int k = i + 1; k < columns; ++k) s -= r(i, k) * beta[static_cast<std::size_t>(k)];
    beta[static_cast<std::size_t>(i)] = s / r(i, i);
  }
  double ssr = 0.0;
  for (int i = columns; i < rows; ++i) ssr += y[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(i)];
  // (X'X)^-1 [t][t] is the squared norm of row t of R^-1: solve R' w = e_t
  std::vector<double> w(static_cast<std::size_t>(columns), 0.0);
  for (int i = 0; i < columns; ++i) {
    double s = i == tested ? 1.0 : 0.0;
    for (int k = 0; k < i; ++k) s -= r(k, i) * w[static_cast<std::size_t>(k)];
    w[static_cast<std::size_t>(i)] = s / r(i, i);
  }
  double variance = 0.0;
  for (double v : w) variance += v * v;
  const double sigma2 = ssr / (rows - columns);
  out.ssr = ssr;
  out.tRatio = beta[static_cast<std::size_t>(tested)] / std::sqrt(sigma2 * variance);
  return true;
}

// The ADF regression with `lags` lagged differences on the rows t = first..n-1 (t
// indexes x; dy(t) = x[t] - x[t-1]). Columns: the constant, the trend 1, 2, ...
// (with one), y(t-1), then dy(t-1), ..., dy(t-lags).
bool adfRegression(std::span<const double> x, Deterministic deterministic, int lags, int first,
                   LeastSquares& out) {
  const int n = static_cast<int>(x.size());
  const int rows = n - first;
  const int trendColumns = deterministic == Deterministic::constant ? 1 : 2;
  const int columns = trendColumns + 1 + lags;
  if (rows <= columns) return false;
  std::vector<double> a(static_cast<std::size_t>(rows) * columns);
  std::vector<double> y(static_cast<std::size_t>(rows));
  auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(j) * rows + i]; };
  for (int i = 0; i < rows; ++i) {
    const int t = first + i;
    y[static_cast<std::size_t>(i)] = x[t] - x[t - 1];
    at(i, 0) = 1.0;
    if (trendColumns == 2) at(i, 1) = i + 1;
    at(i, trendColumns) = x[t - 1];
    for (int j = 1; j <= lags; ++j) at(i, trendColumns + j) = x[t - j] - x[t - j - 1];
  }
  return leastSquares(std::move(a), std::move(y), rows, columns, trendColumns, out);
}

}  // namespace

int adfLargestLag(int n) { return static_cast<int>(std::trunc(std::pow(n - 1.0, 1.0 / 3.0))); }

double adfPValue(double statistic, Deterministic deterministic) {
  const PValueSurface& s =
      deterministic == Deterministic::constant ? kConstantSurface : kTrendSurface;
  if (statistic > s.largest) return 1.0;
  if (statistic < s.smallest) return 0.0;
  const double z = statistic <= s.star ? polynomial(s.smallP, statistic)
                                       : polynomial(s.largeP, statistic);
  return normalCdf(z);
}

UnitRootOutcome adfTest(std::span<const double> data, Deterministic deterministic,
                        AdfResult& result) {
  const int n = static_cast<int>(data.size());
  if (n < 10) return UnitRootOutcome::tooShort;
  if (allEqualOrNotFinite(data)) return UnitRootOutcome::constant;
  const std::vector<double> x = scaled(data);
  const int largest = adfLargestLag(n);
  // AIC over the rows the largest lag leaves; the first of equal AICs wins
  int best = -1;
  double bestAic = 0.0;
  for (int k = 0; k <= largest; ++k) {
    LeastSquares fit;
    if (!adfRegression(x, deterministic, k, largest + 1, fit)) continue;
    const int rows = n - largest - 1;
    const int columns = (deterministic == Deterministic::constant ? 2 : 3) + k;
    const double aic =
        rows * (std::log(2.0 * std::numbers::pi) + std::log(fit.ssr / rows) + 1.0) + 2.0 * columns;
    if (best < 0 || aic < bestAic) {
      best = k;
      bestAic = aic;
    }
  }
  LeastSquares fit;
  if (best < 0 || !adfRegression(x, deterministic, best, best + 1, fit) ||
      !std::isfinite(fit.tRatio)) {
    return UnitRootOutcome::singular;
  }
  result.statistic = fit.tRatio;
  result.pValue = adfPValue(fit.tRatio, deterministic);
  result.largestLag = largest;
  result.lags = best;
  result.observations = n - 1 - best;
  const CriticalSurface& c =
      deterministic == Deterministic::constant ? kConstantCritical : kTrendCritical;
  for (int i = 0; i < 3; ++i) result.critical[i] = polynomial(c[i], 1.0 / result.observations);
  return UnitRootOutcome::done;
}

int kpssShortLag(int n) { return static_cast<int>(std::trunc(4.0 * std::pow(n / 100.0, 0.25))); }

double kpssPValue(double statistic, Deterministic null, TableBound& bound) {
  const std::array<double, 4>& table = null == Deterministic::constant ? kKpssLevel : kKpssTrend;
  if (statistic <= table[0]) {
    bound = statistic < table[0] ? TableBound::aboveLargest : TableBound::within;
    return kKpssLevels[0];
  }
  if (statistic >= table[3]) {
    bound = statistic > table[3] ? TableBound::belowSmallest : TableBound::within;
    return kKpssLevels[3];
  }
  bound = TableBound::within;
  int i = 0;
  while (statistic > table[i + 1]) ++i;
  const double f = (statistic - table[i]) / (table[i + 1] - table[i]);
  return kKpssLevels[i] + f * (kKpssLevels[i + 1] - kKpssLevels[i]);
}

UnitRootOutcome kpssTest(std::span<const double> data, Deterministic null, int lag,
                         KpssResult& result) {
  const int n = static_cast<int>(data.size());
  if (n < 3 || lag >= n || lag < 0) return UnitRootOutcome::tooShort;
  if (allEqualOrNotFinite(data)) return UnitRootOutcome::constant;
  const std::vector<double> x = scaled(data);
  std::vector<double> e = x;
  double mean = 0.0;
  for (double v : e) mean += v;
  mean /= n;
  if (null == Deterministic::constant) {
    for (double& v : e) v -= mean;
  } else {
    // the line through the points (t, x(t)), t = 1..n
    const double tMean = (n + 1) / 2.0;
    double sxy = 0.0;
    double sxx = 0.0;
    for (int t = 0; t < n; ++t) {
      sxy += (t + 1 - tMean) * (x[t] - mean);
      sxx += (t + 1 - tMean) * (t + 1 - tMean);
    }
    const double slope = sxy / sxx;
    for (int t = 0; t < n; ++t) e[t] = x[t] - mean - slope * (t + 1 - tMean);
  }
  double partial = 0.0;
  double eta = 0.0;
  double s2 = 0.0;
  for (double v : e) {
    partial += v;
    eta += partial * partial;
    s2 += v * v;
  }
  eta /= static_cast<double>(n) * n;
  s2 /= n;
  double window = 0.0;
  for (int j = 1; j <= lag; ++j) {
    double sum = 0.0;
    for (int t = j; t < n; ++t) sum += e[t] * e[t - j];
    window += (1.0 - j / (lag + 1.0)) * sum;
  }
  s2 += 2.0 * window / n;
  if (!std::isfinite(eta / s2)) return UnitRootOutcome::singular;
  result.statistic = eta / s2;
  result.lag = lag;
  result.pValue = kpssPValue(result.statistic, null, result.bound);
  return UnitRootOutcome::done;
}

UnitRootOutcome suggestDifferences(std::span<const double> x, DifferenceSuggestion& suggestion) {
  suggestion = DifferenceSuggestion{};
  if (x.size() < 3) return UnitRootOutcome::tooShort;
  if (allEqualOrNotFinite(x)) return UnitRootOutcome::constant;
  std::vector<double> y = scaled(x);
  for (;;) {
    const int n = static_cast<int>(y.size());
    const int lag = static_cast<int>(std::trunc(3.0 * std::sqrt(static_cast<double>(n)) / 13.0));
    KpssResult kpss;
    if (kpssTest(y, Deterministic::constant, lag, kpss) != UnitRootOutcome::done) {
      // too short to test again: the differences taken so far stand, as a failed
      // test does in ndiffs (less the last one)
      if (suggestion.d > 0) --suggestion.d;
      return UnitRootOutcome::done;
    }
    suggestion.statistic[suggestion.tests] = kpss.statistic;
    suggestion.lag[suggestion.tests] = lag;
    ++suggestion.tests;
    // rejection at 5%: the interpolated p-value below 0.05, a statistic above 0.463
    if (!(kpss.pValue < 0.05) || suggestion.d >= 2) return UnitRootOutcome::done;
    ++suggestion.d;
    for (std::size_t i = 0; i + 1 < y.size(); ++i) y[i] = y[i + 1] - y[i];
    y.pop_back();
    if (allEqualOrNotFinite(y)) {
      suggestion.constantReached = true;
      return UnitRootOutcome::done;
    }
  }
}
