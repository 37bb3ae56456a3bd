/*
 * Tests a series for leftover autocorrelation and, separately, says whether a lag is usable at
 * all. The statistic is built from sums kept in long double, and the p-value is added only when
 * degrees of freedom remain, so callers must look at havePValue before reading pValue.
 */
#include "analysis/ljung_box.h"

#include <cmath>

#include "analysis/boost_distributions.h"

namespace {

// Domain errors give NaN instead of throwing.
using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>>;

}  // namespace

LjungBox ljungBox(std::span<const double> e, int lag, int fitted) {
  LjungBox result;
  result.lag = lag;
  result.degreesOfFreedom = lag - fitted;
  const int n = static_cast<int>(e.size());
  if (lag < 1 || lag >= n) return result;
  long double sum = 0.0L;
  for (double v : e) sum += v;
  const double mean = static_cast<double>(sum / n);
  long double c0 = 0.0L;
  for (double v : e) c0 += (v - mean) * (v - mean);
  // The negated test catches NaN as well as zero, either of which would spoil the division by c0
  // below.
  if (!(c0 > 0.0L) || !std::isfinite(static_cast<double>(c0))) return result;
  long double q = 0.0L;
  for (int k = 1; k <= lag; ++k) {
    long double ck = 0.0L;
    for (int t = k; t < n; ++t) ck += (e[t] - mean) * (e[t - k] - mean);
    const long double r = ck / c0;
    q += r * r / (n - k);
  }
  // For e = 1, 2, 3, 4 and lag 1, ck = 1.25 and c0 = 5, so r = 0.25, q = 0.0625 / 3 and the
  // statistic is 0.5.
  result.statistic = static_cast<double>(q * n * (n + 2.0L));
  if (result.degreesOfFreedom >= 1 && std::isfinite(result.statistic)) {
    const boost::math::chi_squared_distribution<double, Policy> chi(result.degreesOfFreedom);
    result.pValue = boost::math::cdf(boost::math::complement(chi, result.statistic));
    result.havePValue = std::isfinite(result.pValue);
  }
  return result;
}

// When both conditions fail, the lack of degrees of freedom is the one reported.
LjungBoxLag checkLjungBoxLag(int lag, int fitted, int n) {
  if (lag <= fitted) return LjungBoxLag::noDegreesOfFreedom;
  if (lag >= n) return LjungBoxLag::tooFewResiduals;
  return LjungBoxLag::accepted;
}
