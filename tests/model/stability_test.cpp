#include "model/stability.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/complex_arithmetic.h"
#include "model/polynomial_roots.h"
#include "model/random_operators.h"
#include "support/console_fixture.h"

namespace {

CoefficientVector coefficients(std::initializer_list<double> c) {
  CoefficientVector v{};
  int i = 0;
  for (double x : c) v[i++] = x;
  return v;
}

struct StabilityCase {
  CoefficientVector alpha;
  std::int16_t p;
  bool stable;
  std::string written;
};

TEST(TestStability, WorkedExamplesAndTheirMessages) {
  const StabilityCase cases[] = {
      {coefficients({1, -0.5}), 1, true, ""},
      {coefficients({1, -1.2, 0.5}), 2, true, ""},
      {coefficients({1, -1}), 1, false,
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       "q(1) <= 0: stable is false\n"},
      {coefficients({1, 2.5, 1}), 2, false,
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       " q(-1) <= 0: stable is false\n"},
      {coefficients({1, -1.5, 0.9, -0.2}), 3, true,
       "    The polynomial has passed the preliminary tests\n"
       "\n"},
      {coefficients({1, 0, 0, 1.5}), 3, false,
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       " q(-1) <= 0: stable is false\n"},
      // all three conditions fail, and the test goes on after the first
      {coefficients({1, 0.5, -3}), 2, false,
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       "q(1) <= 0: stable is false\n"
       " q(-1) <= 0: stable is false\n"},
  };
  for (const StabilityCase& c : cases) {
    ScriptedConsole console;
    EXPECT_EQ(testStability(c.alpha, c.p), c.stable) << c.written;
    EXPECT_EQ(console.transcript(), c.written);
  }
}

TEST(TestStability, ReductionReportsEachUnstableStep) {
  // roots of the auxiliary polynomial 0.5 and -0.5 +- 1.2i (modulus 1.3): the
  // preliminary conditions hold, the reduction to degree 2 finds it unstable
  const CoefficientVector alpha = coefficients({1, 0.5, 1.19, -0.845});
  ScriptedConsole console;
  EXPECT_FALSE(testStability(alpha, 3));
  EXPECT_EQ(console.transcript(),
            "    The polynomial has passed the preliminary tests\n"
            "\n"
            "    THE POLYNOMIAL IS UNSTABLE\n"
            "\n");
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
      ScriptedConsole console;
      EXPECT_TRUE(testStability(alpha, static_cast<std::int16_t>(degree)))
          << "modulus " << modulus << " degree " << degree << "\n" << console.transcript();
      EXPECT_EQ(console.transcript(),
                "    The polynomial has passed the preliminary tests\n"
                "\n");
    }
  }
}

TEST(TestStability, DegreeZeroIsNeverStable) {
  ScriptedConsole console;
  EXPECT_FALSE(testStability(coefficients({1}), 0));
  EXPECT_EQ(console.transcript(), "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n");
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

      ScriptedConsole console;
      const bool stable = testStability(alpha, static_cast<std::int16_t>(degree));
      ASSERT_EQ(stable, inside) << "degree " << degree << " trial " << trial << "\n"
                                << console.transcript();
      ASSERT_EQ(stable, op.stable) << "degree " << degree << " trial " << trial;
    }
  }
}
