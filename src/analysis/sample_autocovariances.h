// Sample autocovariances of the current series about its own mean.
#pragma once

#include <cstdint>

#include "core/records.h"

// c[k] = (sum_{j=k..N-1} (x[j-k] - mean)(x[j] - mean)) / N for k = 0..L, N = series.n,
// with the divisor N at every lag (a positive semi-definite sequence whose
// autocorrelations lie in [-1, 1]) and the mean computed here (series.mean is not
// used). Lags k >= N give 0; so does every lag of a constant series, and of an
// empty one (N <= 0). L is cut to 50, N to kMaxPoints (10,000).
// The sample correlations are autocorrelations() and partialAutocorrelations() of c.
void sampleAutocovariances(std::int16_t L, const SeriesInfo& series, const SeriesValues& values,
                           CoefficientVector& c);

// The autocovariances of lags 0..L for the correlations: those of the series
// itself, or, where its squares would under- or overflow (its largest magnitude
// outside [2^-400, 2^400]), those of the series times the power of two that brings
// that magnitude into [0.5, 1). A power of two changes no digit, so the
// correlations are the series' own either way. Remembered for the last series and
// lag count: a session draws the sample ACF and PACF, alone and beside the
// model's, from one series.
void sampleAutocovariancesForCorrelations(std::int16_t L, const SeriesInfo& series,
                                          const SeriesValues& values, CoefficientVector& c);
