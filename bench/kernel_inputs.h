// Inputs of the kernels at their largest sizes: an ARMA(20, 20) model with all its
// poles and zeros inside the unit circle, and a series of 501 values.
#pragma once

#include <cmath>

#include "core/records.h"

namespace kernel_inputs {

constexpr double kPi = 3.14159265358979323846;
constexpr int kOrder = 20;
// The series length of the kernel figures, the 501 values they have been measured
// at from the first (the largest a simulation draws, 500, and one); a series of the
// capacity, 10,000 values, is measured in whole runs by bench/long_series.py.
constexpr int kKernelValues = 501;
constexpr int kLargestLag = 50;

// The auxiliary polynomial prod_k (z^2 - 2 r_k cos t_k z + r_k^2) of ten conjugate
// pairs r_k e^(+-i t_k), highest power first: c[0] = 1, ..., c[20]; the roots go
// into roots[1..20] and polar[1..20] (argument in degrees).
inline void pairedRoots(double firstModulus, double lastModulus, double phase,
                        CoefficientVector& c, RootList& roots, PolarRootList& polar) {
  c = {};
  c[0] = 1.0;
  int degree = 0;
  for (int k = 0; k < kOrder / 2; ++k) {
    const double r = firstModulus + (lastModulus - firstModulus) * k / (kOrder / 2 - 1);
    const double t = phase + (k + 0.5) * kPi / (kOrder / 2 + 0.5);
    const double b = -2.0 * r * std::cos(t);
    const double a = r * r;
    // multiply by z^2 + b z + a, coefficients highest power first
    for (int i = degree + 2; i >= 0; --i) {
      double v = i <= degree ? c[i] : 0.0;
      if (i >= 1 && i - 1 <= degree) v += b * c[i - 1];
      if (i >= 2 && i - 2 <= degree) v += a * c[i - 2];
      c[i] = v;
    }
    degree += 2;
    roots[2 * k + 1] = {r * std::cos(t), r * std::sin(t)};
    roots[2 * k + 2] = {r * std::cos(t), -r * std::sin(t)};
    polar[2 * k + 1] = {t * 180.0 / kPi, r};
    polar[2 * k + 2] = {-t * 180.0 / kPi, r};
  }
}

// alpha(L) with poles of modulus 0.55..0.9, mu(L) with zeros of modulus 0.4..0.85.
inline ArmaModel largestModel() {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = kOrder;
  model.q = kOrder;
  model.arPairs = kOrder / 2;
  model.maPairs = kOrder / 2;
  model.noiseVariance = 1.0;
  pairedRoots(0.55, 0.9, 0.05, model.alpha, model.poles, model.polarPoles);
  pairedRoots(0.4, 0.85, 0.17, model.mu, model.zeros, model.polarZeros);
  return model;
}

// kKernelValues values of a trend with cycles and a little irregularity.
inline SeriesValues largestSeries() {
  SeriesValues x{};
  for (int t = 0; t < kKernelValues; ++t) {
    x[t] = 12.0 + 0.037 * t + 3.0 * std::sin(0.61 * t) + 1.5 * std::cos(2.3 * t + 0.4) +
           0.8 * std::sin(0.137 * t * t);
  }
  return x;
}

inline SeriesInfo seriesOf(int n) {
  SeriesInfo info;
  info.empty = false;
  info.empirical = true;
  info.n = static_cast<std::int16_t>(n);
  info.indexMin = 0;
  info.indexMax = n - 1;
  return info;
}

// The auxiliary polynomial of the model's poles as a ComplexPolynomial: entry k is
// the coefficient of z^k, so entry 20 - j holds alpha[j].
inline ComplexPolynomial auxiliaryPolynomial(const CoefficientVector& c, int degree) {
  ComplexPolynomial a{};
  for (int j = 0; j <= degree; ++j) a[degree - j] = {c[j], 0.0};
  return a;
}

// The operator c[0..degree] as coefficientsToRoots reads it (real parts).
inline ComplexPolynomial operatorCoefficients(const CoefficientVector& c, int degree) {
  ComplexPolynomial a{};
  for (int j = 0; j <= degree; ++j) a[j] = {c[j], 0.0};
  return a;
}

// The frame of the widest page: 510 pixels, 511 ordinates.
inline PlotFrame widestScreenFrame() {
  PlotFrame frame;
  frame.left = 60;
  frame.right = 570;
  frame.top = 40;
  frame.bottom = 400;
  return frame;
}

}  // namespace kernel_inputs
