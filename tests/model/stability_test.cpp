#include "model/stability.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/complex_arithmetic.h"
#include "model/polynomial_roots.h"
#include "model/random_operators.h"

namespace {

CoefficientVector coefficients(std::initializer_list<double> c) {
  CoefficientVector v{};
  int i = 0;
  for (double x : c) v[i++] = x;
  return v;
}

// The verdict condition by condition: which of |alpha[0]| <= |alpha[p]|, q(1) <= 0
// and q(-1) <= 0 failed, whether the reduction ran, and how many of its steps failed.
struct StabilityCase {
  CoefficientVector alpha;
  std::int16_t p;
  StabilityVerdict verdict;
};

TEST(TestStability, WorkedExamplesConditionByCondition) {
  const StabilityCase cases[] = {
      {coefficients({1, -0.5}), 1, {true, false, false, false, false, 0}},
      {coefficients({1, -1.2, 0.5}), 2, {true, false, false, false, false, 0}},
      {coefficients({1, -1}), 1, {false, true, true, false, false, 0}},
      {coefficients({1, 2.5, 1}), 2, {false, true, false, true, false, 0}},
      {coefficients({1, -1.5, 0.9, -0.2}), 3, {true, false, false, false, true, 0}},
      {coefficients({1, 0, 0, 1.5}), 3, {false, true, false, true, false, 0}},
      // all three conditions fail, and the test goes on after the first
      {coefficients({1, 0.5, -3}), 2, {false, true, true, true, false, 0}},
      // roots of the auxiliary polynomial 0.5 and -0.5 +- 1.2i (modulus 1.3): the
      // preliminary conditions hold, the reduction to degree 2 finds it unstable
      {coefficients({1, 0.5, 1.19, -0.845}), 3, {false, false, false, false, true, 1}},
      // degree 0 is never stable
      {coefficients({1}), 0, {false, true, false, false, false, 0}},
  };
  for (const StabilityCase& c : cases) {
    const StabilityVerdict v = testStability(c.alpha, c.p);
    EXPECT_EQ(v.stable, c.verdict.stable) << "p = " << c.p << ", alpha[1] = " << c.alpha[1];
    EXPECT_EQ(v.leadingNotLarger, c.verdict.leadingNotLarger) << "p = " << c.p;
    EXPECT_EQ(v.notPositiveAtOne, c.verdict.notPositiveAtOne) << "p = " << c.p;
    EXPECT_EQ(v.notPositiveAtMinusOne, c.verdict.notPositiveAtMinusOne) << "p = " << c.p;
    EXPECT_EQ(v.passedPreliminaryTests, c.verdict.passedPreliminaryTests) << "p = " << c.p;
    EXPECT_EQ(v.unstableReductions, c.verdict.unstableReductions) << "p = " << c.p;
  }
}

TEST(TestStability, HighDegreesNearTheCircleStayStable) {
  // The reduction squares the scale of the coefficients at every step; these
  // operators drive it below the smallest double unless it is rescaled.
  for (const double modulus : {0.9, 0.95, 0.99}) {
    for (const int degree : {15, 18, 20}) {
      RootList roots{};
      for (int i = 1; i + 1 <= degree; i += 2) {
        roots[i] = {modulus * std::cos(0.3 * i), modulus * std::sin(0.3 * i)};
        roots[i + 1] = {roots[i].re, -roots[i].im};
      }
      if (degree % 2 == 1) roots[degree] = {-modulus, 0.0};
      const ComplexPolynomial c = multiplyOut(degree, roots);
      CoefficientVector alpha{};
      for (int k = 0; k <= degree; ++k) alpha[k] = c[k].re;
      const StabilityVerdict v = testStability(alpha, static_cast<std::int16_t>(degree));
      EXPECT_TRUE(v.stable) << "modulus " << modulus << " degree " << degree;
      EXPECT_TRUE(v.passedPreliminaryTests) << "modulus " << modulus << " degree " << degree;
      EXPECT_EQ(v.unstableReductions, 0) << "modulus " << modulus << " degree " << degree;
    }
  }
}

// A refusal carries the roots that make it: those on or outside the unit circle,
// not the ones inside.
TEST(TestStability, RefusalNamesTheRootsOnOrOutsideTheCircle) {
  const struct {
    CoefficientVector alpha;
    std::int16_t p;
    std::vector<Complex> stray;
  } cases[] = {
      {coefficients({1, -0.5}), 1, {}},              // stable: none
      {coefficients({1, -1}), 1, {{1.0, 0.0}}},      // on the circle
      {coefficients({1, 2.5, 1}), 2, {{-2.0, 0.0}}},  // roots -0.5 and -2
      {coefficients({1, 0.5, 1.19, -0.845}), 3, {{-0.5, -1.2}, {-0.5, 1.2}}},
      {coefficients({1}), 0, {}},                     // degree 0 has no roots
  };
  for (const auto& c : cases) {
    const StabilityVerdict v = testStability(c.alpha, c.p);
    ASSERT_EQ(v.strayRootCount, static_cast<int>(c.stray.size())) << "p = " << c.p;
    for (std::size_t i = 0; i < c.stray.size(); ++i) {
      // in the order found; a conjugate pair in either order
      const Complex found = v.strayRoots[i + 1];
      EXPECT_NEAR(found.re, c.stray[i].re, 1e-9) << "p = " << c.p;
      EXPECT_NEAR(std::fabs(found.im), std::fabs(c.stray[i].im), 1e-9) << "p = " << c.p;
    }
  }
}

}  // namespace

TEST(TestStability, AgreesWithTheModuliOfTheFoundRoots) {
  std::mt19937 rng(77);
  for (int degree = 1; degree <= kMaxRoots; ++degree) {
    for (int trial = 0; trial < 60; ++trial) {
      // a third unstable; half of the others with every root near the circle
      const bool built = trial % 3 != 0;
      const double lowest = trial % 2 == 0 ? 0.85 : 0.1;
      const double highest = trial % 2 == 0 ? 0.99 : 0.95;
      const RandomOperator op = randomOperator(rng, degree, built, lowest, highest);
      CoefficientVector alpha{};
      for (int k = 0; k <= degree; ++k) alpha[k] = op.coefficients[k].re;
      RootList roots{};
      PolarRootList polar{};
      coefficientsToRoots(static_cast<std::int16_t>(degree), op.coefficients, roots, polar);
      bool inside = true;
      for (int r = 1; r <= degree; ++r) inside = inside && polar[r].modulus < 1.0;

      const bool stable = testStability(alpha, static_cast<std::int16_t>(degree)).stable;
      ASSERT_EQ(stable, inside) << "degree " << degree << " trial " << trial;
      // a refusal names every root on or outside the circle, and only those
      const StabilityVerdict v = testStability(alpha, static_cast<std::int16_t>(degree));
      int outside = 0;
      for (int r = 1; r <= degree; ++r) outside += polar[r].modulus >= 1.0 - kOnCircle ? 1 : 0;
      ASSERT_EQ(v.strayRootCount, stable ? 0 : outside) << "degree " << degree << " trial " << trial;
      for (int r = 1; r <= v.strayRootCount; ++r) {
        ASSERT_GE(complexModulus(v.strayRoots[r]), 1.0 - kOnCircle);
      }
      ASSERT_EQ(stable, op.stable) << "degree " << degree << " trial " << trial;
    }
  }
}

// 8e22 z^4 + 10 z^3 + 8e22 z^2 + 10 z + 1, nearly (z^2 + 1) 8e22 z^2: two roots lie
// within the rounding of i and -i. The reductions, carried in doubles, pass it; the
// roots as found (and as every later computation uses them) do not lie inside.
TEST(TestStability, RootsWithinRoundingOfTheCircleAreNotStable) {
  const CoefficientVector alpha = coefficients({7.999999777999e22, 10, 7.9999997778e22, 10, 1});
  const StabilityVerdict v = testStability(alpha, 4);
  EXPECT_TRUE(v.passedPreliminaryTests);
  EXPECT_EQ(v.unstableReductions, 0);
  EXPECT_FALSE(v.stable);
  ASSERT_GE(v.strayRootCount, 1);
  EXPECT_GE(std::hypot(v.strayRoots[1].re, v.strayRoots[1].im), 1.0);
}

namespace {

// Row i of the reduction as a hand computation gives it.
std::vector<double> handRow(const StabilityVerdict& v, int i) {
  const ReductionRow& row = v.rows[static_cast<std::size_t>(i)];
  std::vector<double> values;
  for (int k = 0; k <= row.degree; ++k) values.push_back(std::ldexp(row.coefficients[k], row.scale));
  return values;
}

TEST(TestStability, ReductionRowsMatchTheHandComputation) {
  // the cubic 1 - 1.5z + 0.9z^2 - 0.2z^3: a0' = 1 - 0.04, a1' = -1.5 - 0.9 (-0.2),
  // a2' = 0.9 - (-1.5)(-0.2)
  CoefficientVector cubic{1.0, -1.5, 0.9, -0.2};
  const StabilityVerdict v = testStability(cubic, 3);
  EXPECT_DOUBLE_EQ(v.atOne, 0.2);
  EXPECT_DOUBLE_EQ(v.atMinusOne, 3.6);
  ASSERT_EQ(v.reductions, 1);
  EXPECT_EQ(v.rows[0].degree, 2);
  EXPECT_FALSE(v.rows[0].unstable);
  const std::vector<double> row = handRow(v, 0);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_NEAR(row[0], 0.96, 1e-15);
  EXPECT_NEAR(row[1], -1.32, 1e-15);
  EXPECT_NEAR(row[2], 0.6, 1e-15);

  // a quartic reduced twice: the second row from the first as computed by hand
  // (the test's own scaling by powers of two is undone by the row's scale)
  CoefficientVector quartic{1.0, -0.9, 0.5, -0.2, 0.06};
  const StabilityVerdict w = testStability(quartic, 4);
  ASSERT_EQ(w.reductions, 2);
  const std::vector<double> first = handRow(w, 0);
  const std::vector<double> expectedFirst{0.9964, -0.888, 0.47, -0.146};
  const std::vector<double> second = handRow(w, 1);
  const std::vector<double> expectedSecond{0.97149696, -0.8161832, 0.33866};
  ASSERT_EQ(first.size(), expectedFirst.size());
  ASSERT_EQ(second.size(), expectedSecond.size());
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_NEAR(first[k], expectedFirst[k], 1e-14);
  for (std::size_t k = 0; k < second.size(); ++k) EXPECT_NEAR(second[k], expectedSecond[k], 1e-14);
  EXPECT_TRUE(w.stable);

  // an unstable reduction is marked on its row: roots 0.5 and 0.5 +- 1.2i outside
  CoefficientVector outside{1.0, -1.5, 2.19, -0.845};
  const StabilityVerdict u = testStability(outside, 3);
  ASSERT_EQ(u.reductions, 1);
  EXPECT_TRUE(u.rows[0].unstable);
  EXPECT_FALSE(u.stable);
}

}  // namespace
