// The peaks of a spectral density |mu(e^iw)|^2 / |alpha(e^iw)|^2 over [0, pi].
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

struct SpectralPeak {
  double frequency;  // w in radians, 0..pi
  double ordinate;   // the density there
};

inline constexpr int kMaxPeaks = 2 * kMaxRoots + 2;

struct SpectralPeaks {
  std::int16_t count = 0;
  std::array<SpectralPeak, kMaxPeaks> peak{};
};

// The local maxima of the density, in rising frequency: a grid of 4096 steps over
// [0, pi] finds each (an end counts when the density falls away from it), and a
// golden-section search between the grid's neighbours places it to about 1e-12.
// A flat density has none. Orders are held to 0..20.
SpectralPeaks spectralPeaks(const CoefficientVector& alpha, std::int16_t p,
                            const CoefficientVector& mu, std::int16_t q);
