// ARMA(p, q) models with a mean fitted by exact maximum likelihood.
//
// The model, in the program's signs: alpha(L) (y(t) - m) = mu(L) e(t), alpha[0] =
// mu[0] = 1, Var e(t) = s2 (R's ar coefficients are -alpha[j], its ma
// coefficients mu[j]). The likelihood is the exact Gaussian one of the state-space
// filter (arma_state_space.h), with s2 concentrated out. The autoregressive
// operator is kept stationary and the moving-average one invertible by fitting
// the partial autocorrelations of each through tanh; the optimiser is NLopt's
// BOBYQA, started from the Hannan-Rissanen estimates, from Yule-Walker with no
// moving-average part and from white noise, and polished from the best of them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "analysis/ar_fit.h"
#include "analysis/fit_outcome.h"
#include "analysis/fitted_model.h"

inline constexpr int kMaxArmaFitOrder = 10;  // p + q

// Fits ARMA(p, q), p, q >= 0 and p + q <= 10, to x (at most 501 values). The
// statistics have the log-likelihood, AIC and BIC, and standard errors from the
// inverse Hessian of -logL in (alpha, mu, mean) at the optimum (haveErrors false
// where that Hessian is not positive definite, or without errors, where they are
// not computed). Refuses orders outside that range (orderOutOfRange), more than
// 501 values (tooLong), n <= p + q + 1 (tooShort), a constant series, values
// that give no finite likelihood (notFinite), and an optimiser that ends on no
// finite optimum (notConverged); fit is then unchanged.
enum class StandardErrors { computed, skipped };
FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, FittedModel& fit,
                                      StandardErrors errors = StandardErrors::computed);

// As above; when `evaluations` is given, the likelihoods the fit computed are
// added to it, fitted or not (a caller fitting many series bounds their work).
// When `stop` is given, it is asked before each likelihood the optimiser asks
// for, and a true ends that search where it is (a caller bounding its time
// stops a long fit in the middle; the fit is then no optimum to keep).
struct FitOptions {
  StandardErrors errors = StandardErrors::computed;
  std::int64_t* evaluations = nullptr;
  std::function<bool()> stop = nullptr;
};
FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, FittedModel& fit,
                                      const FitOptions& options);

// The exact log-likelihood of the given operators (p + q <= 10) with s2
// concentrated out, and that s2; false when they are not finite.
bool armaLogLikelihood(std::span<const double> x, const ArmaOperators& model,
                       double& logLikelihood, double& sigma2);
