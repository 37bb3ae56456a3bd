// Autoregressions fitted by the Yule-Walker equations and by Burg's method.
//
// Coefficients are in the program's signs: the fitted operator is alpha(L) =
// 1 + alpha[1] L + ... + alpha[p] L^p with alpha(L) (y(t) - mean) = e(t), so R's
// ar() coefficients are -alpha[j]. Both fits demean by the sample mean and give
// the innovations variance (statistics.sigma2) as R's ar.yw and ar.burg
// (var.method 1) do, as its var.pred; the fit's operators have q = 0, and its
// statistics no likelihood and no standard errors.
#pragma once

#include <span>

#include "analysis/fit_outcome.h"
#include "analysis/fitted_model.h"

inline constexpr int kMaxAutoregression = 20;

// Yule-Walker: the Durbin-Levinson solution of the equations in the sample
// autocovariances (divisor n); variance c(0) prod (1 - phi_kk^2) n / (n - p - 1).
// Orders outside 1..20 give orderOutOfRange, more than kMaxPoints (10,000) values tooLong; fit is
// unchanged unless fitted.
FitOutcome fitYuleWalker(std::span<const double> x, int p, FittedModel& fit);

// Burg: each partial autocorrelation minimises the sum of the forward and
// backward prediction errors of the order before; variance c(0) prod (1 -
// phi_kk^2), unscaled.
FitOutcome fitBurg(std::span<const double> x, int p, FittedModel& fit);

// The order of an autoregression chosen by AIC as R's ar(x, method = "yule-walker"
// or "burg") chooses it: over 0..largest, n log v(k) + 2k least (the first of equal
// ones), v(k) the innovations variance of order k before any scaling (c(0) prod (1 -
// phi_jj^2), the partial autocorrelations of the method). R's default largest order
// is min(n - 1, floor(10 log10 n)); the program's orders stop at 20.
int defaultLargestAicOrder(int n);

struct AicOrderChoice {
  int order = 0;
  int largest = 0;
};

// The order by AIC with largest defaultLargestAicOrder(n); the outcomes of
// checkFitData for order 1 when the data cannot be fitted.
FitOutcome chooseAutoregressionOrder(std::span<const double> x, FitMethod method,
                                     AicOrderChoice& choice);

// The residuals of a fitted autoregression as R's ar() gives them: e(t) = (y(t) -
// m) + sum_j alpha_j (y(t-j) - m) for t = p..n-1, written to out[t - p] (R leaves
// the first p missing). out must hold n - p values, n above p; false otherwise or
// when a residual is not finite.
bool autoregressionResiduals(const ArmaOperators& model, std::span<const double> y,
                             std::span<double> out);

// Whether x (at least 1 value) has values that are all finite and not all equal;
// the outcome to report otherwise. n must exceed p + q + 1.
FitOutcome checkFitData(std::span<const double> x, int p, int q);
