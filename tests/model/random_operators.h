// Random operators prod (1 - r L) over random roots r, for the property tests.
#pragma once

#include <cmath>
#include <random>

#include "core/complex_arithmetic.h"
#include "shell/base/program_state.h"

// c[0..n] with c[0] = 1 of prod (1 - roots[i] L), the same as of prod (z - roots[i]).
inline ComplexPolynomial multiplyOut(int n, const RootList& roots) {
  ComplexPolynomial c{};
  c[0] = {1, 0};
  for (int i = 1; i <= n; ++i) {
    for (int k = i; k >= 1; --k) {
      Complex t;
      complexMultiply(roots[i], c[k - 1], t);
      complexSubtract(c[k], t, c[k]);
    }
  }
  return c;
}

struct RandomOperator {
  int degree;
  RootList roots;
  ComplexPolynomial coefficients;  // real parts only
  bool stable;
};

// Conjugate pairs and real roots of modulus lowest..highest; when `stable` is false
// one real root of modulus 1.1..2 replaces the last.
inline RandomOperator randomOperator(std::mt19937& rng, int degree, bool stable,
                                     double lowest = 0.1, double highest = 0.95) {
  std::uniform_real_distribution<double> modulus(lowest, highest);
  std::uniform_real_distribution<double> angle(0.05, 3.09);
  std::uniform_real_distribution<double> outside(1.1, 2.0);
  std::uniform_int_distribution<int> coin(0, 1);
  RandomOperator op{degree, {}, {}, stable};
  int i = 1;
  while (i <= degree) {
    if (i < degree && coin(rng) == 1) {
      const double r = modulus(rng);
      const double a = angle(rng);
      op.roots[i] = {r * std::cos(a), r * std::sin(a)};
      op.roots[i + 1] = {op.roots[i].re, -op.roots[i].im};
      i += 2;
    } else {
      op.roots[i] = {(coin(rng) == 1 ? 1 : -1) * modulus(rng), 0.0};
      i += 1;
    }
  }
  if (!stable) op.roots[degree] = {(coin(rng) == 1 ? 1 : -1) * outside(rng), 0.0};
  const ComplexPolynomial c = multiplyOut(degree, op.roots);
  for (int k = 0; k <= degree; ++k) op.coefficients[k] = {c[k].re, 0.0};
  return op;
}
