// ARMA(p, q) models with a mean fitted by exact maximum likelihood.
//
// The model, in the program's signs: alpha(L) (y(t) - m) = mu(L) e(t), alpha[0] =
// mu[0] = 1, Var e(t) = s2 (R's ar coefficients are -alpha[j], its ma
// coefficients mu[j]). The likelihood is the exact Gaussian one of the state-space
// filter (arma_state_space.h), with s2 concentrated out. The autoregressive
// operator is kept stationary and the moving-average one invertible by fitting
// the partial autocorrelations of each through tanh; the searches are NLopt's
// L-BFGS on the likelihood's analytic gradient (the filter's derivative
// recursions), BOBYQA standing in where a gradient search ends on no finite
// value. The likelihood of an ARMA model often has several local optima, so the
// search starts from the Hannan-Rissanen estimates, from Yule-Walker with no
// moving-average part, from white noise, from the optima of lower orders the
// caller gives (extended by zero coefficients) and from a fixed spread of points
// inside the region, and keeps the best optimum it reaches. A model of few
// coefficients (p + q <= 3) screens its further starts by one likelihood each
// and stops once the most likely of them agrees with the first; a larger one
// scouts the whole spread by BOBYQA and searches on from the best scouts.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "analysis/ar_fit.h"
#include "analysis/fit_outcome.h"
#include "analysis/fitted_model.h"

inline constexpr int kMaxArmaFitOrder = 10;  // p + q

// Fits ARMA(p, q), p, q >= 0 and p + q <= 10, to x (at most kMaxPoints, 10,000, values). The
// statistics have the log-likelihood, AIC and BIC, and standard errors from the
// inverse Hessian of -logL in (alpha, mu, mean) at the optimum (haveErrors false
// where that Hessian is not positive definite, where a root lies on the unit
// circle (kUnitCircleModulus below), or without errors, where they are not
// computed). Refuses orders outside that range (orderOutOfRange), more than
// 10,000 values (tooLong), n <= p + q + 1 (tooShort), a constant series, values
// that give no finite likelihood (notFinite), and an optimiser that ends on no
// finite optimum (notConverged); fit is then unchanged.
enum class StandardErrors { computed, skipped };
FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, FittedModel& fit,
                                      StandardErrors errors = StandardErrors::computed);

// Where the search starts. `all`: every start above. `few`: the Hannan-Rissanen,
// Yule-Walker and white-noise starts only, for a caller fitting many samples of
// one model (the fitted root cloud), where a fit stopping short on one sample
// costs little and the spread would multiply the work. `nested`: every start, for
// a fit among nested orders (the order table) whose lowerOrders already start it
// at or near its best basin: a scout of the spread that comes near one of their
// optima ends there.
enum class SearchStarts { all, few, nested };

// As above; when `evaluations` is given, the likelihoods the fit computed are
// added to it, fitted or not (a caller fitting many series bounds their work).
// `lowerOrders` are operators fitted to the same series at orders p' <= p,
// q' <= q (the order table's (p - 1, q), (p, q - 1), (p - 1, q - 1)): each is a start, its
// missing coefficients zero, so that the fit's likelihood is at least theirs.
// When `stop` is given, it is asked before each likelihood the optimiser asks
// for, and a true ends that search where it is (a caller bounding its time
// stops a long fit in the middle; the fit is then no optimum to keep).
struct FitOptions {
  StandardErrors errors = StandardErrors::computed;
  std::int64_t* evaluations = nullptr;
  SearchStarts starts = SearchStarts::all;
  std::span<const ArmaOperators> lowerOrders{};
  std::function<bool()> stop = nullptr;
};
FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, FittedModel& fit,
                                      const FitOptions& options);

// A root of the fitted autoregressive or moving-average operator of larger
// modulus lies on the unit circle: the fit stands on the edge of the region it
// searches (a model not stationary or not invertible), where the likelihood's
// curvature gives no standard errors. FitStatistics keeps the largest modulus of
// each operator's roots.
inline constexpr double kUnitCircleModulus = 0.999;

// The exact log-likelihood of the given operators (p + q <= 10) with s2
// concentrated out, and that s2; false when they are not finite.
bool armaLogLikelihood(std::span<const double> x, const ArmaOperators& model,
                       double& logLikelihood, double& sigma2);

// -logL / n at the parameters the search works in, u = (the autoregressive
// partial autocorrelations' atanh, the moving-average ones', (m - xbar) / sd with
// xbar and sd the mean and standard deviation of x), and its gradient in u from
// the filter's derivative recursions; false where it is not finite. The second
// form computes the value alone (NaN where not finite).
bool armaSearchObjective(std::span<const double> x, int p, int q, std::span<const double> u,
                         double& value, std::span<double> gradient);
double armaSearchObjective(std::span<const double> x, int p, int q, std::span<const double> u);

// The standard errors of the given operators' coefficients and mean (into
// statistics' alphaError, muError and meanError) from the inverse Hessian of
// -logL, the Hessian by central differences of the analytic gradient (as the
// fit computes them) or of the likelihood itself; false where it is not positive
// definite or not finite.
enum class HessianBy { gradientDifferences, likelihoodDifferences };
bool armaStandardErrors(std::span<const double> x, const ArmaOperators& model, HessianBy by,
                        FitStatistics& statistics);
