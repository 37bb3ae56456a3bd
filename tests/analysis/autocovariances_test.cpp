/*
 * Tests the chain from an ARMA model to its autocovariances, and from those to autocorrelations
 * and partial autocorrelations. Expected values come from hand-worked models, from an independent
 * summation of moving-average weights, and from properties such as partial correlations vanishing
 * beyond the autoregressive order. Partial values carry the sign of the operator's coefficients,
 * opposite to the textbook one. Several tests preload outputs with marker values to see which
 * elements a function writes.
 */
#include "analysis/autocovariances.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/random_operators.h"
#include "platform/terminal/program_exit.h"
#include "support/console_fixture.h"

namespace {

constexpr double kTight = 1e-13;

// Both lists include the leading coefficient, so an order is the list's size less one: {1, -0.5}
// gives p = 1. Each list needs at least that one element.
ArmaModel armaModel(std::initializer_list<double> alpha, std::initializer_list<double> mu) {
  ArmaModel model;
  model.p = static_cast<std::int16_t>(alpha.size() - 1);
  model.q = static_cast<std::int16_t>(mu.size() - 1);
  int i = 0;
  for (double a : alpha) model.alpha[i++] = a;
  i = 0;
  for (double m : mu) model.mu[i++] = m;
  model.noiseVariance = 1.0;
  return model;
}

// Index 0 means lag 0 in gamma but lag 1 in rho and partial, hence the k + 1 in the comparisons.
// The extents are the size of the most negative value, or 0 without one: a lowest partial value of
// -0.4 gives 0.4.
struct CovarianceCase {
  const char* name;
  ArmaModel model;
  std::vector<double> gamma;      // lags 0, 1, ...
  std::vector<double> rho;        // lags 1, 2, ...
  double rhoExtent;
  std::vector<double> partial;    // lags 1, 2, ...
  double partialExtent;
};

TEST(TheoreticalAutocovariances, WorkedExamples) {
  const CovarianceCase cases[] = {
      {"white noise", armaModel({1}, {1}), {1, 0, 0, 0}, {0, 0, 0}, 0.0, {0, 0, 0}, 0.0},
      {"AR(1) 1 - 0.5L", armaModel({1, -0.5}, {1}), {4.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 6},
       {0.5, 0.25, 0.125}, 0.0, {-0.5, 0, 0}, 0.5},
      {"MA(1) 1 + 0.5L", armaModel({1}, {1, 0.5}), {1.25, 0.5, 0, 0}, {0.4, 0, 0}, 0.0,
       // phi_kk of an MA(1): -theta^k (1 - theta^2) / (1 - theta^(2k+2)) in the
       // textbook sign, negated here
       {-0.4, 0.25 * 0.75 / (1 - std::pow(0.5, 6)), 0}, 0.4},
      {"alternating 1 + 0.5L", armaModel({1, 0.5}, {1}), {4.0 / 3, -2.0 / 3, 1.0 / 3, -1.0 / 6},
       {-0.5, 0.25, -0.125}, 0.5, {0.5, 0, 0}, 0.0},
  };
  for (const CovarianceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CoefficientVector gamma{};
    theoreticalAutocovariances(c.model, gamma, 3);
    for (std::size_t k = 0; k < c.gamma.size(); ++k) EXPECT_NEAR(gamma[k], c.gamma[k], kTight) << k;

    CoefficientVector rho{};
    // A value no extent can have, so the cases expecting 0 also prove that m is written.
    double m = -1;
    autocorrelations(3, rho, gamma, m);
    EXPECT_EQ(rho[0], 1.0);
    for (std::size_t k = 0; k < c.rho.size(); ++k) EXPECT_NEAR(rho[k + 1], c.rho[k], kTight) << k + 1;
    EXPECT_NEAR(m, c.rhoExtent, kTight);

    CoefficientVector pc{};
    // Only lags 1 and 2 are requested and compared; the third entry of each partial list is not
    // used.
    partialAutocorrelations(2, gamma, pc, m);
    EXPECT_EQ(pc[0], 1.0);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(pc[k + 1], c.partial[k], kTight) << k + 1;
    EXPECT_NEAR(m, c.partialExtent, kTight);
  }
}

// gamma(k) = sum_j psi[j] psi[j + k] over the weights of mu(L) / alpha(L), summed
// until they vanish: the definition the linear system must agree with.
std::vector<long double> covariancesByWeights(const ArmaModel& model, int lags) {
  // The sum is cut off here, so it suits only models whose weights have died out by then.
  constexpr int kTerms = 4000;
  std::vector<long double> psi(kTerms, 0);
  for (int s = 0; s < kTerms; ++s) {
    long double v = s <= model.q ? model.mu[s] : 0;
    // Subtracts the autoregressive part of the recursion; the min keeps s - j from going negative
    // at the start. For 1 - 0.5L the weights are 1, 0.5, 0.25 and so on, and their squares add up
    // to 4/3, the variance in the worked example.
    for (int j = 1; j <= std::min(s, static_cast<int>(model.p)); ++j) v -= model.alpha[j] * psi[s - j];
    psi[s] = v / model.alpha[0];
  }
  std::vector<long double> gamma(lags + 1, 0);
  for (int k = 0; k <= lags; ++k)
    for (int j = 0; j + k < kTerms; ++j) gamma[k] += psi[j] * psi[j + k];
  return gamma;
}

TEST(TheoreticalAutocovariances, AgreeWithTheMovingAverageWeights) {
  // A fixed seed repeats the same models on each run, so a reported trial number can be
  // reproduced.
  std::mt19937 rng(11);
  for (int trial = 0; trial < 60; ++trial) {
    const int p = trial % 8;
    // q steps up after every eight trials, while p runs through 0 to 7, and each third trial adds
    // 10. Trial 9 has p = 1 and q = 11, which covers moving-average orders well above the
    // autoregressive one.
    const int q = (trial / 8) % 6 + (trial % 3 == 0 ? 10 : 0);
    ArmaModel model;
    const RandomOperator ar = randomOperator(rng, p, true, 0.1, 0.9);
    const RandomOperator ma = randomOperator(rng, q, true, 0.1, 1.5);  // need not be invertible
    model.p = static_cast<std::int16_t>(p);
    model.q = static_cast<std::int16_t>(q);
    for (int k = 0; k <= p; ++k) model.alpha[k] = ar.coefficients[k].re;
    for (int k = 0; k <= q; ++k) model.mu[k] = ma.coefficients[k].re;
    // Multiplying alpha by 2.5 divides each weight by 2.5 and so each covariance by 6.25; the
    // reference sum divides by alpha[0] as well.
    if (trial % 4 == 1) {
      // a leading coefficient other than 1 is kept and divides
      for (int k = 0; k <= p; ++k) model.alpha[k] *= 2.5;
    }
    CoefficientVector gamma{};
    theoreticalAutocovariances(model, gamma, kMaxLag);
    const std::vector<long double> expected = covariancesByWeights(model, kMaxLag);
    for (int k = 0; k <= kMaxLag; ++k) {
      // The tolerance scales with the variance at lag 0, which no other autocovariance exceeds in
      // size.
      ASSERT_NEAR(gamma[k], static_cast<double>(expected[k]), 1e-9 * static_cast<double>(expected[0]))
          << "trial " << trial << " p " << p << " q " << q << " lag " << k;
    }
  }
}

TEST(TheoreticalAutocovariances, FirstLagsAlwaysComputed) {
  // r = max(p, q) = 2 > L = 0: gamma[0..2] still come from the system
  const ArmaModel model = armaModel({1, -0.5}, {1, 0.4, 0.3});
  CoefficientVector gamma{};
  // The marker shows how far the function writes: lags 0 to 2 are replaced although none beyond 0
  // was asked for, and lag 3 must keep -9.
  gamma.fill(-9.0);
  theoreticalAutocovariances(model, gamma, 0);
  const std::vector<long double> expected = covariancesByWeights(model, 3);
  for (int k = 0; k <= 2; ++k) EXPECT_NEAR(gamma[k], static_cast<double>(expected[k]), kTight) << k;
  EXPECT_EQ(gamma[3], -9.0);
}

TEST(PartialAutocorrelations, VanishBeyondTheAutoregressiveOrder) {
  std::mt19937 rng(3);
  for (int p = 1; p <= kMaxRoots; ++p) {
    for (int trial = 0; trial < 5; ++trial) {
      const RandomOperator ar = randomOperator(rng, p, true, 0.1, 0.9);
      ArmaModel model;
      model.p = static_cast<std::int16_t>(p);
      for (int k = 0; k <= p; ++k) model.alpha[k] = ar.coefficients[k].re;
      model.mu[0] = 1.0;
      CoefficientVector gamma{};
      theoreticalAutocovariances(model, gamma, kMaxLag);
      CoefficientVector pc{};
      double m = 0;
      partialAutocorrelations(kMaxLag, gamma, pc, m);
      // the last coefficient of the operator itself, in its own sign
      EXPECT_NEAR(pc[p], model.alpha[p], 1e-8) << "p " << p << " trial " << trial;
      // Beyond order p the partial values are zero in theory; the tolerance allows for rounding
      // carried through the recursion.
      for (int k = p + 1; k <= kMaxLag; ++k) {
        ASSERT_NEAR(pc[k], 0.0, 1e-8) << "p " << p << " trial " << trial << " lag " << k;
      }
    }
  }
}

TEST(DurbinLevinson, CoefficientsOfTheFittedOperator) {
  // for an AR(2) the order-2 fit is the operator itself: phi = alpha
  const ArmaModel model = armaModel({1, -1.2, 0.5}, {1});
  CoefficientVector gamma{};
  theoreticalAutocovariances(model, gamma, 5);
  CoefficientVector phi{};
  CoefficientVector pc{};
  durbinLevinson(gamma, 2, phi, pc);
  EXPECT_EQ(phi[0], 1.0);
  EXPECT_NEAR(phi[1], -1.2, kTight);
  EXPECT_NEAR(phi[2], 0.5, kTight);
  EXPECT_NEAR(pc[2], 0.5, kTight);
  // The order-1 value differs from phi[1] of the order-2 fit: here gamma[1] / gamma[0] = 1.2 / 1.5
  // = 0.8, so pc[1] is -0.8 while phi[1] is -1.2.
  EXPECT_NEAR(pc[1], -gamma[1] / gamma[0], kTight);
}

// Dividing by the zero variance would give NaN, which fails these exact comparisons.
TEST(Correlations, ZeroVarianceGivesZerosNotDivisions) {
  CoefficientVector gamma{};  // a constant series: every autocovariance 0
  CoefficientVector rho{};
  CoefficientVector pc{};
  double m = -1;
  autocorrelations(kMaxLag, rho, gamma, m);
  EXPECT_EQ(rho[0], 1.0);
  EXPECT_EQ(m, 0.0);
  for (int k = 1; k <= kMaxLag; ++k) EXPECT_EQ(rho[k], 0.0) << k;
  // Reset so that the zero left by the previous call cannot pass for this one's result.
  m = -1;
  partialAutocorrelations(kMaxLag, gamma, pc, m);
  EXPECT_EQ(pc[0], 1.0);
  EXPECT_EQ(m, 0.0);
  for (int k = 1; k <= kMaxLag; ++k) EXPECT_EQ(pc[k], 0.0) << k;
}

TEST(Correlations, NoLagsLeaveOnlyLagZero) {
  const ArmaModel model = armaModel({1, -0.5}, {1});
  CoefficientVector gamma{};
  theoreticalAutocovariances(model, gamma, 1);
  CoefficientVector rho{};
  // With no lags requested, rho[0] must be overwritten with 1 and rho[1] must keep this marker.
  rho.fill(5.0);
  double m = -1;
  autocorrelations(0, rho, gamma, m);
  EXPECT_EQ(rho[0], 1.0);
  EXPECT_EQ(rho[1], 5.0);
  EXPECT_EQ(m, 0.0);
}

}  // namespace
