// A model fitted to a series: its operators and what the fit found about them.
//
// Every fit (Yule-Walker, Burg, exact maximum likelihood) gives this one record.
// The operators are the ARMA part alpha(L) (y(t) - m) = mu(L) e(t) of the series
// as it was fitted. A model with differences, plain or seasonal, would be fitted
// as the ARMA part of the differenced series: its differencing would be kept
// beside these operators, in a record of its own, and the operators, the
// statistics and what is computed from them (roots, residuals, forecasts of the
// differenced series) stay as they are here.
#pragma once

#include <array>

#include "analysis/arma_state_space.h"
#include "core/records.h"

// How a fit was made: it decides which residuals the residual check offers.
enum class FitMethod { yuleWalker, burg, maximumLikelihood };

struct FitStatistics {
  FitMethod method = FitMethod::maximumLikelihood;
  double sigma2 = 0.0;  // the innovations variance
  int n = 0;            // the values fitted
  // the exact log-likelihood at the fit and the criteria from it (fits by maximum
  // likelihood; the autoregressions by Yule-Walker and Burg have none)
  bool haveLikelihood = false;
  double logLikelihood = 0.0;
  double aic = 0.0;  // -2 logL + 2 (p + q + 2): the coefficients, the mean and s2
  double bic = 0.0;  // -2 logL + log(n) (p + q + 2)
  // The small-sample correction, as R's forecast package gives it: -2 logL +
  // 2 k n / (n - k - 1) with k = p + q + 2; only while n > k + 1.
  bool haveAicc = false;
  double aicc = 0.0;
  // The largest modulus of the roots of alpha (fits by maximum likelihood; 0 for
  // p = 0) and of mu (0 for q = 0).
  double largestAlphaModulus = 0.0;
  double largestMuModulus = 0.0;
  // Standard errors of alpha[1..p], mu[1..q] and the mean; haveErrors is false
  // where the fit gives none or they were not asked for.
  bool haveErrors = false;
  std::array<double, kMaxArmaState + 1> alphaError{};  // entries 1..p
  std::array<double, kMaxArmaState + 1> muError{};     // entries 1..q
  double meanError = 0.0;
};

struct FittedModel {
  ArmaOperators operators;  // alpha[0] = mu[0] = 1, entries past p and q zero
  FitStatistics statistics;
};

// The fitted operators as the model dialogue stores a model typed by its
// coefficients (roots by coefficientsToRoots, noise variance 1), the pairs counted
// from the roots.
ArmaModel modelOf(const ArmaOperators& operators);

// The same with the fit's mean and its innovations variance as the noise
// variance: the model a fit made current is, so that a series simulated from it
// has the level and the spread of the series it was fitted to.
ArmaModel modelOf(const FittedModel& fit);
