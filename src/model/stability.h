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
};

// Stable when every root of alpha[0] + alpha[1] z + ... + alpha[p] z^p lies outside
// the unit circle (every root of its auxiliary polynomial inside it). Equality
// counts as failure, so p = 0 is never stable. p is held to 0..50.
StabilityVerdict testStability(CoefficientVector alpha, std::int16_t p);
