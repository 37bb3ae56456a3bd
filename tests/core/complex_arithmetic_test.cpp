/*
 * Checks the small real helpers and the complex operations that write their result through an
 * output parameter. Exact comparison is used where the arithmetic is exact or two calls must agree
 * bit for bit, and a tolerance where a division, root or angle rounds. Beyond plain values the
 * tests fix the conventions callers can rely on: the sign of zero, the branch of the root, the
 * range of the argument, and the freedom to let the output be an operand.
 */
#include "core/complex_arithmetic.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
// About four and a half spacings of doubles just above 1, but only about two near pi, so the
// angles are held to nearly the last bit.
constexpr double kTight = 1e-15;

TEST(NumericHelpers, MinMaxAndSign) {
  EXPECT_EQ(intMin(3, 3), 3);
  EXPECT_EQ(intMin(-4, 7), -4);
  EXPECT_EQ(intMax(-4, 7), 7);
  EXPECT_EQ(realMax(-0.5, 2.0), 2.0);
  EXPECT_EQ(realMin(-0.5, 2.0), -0.5);
  // Both zeros count as positive, so the result is +1 or -1 and never 0.
  EXPECT_EQ(sign(0.0), 1);
  EXPECT_EQ(sign(-0.0), 1);
  EXPECT_EQ(sign(-1e-300), -1);
  EXPECT_EQ(sign(0.37), 1);
}

TEST(ComplexArithmetic, FourOperations) {
  // These parts are short binary fractions, so sums and products come out without rounding and can
  // be compared exactly.
  const Complex a{1.5, -2.0};
  const Complex b{-0.25, 0.75};
  Complex out;
  complexAdd(a, b, out);
  EXPECT_EQ(out.re, 1.25);
  EXPECT_EQ(out.im, -1.25);
  complexSubtract(a, b, out);
  EXPECT_EQ(out.re, 1.75);
  EXPECT_EQ(out.im, -2.75);
  complexMultiply(a, b, out);  // (1.5 - 2i)(-0.25 + 0.75i) = 1.125 + 1.625i
  EXPECT_EQ(out.re, 1.125);
  EXPECT_EQ(out.im, 1.625);
  complexDivide(Complex{1.125, 1.625}, b, out);
  EXPECT_NEAR(out.re, 1.5, kTight);
  EXPECT_NEAR(out.im, -2.0, kTight);
}

// Both parts of the result must be computed before either is stored.
TEST(ComplexArithmetic, ResultMayOverwriteAnOperand) {
  const Complex w{0.37, -0.615};
  Complex z{-1.2, 0.4};
  Complex separate;
  complexMultiply(z, w, separate);
  complexMultiply(z, w, z);
  EXPECT_EQ(z.re, separate.re);
  EXPECT_EQ(z.im, separate.im);

  // The multiplication above overwrote z, so it is set again before the division.
  z = Complex{-1.2, 0.4};
  complexDivide(z, w, separate);
  complexDivide(z, w, z);
  EXPECT_EQ(z.re, separate.re);
  EXPECT_EQ(z.im, separate.im);

  z = Complex{-1.2, 0.4};
  // Were the real part stored first, the imaginary one would be 2 * 1.28 * 0.4 = 1.024 instead of
  // -0.96.
  complexMultiply(z, z, z);  // both operands the output
  EXPECT_NEAR(z.re, 1.28, kTight);
  EXPECT_NEAR(z.im, -0.96, kTight);
}

// The root has a real part that is not negative, and its imaginary part takes the sign of z's: 3 -
// 4i gives 2 - i, not -2 + i.
TEST(ComplexArithmetic, SquareRootBranch) {
  struct Case {
    Complex z;
    Complex root;
  };
  const Case cases[] = {
      {{-4.0, 0.0}, {0.0, 2.0}},   // negative real: +i sqrt(a)
      {{3.0, 4.0}, {2.0, 1.0}},
      {{3.0, -4.0}, {2.0, -1.0}},
      {{0.0, 0.0}, {0.0, 0.0}},
      {{6.25, 0.0}, {2.5, 0.0}},
  };
  for (const Case& c : cases) {
    Complex out;
    complexSqrt(c.z, out);
    EXPECT_NEAR(out.re, c.root.re, kTight) << c.z.re << " " << c.z.im;
    EXPECT_NEAR(out.im, c.root.im, kTight) << c.z.re << " " << c.z.im;
    EXPECT_GE(out.re, 0.0);
  }
}

// The quadrant is taken from the signs of both parts, as -1 - i must give -3 pi / 4; the quotient
// alone would give pi / 4.
TEST(ComplexArithmetic, ArgumentConventions) {
  struct Case {
    Complex z;
    double argument;
  };
  const Case cases[] = {
      {{0.0, 0.0}, kPi / 2},        // sign(0) = +1
      {{-1.0, 0.0}, kPi},           // never -pi
      {{-1.0, -1.0}, -3 * kPi / 4},
      {{0.0, -2.0}, -kPi / 2},
      {{1.0, 1.0}, kPi / 4},
      {{-1.0, 1.0}, 3 * kPi / 4},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(complexArgument(c.z), c.argument, kTight) << c.z.re << " " << c.z.im;
  }
  EXPECT_EQ(complexModulus(Complex{3.0, -4.0}), 5.0);
}

TEST(ComplexArithmetic, PolarRoundTrip) {
  PolarRoot polar;
  cartesianToPolar(Complex{0.0, 0.5}, polar);
  EXPECT_EQ(polar.modulus, 0.5);
  EXPECT_NEAR(polar.argument, kPi / 2, kTight);
  Complex back;
  polarToCartesian(polar, back);
  // The cosine of the double nearest pi / 2 is about 6e-17 and not 0, hence the tolerance.
  EXPECT_NEAR(back.re, 0.0, kTight);
  EXPECT_NEAR(back.im, 0.5, kTight);

  // A point in the third quadrant, whose argument lies below -pi / 2, shows that both signs
  // survive the way there and back.
  cartesianToPolar(Complex{-0.37, -0.615}, polar);
  polarToCartesian(polar, back);
  EXPECT_NEAR(back.re, -0.37, kTight);
  EXPECT_NEAR(back.im, -0.615, kTight);
}

}  // namespace
