// forecast::auto.arima's choice of model, with the fits given by the caller: the
// differences d and D (seasonal_differences.h), the stepwise search over p, q, P,
// Q and the constant (order_search.h), and the rule by which auto.arima sets a
// fit aside.
//
// auto.arima sets a fit aside (its criterion Inf) when the fit failed, when the
// variances of its coefficients from the likelihood's curvature are not all
// positive, or when a root of phi(z) Phi(z^s) or of theta(z) Theta(z^s), in R's
// signs, lies within 1.01 of the origin: the model is then too near being not
// stationary or not invertible. In the program's signs (a root r of the
// auxiliary polynomial is 1 / z) that is a largest root modulus above 1 / 1.01;
// a seasonal operator's auxiliary root r gives roots of modulus |r|^(1/s) at the
// lags of the period. The threshold and the rule on the variances are what
// auto.arima's traces show (fixtures of order_search and auto_arima tests).
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <span>

#include "analysis/order_search.h"
#include "analysis/seasonal_differences.h"

inline constexpr double kAutoArimaRootMargin = 1.01;

// What a fit of one model gives the search.
struct CandidateFit {
  bool fitted = false;
  bool haveAicc = false;  // n > k + 1, k the parameters with the innovations variance
  double aicc = 0.0;
  // the largest modulus of the auxiliary roots of the whole autoregressive and
  // moving-average operators (0 for an operator of degree 0)
  double largestAlphaModulus = 0.0;
  double largestMuModulus = 0.0;
  bool haveErrors = false;  // the coefficients' variances are positive
};

// The AICc of a fit, or nothing where auto.arima sets it aside.
std::optional<double> autoArimaCriterion(const CandidateFit& fit);

// Why auto.arima sets the fit aside, in a few words ("no fit", "too few values",
// "no variances", "a root within 1.01"), or "" where it keeps it.
std::string_view setAsideReason(const CandidateFit& fit);

// The largest root modulus, at the lags of the period s, of a seasonal operator
// whose auxiliary roots' largest modulus is `largest`: largest^(1/s).
double seasonalRootModulus(double largest, int period);

using CandidateFitter = std::function<CandidateFit(const ArimaOrder&)>;

struct AutoArimaResult {
  ArimaDifferences differences;
  UnitRootOutcome differencesOutcome = UnitRootOutcome::done;  // of ndiffs
  bool allowConstant = false;
  OrderSearchResult search;
};

// auto.arima on x at period s (s < 2: no seasonal part) with `fit` fitting each
// model to x (differencing inside the model): d and D, then the stepwise search
// with its defaults. Drifts are not offered (the constant only where d + D = 0)
// unless allowDrift.
AutoArimaResult chooseArimaModel(std::span<const double> x, int period, const CandidateFitter& fit,
                                 bool allowDrift = false);
