// Forecasts on the data's own scale: the forecasts of a fitted model integrated
// back through every difference of the series (exact Kalman forecasts with the
// differences inside the state, as R's predict.Arima) and back-transformed through
// the series' power transform (logarithms, square roots, Box-Cox), as the forecast
// package's forecast(..., lambda = ) gives them.
//
// The variance: forecast's, s2 = sum of the squared residuals v(t)/sqrt(F(t)) over
// every value / (u - k), u the observations of the likelihood, k the coefficients
// (the mean included); the standard error of step h is sqrt(s2 Z P(h) Z').
// The intervals: w(h) -+ z se(h), z = 1.2816 (80%) or 1.9600 (95%), back-transformed.
// The median is the back-transform g^-1(w) of the forecast w; the mean, as
// forecast's biasadj = TRUE, with v = se^2:
//   lambda 0:  exp(w) (1 + v / 2);   else g^-1(w) (1 + v (1 - lambda) / (2 (lambda w + 1)^2)),
// square roots as Box-Cox with lambda 1/2 (median w|w|, mean w^2 + v).
#pragma once

#include <span>
#include <vector>

#include "analysis/arma_state_space.h"
#include "analysis/seasonal_arima.h"
#include "core/records.h"

inline constexpr double kNormalQuantile80 = 1.2815515655446004;
inline constexpr double kNormalQuantile95 = 1.959963984540054;

// The power transform of a series, applied before its differences.
struct PowerTransform {
  bool present = false;
  TransformKind kind = TransformKind::logarithm;  // logarithm, squareRoot or boxCox
  double lambda = 0.0;                           // boxCox
};

// g^-1(w), NaN outside the transform's range (lambda < 0 and lambda w + 1 <= 0).
double inverseTransform(double w, const PowerTransform& transform);
// The bias-adjusted mean g^-1(w) (1 + ...) above, for a forecast of variance v.
double biasAdjustedMean(double w, double variance, const PowerTransform& transform);

// Forecasts on the transformed (not differenced) scale and on the data's.
struct DataScaleForecast {
  std::vector<double> value;          // w(h), h = 1..steps at index h - 1
  std::vector<double> standardError;  // se(h)
  std::vector<double> median;
  std::vector<double> mean;  // biasAdjustedMean; the median where nothing is transformed
  std::vector<double> lower80, upper80, lower95, upper95;
};

// Fills the data-scale columns from value and standardError.
void backTransform(const PowerTransform& transform, DataScaleForecast& forecast);

// forecast's s2 of a seasonal fit: sum residuals^2 / (used - coefficients).
double forecastVariance(const SeasonalArimaFit& fit);

// h = 1..steps forecasts of a seasonal fit from its state at the end of the
// series, on the scale it was fitted on; false when they are not finite.
bool forecastSeasonalFit(const SeasonalArimaFit& fit, int steps, DataScaleForecast& forecast);

// The same for an ARMA model with a mean fitted to w = Delta(L) z, delta the
// coefficients of Delta (differencingCoefficients, or their product for several
// differences; empty for none): the ARMA filter over w, its state at the end
// completed by the last nd values of z (known, variance 0), then the forecasts of
// z. s2 is forecast's, from the filter's residuals over w with k = p + q + 1.
// z.size() must be w.size() + nd; false when the forecasts are not finite.
bool forecastDifferencedArma(const ArmaOperators& model, std::span<const double> w,
                             std::span<const double> z, const std::vector<double>& delta,
                             int steps, DataScaleForecast& forecast);

// The product of difference operators at the given lags, as delta coefficients.
std::vector<double> differencesAtLags(std::span<const int> lags);
