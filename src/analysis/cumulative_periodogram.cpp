#include "analysis/cumulative_periodogram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// Products between exact angles: the rotation by e^(-i w) is applied this many
// times before e^(-i w t) is taken afresh from cos and sin of its reduced angle.
constexpr long kRotationRun = 32;

// The largest size of a term of Fisher's sum that leaves its p-value exact.
constexpr long double kLargestFisherTerm = 1e8L;

// |sum_t (x(t) - centre) e^(-2 pi i j t / n)|^2, the angle j t reduced mod n.
double squaredModulus(std::span<const double> x, double centre, long j) {
  const long n = static_cast<long>(x.size());
  const double unit = 2.0 * std::numbers::pi / static_cast<double>(n);
  const double stepRe = std::cos(unit * static_cast<double>(j));
  const double stepIm = -std::sin(unit * static_cast<double>(j));
  long double re = 0.0L, im = 0.0L;
  double cRe = 1.0, cIm = 0.0;  // e^(-i w t)
  long turn = 0;                // j t mod n
  for (long t = 0; t < n; ++t) {
    if (t % kRotationRun == 0) {
      cRe = std::cos(unit * static_cast<double>(turn));
      cIm = -std::sin(unit * static_cast<double>(turn));
    }
    const long double v = x[static_cast<std::size_t>(t)] - centre;
    re += v * cRe;
    im += v * cIm;
    const double nextRe = cRe * stepRe - cIm * stepIm;
    cIm = cRe * stepIm + cIm * stepRe;
    cRe = nextRe;
    turn += j;
    if (turn >= n) turn -= n;
  }
  return static_cast<double>(re * re + im * im);
}

// max(|u - a|, |u - b|) for the diagonal's heights a and b.
double distance(double u, double a, double b) { return std::max(std::fabs(u - a), std::fabs(u - b)); }

}  // namespace

int cumulativePeriodogramPoints(int n) {
  if (n < 4) return 0;
  int k = n / 2;
  if ((k + 1) % 2 == 0) --k;
  return k + 1;
}

CumulativePeriodogramTest cumulativePeriodogram(std::span<const double> x,
                                                std::span<double> cumulative) {
  CumulativePeriodogramTest test;
  const int n = static_cast<int>(x.size());
  const int points = cumulativePeriodogramPoints(n);
  if (points == 0 || cumulative.size() < static_cast<std::size_t>(points)) return test;
  const int steps = points - 1;
  long double mean = 0.0L;
  for (double v : x) mean += v;
  const double centre = static_cast<double>(mean / n);
  // the running sums of the ordinates, then divided by their total
  long double sum = 0.0L;
  cumulative[0] = 0.0;
  for (int k = 1; k <= steps; ++k) {
    sum += squaredModulus(x, centre, k);
    cumulative[static_cast<std::size_t>(k)] = static_cast<double>(sum);
  }
  if (!(sum > 0.0L) || !std::isfinite(static_cast<double>(sum))) return test;
  for (int k = 1; k <= steps; ++k) {
    cumulative[static_cast<std::size_t>(k)] =
        static_cast<double>(cumulative[static_cast<std::size_t>(k)] / sum);
  }
  // the diagonal's height at w(k) is w(k) / pi = 2k / n
  const auto diagonal = [n](int k) { return 2.0 * k / n; };
  double largest = std::fabs(1.0 - diagonal(steps));
  for (int k = 0; k < steps; ++k) {
    largest = std::max(largest, distance(cumulative[static_cast<std::size_t>(k)], diagonal(k),
                                         diagonal(k + 1)));
  }
  const double root = std::sqrt(static_cast<double>(steps));
  const double scale = root + 0.12 + 0.11 / root;
  test.found = true;
  test.steps = steps;
  test.band = 1.358 / scale;
  test.statistic = largest;
  test.pValue = kolmogorovUpperTail(scale * largest);
  return test;
}

double kolmogorovUpperTail(double l) {
  if (!(l > 0.0)) return 1.0;
  if (l < 1.18) {
    // P(Kolmogorov <= l) = sqrt(2 pi) / l sum_{k>=1} exp(-(2k - 1)^2 pi^2 / (8 l^2)),
    // the form that converges fast for small l
    const double a = -std::numbers::pi * std::numbers::pi / (8.0 * l * l);
    double below = 0.0;
    for (int k = 1; k <= 20; ++k) {
      const double odd = 2.0 * k - 1.0;
      below += std::exp(a * odd * odd);
    }
    return std::clamp(1.0 - std::sqrt(2.0 * std::numbers::pi) / l * below, 0.0, 1.0);
  }
  // 2 sum_{k>=1} (-1)^(k-1) exp(-2 k^2 l^2), its terms below 1e-300 by k = 20
  double tail = 0.0;
  for (int k = 20; k >= 1; --k) {
    const double term = 2.0 * std::exp(-2.0 * k * k * l * l);
    tail += k % 2 == 1 ? term : -term;
  }
  return std::clamp(tail, 0.0, 1.0);
}

FisherTest fisherTest(std::span<const double> ordinates, int revisedLength) {
  FisherTest test;
  const int m = revisedLength / 2 - 1;
  if (m < 2 || ordinates.size() < static_cast<std::size_t>(m + 1)) return test;
  long double sum = 0.0L;
  int at = 1;
  for (int j = 1; j <= m; ++j) {
    const double v = ordinates[static_cast<std::size_t>(j)];
    sum += v;
    if (v > ordinates[static_cast<std::size_t>(at)]) at = j;
  }
  if (!(sum > 0.0L) || !std::isfinite(static_cast<double>(sum))) return test;
  test.found = true;
  test.count = m;
  test.at = at;
  test.statistic = static_cast<double>(ordinates[static_cast<std::size_t>(at)] / sum);
  test.pValue = fisherUpperTail(test.statistic, m);
  return test;
}

double fisherUpperTail(double x, int m) {
  if (!(x > 0.0)) return 1.0;
  if (x >= 1.0 || m < 1) return 0.0;
  const int last = std::min(m, static_cast<int>(std::floor(1.0 / x)));
  long double sum = 0.0L;
  // C(m, j) (1 - j x)^(m-1) as exp of its logarithm
  const long double logFactorialM = std::lgamma(static_cast<long double>(m) + 1.0L);
  for (int j = 1; j <= last; ++j) {
    const long double rest = 1.0L - static_cast<long double>(j) * x;
    if (rest <= 0.0L) break;
    const long double logTerm = logFactorialM - std::lgamma(j + 1.0L) -
                                std::lgamma(static_cast<long double>(m - j) + 1.0L) +
                                (m - 1) * std::log(rest);
    const long double term = std::exp(logTerm);
    if (term > kLargestFisherTerm) return 1.0;
    sum += j % 2 == 1 ? term : -term;
  }
  return std::clamp(static_cast<double>(sum), 0.0, 1.0);
}
