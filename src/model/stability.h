// The stability test of an autoregressive operator, in the manner of Jury.
#pragma once

#include <cstdint>

#include "core/records.h"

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
