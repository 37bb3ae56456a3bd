// Complex arithmetic and the small numeric helpers the model code shares.
//
// Every operation takes its operands by value, so `out` may be one of them
// (complexMultiply(z, w, z) is allowed). Intermediate results are carried in
// long double and rounded to double when stored. Angles are in radians here;
// the degrees stored in the model are produced by the dialogue and the root finder.
#pragma once

#include <cstdint>

#include "core/records.h"

std::int16_t intMin(std::int16_t a, std::int16_t b);  // a if a < b, else b
std::int16_t intMax(std::int16_t a, std::int16_t b);  // a if a > b, else b
double realMin(double a, double b);                    // a if a < b, else b
double realMax(double a, double b);                    // a if a > b, else b

// -1 if x < 0, otherwise +1: sign(0) = +1, and so is the sign of -0.0.
std::int16_t sign(double x);

void complexAdd(Complex a, Complex b, Complex& out);       // out = a + b
void complexSubtract(Complex a, Complex b, Complex& out);  // out = a - b
void complexMultiply(Complex a, Complex b, Complex& out);  // out = a b
// out = a / b with d = |b|^2 as the divisor; b = 0 is not guarded (callers test it).
void complexDivide(Complex a, Complex b, Complex& out);

// Principal root: g = |z|, re = sqrt((re + g)/2) >= 0, im = sign(z.im) sqrt((g - re)/2),
// so the root of a negative real -a is +i sqrt(a).
void complexSqrt(Complex z, Complex& out);

// sqrt(re^2 + im^2).
double complexModulus(Complex z);

// In (-pi, pi]: sign(im) pi/2 when re = 0, otherwise atan(im/re), plus sign(im) pi
// when re < 0. The argument of 0 is +pi/2 and of a negative real +pi.
double complexArgument(Complex z);

// out.modulus = |z|, out.argument = complexArgument(z) in radians.
void cartesianToPolar(Complex z, PolarRoot& out);
// r.argument in radians: out = (cos(argument) modulus, modulus sin(argument)).
void polarToCartesian(PolarRoot r, Complex& out);
