// The model a fit stores: its operators as the model dialogue keeps a model typed
// by its coefficients, with the roots of each operator and the pairs among them.
#include "analysis/fitted_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

ArmaOperators operatorsOf(const std::vector<double>& alpha, const std::vector<double>& mu) {
  ArmaOperators operators;
  operators.p = static_cast<int>(alpha.size()) - 1;
  operators.q = static_cast<int>(mu.size()) - 1;
  for (std::size_t j = 0; j < alpha.size(); ++j) operators.alpha[j] = alpha[j];
  for (std::size_t j = 0; j < mu.size(); ++j) operators.mu[j] = mu[j];
  operators.mean = 12.5;
  return operators;
}

// The auxiliary roots z of z^p + alpha_1 z^(p-1) + ... + alpha_p, and of mu, with
// the pairs counted from the roots of positive imaginary part.
TEST(ModelOf, KeepsTheCoefficientsWithTheirRootsAndPairs) {
  struct Case {
    const char* name;
    std::vector<double> alpha, mu;
    std::vector<Complex> poles, zeros;
    int arPairs, maPairs;
  };
  const Case cases[] = {
      {"white noise", {1.0}, {1.0}, {}, {}, 0, 0},
      {"AR(1)", {1.0, -0.6}, {1.0}, {{0.6, 0.0}}, {}, 0, 0},
      {"ARMA(2, 1), complex poles", {1.0, -1.2, 0.72}, {1.0, 0.4},
       {{0.6, 0.6}, {0.6, -0.6}}, {{-0.4, 0.0}}, 1, 0},
      {"MA(2), complex zeros", {1.0}, {1.0, 0.0, 0.25}, {}, {{0.0, 0.5}, {0.0, -0.5}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArmaModel model = modelOf(operatorsOf(c.alpha, c.mu));
    EXPECT_FALSE(model.unspecified);
    EXPECT_TRUE(model.specified);
    EXPECT_EQ(model.noiseVariance, 1.0);
    ASSERT_EQ(model.p, static_cast<int>(c.poles.size()));
    ASSERT_EQ(model.q, static_cast<int>(c.zeros.size()));
    for (std::size_t j = 0; j < c.alpha.size(); ++j) EXPECT_EQ(model.alpha[j], c.alpha[j]) << j;
    for (std::size_t j = 0; j < c.mu.size(); ++j) EXPECT_EQ(model.mu[j], c.mu[j]) << j;
    // each expected root once among the roots found, in whichever order
    const auto expectRoots = [](const std::vector<Complex>& expected, const RootList& roots,
                                const PolarRootList& polar) {
      for (const Complex& z : expected) {
        int found = 0;
        for (std::size_t k = 1; k <= expected.size(); ++k) {
          if (std::abs(roots[k].re - z.re) < 1e-12 && std::abs(roots[k].im - z.im) < 1e-12) {
            ++found;
            EXPECT_NEAR(polar[k].modulus, std::hypot(z.re, z.im), 1e-12);
          }
        }
        EXPECT_EQ(found, 1) << z.re << " " << z.im;
      }
    };
    expectRoots(c.poles, model.poles, model.polarPoles);
    expectRoots(c.zeros, model.zeros, model.polarZeros);
    EXPECT_EQ(model.arPairs, c.arPairs);
    EXPECT_EQ(model.maPairs, c.maPairs);
  }
}

}  // namespace
