/*
 * Slides a window of three neighbouring ordinates along the grid, so each grid point is evaluated
 * once, and refines the interior candidates by a bracketing search. The scan also stops once the
 * result array is full.
 */
#include "analysis/spectral_peaks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/spectral_density.h"

namespace {

constexpr int kGridSteps = 4096;
constexpr int kGoldenSteps = 80;

struct Density {
  SpectralModel model;
  double operator()(double w) const { return spectralOrdinate(model, w); }
};

// The maximum of f on [a, b], where f rises then falls.
double goldenMaximum(const Density& f, double a, double b) {
  // This ratio, about 0.618, satisfies ratio^2 = 1 - ratio, so one inner point of the old bracket
  // falls on an inner point of the new one and each step needs a single new evaluation.
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  double fc = f(c), fd = f(d);
  // A bracket of two grid steps, about 0.0015 wide, gets below 1e-13 in some 49 steps, well before
  // the cap.
  for (int i = 0; i < kGoldenSteps && b - a > 1e-13; ++i) {
    if (fc >= fd) {
      b = d, d = c, fd = fc;
      c = b - ratio * (b - a), fc = f(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + ratio * (b - a), fd = f(d);
    }
  }
  return (a + b) / 2.0;
}

}  // namespace

SpectralPeaks spectralPeaks(const CoefficientVector& alpha, std::int16_t p,
                            const CoefficientVector& mu, std::int16_t q) {
  const Density f{coefficientSpectralModel(alpha, p, mu, q)};
  SpectralPeaks out;
  const double step = std::numbers::pi / kGridSteps;
  double before = 0.0;
  double here = f(0.0);
  for (int i = 0; i <= kGridSteps && out.count < kMaxPeaks; ++i) {
    const double after = i < kGridSteps ? f((i + 1) * step) : 0.0;
    const bool risesTo = i == 0 || here > before;
    const bool fallsFrom = i == kGridSteps || here >= after;
    // Ordinates 1, 2, 2, 1 give one peak, at the first 2; the second fails risesTo.
    const bool strict = (i > 0 && here > before) || (i < kGridSteps && here > after);
    if (risesTo && fallsFrom && strict && std::isfinite(here)) {
      double w = i * step;
      if (i > 0 && i < kGridSteps) w = goldenMaximum(f, (i - 1) * step, (i + 1) * step);
      out.peak[static_cast<std::size_t>(out.count++)] = SpectralPeak{w, f(w)};
    }
    before = here;
    here = after;
  }
  return out;
}
