// The roots fitted to many samples of one model: where they centre, how widely
// they spread, and where the work allowed stops the draw.
#include "analysis/fitted_root_cloud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// alpha(L) y(t) = mu(L) e(t), specified, without its roots.
ArmaModel modelOf(const std::vector<double>& alpha, const std::vector<double>& mu) {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = static_cast<std::int16_t>(alpha.size() - 1);
  model.q = static_cast<std::int16_t>(mu.size() - 1);
  for (std::size_t i = 0; i < alpha.size(); ++i) model.alpha[i] = alpha[i];
  for (std::size_t i = 0; i < mu.size(); ++i) model.mu[i] = mu[i];
  return model;
}

// Maximum-likelihood fits of many AR(1) samples of coefficient 0.6 centre on 0.6,
// with the spread sqrt((1 - 0.36) / n) of the estimate's large-sample theory.
TEST(FittedRootCloud, RootsOfAnAr1CentreOnItsPoleWithTheTheoreticalSpread) {
  const ArmaModel model = modelOf({1.0, -0.6}, {1.0});
  RandomState random;
  random.chosenSeed = 20;
  FittedRootCloud cloud;
  sampleFittedRoots(model, 500, 300, random, cloud);
  EXPECT_EQ(cloud.fitted, 300);
  EXPECT_EQ(cloud.failed, 0);
  ASSERT_EQ(cloud.poles.size(), 300u);
  EXPECT_TRUE(cloud.zeros.empty());
  double sum = 0.0, squares = 0.0;
  for (const Complex& z : cloud.poles) {
    EXPECT_EQ(z.im, 0.0);
    sum += z.re;
    squares += z.re * z.re;
  }
  const double mean = sum / 300.0;
  const double spread = std::sqrt(squares / 300.0 - mean * mean);
  // the estimate's bias is about -(1 + 3 phi) / n = -0.006; its mean over 300
  // samples has a standard error of 0.002
  EXPECT_NEAR(mean, 0.6, 0.012);
  EXPECT_NEAR(spread, std::sqrt(0.64 / 500.0), 0.006);
}

// The fits stop where the work allowed runs out: the samples drawn so far are
// kept, each fitted or left out, with the roots of each fit.
TEST(FittedRootCloud, TheDrawStopsWhereTheWorkRunsOut) {
  const ArmaModel model = modelOf({1.0, -0.6}, {1.0, 0.5});
  RandomState random;
  random.chosenSeed = 20;
  FittedRootCloud cloud;
  constexpr std::int64_t kLimit = 1'000'000;  // a few fits of 100 values
  sampleFittedRoots(model, 100, 50, random, cloud, kLimit);
  EXPECT_GT(cloud.tried, 1);
  EXPECT_LT(cloud.tried, 50);
  EXPECT_GE(cloud.work, kLimit);
  EXPECT_EQ(cloud.fitted + cloud.failed, cloud.tried);
  EXPECT_EQ(cloud.poles.size(), static_cast<std::size_t>(cloud.fitted));
  EXPECT_EQ(cloud.zeros.size(), static_cast<std::size_t>(cloud.fitted));
}

}  // namespace
