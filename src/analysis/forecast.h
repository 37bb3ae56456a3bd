// Forecasts of an ARMA model with a mean from the end of a series, as R's
// predict() of an arima fit gives them.
#pragma once

#include <array>
#include <span>

#include "analysis/arma_state_space.h"

inline constexpr int kMaxForecastSteps = 100;

struct Forecast {
  int steps = 0;
  std::array<double, kMaxForecastSteps + 1> value{};          // entries 1..steps
  std::array<double, kMaxForecastSteps + 1> standardError{};  // entries 1..steps
};

// The filter over y, then h steps (1..100) of a = T a, P = T P T' + R R' from its
// last state: value(h) = m + a[0], standardError(h) = sqrt(s2 P[0][0]). False when
// the filter ends on no finite state (the forecast is then empty).
bool forecastArma(const ArmaOperators& model, double sigma2, std::span<const double> y, int steps,
                  Forecast& forecast);

// The residuals of the model over y: the innovations standardised by their
// variances in units of s2, v(t) / sqrt(F(t)) (R's residuals() of an arima fit).
// out must hold y.size() values; false when they are not finite.
bool armaResiduals(const ArmaOperators& model, std::span<const double> y, std::span<double> out);
