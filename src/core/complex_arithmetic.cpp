/*
 * Does complex arithmetic by widening an operand before each operation, so that sums and products
 * are formed in long double and rounded once when stored. The polar conversions build on the
 * modulus and argument functions, and sign picks the half plane for both the square root and the
 * argument.
 */
#include "core/complex_arithmetic.h"

#include <cmath>

namespace {

using Wide = long double;

// The L suffix keeps the digits a double literal would drop.
constexpr Wide kPi = 3.141592653589793238462643383279502884L;

}  // namespace

std::int16_t intMin(std::int16_t a, std::int16_t b) { return a < b ? a : b; }
std::int16_t intMax(std::int16_t a, std::int16_t b) { return a > b ? a : b; }
double realMin(double a, double b) { return a < b ? a : b; }
double realMax(double a, double b) { return a > b ? a : b; }

// Zero must give 1 and not 0, because the result is used as a factor: for z = -4 complexSqrt would
// otherwise lose its imaginary part, 2.
std::int16_t sign(double x) { return x < 0 ? -1 : 1; }

void complexAdd(Complex a, Complex b, Complex& out) {
  out.re = static_cast<double>(static_cast<Wide>(a.re) + b.re);
  out.im = static_cast<double>(static_cast<Wide>(a.im) + b.im);
}

void complexSubtract(Complex a, Complex b, Complex& out) {
  out.re = static_cast<double>(static_cast<Wide>(a.re) - b.re);
  out.im = static_cast<double>(static_cast<Wide>(a.im) - b.im);
}

void complexMultiply(Complex a, Complex b, Complex& out) {
  // re = a.re b.re - a.im b.im; im = a.re b.im + a.im b.re
  const Wide re = static_cast<Wide>(a.re) * b.re - static_cast<Wide>(a.im) * b.im;
  const Wide im = static_cast<Wide>(a.re) * b.im + static_cast<Wide>(a.im) * b.re;
  out.re = static_cast<double>(re);
  out.im = static_cast<double>(im);
}

void complexDivide(Complex a, Complex b, Complex& out) {
  // d = b.re^2 + b.im^2; re = (a.re b.re + a.im b.im)/d; im = (a.im b.re - a.re b.im)/d
  const Wide d = static_cast<Wide>(b.re) * b.re + static_cast<Wide>(b.im) * b.im;
  // For (1 + 2i) / (3 + 4i), d = 25, re = (3 + 8) / 25 = 0.44 and im = (6 - 4) / 25 = 0.08.
  const Wide re = (static_cast<Wide>(a.re) * b.re + static_cast<Wide>(a.im) * b.im) / d;
  const Wide im = (static_cast<Wide>(a.im) * b.re - static_cast<Wide>(a.re) * b.im) / d;
  out.re = static_cast<double>(re);
  out.im = static_cast<double>(im);
}

void complexSqrt(Complex z, Complex& out) {
  // g = |z|; re = sqrt((re + g)/2); im = sign(im) sqrt((g - re)/2)
  const Wide g = std::sqrt(static_cast<Wide>(z.re) * z.re + static_cast<Wide>(z.im) * z.im);
  // Mathematically g is at least |z.re|, so neither radicand is negative. For z = 3 - 4i, g = 5,
  // re = sqrt(4) = 2 and im = -sqrt(1) = -1.
  const Wide re = std::sqrt((z.re + g) / 2);
  const Wide im = sign(z.im) * std::sqrt((g - z.re) / 2);
  out.re = static_cast<double>(re);
  out.im = static_cast<double>(im);
}

double complexModulus(Complex z) {
  return static_cast<double>(
      std::sqrt(static_cast<Wide>(z.re) * z.re + static_cast<Wide>(z.im) * z.im));
}

double complexArgument(Complex z) {
  // Tested first because the quotient below divides by z.re; for z = 0 it would be 0/0.
  if (z.re == 0) return static_cast<double>(sign(z.im) * (kPi / 2));
  Wide theta = std::atan(static_cast<Wide>(z.im) / z.re);
  // atan covers only the right half plane, so points on the left need half a turn towards their
  // own side: -1 + i gives -pi/4 + pi = 3 pi/4, and -1 - i gives pi/4 - pi = -3 pi/4.
  if (z.re < 0) theta += sign(z.im) * kPi;
  return static_cast<double>(theta);
}

void cartesianToPolar(Complex z, PolarRoot& out) {
  const double modulus = complexModulus(z);
  const double argument = complexArgument(z);
  out.modulus = modulus;
  out.argument = argument;
}

void polarToCartesian(PolarRoot r, Complex& out) {
  // Widened so that the long double forms of cos and sin are chosen.
  const Wide argument = r.argument;
  out.re = static_cast<double>(std::cos(argument) * r.modulus);
  out.im = static_cast<double>(r.modulus * std::sin(argument));
}
