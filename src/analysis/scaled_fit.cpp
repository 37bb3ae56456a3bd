#include "analysis/scaled_fit.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/ar_fit.h"
#include "analysis/nlopt_library.h"
#include "core/records.h"

namespace {

// A series whose largest magnitude is at most 2^400 and whose standard deviation
// is at least 2^-400 has sums of at most 10,000 squares (2^14 of them) far below the largest double
// and squared deviations far above the least normal one, whatever the fit
// multiplies: it is fitted unscaled.
constexpr int kSafeExponent = 400;

// The orders and the length the method takes: outside them the fit itself says why.
bool takes(FitMethod method, std::span<const double> x, int p, int q) {
  if (x.size() > static_cast<std::size_t>(kMaxPoints)) return false;
  if (method == FitMethod::maximumLikelihood) return p >= 0 && q >= 0 && p + q <= kMaxArmaFitOrder;
  return p >= 1 && p <= kMaxAutoregression;
}

// The exponent e of the power of two 2^e near the standard deviation of x (x
// finite and not constant) by which x is divided before the fit, 0 where it need
// not be; outOfRange where a value's square passes the largest double.
FitOutcome scaleExponent(std::span<const double> x, int& exponent) {
  exponent = 0;
  double largest = 0.0;
  for (double v : x) largest = std::fmax(largest, std::fabs(v));
  if (!std::isfinite(largest * largest)) return FitOutcome::outOfRange;
  int largestExponent = 0;
  std::frexp(largest, &largestExponent);
  // the deviation of x 2^-largestExponent (the scaling is exact but for values
  // far below the largest, which the deviation does not feel)
  long double sum = 0.0L;
  for (double v : x) sum += std::ldexp(v, -largestExponent);
  const long double mean = sum / static_cast<long double>(x.size());
  long double squares = 0.0L;
  for (double v : x) {
    const long double d = std::ldexp(v, -largestExponent) - mean;
    squares += d * d;
  }
  const double deviation = static_cast<double>(std::sqrt(squares / x.size()));
  if (!std::isfinite(deviation) || !(deviation > 0.0)) return FitOutcome::outOfRange;
  int deviationExponent = 0;
  std::frexp(deviation, &deviationExponent);
  deviationExponent += largestExponent;
  if (largestExponent <= kSafeExponent && deviationExponent >= -kSafeExponent) {
    return FitOutcome::fitted;
  }
  exponent = deviationExponent;
  return FitOutcome::fitted;
}

FitOutcome fitUnscaled(FitMethod method, std::span<const double> x, int p, int q,
                       FittedModel& fit, const FitOptions& options) {
  switch (method) {
    case FitMethod::yuleWalker: return fitYuleWalker(x, p, fit);
    case FitMethod::burg: return fitBurg(x, p, fit);
    case FitMethod::maximumLikelihood: return fitArmaByMaximumLikelihood(x, p, q, fit, options);
  }
  return FitOutcome::orderOutOfRange;
}

// The fit of x 2^-e as the fit of x: the mean and its error times 2^e, sigma^2
// times 2^2e, the log-likelihood less n e log 2 and the criteria with it.
FitOutcome scaleBack(int e, FittedModel& fit) {
  ArmaOperators& operators = fit.operators;
  FitStatistics& statistics = fit.statistics;
  operators.mean = std::ldexp(operators.mean, e);
  statistics.sigma2 = std::ldexp(statistics.sigma2, 2 * e);
  statistics.meanError = std::ldexp(statistics.meanError, e);
  if (!std::isfinite(statistics.sigma2) || !(statistics.sigma2 > 0.0)) return FitOutcome::outOfRange;
  if (statistics.haveLikelihood) {
    const double shift = -static_cast<double>(statistics.n) * e * std::numbers::ln2;
    statistics.logLikelihood += shift;
    statistics.aic -= 2.0 * shift;
    statistics.bic -= 2.0 * shift;
    if (statistics.haveAicc) statistics.aicc -= 2.0 * shift;
  }
  return FitOutcome::fitted;
}

}  // namespace

FitOutcome fitAtAnyScale(FitMethod method, std::span<const double> x, int p, int q,
                         FittedModel& fit, const FitOptions& options) {
  if (method != FitMethod::maximumLikelihood) q = 0;
  if (!takes(method, x, p, q) || checkFitData(x, p, q) != FitOutcome::fitted) {
    return fitUnscaled(method, x, p, q, fit, options);
  }
  int e = 0;
  if (const FitOutcome scale = scaleExponent(x, e); scale != FitOutcome::fitted) return scale;
  if (method == FitMethod::maximumLikelihood && p + q > 0 && !loadNlopt()) {
    return FitOutcome::noOptimiser;
  }
  if (e == 0) return fitUnscaled(method, x, p, q, fit, options);
  std::vector<double> scaled(x.begin(), x.end());
  for (double& v : scaled) v = std::ldexp(v, -e);
  // the starts of lower orders on the scale of the values fitted
  std::vector<ArmaOperators> lowerOrders(options.lowerOrders.begin(), options.lowerOrders.end());
  for (ArmaOperators& lower : lowerOrders) lower.mean = std::ldexp(lower.mean, -e);
  FitOptions scaledOptions = options;
  scaledOptions.lowerOrders = lowerOrders;
  FittedModel result;
  const FitOutcome outcome = fitUnscaled(method, scaled, p, q, result, scaledOptions);
  if (outcome != FitOutcome::fitted) return outcome;
  if (const FitOutcome back = scaleBack(e, result); back != FitOutcome::fitted) return back;
  fit = result;
  return FitOutcome::fitted;
}
