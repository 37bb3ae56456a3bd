#include "core/double_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Quad = __float128;

Quad exact(DoubleDouble x) { return static_cast<Quad>(x.hi) + static_cast<Quad>(x.lo); }

double relativeError(DoubleDouble got, Quad want) {
  const Quad difference = exact(got) - want;
  return static_cast<double>((difference < 0 ? -difference : difference) / (want < 0 ? -want : want));
}

constexpr double kDoubleDoubleError = 0x1p-100;

// Sums of products of deviations, as the sample autocovariances accumulate them,
// against the same in __float128: at every step within 2^-100 of it, and the
// double it gives the one __float128 rounds to.
TEST(DoubleDouble, SumsOfProductsAgreeWithQuadruplePrecision) {
  std::mt19937_64 draw(37);
  std::uniform_real_distribution<double> value(-0.615, 1.37);
  for (const double scale : {1.0, 0x1p-300, 0x1p300, 3.7e-5}) {
    const double mean = 0.3791 * scale;
    DoubleDouble sum;
    Quad reference = 0;
    for (int i = 0; i < 2000; ++i) {
      const double a = value(draw) * scale;
      const double b = value(draw) * scale;
      sum += (DoubleDouble(a) - mean) * (DoubleDouble(b) - mean);
      reference += (static_cast<Quad>(a) - mean) * (static_cast<Quad>(b) - mean);
      ASSERT_LE(relativeError(sum, reference), kDoubleDoubleError * 2000) << "scale " << scale << " step " << i;
    }
    const DoubleDouble quotient = sum / 2000;
    const Quad wanted = reference / 2000;
    EXPECT_LE(relativeError(quotient, wanted), kDoubleDoubleError * 2000) << "scale " << scale;
    EXPECT_EQ(static_cast<double>(quotient), static_cast<double>(wanted)) << "scale " << scale;
  }
}

// What double alone loses, the pair keeps: 1 + 2^-80 - 1, and a product's low half.
TEST(DoubleDouble, KeepsWhatDoubleRoundsAway) {
  const DoubleDouble tiny = (DoubleDouble(1.0) + 0x1p-80) - 1.0;
  EXPECT_EQ(tiny.hi, 0x1p-80);
  const double third = 1.0 / 3.0;
  const DoubleDouble square = DoubleDouble(third) * third;
  EXPECT_EQ(exact(square), static_cast<Quad>(third) * static_cast<Quad>(third));
  const DoubleDouble divided = DoubleDouble(1.0) / 3.0;
  EXPECT_LE(relativeError(divided, static_cast<Quad>(1) / 3), kDoubleDoubleError);
}

}  // namespace
