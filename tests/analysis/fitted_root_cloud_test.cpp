// The roots fitted to many samples of one model: where they centre, how widely
// they spread, and where the time allowed stops the draw.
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

// MA(10) with mu(L) = 1 - 0.999^10 L^10: ten zeros of modulus 0.999, evenly round
// the circle, where each fit of 500 values is slow.
ArmaModel nearlyNonInvertibleMa10() {
  std::vector<double> mu(11, 0.0);
  mu[0] = 1.0;
  mu[10] = -std::pow(0.999, 10);
  return modelOf({1.0}, mu);
}

// The fits stop where the time allowed runs out: the samples drawn so far are
// kept, each fitted or left out, with the roots of each fit. The clocks advance
// by whole fits (a second for each sample tried), so where the draw stops does
// not depend on the machine.
TEST(FittedRootCloud, TheDrawStopsWhereTheTimeRunsOut) {
  const struct {
    const char* name;
    ArmaModel model;
    std::int16_t n, samples;
    double secondsPerFit;
    std::int32_t tried;
  } cases[] = {
      {"ARMA(1, 1)", modelOf({1.0, -0.6}, {1.0, 0.5}), 100, 50, 1.0, 4},
      {"nearly non-invertible MA(10)", nearlyNonInvertibleMa10(), 500, 1000, 1.0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RandomState random;
    random.chosenSeed = 20;
    FittedRootCloud cloud;
    const CloudClock perFit = [&] { return 1000.0 + c.secondsPerFit * cloud.tried; };
    sampleFittedRoots(c.model, c.n, c.samples, random, cloud, perFit);
    EXPECT_EQ(cloud.tried, c.tried);
    EXPECT_EQ(cloud.fitted + cloud.failed, cloud.tried);
    EXPECT_FALSE(cloud.noOptimiser);
    const int p = c.model.p, q = c.model.q;
    EXPECT_EQ(cloud.poles.size(), static_cast<std::size_t>(cloud.fitted * p));
    EXPECT_EQ(cloud.zeros.size(), static_cast<std::size_t>(cloud.fitted * q));
  }
}

// A fit still running when the time runs out is stopped between its likelihoods
// and its sample is not counted: with a clock that advances a second at every
// reading, the first fit is stopped at its third likelihood.
TEST(FittedRootCloud, AFitRunningAtTheDeadlineIsStoppedAndLeftUncounted) {
  RandomState random;
  random.chosenSeed = 20;
  FittedRootCloud cloud;
  double now = 0.0;
  int readings = 0;
  const CloudClock perReading = [&] {
    ++readings;
    return now++;
  };
  sampleFittedRoots(nearlyNonInvertibleMa10(), 500, 1000, random, cloud, perReading);
  EXPECT_EQ(readings, 5);  // the start, before the first fit, three within it
  EXPECT_EQ(cloud.tried, 0);
  EXPECT_EQ(cloud.fitted, 0);
  EXPECT_EQ(cloud.failed, 0);
  EXPECT_TRUE(cloud.zeros.empty());
}

// Without a bound from the clock every sample is drawn.
TEST(FittedRootCloud, AClockThatStandsStillDrawsEverySample) {
  RandomState random;
  random.chosenSeed = 20;
  FittedRootCloud cloud;
  sampleFittedRoots(modelOf({1.0, -0.6}, {1.0, 0.5}), 100, 30, random, cloud, [] { return 7.0; });
  EXPECT_EQ(cloud.tried, 30);
  EXPECT_EQ(cloud.fitted + cloud.failed, 30);
}

}  // namespace
