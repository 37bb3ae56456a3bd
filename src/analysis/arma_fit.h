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

#include <array>
#include <cstdint>
#include <span>

#include "analysis/ar_fit.h"

inline constexpr int kMaxArmaFitOrder = 10;  // p + q

struct ArmaFit {
  int p = 0;
  int q = 0;
  int n = 0;
  std::array<double, kMaxArmaFitOrder + 1> alpha{};  // alpha[0] = 1
  std::array<double, kMaxArmaFitOrder + 1> mu{};     // mu[0] = 1
  double mean = 0.0;
  double sigma2 = 0.0;
  double logLikelihood = 0.0;
  double aic = 0.0;  // -2 logL + 2 (p + q + 2): the coefficients, the mean and s2
  double bic = 0.0;  // -2 logL + log(n) (p + q + 2)
  // Standard errors from the inverse Hessian of -logL in (alpha, mu, mean) at the
  // optimum; haveErrors is false where that Hessian is not positive definite.
  bool haveErrors = false;
  std::array<double, kMaxArmaFitOrder + 1> alphaError{};  // entries 1..p
  std::array<double, kMaxArmaFitOrder + 1> muError{};     // entries 1..q
  double meanError = 0.0;
};

// Fits ARMA(p, q), p, q >= 0 and p + q <= 10, to x (at most 501 values). Refuses
// n <= p + q + 1 (tooShort), a constant series, values that give no finite
// likelihood (notFinite), and an optimiser that ends on no finite optimum
// (notConverged); fit is then unchanged. Without errors the standard errors are
// not computed (haveErrors false).
enum class StandardErrors { computed, skipped };
FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, ArmaFit& fit,
                                      StandardErrors errors = StandardErrors::computed);

// As above; when `evaluations` is given, the likelihoods the fit computed are
// added to it, fitted or not (a caller fitting many series bounds their work).
struct FitOptions {
  StandardErrors errors = StandardErrors::computed;
  std::int64_t* evaluations = nullptr;
};
FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, ArmaFit& fit,
                                      const FitOptions& options);

// The exact log-likelihood of the given model with s2 concentrated out; false
// when it is not finite.
bool armaLogLikelihood(std::span<const double> x, const ArmaFit& model, double& logLikelihood,
                       double& sigma2);
