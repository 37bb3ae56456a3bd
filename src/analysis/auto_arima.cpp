/*
 * Chooses the differences from the data first, since they settle whether a constant is allowed,
 * then searches the orders on the caller's fits. Each fit passes through one acceptance rule, and
 * a rejected one reaches the search as nullopt, not as a large number.
 */
#include "analysis/auto_arima.h"

#include <cmath>

std::optional<double> autoArimaCriterion(const CandidateFit& fit) {
  if (!fit.fitted || !fit.haveAicc || !fit.haveErrors || !std::isfinite(fit.aicc)) return std::nullopt;
  // a root of R's polynomials within 1.01 of the origin: 1 / modulus < 1.01
  const double largest = 1.0 / kAutoArimaRootMargin;
  // The limit is about 0.990: a modulus of 0.995 is set aside, 0.98 kept.
  if (fit.largestAlphaModulus > largest || fit.largestMuModulus > largest) return std::nullopt;
  return fit.aicc;
}

std::string_view setAsideReason(const CandidateFit& fit) {
  if (!fit.fitted || !std::isfinite(fit.aicc)) return "no fit";
  if (!fit.haveAicc) return "too few values";
  if (!fit.haveErrors) return "no variances";
  // The earlier tests have returned for every other cause, so only the root limit can leave the
  // criterion empty here.
  if (!autoArimaCriterion(fit)) return "a root within 1.01";
  return "";
}

double seasonalRootModulus(double largest, int period) {
  // With period 12, 0.5 becomes about 0.944; a period of 0 never reaches the division.
  return period > 1 ? std::pow(largest, 1.0 / period) : largest;
}

AutoArimaResult chooseArimaModel(std::span<const double> x, int period, const CandidateFitter& fit,
                                 bool allowDrift) {
  AutoArimaResult result;
  const int s = period >= 2 ? period : 1;
  result.differencesOutcome = chooseArimaDifferences(x, s, result.differences);
  const int d = result.differences.d;
  const int seasonalD = result.differences.seasonalD;
  result.allowConstant = constantAllowed(d, seasonalD, allowDrift);
  result.search = searchOrders(static_cast<int>(x.size()), d, seasonalD, s, result.allowConstant,
                               OrderSearchLimits{}, [&fit](const ArimaOrder& order) {
                                 return autoArimaCriterion(fit(order));
                               });
  return result;
}
