// The stability test of an autoregressive operator, in the manner of Jury.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

// One step of the reduction: the polynomial of degree m - 1 made from the one of
// degree m by alpha'[r] = alpha[r] alpha[0] - alpha[m - r] alpha[m].
struct ReductionRow {
  std::int16_t degree = 0;          // m - 1; coefficients 0..degree are used
  // The coefficients as a hand computation gives them, divided by 2^scale: the
  // test keeps its numbers near 1 by powers of two, which change no digit and no
  // comparison. ldexp(coefficients[i], scale) is the hand computation's value
  // wherever that lies in the range of doubles.
  CoefficientVector coefficients{};
  std::int32_t scale = 0;
  bool unstable = false;            // |first| <= |last|
};

inline constexpr int kMaxReductions = kMaxLag - 2;

// What the test found, condition by condition: it does not stop at the first
// failure, so a dialogue can say every one.
struct StabilityVerdict {
  bool stable = true;
  bool leadingNotLarger = false;   // |alpha[0]| <= |alpha[p]|
  bool notPositiveAtOne = false;   // q(1) = sum alpha[i] <= 0
  bool notPositiveAtMinusOne = false;  // q(-1) = sum (-1)^i alpha[i] <= 0
  // The three conditions held and p > 2, so the polynomial was reduced degree by
  // degree down to 2.
  bool passedPreliminaryTests = false;
  // Reduced polynomials with |first| <= |last|, each a sign of instability.
  std::int16_t unstableReductions = 0;
  // When the test fails and 1 <= p <= 20: the roots of the auxiliary polynomial
  // alpha[0] z^p + ... + alpha[p] that lie on or outside the unit circle (modulus
  // 1 - kOnCircle or more, and finite), in the order the root finder found them,
  // in strayRoots[1..strayRootCount].
  std::int16_t strayRootCount = 0;
  RootList strayRoots{};
  // The values of the preliminary tests: q(1) and q(-1).
  double atOne = 0.0;
  double atMinusOne = 0.0;
  // The reductions in the order made, degree p - 1 down to 2 (none unless the
  // preliminary tests passed and p > 2).
  std::int16_t reductions = 0;
  std::array<ReductionRow, kMaxReductions> rows{};
};

// A root whose modulus is within this of 1 lies on the unit circle: the roots of
// 1 - L are found at a modulus of 1 up to the rounding of the search.
inline constexpr double kOnCircle = 1e-9;

// Stable when every root of alpha[0] + alpha[1] z + ... + alpha[p] z^p lies outside
// the unit circle (every root of its auxiliary polynomial inside it). Equality
// counts as failure, so p = 0 is never stable. An operator that passes the test but
// whose auxiliary roots, as the root finder finds them, include one of modulus 1 or
// more (within the rounding of the circle) is not stable either; those roots are
// then its strayRoots. p is held to 0..50.
StabilityVerdict testStability(CoefficientVector alpha, std::int16_t p);
