/*
 * Forecasts on the scale a model was fitted on and carries the results back to the data's scale.
 * forecastSeasonalFit and forecastDifferencedArma both fill value and standardError through
 * forecastIntegrated; backTransform derives the other columns from these two, so it must run after
 * them. Square roots are inverted directly as w|w|, while logarithms and Box-Cox go through
 * inverseBoxCox. differencesAtLags builds the delta that forecastDifferencedArma takes.
 */
#include "analysis/data_scale_forecast.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The Box-Cox lambda of a transform: 0 for logarithms, 1/2 for square roots (as
// (sqrt(y) - 1) / (1/2), the same forecasts on the data's scale).
double lambdaOf(const PowerTransform& transform) {
  switch (transform.kind) {
    case TransformKind::logarithm:
      return 0.0;
    case TransformKind::squareRoot:
      return 0.5;
    default:
      return transform.lambda;
  }
}

double inverseBoxCox(double b, double lambda) {
  if (lambda == 0.0) return std::exp(b);
  const double t = lambda * b + 1.0;
  if (lambda < 0.0 && t <= 0.0) return kNaN;
  // The power is taken of |t| and the sign put back, so a negative t gives a number instead of
  // NaN: lambda 0.5 and b = -4 give t = -1 and the result -1.
  return std::copysign(std::pow(std::abs(t), 1.0 / lambda), t);
}

}  // namespace

double inverseTransform(double w, const PowerTransform& transform) {
  if (!transform.present) return w;
  // Unlike w * w this keeps rising through zero, so a lower bound of -0.3 becomes -0.09 and stays
  // below the upper one.
  if (transform.kind == TransformKind::squareRoot) return w * std::abs(w);
  return inverseBoxCox(w, lambdaOf(transform));
}

double biasAdjustedMean(double w, double variance, const PowerTransform& transform) {
  if (!transform.present) return w;
  if (transform.kind == TransformKind::squareRoot) return w * std::abs(w) + variance;
  const double lambda = lambdaOf(transform);
  if (lambda == 0.0) return std::exp(w) * (1.0 + 0.5 * variance);
  const double t = lambda * w + 1.0;
  // A second-order correction for the curvature of the inverse: lambda 0.5, w = 2 and variance 1
  // give t = 2, a median of 4 and a mean of 4 * 1.0625 = 4.25. At lambda 1 the factor is 1.
  return inverseBoxCox(w, lambda) * (1.0 + variance * (1.0 - lambda) / (2.0 * t * t));
}

void backTransform(const PowerTransform& transform, DataScaleForecast& forecast) {
  // value sets the number of steps; standardError must hold at least as many entries.
  const std::size_t steps = forecast.value.size();
  forecast.median.assign(steps, 0.0);
  forecast.mean.assign(steps, 0.0);
  forecast.lower80.assign(steps, 0.0);
  forecast.upper80.assign(steps, 0.0);
  forecast.lower95.assign(steps, 0.0);
  forecast.upper95.assign(steps, 0.0);
  for (std::size_t h = 0; h < steps; ++h) {
    const double w = forecast.value[h];
    const double se = forecast.standardError[h];
    forecast.median[h] = inverseTransform(w, transform);
    forecast.mean[h] = biasAdjustedMean(w, se * se, transform);
    // The bounds are formed before the inverse, so they need not lie evenly about the median: for
    // logarithms with w = 0 and se = 1 the 95% range is about 0.14 to 7.10.
    forecast.lower80[h] = inverseTransform(w - kNormalQuantile80 * se, transform);
    forecast.upper80[h] = inverseTransform(w + kNormalQuantile80 * se, transform);
    forecast.lower95[h] = inverseTransform(w - kNormalQuantile95 * se, transform);
    forecast.upper95[h] = inverseTransform(w + kNormalQuantile95 * se, transform);
  }
}

// Needs more used observations than coefficients for a positive, finite result.
double forecastVariance(const SeasonalArimaFit& fit) {
  long double squares = 0.0L;
  for (const double r : fit.residuals) squares += static_cast<long double>(r) * r;
  return static_cast<double>(squares / (fit.used - fit.coefficients));
}

bool forecastSeasonalFit(const SeasonalArimaFit& fit, int steps, DataScaleForecast& forecast) {
  if (!forecastIntegrated(integratedFormOf(fit.model), fit.end, forecastVariance(fit), steps,
                          forecast.value, forecast.standardError)) {
    return false;
  }
  // Only the values are shifted by the drift; the standard errors stay as they are.
  addDrift(fit.model, fit.n, forecast.value);
  return true;
}

// Each lag multiplies c by (1 - L^lag). Lags 1 and 1 give c = (1, -2, 1) and delta = (2, -1), that
// is z(t) = w(t) + 2 z(t-1) - z(t-2). No lags give an empty delta.
std::vector<double> differencesAtLags(std::span<const int> lags) {
  // the polynomial c of prod (1 - L^lag), then delta = -c[1..]
  std::vector<double> c{1.0};
  for (const int lag : lags) {
    std::vector<double> next(c.size() + static_cast<std::size_t>(lag), 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
      next[i] += c[i];
      next[i + static_cast<std::size_t>(lag)] -= c[i];
    }
    c = next;
  }
  std::vector<double> delta(c.size() - 1);
  for (std::size_t i = 1; i < c.size(); ++i) delta[i - 1] = -c[i];
  return delta;
}

bool forecastDifferencedArma(const ArmaOperators& model, std::span<const double> w,
                             std::span<const double> z, const std::vector<double>& delta,
                             int steps, DataScaleForecast& forecast) {
  const std::size_t nd = delta.size();
  // Since w is not empty, z holds at least nd + 1 values, which keeps the indices into z below
  // from running under 0.
  if (z.size() != w.size() + nd || w.empty()) return false;
  IntegratedArma arma;
  // alpha stands on the left side of the model and phi on the right, hence the change of sign; mu
  // is taken as it is.
  for (int j = 1; j <= model.p; ++j) arma.phi.push_back(-model.alpha[j]);
  for (int j = 1; j <= model.q; ++j) arma.theta.push_back(model.mu[j]);
  arma.mean = model.mean;
  std::vector<double> residuals(w.size());
  const IntegratedFilterResult filtered = runIntegratedFilter(arma, w, residuals);
  if (!filtered.finite) return false;
  long double squares = 0.0L;
  for (const double r : residuals) squares += static_cast<long double>(r) * r;
  const double k = model.p + model.q + 1;
  const double sigma2 = static_cast<double>(squares / (static_cast<double>(w.size()) - k));
  // the state of z: the ARMA state, then z(t-1), ..., z(t-nd) of the last time t
  IntegratedArma integrated = arma;
  integrated.delta = delta;
  const std::size_t r = filtered.end.a.size();
  const std::size_t rd = r + nd;
  IntegratedState state;
  state.a.assign(rd, 0.0);
  state.P.assign(rd * rd, 0.0);
  for (std::size_t i = 0; i < r; ++i) {
    state.a[i] = filtered.end.a[i];
    // The ARMA covariance is copied from rows of length r into rows of length rd; what lies
    // outside that block stays 0.
    for (std::size_t j = 0; j < r; ++j) state.P[i * rd + j] = filtered.end.P[i * r + j];
  }
  // The last value of z is left out, as it follows from the last w and these: with 10 values and
  // nd = 2, z[8] and z[7] are stored.
  for (std::size_t j = 1; j <= nd; ++j) state.a[r + j - 1] = z[z.size() - 1 - j];
  return forecastIntegrated(integrated, state, sigma2, steps, forecast.value,
                            forecast.standardError);
}
