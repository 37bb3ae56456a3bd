// The titles of the graphs' axes in their figure files: what the value axis shows,
// and the index, lag or frequency it is shown against.
#pragma once

#include "core/records.h"

inline constexpr const char* kIndexAxisTitle = "Index";
inline constexpr const char* kLagAxisTitle = "Lag";
inline constexpr const char* kFrequencyAxisTitle = "Frequency (radians)";

inline constexpr const char* kValueAxisTitle = "Value";  // data, trends and forecasts
inline constexpr const char* kResidualCorrelationTitle = "Autocorrelation of the residuals";
inline constexpr const char* kSpectralDensityTitle = "Spectral density";
inline constexpr const char* kPeriodogramTitle = "Periodogram";
inline constexpr const char* kSpectrumEstimateTitle = "Spectrum";
inline constexpr const char* kCumulativePeriodogramTitle = "Cumulative periodogram";

// "Autocorrelation" or "Partial autocorrelation".
inline constexpr const char* correlationAxisTitle(CorrelationKind kind) {
  return kind == CorrelationKind::partial ? "Partial autocorrelation" : "Autocorrelation";
}
