// The dialogue by which the user specifies the model alpha(L) y(t) = mu(L) e(t).
//
// Each operator is given by the roots of its auxiliary polynomial (polar or
// Cartesian form) or by its coefficients; either way the model ends up holding
// coefficients, Cartesian roots and polar roots (arguments in degrees) for both.
// An operator with roots r[1..n] is prod (1 - r[i] L), so its leading coefficient
// is 1 when roots are typed. Only the autoregressive operator is checked: typed
// roots must lie inside the unit circle, typed coefficients must pass
// testStability. Orders are read in 0..20. Every refusal sounds the alert and asks
// again; end of input ends the run.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "model/stability.h"

// The whole dialogue under "    SPECIFY AN AUTOREGRESSIVE MODEL": poles, zeros,
// the echo of each operator of order above 0 (each ending with a
// "    Press <RETURN> to continue" pause), then unspecified = false,
// specified = true, noiseVariance = 1.0 and a cleared screen. An operator
// declined is 1 (order 0, leading coefficient 1.0); the rest of its arrays is kept.
// poleForm and zeroForm say how each operator was given (coefficients when declined).
void specifyModel(ArmaModel& model);

// The lines the dialogue echoes of a model whose operators of order above 0 were
// typed in polar form, without its pauses: each operator's polar roots and Cartesian
// roots as enterPolarRoots writes them, then the coefficients and both forms of the
// roots of the denominator and the numerator as specifyModel writes them.
void echoTypedPolarModel(const ArmaModel& model);

// One operator: asks for the form and fills order, coefficients[0..order] (real
// parts), cart[1..order] and polar[1..order]. `check` is true for the poles.
// pairs changes only in the root forms. Roots whose coefficients pass the largest
// double, and coefficients whose roots do, are refused with the alert and a
// message, and the same form is asked for again from its order question.
// Returns the form the operator was given in.
OperatorForm specifyOperator(std::int16_t& order, std::int16_t& pairs, CoefficientVector& coefficients,
                     bool check, PolarRootList& polar, RootList& cart);

// Roots as modulus and argument in degrees: conjugate pairs first, then real
// roots (a negative real root becomes its modulus at 180 degrees). With `check`
// a root or pair whose squared modulus is 1 or more is refused and asked again.
// Echoes both forms, each followed by a pause.
void enterPolarRoots(std::int16_t& order, std::int16_t& pairs, RootList& cart, bool check,
                     PolarRootList& polar);

// Roots as real and imaginary parts, as enterPolarRoots otherwise; without
// `check` a root whose squared modulus passes the largest double is refused.
void enterCartesianRoots(std::int16_t& order, std::int16_t& pairs, RootList& cart, bool check,
                         PolarRootList& polar);

// Says what the stability test found, in the order it tests: each failed condition
//   |alpha[0]| <= |alpha[p]|   "Abs(alpha[0]) <= Abs(alpha[p]): stable is false"
//   q(1) <= 0                  "q(1) <= 0: stable is false"
//   q(-1) <= 0                 " q(-1) <= 0: stable is false"
// then "    The polynomial has passed the preliminary tests" and an empty line when
// the reduction ran, and "    THE POLYNOMIAL IS UNSTABLE" and an empty line for
// each reduced polynomial that failed; then one line for each root the verdict
// found on or outside the unit circle, "     The root 1.2000 + 0.0000i lies outside
// the unit circle: modulus 1.2000". Returns whether the operator is stable.
bool reportStability(const StabilityVerdict& verdict);

// Coefficients c[0..order] as typed (c[0] is not scaled; a c[0] of 0 is refused).
// With `check` and order > 0 the stability test decides, and unstable
// coefficients are asked for again (the order is kept).
void enterCoefficients(std::int16_t& order, ComplexPolynomial& c, bool check);
