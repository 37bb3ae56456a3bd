// Exact references for the theoretical numbers: models given by their roots, and
// their spectral density, autocorrelations and partial autocorrelations evaluated
// in __float128 (113-bit significand) by other means than the program's.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/records.h"
#include "model/polynomial_roots.h"

namespace exact {

using Quad = __float128;

// pi to 113 bits, as the sum of three doubles
inline Quad pi() {
  return Quad(3.141592653589793116) + Quad(1.2246467991473532e-16) +
         Quad(-2.9947698097183397e-33);
}

// sin x and cos x by their Taylor series, |x| <= 2
inline void sinCos(Quad x, Quad& s, Quad& c) {
  s = 0;
  c = 0;
  Quad term = 1;  // x^n / n!
  for (int n = 0; n < 60; ++n) {
    if (n > 0) term = term * x / n;
    const Quad signedTerm = (n / 2) % 2 == 0 ? term : -term;
    if (n % 2 == 0) {
      c += signedTerm;
    } else {
      s += signedTerm;
    }
  }
}

// cos w and sin w for w in [-pi, pi], from the half angle
inline void unitPoint(double omega, Quad& c, Quad& s) {
  Quad hs, hc;
  sinCos(Quad(omega) / 2, hs, hc);
  c = 1 - 2 * hs * hs;
  s = 2 * hs * hc;
}

// A root as typed: modulus and argument in degrees (0 for a positive real root,
// 180 for a negative one).
struct TypedRoot {
  double modulus;
  double degrees;
};

// The root as a Cartesian pair of doubles, as the Cartesian form would be typed.
inline Complex cartesianOf(TypedRoot r) {
  if (r.degrees == 0) return {r.modulus, 0.0};
  if (r.degrees == 180) return {-r.modulus, 0.0};
  const double t = r.degrees * 3.14159265358979323846 / 180;
  return {r.modulus * std::cos(t), r.modulus * std::sin(t)};
}

// One operator from its roots (pairs listed once, with their argument in (0, 180)):
// order, coefficients by the program's own multiplication, both root lists.
inline void fillOperator(const std::vector<TypedRoot>& roots, OperatorForm form,
                         std::int16_t& order, std::int16_t& pairs, CoefficientVector& c,
                         RootList& cart, PolarRootList& polar) {
  int k = 0;
  pairs = 0;
  for (const TypedRoot r : roots) {
    const bool pair = r.degrees != 0 && r.degrees != 180;
    polar[++k] = {r.degrees, r.modulus};
    cart[k] = cartesianOf(r);
    if (pair) {
      ++pairs;
      polar[++k] = {-r.degrees, r.modulus};
      cart[k] = {cart[k - 1].re, -cart[k - 1].im};
    }
  }
  order = static_cast<std::int16_t>(k);
  ComplexPolynomial product{};
  product[0] = {1.0, 0.0};
  rootsToCoefficients(order, cart, product);
  c = {};
  for (int j = 0; j <= order; ++j) c[j] = product[j].re;
  if (form == OperatorForm::polarRoots) {
    // the Cartesian list as the polar dialogue makes it
    for (int j = 1; j <= order; ++j) {
      const double t = polar[j].argument * (3.14159265358979323846 / 180);
      cart[j] = polar[j].argument == 0 ? Complex{polar[j].modulus, 0.0}
                                       : Complex{std::cos(t) * polar[j].modulus,
                                                 std::sin(t) * polar[j].modulus};
    }
  }
}

// A model with the given poles and zeros, both operators in `form`. For the
// coefficient form the operators keep the coefficients the roots multiply out to.
inline ArmaModel modelOf(OperatorForm form, const std::vector<TypedRoot>& poles,
                         const std::vector<TypedRoot>& zeros = {}) {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  fillOperator(poles, form, model.p, model.arPairs, model.alpha, model.poles, model.polarPoles);
  fillOperator(zeros, form, model.q, model.maPairs, model.mu, model.zeros, model.polarZeros);
  model.poleForm = form;
  model.zeroForm = form;
  return model;
}

// One operator in __float128 in the form it was given: its roots as typed (a polar
// root's point from its modulus and argument), or its coefficients.
struct QuadOperator {
  bool byRoots = false;
  int order = 0;
  Quad leading = 1;
  std::vector<Quad> coefficients;
  std::vector<Quad> re, im;
};

inline QuadOperator quadOperator(OperatorForm form, int order, const CoefficientVector& c,
                                 const RootList& cart, const PolarRootList& polar) {
  QuadOperator op;
  op.byRoots = form != OperatorForm::coefficients;
  op.order = order;
  op.leading = c[0];
  for (int j = 0; j <= order; ++j) op.coefficients.push_back(c[j]);
  for (int k = 1; k <= order && op.byRoots; ++k) {
    Quad re = cart[k].re, im = cart[k].im;
    if (form == OperatorForm::polarRoots) {
      Quad ps, pc;
      sinCos(Quad(polar[k].argument) * pi() / 360, ps, pc);
      re = Quad(polar[k].modulus) * (pc * pc - ps * ps);
      im = Quad(polar[k].modulus) * 2 * ps * pc;
    }
    op.re.push_back(re);
    op.im.push_back(im);
  }
  return op;
}

// |c(x + iy)|^2 for the point x + iy of the unit circle: the product over the roots
// of |x + iy - r|^2, or Horner's sum of the coefficients.
inline Quad squaredModulusAt(const QuadOperator& op, Quad x, Quad y) {
  if (!op.byRoots) {
    Quad re = op.coefficients[op.order], im = 0;
    for (int j = op.order - 1; j >= 0; --j) {
      const Quad next = re * x - im * y + op.coefficients[j];
      im = re * y + im * x;
      re = next;
    }
    return re * re + im * im;
  }
  Quad product = op.leading * op.leading;
  for (int k = 0; k < op.order; ++k) {
    product *= (x - op.re[k]) * (x - op.re[k]) + (y - op.im[k]) * (y - op.im[k]);
  }
  return product;
}

inline Quad squaredModulus(OperatorForm form, int order, const CoefficientVector& c,
                           const RootList& cart, const PolarRootList& polar, double omega) {
  Quad x, y;
  unitPoint(omega, x, y);
  return squaredModulusAt(quadOperator(form, order, c, cart, polar), x, y);
}

// The model's two operators in __float128.
struct QuadModel {
  explicit QuadModel(const ArmaModel& m)
      : numerator(quadOperator(m.zeroForm, m.q, m.mu, m.zeros, m.polarZeros)),
        denominator(quadOperator(m.poleForm, m.p, m.alpha, m.poles, m.polarPoles)) {}
  Quad densityAt(Quad x, Quad y) const {
    return squaredModulusAt(numerator, x, y) / squaredModulusAt(denominator, x, y);
  }
  QuadOperator numerator;
  QuadOperator denominator;
};

inline Quad density(const ArmaModel& m, double omega) {
  Quad x, y;
  unitPoint(omega, x, y);
  return QuadModel(m).densityAt(x, y);
}

}  // namespace exact
