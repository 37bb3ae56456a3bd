/*
 * Checks the spectral density |mu|^2/|alpha|^2 that spectralDensityCurve evaluates at one
 * frequency per plot column, from 0 to pi. A model reaches it as a SpectralModel, made from
 * coefficients or by spectralModelOf from whichever form of operator the model names. The curve is
 * held to spectralOrdinate bit for bit, to a reference of higher precision within a tolerance, and
 * to the theoretical variance through its mean. The tests step the frequency by repeated addition
 * just as the curve does, because i * delta would round differently.
 */
#include "analysis/spectral_density.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/autocovariances.h"
#include "support/exact_reference.h"
#include "model/random_operators.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The list starts at lag 0; places it does not reach stay 0.
CoefficientVector coefficients(std::initializer_list<double> c) {
  CoefficientVector v{};
  int i = 0;
  for (double x : c) v[i++] = x;
  return v;
}

PolarRoot polarOf(Complex z) {
  // The angle in degrees comes first, then the modulus. The pairs given to exact::modelOf further
  // down have the modulus first.
  return {std::atan2(z.im, z.re) * 180 / kPi, std::hypot(z.re, z.im)};
}

PlotFrame frameOfWidth(int width) {
  PlotFrame frame;
  // Left is not 0, so the width has to be taken as right - left. A frame of width w has w + 1
  // columns, both ends included.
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

// The expected ends follow from L = 1 at frequency 0 and L = -1 at pi: for 1 - 0.5L in the
// denominator 1/0.5^2 = 4 and 1/1.5^2 = 1/2.25.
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
    SpectralOrdinates f{};
    SeriesInfo record;
    // A stale value that must be replaced. The lower limit becomes 0 and not the smallest
    // ordinate, which is 1/2.25 for the AR(1).
    record.valueMin = -3;
    spectralDensityCurve(coefficientSpectralModel(c.alpha, c.p, c.mu, c.q), f, frameOfWidth(400),
                         record);
    EXPECT_DOUBLE_EQ(f[0], c.atZero);
    // After 400 additions of pi/400 the last frequency is only close to pi, hence a tolerance here
    // and none at frequency 0 beyond rounding.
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
  const SpectralModel model = coefficientSpectralModel(coefficients({1}), 0, coefficients({1, 1}), 1);
  for (const int width : {142, 400, 510}) {
    SpectralOrdinates f{};
    f.fill(-1.0);
    SeriesInfo record;
    spectralDensityCurve(model, f, frameOfWidth(width), record);
    const double delta = kPi / width;
    double omega = 0;
    for (int i = 0; i <= width; ++i) {
      ASSERT_EQ(f[i], spectralOrdinate(model, omega)) << "width " << width << " column " << i;
      ASSERT_NEAR(f[i], 2 + 2 * std::cos(omega), 1e-15) << "width " << width << " column " << i;
      omega += delta;
    }
    // At width 510 the curve fills the whole array, and there is no entry behind it to look at.
    if (width < kMaxOrdinates - 1) {
      EXPECT_EQ(f[width + 1], -1.0);
    }
  }
}

// The relative error the evaluation may have: 1e-13 from the roots (each factor's
// error is a few units of the last place, 2^-49 at most for roots far from the
// circle); from coefficients Horner's bound, 4 n units of extended precision
// times sum |c[j]| / |c(e^iw)| for each operator.
double tolerance(const ArmaModel& m, double omega) {
  if (m.poleForm != OperatorForm::coefficients) return 1e-13;
  // Measures how much the terms cancel. For 1 - 0.999L at frequency 0 it is 1.999 / 0.001 = 1999,
  // so rounding errors weigh about two thousand times as much as without cancellation.
  const auto condition = [omega](const CoefficientVector& c, int n) {
    double sum = 0;
    for (int j = 0; j <= n; ++j) sum += std::fabs(c[j]);
    const exact::Quad size = exact::squaredModulus(OperatorForm::coefficients, n, c, {}, {}, omega);
    return sum / std::sqrt(static_cast<double>(size));
  };
  const double unit = std::ldexp(1.0, -64);
  // The 2 is there because the density holds squared moduli, and squaring doubles a relative
  // error. kMaxRoots stands in for n, which covers each order; 1e-15 leaves room for the final
  // rounding to double.
  return 1e-15 + 2 * 4 * kMaxRoots * unit * (condition(m.mu, m.q) + condition(m.alpha, m.p));
}

TEST(SpectralDensityCurve, OrdinatesAreTheOrdinateFunctionBitForBit) {
  // every form of operator: the curve keeps the bits of spectralOrdinate at its frequencies
  struct Orders {
    int p;
    int q;
  };
  const Orders orders[] = {{20, 20}, {20, 3}, {2, 20}, {7, 0}, {0, 13}, {1, 1}};
  const OperatorForm forms[] = {OperatorForm::coefficients, OperatorForm::polarRoots,
                                OperatorForm::cartesianRoots};
  std::mt19937 rng(511);
  for (const Orders o : orders) {
    const RandomOperator ar = randomOperator(rng, o.p, true, 0.2, 0.93);
    const RandomOperator ma = randomOperator(rng, o.q, true, 0.2, 1.4);
    for (const OperatorForm form : forms) {
      ArmaModel model;
      model.p = static_cast<std::int16_t>(o.p);
      model.q = static_cast<std::int16_t>(o.q);
      // Coefficients count from 0, but roots from 1. Each model carries its operators in all three
      // forms, and poleForm and zeroForm select the one to evaluate.
      for (int k = 0; k <= o.p; ++k) model.alpha[k] = ar.coefficients[k].re;
      for (int k = 0; k <= o.q; ++k) model.mu[k] = ma.coefficients[k].re;
      model.poles = ar.roots;
      model.zeros = ma.roots;
      for (int k = 1; k <= o.p; ++k) model.polarPoles[k] = polarOf(ar.roots[k]);
      for (int k = 1; k <= o.q; ++k) model.polarZeros[k] = polarOf(ma.roots[k]);
      model.poleForm = form;
      model.zeroForm = form;
      const SpectralModel density = spectralModelOf(model);
      for (const int width : {510, 333}) {
        SpectralOrdinates f{};
        SeriesInfo record;
        spectralDensityCurve(density, f, frameOfWidth(width), record);
        const double delta = kPi / width;
        double omega = 0;
        double largest = 0;
        for (int i = 0; i <= width; ++i) {
          const double literal = spectralOrdinate(density, omega);
          // Comparing bits is stricter than ==, which would accept 0.0 for -0.0.
          ASSERT_EQ(std::bit_cast<std::uint64_t>(f[i]), std::bit_cast<std::uint64_t>(literal))
              << "p " << o.p << " q " << o.q << " width " << width << " column " << i;
          const double reference = static_cast<double>(exact::density(model, omega));
          ASSERT_NEAR(f[i], reference, tolerance(model, omega) * reference)
              << "p " << o.p << " q " << o.q << " form " << static_cast<int>(form) << " w " << omega;
          // The maximum is gathered over the same columns, so valueMax must equal one of the
          // ordinates exactly.
          if (literal > largest) largest = literal;
          omega += delta;
        }
        EXPECT_EQ(record.valueMax, largest) << "p " << o.p << " q " << o.q;
      }
    }
  }
}

TEST(SpectralDensityCurve, WiderFramesAreCutToTheOrdinateArray) {
  const CoefficientVector s = coefficients({1});
  const SpectralModel white = coefficientSpectralModel(s, 0, s, 0);
  SpectralOrdinates f{};
  SeriesInfo record;
  // A width of 700 would ask for 701 columns; the array ends at entry kMaxOrdinates - 1.
  spectralDensityCurve(white, f, frameOfWidth(700), record);  // no write past entry 510
  EXPECT_EQ(f[kMaxOrdinates - 1], 1.0);
  spectralDensityCurve(white, f, frameOfWidth(0), record);    // no division by zero
  EXPECT_EQ(f[0], 1.0);
  EXPECT_EQ(f[1], 1.0);
}

TEST(SpectralDensityCurve, MeanOrdinateIsTheVariance) {
  // (1/pi) integral over [0, pi] of |mu|^2/|alpha|^2 = gamma(0) for unit noise
  // variance; the trapezoidal rule over 511 columns is exact to rounding here
  std::mt19937 rng(9);
  for (int trial = 0; trial < 40; ++trial) {
    // The first 30 trials go through each pair of p in 0..5 and q in 0..4 once; the last ten
    // repeat pairs with new operators.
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

    SpectralOrdinates f{};
    SeriesInfo record;
    spectralDensityCurve(spectralModelOf(model), f, frameOfWidth(510), record);
    // The two ends count half. The step pi/510 and the factor 1/pi leave a division by 510, the
    // number of intervals, not by the 511 columns. On the full circle this is a sum over 1020
    // points, which adds in only the autocovariances at multiples of lag 1020, negligible for
    // these operators.
    long double sum = (f[0] + f[510]) / 2.0L;
    for (int i = 1; i < 510; ++i) sum += f[i];
    const double mean = static_cast<double>(sum / 510);
    EXPECT_NEAR(mean, gamma[0], 1e-9 * gamma[0]) << "trial " << trial << " p " << p << " q " << q;
  }
}

}  // namespace

namespace {

struct NearCircleCase {
  const char* name;
  OperatorForm form;
  ArmaModel model;
};

// Gives four models in each of three forms. Roots are written as modulus and angle in degrees:
// angle 180 makes a factor 1 + rL, and an angle such as 60 stands for a conjugate pair. The second
// list holds the zeros.
std::vector<NearCircleCase> nearCircleCases() {
  using exact::modelOf;
  std::vector<NearCircleCase> cases;
  for (const OperatorForm form : {OperatorForm::polarRoots, OperatorForm::cartesianRoots,
                                  OperatorForm::coefficients}) {
    cases.push_back({"(1 - 0.999L)^3", form, modelOf(form, {{0.999, 0}, {0.999, 0}, {0.999, 0}})});
    cases.push_back({"(1 - 0.999999999999L)(1 - 0.9L)", form,
                     modelOf(form, {{0.999999999999, 0}, {0.9, 0}})});
    cases.push_back({"(1 + 0.999L)^2 (1 - 0.3L) / (1 + L)", form,
                     modelOf(form, {{0.999, 180}, {0.999, 180}, {0.3, 0}}, {{1.0, 180}})});
    cases.push_back({"pairs 0.999 at 60 and 0.9999 at 132.5, zeros 1.5 at 20", form,
                     modelOf(form, {{0.999, 60}, {0.9999, 132.5}}, {{1.5, 20}})});
  }
  return cases;
}

}  // namespace

TEST(SpectralDensityCurve, NearTheUnitCircleIsPositiveAndExact) {
  // each ordinate against the density of the model as given, evaluated in __float128;
  // the cosine sums gave -1e2 at frequency 0 for the first (its value is near 1e18)
  constexpr double kRelative = 1e-8;
  for (const NearCircleCase& c : nearCircleCases()) {
    SCOPED_TRACE(testing::Message() << c.name << ", form " << static_cast<int>(c.form));
    SpectralOrdinates f{};
    SeriesInfo record;
    spectralDensityCurve(spectralModelOf(c.model), f, frameOfWidth(510), record);
    double worst = 0;
    const double delta = kPi / 510;
    double omega = 0;
    for (int i = 0; i <= 510; ++i) {
      const exact::Quad reference = exact::density(c.model, omega);
      // Zero is accepted only where the reference is zero as well, which a zero on the unit circle
      // makes possible. Such columns are left out of the relative error, as it would divide by 0.
      ASSERT_TRUE(f[i] > 0 || (reference == 0 && f[i] == 0)) << "column " << i << ": " << f[i];
      if (reference > 0) {
        // The difference is formed in the reference's precision and narrowed only afterwards.
        // Densities here can be huge: the second model has about 1 / (1e-12 * 0.1)^2 = 1e26 at
        // frequency 0, so only a relative error is meaningful.
        const double error = static_cast<double>((f[i] - reference) / reference);
        worst = std::fmax(worst, std::fabs(error));
      }
      omega += delta;
    }
    EXPECT_LE(worst, kRelative);
  }
}
