/*
 * Estimates a spectrum in two independent ways. One builds a symmetric kernel from a list of
 * spans, then averages periodogram ordinates with it, and the kernel's degrees of freedom give the
 * interval factors. The other fits an autoregression by Durbin-Levinson at an order chosen
 * elsewhere and evaluates its spectrum one frequency at a time.
 */
#include "analysis/smoothed_spectrum.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/boost_distributions.h"
#include "analysis/randomness_tests.h"

bool modifiedDaniell(std::span<const int> spans, DaniellKernel& kernel) {
  if (spans.empty() || spans.size() > static_cast<std::size_t>(kMaxSpans)) return false;
  int reach = 0;
  for (int s : spans) {
    if (s < 3) return false;
    reach += s / 2;
  }
  // Keeps lags 0..reach inside the fixed weight array.
  if (reach > kMaxKernelReach) return false;
  // K on -reach..reach at index k + reach, convolved span by span
  std::vector<long double> k(1, 1.0L);
  for (int s : spans) {
    const int m = s / 2;
    // The halved end weights make the sum 1: span 5 gives 1/8, 1/4, 1/4, 1/4, 1/8, and so does
    // span 4, since m is 2 for both.
    std::vector<long double> daniell(static_cast<std::size_t>(2 * m + 1), 1.0L / (2 * m));
    daniell.front() = daniell.back() = 1.0L / (4 * m);
    std::vector<long double> next(k.size() + daniell.size() - 1, 0.0L);
    // Spans 3 and 3 turn 1/4, 1/2, 1/4 into 1/16, 1/4, 3/8, 1/4, 1/16, of reach 2.
    for (std::size_t i = 0; i < k.size(); ++i)
      for (std::size_t j = 0; j < daniell.size(); ++j) next[i + j] += k[i] * daniell[j];
    k = std::move(next);
  }
  kernel = DaniellKernel{};
  kernel.reach = reach;
  long double squares = 0.0L, moment = 0.0L;
  for (int lag = -reach; lag <= reach; ++lag) {
    const long double w = k[static_cast<std::size_t>(lag + reach)];
    squares += w * w;
    moment += (1.0L / 12.0L + static_cast<long double>(lag) * lag) * w;
  }
  for (int lag = 0; lag <= reach; ++lag)
    kernel.weight[static_cast<std::size_t>(lag)] =
        static_cast<double>(k[static_cast<std::size_t>(lag + reach)]);
  // A single span of 3 has squares 3/8, hence 16/3 degrees of freedom.
  kernel.degreesOfFreedom = static_cast<double>(2.0L / squares);
  kernel.bandwidthTimesLength = static_cast<double>(std::sqrt(moment));
  return true;
}

void smoothPeriodogram(const SeriesValues& ordinates, int revisedLength,
                       const DaniellKernel& kernel, SeriesValues& smoothed) {
  const int n = revisedLength;
  const int m = n / 2;
  // the ordinate of frequency j on the circle of n' frequencies
  const auto around = [&](int j) {
    // The remainder of a negative j is negative in C++, so n is added before the second one. With
    // n = 10, j = -2 becomes 8, which folds back to ordinate 2.
    j = ((j % n) + n) % n;
    if (j > m) j = n - j;
    return j == 0 ? ordinates[1] : ordinates[static_cast<std::size_t>(j)];
  };
  for (int j = 0; j <= m; ++j) {
    long double sum = 0.0L;
    for (int lag = -kernel.reach; lag <= kernel.reach; ++lag)
      sum += kernel.weight[static_cast<std::size_t>(std::abs(lag))] *
             static_cast<long double>(around(j + lag));
    smoothed[static_cast<std::size_t>(j)] = static_cast<double>(sum);
  }
}

void intervalFactors(double degreesOfFreedom, double& lower, double& upper) {
  const boost::math::chi_squared_distribution<double> chi(degreesOfFreedom);
  // The larger quantile divides here, which makes this the smaller factor.
  lower = degreesOfFreedom / boost::math::quantile(chi, 0.975);
  upper = degreesOfFreedom / boost::math::quantile(chi, 0.025);
}

AicAutoregression aicAutoregression(std::span<const double> x) {
  AicAutoregression fit;
  const AicOrder order = aicAutoregressionOrder(x);
  if (!order.found) return fit;
  const int n = static_cast<int>(x.size());
  long double sum = 0.0L;
  for (double v : x) sum += v;
  const long double mean = sum / n;
  std::array<long double, 21> c{};
  for (int k = 0; k <= order.order; ++k) {
    long double s = 0.0L;
    for (int t = k; t < n; ++t) s += (x[t] - mean) * (x[t - k] - mean);
    // Dividing by n rather than n - k keeps the autocovariances nonnegative definite, so the
    // partial autocorrelations stay within -1..1 up to rounding.
    c[static_cast<std::size_t>(k)] = s / n;
  }
  // Durbin-Levinson to the order chosen
  std::array<long double, 21> phi{}, previous{};
  long double v = c[0];
  for (int k = 1; k <= order.order; ++k) {
    long double numerator = c[static_cast<std::size_t>(k)];
    for (int j = 1; j < k; ++j) numerator -= previous[j] * c[static_cast<std::size_t>(k - j)];
    const long double partial = numerator / v;
    phi[static_cast<std::size_t>(k)] = partial;
    // Each new coefficient needs two of the preceding order, j and k - j, so they are read from a
    // separate copy that the loop does not overwrite.
    for (int j = 1; j < k; ++j) phi[j] = previous[j] - partial * previous[k - j];
    v *= 1.0L - partial * partial;
    previous = phi;
  }
  fit.found = true;
  fit.order = order.order;
  for (int j = 1; j <= order.order; ++j) fit.phi[static_cast<std::size_t>(j)] = static_cast<double>(phi[j]);
  // The variance comes from the order selection; the recursion's own v serves only as its divisor.
  fit.variance = order.variance;
  return fit;
}

double autoregressiveSpectrum(const AicAutoregression& fit, double omega) {
  long double re = 1.0L, im = 0.0L;
  for (int j = 1; j <= fit.order; ++j) {
    // Order 0 leaves re = 1 and im = 0, a flat spectrum of twice the variance. With one
    // coefficient of 0.5 at omega 0, re is 0.5 and the result is 8 times the variance.
    re -= fit.phi[static_cast<std::size_t>(j)] * std::cos(static_cast<long double>(j) * omega);
    im += fit.phi[static_cast<std::size_t>(j)] * std::sin(static_cast<long double>(j) * omega);
  }
  return static_cast<double>(2.0L * fit.variance / (re * re + im * im));
}
