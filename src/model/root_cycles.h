// What a root of an operator's auxiliary polynomial does to the process.
//
// A root r = m e^(i theta) of the auxiliary polynomial contributes the term
// m^t e^(i theta t) to the impulse response: a real root a geometric decay
// (alternating in sign when r < 0), a complex pair r, conj(r) a damped cycle of
// period 360 / theta steps (theta in degrees, 0 < theta < 180). Its amplitude
// halves every -ln 2 / ln m steps. A root within 0.001 of the unit circle
// (0.999 < m <= 1.001) lies on it as far as a fitted or typed model can tell: its
// half-life, thousands of steps or more, says nothing about the process.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

inline constexpr double kUnitCircleBand = 0.001;

struct RootCycle {
  Complex root;            // for a pair, the member with the positive imaginary part
  double modulus;          // m = |r|
  double argument;         // theta in degrees, in (-180, 180]
  bool pair;               // one of a complex-conjugate pair
  bool alternates;         // a real negative root: the term changes sign every step
  bool damped;             // m < 1: the term dies away
  bool onUnitCircle;       // 0.999 < m <= 1.001: neither clearly damped nor growing
  double halfLife;         // -ln 2 / ln m steps when damped (0 for r = 0), else 0
  double period;           // a pair: 360 / theta steps; else 0
};

// The facts of one root. A root whose imaginary part is within 1e-9 of its
// modulus (or below 1e-12) counts as real.
RootCycle describeRoot(Complex root);

// The roots roots[1..n] (n held to 0..20), a complex pair listed once by its
// member above the real axis, in the order the roots are stored.
struct RootCycles {
  std::int16_t count = 0;
  std::array<RootCycle, kMaxRoots> cycle{};
};
RootCycles describeRoots(const RootList& roots, std::int16_t n);
