// The stepwise search for the orders of an ARIMA(p, d, q)(P, D, Q)s model, as
// forecast::auto.arima makes it (Hyndman, R. J. and Khandakar, Y. 2008,
// "Automatic time series forecasting: the forecast package for R", Journal of
// Statistical Software 27(3), section 3.2, and ?auto.arima with stepwise = TRUE).
//
// d and D are given (auto.arima takes D from nsdiffs and d from ndiffs of the
// seasonally differenced series); the search chooses p, q, P, Q and whether the
// model has a constant, by the smallest AICc. It fits
//   the starting models (2, d, 2)(1, D, 1), (0, d, 0)(0, D, 0), (1, d, 0)(1, D, 0),
//   (0, d, 1)(0, D, 1), each with the constant where one is allowed, and then,
//   where it is, (0, d, 0)(0, D, 0) without it (the starting orders held to the
//   bounds below);
// takes the best as the current model (where that is the starting model without
// the constant, its neighbours are still taken with the constant, as auto.arima's
// traces show) and tries its neighbours in this order:
//   P - 1, Q - 1, P + 1, Q + 1, (P - 1, Q - 1), (P - 1, Q + 1), (P + 1, Q - 1),
//   (P + 1, Q + 1) (only with a period s > 1), then the same eight moves of p and
//   q, then the constant removed or added (only where a constant is allowed);
// the first neighbour with an AICc below the current one's becomes the current
// model and the neighbours are tried again from the first. The search ends when no
// neighbour is better, or after `largestModels` fits. A model already fitted is
// not fitted again; a neighbour outside the bounds is not fitted. The stepwise
// search bounds each order by itself only (max.order bounds p + q + P + Q only in
// auto.arima's search over every model).
//
// The bounds, before the search: p and q at most n / 3 (rounded down), P and Q at
// most n / (3 s); with a period s > 1, p at most s - 1 while P may be above 0, and
// q at most s - 1 while Q may be (the seasonal lags then stand for the longer
// ones); on a series of fewer than 10 values the search starts from p = q = 1, as
// auto.arima's traces show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct ArimaOrder {
  int p = 0;
  int d = 0;
  int q = 0;
  int seasonalP = 0;
  int seasonalD = 0;
  int seasonalQ = 0;
  int period = 1;         // s; 1 for a model without a seasonal part
  bool constant = false;  // a mean (d + D = 0) or a drift (d + D = 1)
  bool operator==(const ArimaOrder&) const = default;
};

// auto.arima's defaults.
struct OrderSearchLimits {
  int largestP = 5;
  int largestQ = 5;
  int largestSeasonalP = 2;
  int largestSeasonalQ = 2;
  int startP = 2;
  int startQ = 2;
  int startSeasonalP = 1;
  int startSeasonalQ = 1;
  int largestModels = 94;  // nmodels
};

// Fits one model to the series and gives its AICc, or nothing where the fit
// failed or auto.arima would reject it (a root of the fitted autoregressive or
// moving-average operators, plain or seasonal, too near the unit circle).
using ArimaCriterion = std::function<std::optional<double>(const ArimaOrder&)>;

struct OrderSearchStep {
  ArimaOrder order;
  std::optional<double> aicc;  // nothing: the model was rejected
};

struct OrderSearchResult {
  std::vector<OrderSearchStep> path;  // every model fitted, in the order fitted
  bool found = false;                 // false when every model was rejected
  ArimaOrder chosen;
  double aicc = 0.0;
};

// Whether the search may give the model a constant: a mean where d + D = 0, a
// drift where d + D = 1 and drifts are allowed, none otherwise.
bool constantAllowed(int d, int seasonalD, bool allowDrift);

// The search on a series of n values with differences d, D at period s (s = 1, D
// = 0 without a seasonal part); `fit` fits one model. The constant, where
// allowed, starts in the models and may be toggled.
OrderSearchResult searchOrders(int n, int d, int seasonalD, int period, bool allowConstant,
                               const OrderSearchLimits& limits, const ArimaCriterion& fit);
