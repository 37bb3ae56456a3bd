// What a root means: modulus, argument, half-life, sign changes and period.
#include "model/root_cycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

Complex polar(double modulus, double degrees) {
  const double w = degrees * std::numbers::pi / 180.0;
  return Complex{modulus * std::cos(w), modulus * std::sin(w)};
}

TEST(DescribeRoot, DampedCycleOfTwelveSteps) {
  const RootCycle c = describeRoot(polar(0.9, 30.0));
  EXPECT_TRUE(c.pair);
  EXPECT_FALSE(c.alternates);
  EXPECT_NEAR(c.modulus, 0.9, 1e-15);
  EXPECT_NEAR(c.argument, 30.0, 1e-12);
  EXPECT_NEAR(c.period, 12.0, 1e-12);
  // -ln 2 / ln 0.9 = 6.5788...
  EXPECT_NEAR(c.halfLife, 6.578813, 1e-6);
  // the lower member is shown by its upper one
  const RootCycle lower = describeRoot(polar(0.9, -30.0));
  EXPECT_NEAR(lower.argument, 30.0, 1e-12);
  EXPECT_NEAR(lower.root.im, c.root.im, 1e-15);
}

TEST(DescribeRoot, RealRoots) {
  struct Case {
    Complex root;
    bool alternates;
    bool damped;
    double halfLife;
    double argument;
    bool onUnitCircle;
  };
  const Case cases[] = {
      {{0.5, 0.0}, false, true, 1.0, 0.0, false},
      {{-0.5, 0.0}, true, true, 1.0, 180.0, false},
      // a root found with a rounding's worth of imaginary part is real
      {{-0.8, 1e-13}, true, true, -std::log(2.0) / std::log(0.8), 180.0, false},
      {{0.0, 0.0}, false, true, 0.0, 0.0, false},
      // a zero outside the circle: not damped
      {{-2.0, 0.0}, true, false, 0.0, 180.0, false},
      {{1.0, 0.0}, false, false, 0.0, 0.0, true},
      // within 0.001 of the circle, either side of it, and just outside that band
      {{0.9995, 0.0}, false, true, -std::log(2.0) / std::log(0.9995), 0.0, true},
      {{-1.001, 0.0}, true, false, 0.0, 180.0, true},
      {{0.999, 0.0}, false, true, -std::log(2.0) / std::log(0.999), 0.0, false},
      {{1.0011, 0.0}, false, false, 0.0, 0.0, false},
  };
  for (const Case& k : cases) {
    const RootCycle c = describeRoot(k.root);
    EXPECT_FALSE(c.pair) << k.root.re;
    EXPECT_EQ(c.alternates, k.alternates) << k.root.re;
    EXPECT_EQ(c.damped, k.damped) << k.root.re;
    EXPECT_EQ(c.onUnitCircle, k.onUnitCircle) << k.root.re;
    EXPECT_NEAR(c.halfLife, k.halfLife, 1e-12) << k.root.re;
    EXPECT_EQ(c.argument, k.argument) << k.root.re;
    EXPECT_EQ(c.period, 0.0);
  }
}

TEST(DescribeRoots, PairsListedOnceInStoredOrder) {
  RootList roots{};
  roots[1] = polar(0.9, 30.0);
  roots[2] = polar(0.9, -30.0);
  roots[3] = Complex{-0.37, 0.0};
  const RootCycles cycles = describeRoots(roots, 3);
  ASSERT_EQ(cycles.count, 2);
  EXPECT_TRUE(cycles.cycle[0].pair);
  EXPECT_TRUE(cycles.cycle[1].alternates);
  EXPECT_EQ(describeRoots(roots, 0).count, 0);
}

}  // namespace
