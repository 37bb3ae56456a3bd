#include "analysis/spectral_density.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>

#include <gtest/gtest.h>

#include "analysis/autocovariances.h"
#include "model/random_operators.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

CoefficientVector coefficients(std::initializer_list<double> c) {
  CoefficientVector v{};
  int i = 0;
  for (double x : c) v[i++] = x;
  return v;
}

PlotFrame frameOfWidth(int width) {
  PlotFrame frame;
  frame.left = static_cast<std::int16_t>(100);
  frame.right = static_cast<std::int16_t>(100 + width);
  return frame;
}

TEST(CoefficientAutocovariances, SumsOfLaggedProducts) {
  CoefficientVector s{};
  coefficientAutocovariances(coefficients({1, -1.2, 0.5}), s, 2);
  EXPECT_DOUBLE_EQ(s[0], 2.69);  // 1 + 1.44 + 0.25
  EXPECT_DOUBLE_EQ(s[1], -1.8);  // -1.2 - 0.6
  EXPECT_DOUBLE_EQ(s[2], 0.5);
}

struct CurveCase {
  const char* name;
  CoefficientVector alpha;
  std::int16_t p;
  CoefficientVector mu;
  std::int16_t q;
  double atZero;
  double atPi;
  double valueMax;
};

TEST(SpectralDensityCurve, WorkedExamples) {
  const CurveCase cases[] = {
      {"white noise", coefficients({1}), 0, coefficients({1}), 0, 1.0, 1.0, 1.0},
      {"AR(1) 1 - 0.5L", coefficients({1, -0.5}), 1, coefficients({1}), 0, 4.0, 1 / 2.25, 4.0},
      {"MA(1) 1 + L", coefficients({1}), 0, coefficients({1, 1}), 1, 4.0, 0.0, 4.0},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    CoefficientVector sAlpha{};
    CoefficientVector sMu{};
    coefficientAutocovariances(c.mu, sMu, c.q);
    coefficientAutocovariances(c.alpha, sAlpha, c.p);
    SpectralOrdinates f{};
    SeriesInfo record;
    record.valueMin = -3;
    spectralDensityCurve(sAlpha, sMu, c.p, f, frameOfWidth(400), record, c.q);
    EXPECT_DOUBLE_EQ(f[0], c.atZero);
    EXPECT_NEAR(f[400], c.atPi, 1e-12);
    EXPECT_DOUBLE_EQ(record.valueMax, c.valueMax);
    EXPECT_EQ(record.valueMin, 0.0);
    EXPECT_EQ(record.indexMin, 0.0);
    EXPECT_EQ(record.indexMax, kPi);
    if (c.p == 0 && c.q == 0) {
      for (int i = 0; i <= 400; ++i) EXPECT_EQ(f[i], 1.0) << i;
    }
  }
}

TEST(SpectralDensityCurve, FrequenciesAreAccumulated) {
  // MA(1) 1 + L: f(w) = 2 + 2 cos w reveals the frequency used at every column
  const CoefficientVector sAlpha = coefficients({1});
  CoefficientVector sMu{};
  coefficientAutocovariances(coefficients({1, 1}), sMu, 1);
  for (const int width : {142, 400, 510}) {
    SpectralOrdinates f{};
    f.fill(-1.0);
    SeriesInfo record;
    spectralDensityCurve(sAlpha, sMu, 0, f, frameOfWidth(width), record, 1);
    const double delta = kPi / width;
    double omega = 0;
    for (int i = 0; i <= width; ++i) {
      ASSERT_EQ(f[i], spectralOrdinate(sAlpha, sMu, 0, 1, omega)) << "width " << width << " column " << i;
      omega += delta;
    }
    if (width < kMaxOrdinates - 1) {
      EXPECT_EQ(f[width + 1], -1.0);
    }
  }
}

TEST(SpectralDensityCurve, OrdinatesAreTheTwoSumsBitForBit) {
  // the curve shares each cosine between numerator and denominator; every ordinate
  // must keep the bits of the two sums evaluated on their own
  struct Orders {
    int p;
    int q;
  };
  const Orders orders[] = {{20, 20}, {20, 3}, {2, 20}, {7, 0}, {0, 13}, {1, 1}};
  std::mt19937 rng(511);
  for (const Orders o : orders) {
    const RandomOperator ar = randomOperator(rng, o.p, true, 0.2, 0.93);
    const RandomOperator ma = randomOperator(rng, o.q, true, 0.2, 1.4);
    CoefficientVector alpha{};
    CoefficientVector mu{};
    for (int k = 0; k <= o.p; ++k) alpha[k] = ar.coefficients[k].re;
    for (int k = 0; k <= o.q; ++k) mu[k] = ma.coefficients[k].re;
    CoefficientVector sAlpha{};
    CoefficientVector sMu{};
    coefficientAutocovariances(mu, sMu, static_cast<std::int16_t>(o.q));
    coefficientAutocovariances(alpha, sAlpha, static_cast<std::int16_t>(o.p));
    for (const int width : {510, 333}) {
      SpectralOrdinates f{};
      SeriesInfo record;
      spectralDensityCurve(sAlpha, sMu, static_cast<std::int16_t>(o.p), f, frameOfWidth(width),
                           record, static_cast<std::int16_t>(o.q));
      const double delta = kPi / width;
      double omega = 0;
      double largest = 0;
      for (int i = 0; i <= width; ++i) {
        const double literal = spectralOrdinate(sAlpha, sMu, static_cast<std::int16_t>(o.p),
                                                static_cast<std::int16_t>(o.q), omega);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(f[i]), std::bit_cast<std::uint64_t>(literal))
            << "p " << o.p << " q " << o.q << " width " << width << " column " << i;
        if (literal > largest) largest = literal;
        omega += delta;
      }
      EXPECT_EQ(record.valueMax, largest) << "p " << o.p << " q " << o.q;
    }
  }
}

TEST(SpectralDensityCurve, WiderFramesAreCutToTheOrdinateArray) {
  const CoefficientVector s = coefficients({1});
  SpectralOrdinates f{};
  SeriesInfo record;
  spectralDensityCurve(s, s, 0, f, frameOfWidth(700), record, 0);  // no write past entry 510
  EXPECT_EQ(f[kMaxOrdinates - 1], 1.0);
  spectralDensityCurve(s, s, 0, f, frameOfWidth(0), record, 0);    // no division by zero
  EXPECT_EQ(f[0], 1.0);
  EXPECT_EQ(f[1], 1.0);
}

TEST(SpectralDensityCurve, MeanOrdinateIsTheVariance) {
  // (1/pi) integral over [0, pi] of |mu|^2/|alpha|^2 = gamma(0) for unit noise
  // variance; the trapezoidal rule over 511 columns is exact to rounding here
  std::mt19937 rng(9);
  for (int trial = 0; trial < 40; ++trial) {
    const int p = trial % 6;
    const int q = (trial / 6) % 5;
    const RandomOperator ar = randomOperator(rng, p, true, 0.1, 0.85);
    const RandomOperator ma = randomOperator(rng, q, true, 0.1, 1.3);
    ArmaModel model;
    model.p = static_cast<std::int16_t>(p);
    model.q = static_cast<std::int16_t>(q);
    for (int k = 0; k <= p; ++k) model.alpha[k] = ar.coefficients[k].re;
    for (int k = 0; k <= q; ++k) model.mu[k] = ma.coefficients[k].re;
    CoefficientVector gamma{};
    theoreticalAutocovariances(model, gamma, 0);

    CoefficientVector sAlpha{};
    CoefficientVector sMu{};
    coefficientAutocovariances(model.mu, sMu, model.q);
    coefficientAutocovariances(model.alpha, sAlpha, model.p);
    SpectralOrdinates f{};
    SeriesInfo record;
    spectralDensityCurve(sAlpha, sMu, model.p, f, frameOfWidth(510), record, model.q);
    long double sum = (f[0] + f[510]) / 2.0L;
    for (int i = 1; i < 510; ++i) sum += f[i];
    const double mean = static_cast<double>(sum / 510);
    EXPECT_NEAR(mean, gamma[0], 1e-9 * gamma[0]) << "trial " << trial << " p " << p << " q " << q;
  }
}

}  // namespace
