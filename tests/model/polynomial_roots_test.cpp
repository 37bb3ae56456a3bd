#include "model/polynomial_roots.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/complex_arithmetic.h"
#include "model/random_operators.h"

namespace {

constexpr double kRootTolerance = 1e-6;  // the worked values are given to six digits
constexpr double kArgumentTolerance = 1e-4;

ComplexPolynomial operatorCoefficients(std::initializer_list<double> c) {
  ComplexPolynomial p{};
  int i = 0;
  for (double v : c) p[i++] = Complex{v, 0.0};
  return p;
}

struct ExpectedRoot {
  double re;
  double im;
  double modulus;
  double argument;
};

struct RootCase {
  std::vector<double> coefficients;
  std::vector<ExpectedRoot> roots;  // in the order found
};

TEST(CoefficientsToRoots, WorkedExamplesInTheirOrder) {
  const RootCase cases[] = {
      {{1, -1.2, 0.5}, {{0.6, -0.374166, 0.707107, -31.9481}, {0.6, 0.374166, 0.707107, 31.9481}}},
      {{1, 0, 0.25}, {{0.0, -0.5, 0.5, -90.0}, {0.0, 0.5, 0.5, 90.0}}},
      {{1, 0.5}, {{-0.5, 0.0, 0.5, 180.0}}},
      {{1, -0.9, 0.2}, {{0.4, 0.0, 0.4, 0.0}, {0.5, 0.0, 0.5, 0.0}}},
      {{1, -1.5, 0.9, -0.2},
       {{0.5, -0.387298, 0.632456, -37.7612}, {0.5, 0.0, 0.5, 0.0}, {0.5, 0.387298, 0.632456, 37.7612}}},
  };
  for (const RootCase& c : cases) {
    ComplexPolynomial coefficients{};
    for (std::size_t i = 0; i < c.coefficients.size(); ++i) coefficients[i] = {c.coefficients[i], 0.0};
    const auto n = static_cast<std::int16_t>(c.coefficients.size() - 1);
    RootList roots{};
    PolarRootList polar{};
    coefficientsToRoots(n, coefficients, roots, polar);
    for (int r = 1; r <= n; ++r) {
      const ExpectedRoot& e = c.roots[r - 1];
      SCOPED_TRACE(testing::Message() << "degree " << n << " root " << r);
      EXPECT_NEAR(roots[r].re, e.re, kRootTolerance);
      EXPECT_NEAR(roots[r].im, e.im, kRootTolerance);
      EXPECT_NEAR(polar[r].modulus, e.modulus, kRootTolerance);
      EXPECT_NEAR(polar[r].argument, e.argument, kArgumentTolerance);
    }
  }
}

TEST(CoefficientsToRoots, ArgumentsLieBetweenMinus180And180) {
  // roots -0.5 +- 0.5i and -0.3: arguments -135, 135 and 180 in some order (the
  // real root at 180, not -180, whatever the sign of its rounded imaginary part)
  ComplexPolynomial c = operatorCoefficients({1, 1.3, 0.8, 0.15});
  RootList roots{};
  PolarRootList polar{};
  coefficientsToRoots(3, c, roots, polar);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_GT(polar[r].argument, -180.0);
    EXPECT_LE(polar[r].argument, 180.0 + 1e-9);
    const double expected = std::fabs(roots[r].im) < 1e-9 ? 180.0 : (roots[r].im > 0 ? 135.0 : -135.0);
    EXPECT_NEAR(polar[r].argument, expected, kArgumentTolerance);
  }
}

TEST(EvaluateAndDeflate, QuotientAndValue) {
  // a(z) = 2z^3 - 3z + 1 at x = 1 + i: a(x) = 2(-2 + 2i) - 3 - 3i + 1 = -6 + i
  ComplexPolynomial a{};
  a[0] = {1, 0};
  a[1] = {-3, 0};
  a[3] = {2, 0};
  ComplexPolynomial q{};
  Complex v;
  evaluateAndDeflate(a, 3, Complex{1, 1}, q, v);
  EXPECT_EQ(v.re, -6.0);
  EXPECT_EQ(v.im, 1.0);
  // q = 2z^2 + (2 + 2i) z + (-3 + 4i)
  EXPECT_EQ(q[2].re, 2.0);
  EXPECT_EQ(q[1].re, 2.0);
  EXPECT_EQ(q[1].im, 2.0);
  EXPECT_EQ(q[0].re, -3.0);
  EXPECT_EQ(q[0].im, 4.0);
}

TEST(CoefficientsToRoots, ZeroRootsAndRepeatedRootsEndTheSearch) {
  // operators whose auxiliary polynomials are z^3, (z - 0.5)^2 z and z^2 + 1
  const std::vector<double> cases[] = {{1, 0, 0, 0}, {1, -1, 0.25, 0}, {1, 0, 1}};
  for (const auto& coefficients : cases) {
    ComplexPolynomial c{};
    for (std::size_t i = 0; i < coefficients.size(); ++i) c[i] = {coefficients[i], 0.0};
    const auto n = static_cast<std::int16_t>(coefficients.size() - 1);
    RootList roots{};
    PolarRootList polar{};
    coefficientsToRoots(n, c, roots, polar);
    for (int r = 1; r <= n; ++r) {
      EXPECT_TRUE(std::isfinite(roots[r].re) && std::isfinite(roots[r].im));
      // each found root is a root of the auxiliary polynomial to the accuracy a
      // double root allows
      Complex value{0, 0};
      for (int i = 0; i <= n; ++i) {
        complexMultiply(value, roots[r], value);
        complexAdd(value, c[i], value);
      }
      EXPECT_LT(complexModulus(value), 1e-9);
    }
  }
}

TEST(CoefficientsToRoots, SeasonalOperatorsFlatAroundZero) {
  // 1 + c L^n: the auxiliary polynomial z^n + c is nearly constant well inside the
  // circle of its roots, where every search starts
  struct Case {
    std::int16_t n;
    double c;
  };
  const Case cases[] = {{7, 0.1}, {12, 0.5}, {12, -0.25}, {15, 0.01}, {17, -0.25}, {19, 0.9}, {20, 0.25}};
  for (const Case& k : cases) {
    ComplexPolynomial op{};
    op[0] = {1.0, 0.0};
    op[k.n] = {k.c, 0.0};
    RootList roots{};
    PolarRootList polar{};
    coefficientsToRoots(k.n, op, roots, polar);
    const double modulus = std::pow(std::fabs(k.c), 1.0 / k.n);
    const ComplexPolynomial back = multiplyOut(k.n, roots);
    for (int r = 1; r <= k.n; ++r) {
      EXPECT_NEAR(polar[r].modulus, modulus, 1e-8) << "n " << k.n << " c " << k.c << " root " << r;
    }
    for (int i = 0; i <= k.n; ++i) {
      EXPECT_NEAR(back[i].re, op[i].re, 1e-8) << "n " << k.n << " c " << k.c << " coefficient " << i;
      EXPECT_NEAR(back[i].im, 0.0, 1e-8) << "n " << k.n << " c " << k.c << " coefficient " << i;
    }
  }
}

TEST(CoefficientsToRoots, FoundRootsMultiplyOutToTheCoefficients) {
  // Roots are accepted at |a(x)| < 1e-10 and not polished, so accuracy falls with
  // the degree: every coefficient comes back to within 1e-6 of the largest one.
  constexpr double kCoefficientTolerance = 1e-6;
  std::mt19937 rng(20240613);
  for (int degree = 1; degree <= kMaxRoots; ++degree) {
    for (int trial = 0; trial < 150; ++trial) {
      const RandomOperator op = randomOperator(rng, degree, trial % 2 == 0);
      RootList roots{};
      PolarRootList polar{};
      coefficientsToRoots(static_cast<std::int16_t>(degree), op.coefficients, roots, polar);
      const ComplexPolynomial back = multiplyOut(degree, roots);
      double largest = 0;
      for (int k = 0; k <= degree; ++k) largest = std::fmax(largest, std::fabs(op.coefficients[k].re));
      for (int k = 0; k <= degree; ++k) {
        ASSERT_NEAR(back[k].re, op.coefficients[k].re, kCoefficientTolerance * largest)
            << "degree " << degree << " trial " << trial << " coefficient " << k;
        ASSERT_NEAR(back[k].im, 0.0, kCoefficientTolerance * largest)
            << "degree " << degree << " trial " << trial << " coefficient " << k;
      }
    }
  }
}

TEST(CoefficientsToRoots, OneLargeCoefficientAmongSmallOnes) {
  // 3 + 2L + 0.2L^2 + ... + 777777L^18 + 20L^19 + 3L^20: two roots of modulus about
  // 0.002 and eighteen near the circle of radius 2; the search from 0 meets a
  // polynomial nearly flat around it once the small pair is divided out
  const std::vector<double> c = {3, 2, 0.2, 0, 20, 0.2, 0, 20, 1, 20, 3,
                                 2, 1, 0.2, 0, 20, 3, 0.2, 777777, 20, 3};
  constexpr int n = 20;
  ComplexPolynomial op{};
  for (int i = 0; i <= n; ++i) op[i] = {c[i], 0.0};
  RootList roots{};
  PolarRootList polar{};
  coefficientsToRoots(n, op, roots, polar);
  // the roots give the operator divided by its leading coefficient 3
  const ComplexPolynomial back = multiplyOut(n, roots);
  const double largest = 777777 / 3.0;
  for (int k = 0; k <= n; ++k) {
    EXPECT_NEAR(back[k].re, c[k] / 3.0, 1e-6 * largest) << "coefficient " << k;
    EXPECT_NEAR(back[k].im, 0.0, 1e-6 * largest) << "coefficient " << k;
  }
}

}  // namespace
