// Theoretical autocovariances of the model, and the autocorrelations and partial
// autocorrelations of any autocovariance sequence (theoretical or sample).
//
// The model is alpha(L) y(t) = mu(L) e(t), alpha(L) = alpha[0] + ... + alpha[p] L^p,
// mu(L) = mu[0] + ... + mu[q] L^q, Var e(t) = noiseVariance. Lag k is entry k of a
// CoefficientVector, so at most 50 lags.
//
// Sign of the partial autocorrelations: the value at lag k is the last coefficient
// phi_kk of the order-k autoregressive operator in the sign of `alpha`
// (phi[0] = 1, y(t) ~ -sum phi[j] y(t - j)), the negative of the textbook sign:
// for alpha(L) = 1 - 0.5L the autocorrelation at lag 1 is +0.5, the partial
// autocorrelation -0.5.
//
// The negative extent m of a correlation sequence is the magnitude of its most
// negative entry among lags 1..L, 0 when none is negative.
#pragma once

#include <cstdint>

#include "core/records.h"

// gamma[0..max(r, L)], r = max(p, q): lags 0..r from a linear system, later lags
// by gamma[k] = -(sum_{j=1..p} alpha[j] gamma[k - j]) / alpha[0].
// Needs alpha[0] != 0; orders above 20 are cut to 20, L to 50.
void theoreticalAutocovariances(const ArmaModel& model, CoefficientVector& gamma, std::int16_t L);

// rho[k] = gamma[k] / gamma[0] for k = 1..L, rho[0] = 1, and their negative extent m.
// A zero gamma[0] (a constant sample) has no correlations: rho[1..L] = 0, m = 0.
void autocorrelations(std::int16_t L, CoefficientVector& rho, const CoefficientVector& gamma,
                      double& m);

// Partial autocorrelations pc[1..L] (pc[0] = 1) and their negative extent m.
// A zero gamma[0] gives pc[1..L] = 0 and m = 0.
void partialAutocorrelations(std::int16_t L, CoefficientVector gamma, CoefficientVector& pc,
                             double& m);

// Correlations of lags 1..L of the given kind in the sign the conventions show
// them in: unchanged, except partial autocorrelations under textbook signs,
// negated, with m their negative extent anew. The second form does the same to the
// bounds low[1..L] and high[1..L] of ranges of them (negated, each becomes the
// other).
void inShownSign(CorrelationKind kind, const Conventions& conventions, std::int16_t L,
                 CoefficientVector& r, double& m);
void inShownSign(CorrelationKind kind, const Conventions& conventions, std::int16_t L,
                 CoefficientVector& low, CoefficientVector& high);

// The Durbin-Levinson recursion to order n (cut to 50): phi[0..n] the coefficients of
// the order-n autoregressive operator, pc[k] = phi_kk for k = 1..n, pc[0] = 1.
// Once the prediction variance reaches 0 (always when gamma[0] = 0) the further
// reflection coefficients are 0 instead of a division by zero.
void durbinLevinson(CoefficientVector gamma, std::int16_t n, CoefficientVector& phi,
                    CoefficientVector& pc);
