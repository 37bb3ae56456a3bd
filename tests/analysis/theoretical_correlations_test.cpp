#include "analysis/theoretical_correlations.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/autocovariances.h"
#include "support/exact_reference.h"

namespace {

using exact::Quad;
using exact::TypedRoot;

constexpr int kLags = 50;

struct Reference {
  std::vector<Quad> rho;
  std::vector<Quad> pc;
};

// rho by the discrete Fourier transform of the density at N = 2^16 frequencies
// 2 pi n / N in __float128: gamma(k) = (1/N) sum f(w_n) cos(k w_n) up to the
// aliased gamma(k + N), below 1e-19 of gamma(0) for roots up to modulus 0.999 of
// multiplicity 3; pc by the Durbin-Levinson recursion in __float128 (the
// textbook sign, negated to the program's).
Reference referenceOf(const ArmaModel& model) {
  constexpr int kPoints = 1 << 16;
  const exact::QuadModel quad(model);
  // w_n by rotation: e^(i w_(n+1)) = e^(i w_n) e^(2 pi i / N), 2^15 roundings of 2^-113
  Quad stepCos, stepSin;
  exact::unitPoint(2 * 3.14159265358979323846 / kPoints, stepCos, stepSin);
  {
    Quad s, c;  // the step exactly: 2 pi / N in __float128, not as a double
    exact::sinCos(exact::pi() / kPoints, s, c);
    stepCos = 1 - 2 * s * s;
    stepSin = 2 * s * c;
  }
  std::vector<Quad> gamma(kLags + 1, 0);
  Quad c = 1, s = 0;
  for (int n = 0; n <= kPoints / 2; ++n) {
    const Quad weight = (n == 0 || n == kPoints / 2) ? 1 : 2;  // f is even
    const Quad f = quad.densityAt(c, s) * weight;
    // cos(k w) = 2 cos w cos((k-1) w) - cos((k-2) w)
    Quad before = 1, now = c;
    gamma[0] += f;
    for (int k = 1; k <= kLags; ++k) {
      gamma[k] += f * now;
      const Quad next = 2 * c * now - before;
      before = now;
      now = next;
    }
    const Quad nextCos = c * stepCos - s * stepSin;
    s = s * stepCos + c * stepSin;
    c = nextCos;
  }
  Reference r;
  for (int k = 0; k <= kLags; ++k) r.rho.push_back(gamma[k] / gamma[0]);
  std::vector<Quad> phi(kLags + 1, 0), next(kLags + 1, 0);
  r.pc.push_back(1);
  Quad v = 1;
  for (int k = 1; k <= kLags; ++k) {
    Quad sum = r.rho[k];
    for (int j = 1; j < k; ++j) sum -= phi[j] * r.rho[k - j];
    const Quad kappa = sum / v;
    for (int j = 1; j < k; ++j) next[j] = phi[j] - kappa * phi[k - j];
    for (int j = 1; j < k; ++j) phi[j] = next[j];
    phi[k] = kappa;
    v *= 1 - kappa * kappa;
    r.pc.push_back(-kappa);
  }
  return r;
}

struct Case {
  const char* name;
  ArmaModel model;
};

std::vector<Case> casesUpTo999() {
  using exact::modelOf;
  const TypedRoot near{0.999, 0};
  std::vector<Case> cases;
  for (const OperatorForm form : {OperatorForm::polarRoots, OperatorForm::cartesianRoots,
                                  OperatorForm::coefficients}) {
    cases.push_back({"(1 - 0.999L)^3", modelOf(form, {near, near, near})});
    cases.push_back({"(1 + 0.999L)^2 (1 - 0.5L) / (1 - 0.8L)",
                     modelOf(form, {{0.999, 180}, {0.999, 180}, {0.5, 0}}, {{0.8, 0}})});
  }
  cases.push_back({"two pairs 0.999 at 45 degrees, zeros 0.9 at 120",
                   modelOf(OperatorForm::polarRoots, {{0.999, 45}, {0.999, 45}}, {{0.9, 120}})});
  cases.push_back({"ARMA(2, 1) 0.6 at 30 degrees, zero -0.4",
                   modelOf(OperatorForm::cartesianRoots, {{0.6, 30}}, {{0.4, 180}})});
  return cases;
}

TEST(TheoreticalCorrelations, AgreeWithAnExactReferenceUpToModulus0999) {
  // in double the first gave partial autocorrelations past -1.25
  for (const Case& c : casesUpTo999()) {
    SCOPED_TRACE(testing::Message() << c.name << ", form " << static_cast<int>(c.model.poleForm));
    TheoreticalCorrelations t;
    ASSERT_EQ(theoreticalCorrelations(c.model, kLags, t), CorrelationVerdict::held);
    const Reference r = referenceOf(c.model);
    double rhoDepth = 0, pcDepth = 0;
    EXPECT_EQ(t.rho[0], 1.0);
    EXPECT_EQ(t.pc[0], 1.0);
    for (int k = 1; k <= kLags; ++k) {
      ASSERT_NEAR(t.rho[k], static_cast<double>(r.rho[k]), 1e-8) << "lag " << k;
      ASSERT_NEAR(t.pc[k], static_cast<double>(r.pc[k]), 1e-8) << "lag " << k;
      ASSERT_LE(std::fabs(t.rho[k]), 1.0);
      ASSERT_LE(std::fabs(t.pc[k]), 1.0);
      rhoDepth = std::fmax(rhoDepth, -t.rho[k]);
      pcDepth = std::fmax(pcDepth, -t.pc[k]);
    }
    EXPECT_EQ(t.rhoDepth, rhoDepth);
    EXPECT_EQ(t.pcDepth, pcDepth);
  }
}

TEST(TheoreticalCorrelations, EverydayModelsKeepTheirValues) {
  // as the described steps give them in double, to their rounding
  const ArmaModel model =
      exact::modelOf(OperatorForm::coefficients, {{0.7, 40}, {-0.3, 0}}, {{0.5, 0}});
  CoefficientVector gamma{}, rho{}, pc{};
  double rhoDepth = 0, pcDepth = 0;
  theoreticalAutocovariances(model, gamma, 20);
  autocorrelations(20, rho, gamma, rhoDepth);
  partialAutocorrelations(20, gamma, pc, pcDepth);
  TheoreticalCorrelations t;
  ASSERT_EQ(theoreticalCorrelations(model, 20, t), CorrelationVerdict::held);
  for (int k = 0; k <= 20; ++k) {
    EXPECT_NEAR(t.rho[k], rho[k], 1e-14) << k;
    EXPECT_NEAR(t.pc[k], pc[k], 1e-14) << k;
  }
  EXPECT_NEAR(t.rhoDepth, rhoDepth, 1e-14);
  EXPECT_NEAR(t.pcDepth, pcDepth, 1e-14);
}

TEST(TheoreticalCorrelations, BeyondDoubleOrHeldWithinOne) {
  using exact::modelOf;
  const TypedRoot plus{1 - 1e-8, 0}, minus{1 - 1e-8, 180};
  const TypedRoot nearOne{0.999999999999, 0}, point9{0.9, 0}, near{0.999, 0};
  const Case cases[] = {
      {"AR(10) within 1e-8 of +1 and -1",
       modelOf(OperatorForm::polarRoots,
               {plus, plus, plus, plus, plus, minus, minus, minus, minus, minus})},
      {"(1 - 0.999999999999L)(1 - 0.9L)", modelOf(OperatorForm::polarRoots, {nearOne, point9})},
      {"(1 - 0.999L)^6", modelOf(OperatorForm::polarRoots, {near, near, near, near, near, near})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TheoreticalCorrelations t;
    const CorrelationVerdict verdict = theoreticalCorrelations(c.model, kLags, t);
    ASSERT_NE(verdict, CorrelationVerdict::notRepresentable);
    for (int k = 0; k <= kLags; ++k) {
      ASSERT_LE(std::fabs(t.rho[k]), 1.0) << k;
      ASSERT_LE(std::fabs(t.pc[k]), 1.0) << k;
    }
  }
  // the AR(10) needs some 80 digits, and (1 - 0.999L)^6 about 36
  for (const Case* c : {&cases[0], &cases[2]}) {
    TheoreticalCorrelations t;
    EXPECT_EQ(theoreticalCorrelations(c->model, kLags, t), CorrelationVerdict::beyondDouble)
        << c->name;
    EXPECT_EQ(t.rho[1], 0.0) << "nothing is kept";
  }
}

TEST(TheoreticalCorrelations, ExplosiveModelsHaveNone) {
  ArmaModel model;
  model.p = 1;
  model.alpha[0] = 1;
  model.alpha[1] = -2;  // the pole 2
  model.mu[0] = 1;
  TheoreticalCorrelations t;
  EXPECT_EQ(theoreticalCorrelations(model, 10, t), CorrelationVerdict::notRepresentable);
  model.alpha[0] = 1e-300;  // the pole -5e299
  model.alpha[1] = 0.5;
  EXPECT_EQ(theoreticalCorrelations(model, 10, t), CorrelationVerdict::notRepresentable);
}

// The remembered correlations are those of the model and lag count asked for,
// whichever came before: another model, another lag count, a refused model, or
// the same model again.
// The models kept in extended precision, after the double screen, against the
// check in both precisions: random ARMA models of every order up to (20, 20) in
// every form, their roots from well inside the circle to 1e-6 of it. The same
// verdict for every model, and held values within 2^-50 of the checked ones (a
// run of 20,000 such models found them within 2^-51.2).
TEST(TheoreticalCorrelations, ScreenedAsCheckedInBothPrecisions) {
  using exact::modelOf;
  std::mt19937_64 random(1234);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  const double reaches[] = {0.5, 0.9, 0.99, 0.999, 0.9999, 0.999999};
  const auto roots = [&](int count, double reach) {
    std::vector<TypedRoot> r;
    for (int placed = 0; placed < count;) {
      const double modulus = reach * (0.2 + 0.8 * std::sqrt(uniform(random)));
      const double pick = uniform(random);
      // real roots of either sign, or a pair (two of the order)
      if (pick < 0.3 || placed + 1 == count) {
        r.push_back({modulus, pick < 0.15 ? 0.0 : 180.0});
        placed += 1;
      } else {
        r.push_back({modulus, 1.0 + 178.0 * uniform(random)});
        placed += 2;
      }
    }
    return r;
  };
  int held = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const OperatorForm form = i % 3 == 0   ? OperatorForm::polarRoots
                              : i % 3 == 1 ? OperatorForm::cartesianRoots
                                           : OperatorForm::coefficients;
    const double reach = reaches[i % 6 == 5 ? (i / 6) % 6 : i % 6];
    const int p = static_cast<int>(random() % 21), q = static_cast<int>(random() % 21);
    const ArmaModel model = modelOf(form, roots(p, reach), roots(q, reaches[random() % 6]));
    const auto lags = static_cast<std::int16_t>(1 + random() % kLags);
    SCOPED_TRACE(testing::Message() << "model " << i << ", ARMA(" << p << ", " << q << "), reach " << reach);
    TheoreticalCorrelations screened, checked;
    const CorrelationVerdict verdict = theoreticalCorrelations(model, lags, screened);
    ASSERT_EQ(verdict, checkedTheoreticalCorrelations(model, lags, checked));
    if (verdict != CorrelationVerdict::held) {
      ++refused;
      ASSERT_EQ(screened.rho[1], 0.0);
      continue;
    }
    ++held;
    for (int k = 0; k <= lags; ++k) {
      ASSERT_NEAR(screened.rho[k], checked.rho[k], 0x1p-50) << "lag " << k;
      ASSERT_NEAR(screened.pc[k], checked.pc[k], 0x1p-50) << "lag " << k;
    }
    EXPECT_NEAR(screened.rhoDepth, checked.rhoDepth, 0x1p-50);
    EXPECT_NEAR(screened.pcDepth, checked.pcDepth, 0x1p-50);
  }
  EXPECT_GT(held, 300);
  EXPECT_GT(refused, 3);
}

TEST(RememberedTheoreticalCorrelations, AreThoseOfTheModelAskedFor) {
  const ArmaModel arma =
      exact::modelOf(OperatorForm::coefficients, {{0.7, 40}, {-0.3, 0}}, {{0.5, 0}});
  ArmaModel otherMa = arma;
  otherMa.mu[1] = 0.25;
  ArmaModel explosive;
  explosive.p = 1;
  explosive.alpha[0] = 1;
  explosive.alpha[1] = -2;  // the pole 2
  explosive.mu[0] = 1;
  const TypedRoot near{0.999, 0};
  const ArmaModel beyond =
      exact::modelOf(OperatorForm::polarRoots, {near, near, near, near, near, near});
  struct Case {
    const char* name;
    const ArmaModel& model;
    std::int16_t lags;
  };
  const Case cases[] = {
      {"ARMA(2, 1)", arma, 20},           {"the same again", arma, 20},
      {"more lags", arma, 50},            {"another moving average", otherMa, 50},
      {"explosive", explosive, 50},       {"the first after a refusal", arma, 50},
      {"beyond double", beyond, 50},      {"fewer lags", arma, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TheoreticalCorrelations expected, remembered;
    remembered.rho.fill(9.0);
    const CorrelationVerdict verdict = theoreticalCorrelations(c.model, c.lags, expected);
    EXPECT_EQ(rememberedTheoreticalCorrelations(c.model, c.lags, remembered), verdict);
    for (int k = 0; k <= kLags; ++k) {
      ASSERT_EQ(remembered.rho[k], expected.rho[k]) << k;
      ASSERT_EQ(remembered.pc[k], expected.pc[k]) << k;
    }
    EXPECT_EQ(remembered.rhoDepth, expected.rhoDepth);
    EXPECT_EQ(remembered.pcDepth, expected.pcDepth);
  }
}

}  // namespace
