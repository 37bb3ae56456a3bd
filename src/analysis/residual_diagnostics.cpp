/*
 * Prepares the numbers behind the diagnostic plots of a fit's residuals. The three functions are
 * independent and write into storage the caller owns.
 */
#include "analysis/residual_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/boost_distributions.h"
#include "analysis/ljung_box.h"

bool standardizedResiduals(std::span<const double> e, double sigma2, std::span<double> out) {
  // The negated comparison rejects NaN as well as zero and negative values.
  if (!(sigma2 > 0.0) || !std::isfinite(sigma2)) return false;
  const double s = std::sqrt(sigma2);
  for (std::size_t t = 0; t < e.size() && t < out.size(); ++t) out[t] = e[t] / s;
  return true;
}

void ljungBoxPValues(std::span<const double> e, int lags, int fitted, CoefficientVector& p,
                     std::array<bool, kMaxLag + 1>& have) {
  p.fill(0.0);
  have.fill(false);
  for (int k = 1; k <= std::min(lags, kMaxLag); ++k) {
    const LjungBox test = ljungBox(e, k, fitted);
    const auto at = static_cast<std::size_t>(k);
    have[at] = test.havePValue;
    // A stored 0 may also mean that there is no p-value, so have[k] must be read first.
    p[at] = test.havePValue ? test.pValue : 0.0;
  }
}

void normalScores(std::span<double> out) {
  const double n = static_cast<double>(out.size());
  const double a = out.size() <= 10 ? 3.0 / 8.0 : 0.5;
  const boost::math::normal_distribution<double> normal;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The probabilities stay strictly between 0 and 1, so every score is finite. With n = 5 the
    // first is 0.625 / 5.25 = 0.119 and the middle one 0.5, a score of 0.
    out[i] = boost::math::quantile(normal, (static_cast<double>(i) + 1.0 - a) / (n + 1.0 - 2.0 * a));
  }
}
