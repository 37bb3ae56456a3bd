#include "model/stability.h"

#include <algorithm>
#include <cmath>

#include "model/polynomial_roots.h"

namespace {

// Scales past this are not representable anyway; holding them here keeps the
// doubling of the scale from one reduction to the next within 32 bits.
constexpr std::int64_t kScaleLimit = 1 << 24;

// Multiplies alpha[0..m] by the power of two that brings its largest magnitude
// into [0.5, 1). Each reduction squares the scale of the coefficients, so without
// this a polynomial of high degree under- or overflows; a power of two changes no
// digit, and the comparisons are homogeneous, so no verdict changes.
// Returns the exponent e of the factor 2^-e applied (0 when none was).
int normalise(CoefficientVector& alpha, int m) {
  double largest = 0.0;
  for (int i = 0; i <= m; ++i) largest = std::fmax(largest, std::fabs(alpha[i]));
  if (largest == 0.0 || !std::isfinite(largest)) return 0;
  int exponent = 0;
  std::frexp(largest, &exponent);
  for (int i = 0; i <= m; ++i) alpha[i] = std::ldexp(alpha[i], -exponent);
  return exponent;
}

// The auxiliary roots of alpha[0..p] on or outside the unit circle, into the verdict.
void findStrayRoots(const CoefficientVector& alpha, std::int16_t p, StabilityVerdict& verdict) {
  if (p < 1 || p > kMaxRoots || alpha[0] == 0.0) return;
  ComplexPolynomial c{};
  for (int i = 0; i <= p; ++i) c[i] = Complex{alpha[i], 0.0};
  RootList roots{};
  PolarRootList polar{};
  coefficientsToRoots(p, c, roots, polar);
  for (int i = 1; i <= p; ++i) {
    // a root the search could not represent is not named
    const bool finite = std::isfinite(roots[i].re) && std::isfinite(roots[i].im) &&
                        std::isfinite(std::hypot(roots[i].re, roots[i].im));
    if (finite && polar[i].modulus >= 1.0 - kOnCircle) {
      verdict.strayRoots[++verdict.strayRootCount] = roots[i];
    }
  }
}

// The test decides in floating point, so an operator whose roots lie within the
// rounding of the circle can pass it while its roots, as found and as every later
// computation uses them, lie on or outside it. Such an operator is not stable: its
// roots of modulus 1 or more go into the verdict.
void refuseRootsOnTheCircle(const CoefficientVector& alpha, std::int16_t p,
                            StabilityVerdict& verdict) {
  if (p < 1 || p > kMaxRoots || alpha[0] == 0.0) return;
  ComplexPolynomial c{};
  for (int i = 0; i <= p; ++i) c[i] = Complex{alpha[i], 0.0};
  RootList roots{};
  PolarRootList polar{};
  coefficientsToRoots(p, c, roots, polar);
  for (int i = 1; i <= p; ++i) {
    if (std::isfinite(polar[i].modulus) && polar[i].modulus >= 1.0) {
      verdict.strayRoots[++verdict.strayRootCount] = roots[i];
    }
  }
  if (verdict.strayRootCount > 0) verdict.stable = false;
}

}  // namespace

StabilityVerdict testStability(CoefficientVector alpha, std::int16_t p) {
  if (p < 0) p = 0;
  if (p > kMaxLag) p = kMaxLag;
  StabilityVerdict verdict;
  const CoefficientVector original = alpha;

  verdict.leadingNotLarger = std::fabs(alpha[0]) <= std::fabs(alpha[p]);
  // q(1) = sum alpha[i]; q(-1) = sum (-1)^i alpha[i]
  double atOne = 0.0;
  double atMinusOne = 0.0;
  for (int i = 0; i <= p; ++i) {
    atOne += alpha[i];
    atMinusOne += (i % 2 == 0) ? alpha[i] : -alpha[i];
  }
  verdict.atOne = atOne;
  verdict.atMinusOne = atMinusOne;
  verdict.notPositiveAtOne = atOne <= 0;
  verdict.notPositiveAtMinusOne = atMinusOne <= 0;
  verdict.stable =
      !verdict.leadingNotLarger && !verdict.notPositiveAtOne && !verdict.notPositiveAtMinusOne;

  if (verdict.stable && p > 2) {
    verdict.passedPreliminaryTests = true;
    // the hand computation's coefficients are the working ones times 2^scale
    std::int64_t scale = 0;
    for (int m = p; m >= 3; --m) {
      // alpha'[r] = alpha[r] a0 - alpha[m - r] am, which leaves degree m - 1
      const double a0 = alpha[0];
      const double am = alpha[m];
      alpha[0] = a0 * a0 - am * am;
      for (int r = 1; r <= m / 2; ++r) {
        const double h = alpha[m - r];
        const double l = alpha[r];
        alpha[r] = l * a0 - h * am;
        alpha[m - r] = h * a0 - l * am;
      }
      // a product of two coefficients carries the scale twice
      scale = std::clamp<std::int64_t>(2 * scale, -kScaleLimit, kScaleLimit);
      ReductionRow& row = verdict.rows[static_cast<std::size_t>(verdict.reductions++)];
      row.degree = static_cast<std::int16_t>(m - 1);
      for (int i = 0; i <= m - 1; ++i) row.coefficients[i] = alpha[i];
      row.scale = static_cast<std::int32_t>(scale);
      scale = std::clamp<std::int64_t>(scale + normalise(alpha, m - 1), -kScaleLimit, kScaleLimit);
      if (std::fabs(alpha[0]) <= std::fabs(alpha[m - 1])) {
        verdict.stable = false;
        row.unstable = true;
        ++verdict.unstableReductions;
      }
    }
  }
  if (verdict.stable) {
    refuseRootsOnTheCircle(original, p, verdict);
  } else {
    findStrayRoots(original, p, verdict);
  }
  return verdict;
}
