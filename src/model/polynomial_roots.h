// Roots of an operator's auxiliary polynomial, by Muller's method with deflation.
//
// An operator c[0] + c[1] L + ... + c[n] L^n has the auxiliary polynomial
// c[0] z^n + c[1] z^(n-1) + ... + c[n], whose roots are the reciprocals of the
// operator's roots; these are the "roots" the model shows and stores, inside the
// unit circle for a stationary autoregressive operator. In a ComplexPolynomial
// entry k is the coefficient of z^k; degrees are at most 20. Root lists use
// entries 1..n. The roots come in the order found: no polishing, no pairing.
#pragma once

#include <cstdint>

#include "core/records.h"

// Horner's scheme with synthetic division, n >= 1: q[0..n-1] is the quotient of
// a by (z - x) and v = a(x).
void evaluateAndDeflate(ComplexPolynomial a, std::int16_t n, Complex x, ComplexPolynomial& q,
                        Complex& v);

// One root of a (degree n >= 2) by Muller's method from the points
// (-0.75 g.re - 1, g.im), (0.75 g.re, 1.2 g.im + 1) and g. Stops when a step or
// |a(x)| is below 1e-10, on a degenerate or flat interpolation, or after 60
// iterations (not reported). g receives the last point, q the quotient from its
// evaluation (the deflated polynomial of degree n - 1).
void findRoot(ComplexPolynomial a, std::int16_t n, Complex& g, ComplexPolynomial& q);

// roots[1..n] of a (a[n] != 0), each from g = 0 on the polynomial deflated by the
// roots before it; the last from the remaining linear factor. w is scratch.
// A search that ends on no root (|a(x)| above 1e-6 of sum |a[k]| |x|^k, as where
// the polynomial is nearly flat around 0) is started again from up to eight
// points on the circle of the roots' mean modulus. The first of them that
// converges on a root is kept; when none does, the point (of the first search
// and the restarts) with the smallest such relative residual. n = 0 finds nothing.
void findAllRoots(std::int16_t n, const ComplexPolynomial& a, ComplexPolynomial& w,
                  RootList& roots);

// The auxiliary roots of the operator c[0..n] (only c[i].re is read; c[0] != 0),
// in Cartesian form and in polar form with the argument in degrees in (-180, 180]:
// +-90 when |re| < 1e-10; when re < 0, atan(im/re) + 180 degrees, less 360 above 180.
void coefficientsToRoots(std::int16_t n, const ComplexPolynomial& c, RootList& roots,
                         PolarRootList& polar);

// c[0..n] of prod_{i=1..n} (1 - r[i] z), in complex arithmetic.
void rootsToCoefficients(std::int16_t n, const RootList& r, ComplexPolynomial& c);

// The Cartesian form of a root typed in polar form (argument in degrees): the
// argument's cosine and sine times the modulus, and the real root itself when the
// argument is within 1e-12 of 0. The model dialogue and the keys that move roots
// both take their roots from it, so a root moved to where it could be typed is the
// typed root to the last bit.
Complex cartesianOfPolar(PolarRoot r);

// The same angle in (-180, 180] degrees: 270 is -90, -180 is 180. A non-finite
// angle is kept.
double withinHalfTurn(double degrees);
