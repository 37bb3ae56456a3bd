// The spectral density of the model over the frequencies 0..pi.
//
// The ordinate at frequency w is |mu(e^iw)|^2 / |alpha(e^iw)|^2, with no factor
// sigma^2 or 1/(2 pi): white noise has the flat density 1, and the mean of the
// ordinates over [0, pi] is gamma(0) for unit noise variance.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

// One ordinate per pixel column of the widest screen frame (510 pixels), 0..510.
inline constexpr int kMaxOrdinates = 511;
using SpectralOrdinates = std::array<double, kMaxOrdinates>;

// s[i] = sum_{j=0..n-i} c[j] c[i+j] for i = 0..n (n within 0..50).
void coefficientAutocovariances(const CoefficientVector& c, CoefficientVector& s, std::int16_t n);

// N / D with N = smu[0] + 2 sum_{j=1..q} smu[j] cos(j w) and
// D = salpha[0] + 2 sum_{j=1..p} salpha[j] cos(j w), w in radians.
double spectralOrdinate(CoefficientVector salpha, CoefficientVector smu, std::int16_t p,
                        std::int16_t q, double omega);

// f[0..W], W = frame.right - frame.left (kept within 1..510): f[i] at the frequency
// reached by adding pi/W i times to 0 (accumulated, not i pi/W), equal bit for bit
// to spectralOrdinate there; the cosines of one frequency serve both sums. Sets the record's
// indexMin = 0, indexMax = pi, valueMin = 0 and valueMax = the largest ordinate
// (0 when none is positive).
void spectralDensityCurve(const CoefficientVector& salpha, const CoefficientVector& smu,
                          std::int16_t p, SpectralOrdinates& f, const PlotFrame& frame,
                          SeriesInfo& record, std::int16_t q);
