/*
 * Turns one order of the search into a seasonal maximum-likelihood fit and condenses the result
 * into the figures that candidates are compared by.
 */
#include "analysis/auto_arima_fit.h"

#include <algorithm>

#include "analysis/seasonal_arima.h"

CandidateFit fitSearchCandidate(std::span<const double> x, const ArimaOrder& o) {
  // A period of 0 or 1 is passed on as 12.
  const SeasonalArimaOrder order{
      o.p, o.d, o.q, o.seasonalP, o.seasonalD, o.seasonalQ, o.period > 1 ? o.period : 12};
  SeasonalFitOptions options;
  options.withoutMean = !o.constant;
  options.drift = o.constant;
  SeasonalArimaFit fit;
  CandidateFit candidate;
  // On failure the default candidate goes back before anything is read from fit.
  if (fitSeasonalArima(x, order, fit, options) != FitOutcome::fitted) return candidate;
  candidate.fitted = true;
  candidate.haveAicc = fit.haveAicc;
  candidate.aicc = fit.aicc;
  const auto& m = fit.largestModulus;
  candidate.largestAlphaModulus = std::max(m[0], seasonalRootModulus(m[2], order.s));
  candidate.largestMuModulus = std::max(m[1], seasonalRootModulus(m[3], order.s));
  candidate.haveErrors = fit.haveErrors || fit.coefficients == 0;
  return candidate;
}
