// Autoregressions fitted by the Yule-Walker equations and by Burg's method.
//
// Coefficients are in the program's signs: the fitted operator is alpha(L) =
// 1 + alpha[1] L + ... + alpha[p] L^p with alpha(L) (y(t) - mean) = e(t), so R's
// ar() coefficients are -alpha[j]. Both fits demean by the sample mean and give
// the innovations variance as R's ar.yw and ar.burg (var.method 1) do.
#pragma once

#include <array>
#include <span>

inline constexpr int kMaxAutoregression = 20;

struct ArFit {
  int p = 0;
  std::array<double, kMaxAutoregression + 1> alpha{};  // alpha[0] = 1
  double mean = 0.0;
  double variance = 0.0;  // the innovations variance (R's var.pred)
};

enum class FitOutcome {
  fitted,
  tooShort,     // n <= p + q + 1
  constant,     // every value the same: no variance to fit
  notFinite,    // the values give no finite likelihood or sums
  notConverged, // the optimiser found no optimum
};

// Yule-Walker: the Durbin-Levinson solution of the equations in the sample
// autocovariances (divisor n); variance c(0) prod (1 - phi_kk^2) n / (n - p - 1).
FitOutcome fitYuleWalker(std::span<const double> x, int p, ArFit& fit);

// Burg: each partial autocorrelation minimises the sum of the forward and
// backward prediction errors of the order before; variance c(0) prod (1 -
// phi_kk^2), unscaled.
FitOutcome fitBurg(std::span<const double> x, int p, ArFit& fit);

// Whether x (at least 1 value) has values that are all finite and not all equal;
// the outcome to report otherwise. n must exceed p + q + 1.
FitOutcome checkFitData(std::span<const double> x, int p, int q);
