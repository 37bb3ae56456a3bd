/*
 * Runs the ARMA filter over a series, then either steps its final state ahead for forecasts or
 * passes on its standardised residuals.
 */
#include "analysis/forecast.h"

#include <cmath>

bool forecastArma(const ArmaOperators& model, double sigma2, std::span<const double> y, int steps,
                  Forecast& forecast) {
  forecast = Forecast{};
  if (steps < 1 || steps > kMaxForecastSteps) return false;
  FilterResult filtered = runArmaFilter(model, y);
  if (!filtered.finite) return false;
  for (int h = 1; h <= steps; ++h) {
    // Advances filtered in place, so step h builds on step h - 1.
    predictState(model, filtered.state, filtered.covariance);
    const double a0 = filtered.state[0];
    const double f = filtered.covariance[0][0];
    forecast.value[h] = model.mean + a0;
    forecast.standardError[h] = std::sqrt(sigma2 * f);
    if (!std::isfinite(forecast.value[h]) || !std::isfinite(forecast.standardError[h])) {
      // Clears horizons already written: a failure at h = 5 leaves no values for 1 to 4.
      forecast = Forecast{};
      return false;
    }
  }
  forecast.steps = steps;
  return true;
}

bool armaResiduals(const ArmaOperators& model, std::span<const double> y, std::span<double> out) {
  if (out.size() < y.size()) return false;
  return runArmaFilter(model, y, out).finite;
}
