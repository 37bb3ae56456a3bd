// Items 2 and 3 of the explore menu: K series of n values simulated from the model
// with the long-period stream (analysis/random_stream.h), and how far their
// correlations or their periodograms stray from the model's.
#pragma once

#include <cstdint>

#include "analysis/sampling_variability.h"
#include "shell/base/program_state.h"

// Asks n (16..500), then K (10..1000), each refused outside its bounds by the
// reader, and ends with a blank line.
void askSampleSizes(std::int16_t& n, std::int16_t& samples);

// Asks the function (1 ACF, 2 PACF), n (16..500), K (10..1000) and the lags; draws
// the theoretical bars, a box at each lag from the 5% to the 95% quantile of the
// K sample values, and the band about zero (Bartlett's from the theoretical
// autocorrelations, or +-1.96 / sqrt n for the PACF); then says how many of the
// sample values fell outside that band (writeOutsideShares), and at which lags.
void correlationVariabilityCommand(ProgramState& state);

// The counts of v outside the band, split into the lags whose theoretical
// value (theory) lies within a tenth of the band of 0, whose share outside is the
// test's size, and the others, whose share is its power; then the share at each
// lag 1..L, six to a line; and a blank line.
void writeOutsideShares(const CorrelationVariability& v, const CoefficientVector& theory,
                        const CoefficientVector& band, std::int16_t lags, std::int16_t samples,
                        CorrelationKind kind);

// Asks n and K; draws twice the spectral density (the periodogram's scale) and
// the curves of the 5% and 95% quantiles of the K periodograms at each Fourier
// frequency; then says how many inner ordinates fell outside the band that holds
// 90% of them in theory.
void periodogramVariabilityCommand(ProgramState& state);
