// The spectral density of the model over the frequencies 0..pi.
//
// The ordinate at frequency w is |mu(e^iw)|^2 / |alpha(e^iw)|^2, with no factor
// sigma^2 or 1/(2 pi): white noise has the flat density 1, and the mean of the
// ordinates over [0, pi] is gamma(0) for unit noise variance.
//
// Each squared modulus is evaluated from what is exact about its operator, so that
// it is never negative and keeps its accuracy near the unit circle:
// - an operator given by its roots r_k (polar or Cartesian, as typed):
//   c0^2 prod_k |e^iw - r_k|^2, each factor (1 - |r|)^2 + 4 |r| sin^2((w - arg r) / 2),
//   a sum of two terms that are never negative, so nothing cancels;
// - an operator given by its coefficients c[0..n] (its roots only as the root
//   finder approximates them): |sum_j c[j] e^ijw|^2 by Reinsch's form of
//   Goertzel's recurrence in extended precision, as accurate as Horner's rule: it
//   cancels only as far as the exact coefficients themselves do.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

// One ordinate per pixel column of the widest screen frame (510 pixels), 0..510.
inline constexpr int kMaxOrdinates = 511;
using SpectralOrdinates = std::array<double, kMaxOrdinates>;

// One operator as the density evaluates it. Built by spectralModelOf or
// coefficientSpectralModel; byRoots selects the roots' factors over the coefficients.
// Per root the factor's constants: (1 - |r|)^2 and 4 |r| (doubles: their rounding
// moves a factor by 2^-53 of itself), cos and sin of arg(r) / 2, whose error enters
// the factor relative to 1 - |r|: extended for the roots near the circle, doubles
// (and double arithmetic) for those with |1 - |r|| >= 1/8 and |r| <= 2^20.
// Conjugate pairs share one entry.
struct RootFactors {
  int pairs = 0;    // entries 0..pairs-1: a root and its conjugate
  int singles = 0;  // entries pairs..pairs+singles-1: one root each
  std::array<double, kMaxRoots> offCircle{};
  std::array<double, kMaxRoots> weight{};
};
struct DensityOperator {
  bool byRoots = false;
  int degree = 0;
  long double leading = 1.0L;
  std::array<double, kMaxRoots + 1> coefficients{};  // c[0..degree]
  RootFactors near;
  std::array<long double, kMaxRoots> nearHalfCos{};
  std::array<long double, kMaxRoots> nearHalfSin{};
  RootFactors far;
  std::array<double, kMaxRoots> farHalfCos{};
  std::array<double, kMaxRoots> farHalfSin{};
};

struct SpectralModel {
  DensityOperator numerator;    // mu
  DensityOperator denominator;  // alpha
};

// The model's two operators, each from the form it was given in (poleForm, zeroForm);
// orders are cut to 0..20.
SpectralModel spectralModelOf(const ArmaModel& model);

// Both operators from their coefficients alpha[0..p] and mu[0..q] (a fitted model).
SpectralModel coefficientSpectralModel(const CoefficientVector& alpha, std::int16_t p,
                                       const CoefficientVector& mu, std::int16_t q);

// s[i] = sum_{j=0..n-i} c[j] c[i+j] for i = 0..n (n within 0..50).
void coefficientAutocovariances(const CoefficientVector& c, CoefficientVector& s, std::int16_t n);

// |mu(e^iw)|^2 / |alpha(e^iw)|^2 at w in radians, never negative; infinite when the
// numerator passes the largest double or the denominator is 0.
double spectralOrdinate(const SpectralModel& model, double omega);

// f[0..W], W = frame.right - frame.left (kept within 1..510): f[i] at the frequency
// reached by adding pi/W i times to 0 (accumulated, not i pi/W), equal bit for bit
// to spectralOrdinate there. Sets the record's indexMin = 0, indexMax = pi,
// valueMin = 0 and valueMax = the largest ordinate (0 when none is positive).
void spectralDensityCurve(const SpectralModel& model, SpectralOrdinates& f,
                          const PlotFrame& frame, SeriesInfo& record);
