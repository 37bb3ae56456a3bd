#include "analysis/arma_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

// A log-likelihood never below the better of R's and statsmodels' by more than
// this; where both peers reach the same optimum (their log-likelihoods within this
// of each other), the estimates agree with theirs to 1e-4.
constexpr double kLikelihoodSlack = 1e-6;
constexpr double kEstimateAgreement = 1e-4;

struct PeerFit {
  double logLikelihood, sigma2, mean;
  std::vector<double> coefficients;  // R's signs: ar..., ma...
};

std::map<std::string, PeerFit> peerFits(const std::string& file) {
  std::map<std::string, PeerFit> fits;
  for (const ResultLine& line : resultLines(file, 3)) {
    PeerFit fit{line.numbers[0], line.numbers[1], line.numbers[2],
                std::vector<double>(line.numbers.begin() + 3, line.numbers.end())};
    fits[line.words[0] + " " + line.words[1] + " " + line.words[2]] = fit;
  }
  return fits;
}

// Every fit of the fixtures: log10 lynx, Nile, LakeHuron, sqrt sunspot.year and
// diff(log(AirPassengers)), by AR(1), AR(2), MA(1), ARMA(1,1), ARMA(2,1), AR(3).
TEST(ArmaFit, ReachesTheBetterOfRsAndStatsmodelsOptima) {
  const std::map<std::string, PeerFit> r = peerFits("r_arma_fits.txt");
  const std::map<std::string, PeerFit> sm = peerFits("statsmodels_arma_fits.txt");
  ASSERT_EQ(r.size(), 30u);
  for (const auto& [key, rFit] : r) {
    SCOPED_TRACE(key);
    const PeerFit& smFit = sm.at(key);
    const std::string name = key.substr(0, key.find(' '));
    const int p = key[key.size() - 3] - '0';
    const int q = key[key.size() - 1] - '0';
    ArmaFit fit;
    ASSERT_EQ(fitArmaByMaximumLikelihood(seriesNamed(name), p, q, fit), FitOutcome::fitted);
    const double better = std::max(rFit.logLikelihood, smFit.logLikelihood);
    EXPECT_GE(fit.logLikelihood, better - kLikelihoodSlack);
    if (std::abs(rFit.logLikelihood - smFit.logLikelihood) > kLikelihoodSlack) continue;
    for (const PeerFit* peer : {&rFit, &smFit}) {
      // a mean near zero (diff(log(AirPassengers)): 0.0094) is compared in units
      EXPECT_NEAR(fit.mean, peer->mean, kEstimateAgreement * std::max(1.0, std::abs(peer->mean)));
      EXPECT_LT(relativeError(fit.sigma2, peer->sigma2), kEstimateAgreement);
      for (int j = 1; j <= p; ++j) {
        EXPECT_NEAR(-fit.alpha[j], peer->coefficients[j - 1], kEstimateAgreement) << "ar " << j;
      }
      for (int j = 1; j <= q; ++j) {
        EXPECT_NEAR(fit.mu[j], peer->coefficients[p + j - 1], kEstimateAgreement) << "ma " << j;
      }
    }
    const double k = p + q + 2;
    EXPECT_DOUBLE_EQ(fit.aic, -2 * fit.logLikelihood + 2 * k);
    EXPECT_DOUBLE_EQ(fit.bic, -2 * fit.logLikelihood + std::log(double(fit.n)) * k);
  }
}

// The likelihoods a fit computes are counted for the caller: the same fit with
// and without standard errors, and added to what the counter held.
TEST(ArmaFit, CountsTheLikelihoodsItComputes) {
  const std::vector<double> x = seriesNamed("lynx");
  ArmaFit counted, plain;
  std::int64_t likelihoods = 5;
  ASSERT_EQ(fitArmaByMaximumLikelihood(x, 2, 1, counted,
                                       FitOptions{StandardErrors::skipped, &likelihoods}),
            FitOutcome::fitted);
  ASSERT_EQ(fitArmaByMaximumLikelihood(x, 2, 1, plain), FitOutcome::fitted);
  EXPECT_EQ(counted.logLikelihood, plain.logLikelihood);
  EXPECT_FALSE(counted.haveErrors);
  EXPECT_GT(likelihoods, 5 + 4);
  EXPECT_LT(likelihoods, 5 + 4 * 1500);
  std::int64_t refused = 0;  // a constant series computes no likelihood
  EXPECT_NE(fitArmaByMaximumLikelihood(std::vector<double>(50, 1.0), 1, 0, counted,
                                       FitOptions{StandardErrors::skipped, &refused}),
            FitOutcome::fitted);
  EXPECT_EQ(refused, 0);
}

// R's arima stops early on log10(lynx) by ARMA(2, 1) (5.7476); the better optimum
// is statsmodels' 7.8059.
TEST(ArmaFit, FindsTheBetterOptimumWhereRStopsEarly) {
  ArmaFit fit;
  ASSERT_EQ(fitArmaByMaximumLikelihood(seriesNamed("lynx"), 2, 1, fit), FitOutcome::fitted);
  EXPECT_NEAR(fit.logLikelihood, 7.8059304695, 1e-6);
  EXPECT_TRUE(fit.haveErrors);
}

// The standard errors of an AR(1) beside their large-sample value
// sqrt((1 - phi^2) / n) and the mean's sqrt(s2 / n) / (1 - phi).
TEST(ArmaFit, StandardErrorsOfAnAutoregression) {
  ArmaFit fit;
  ASSERT_EQ(fitArmaByMaximumLikelihood(seriesNamed("huron"), 1, 0, fit), FitOutcome::fitted);
  ASSERT_TRUE(fit.haveErrors);
  const double phi = -fit.alpha[1];
  EXPECT_NEAR(fit.alphaError[1], std::sqrt((1 - phi * phi) / fit.n), 0.01);
  EXPECT_NEAR(fit.meanError, std::sqrt(fit.sigma2 / fit.n) / (1 - phi), 0.1);
}

TEST(ArmaFit, RefusesWhatCannotBeFitted) {
  ArmaFit fit;
  fit.mean = 0.37;
  EXPECT_EQ(fitArmaByMaximumLikelihood(std::vector<double>(30, 1.5), 1, 1, fit),
            FitOutcome::constant);
  EXPECT_EQ(fitArmaByMaximumLikelihood(std::vector<double>{0.37, -0.615, 1.2}, 1, 1, fit),
            FitOutcome::tooShort);
  std::vector<double> huge = seriesNamed("nile");
  for (double& v : huge) v *= 1e306;
  EXPECT_EQ(fitArmaByMaximumLikelihood(huge, 1, 0, fit), FitOutcome::notFinite);
  EXPECT_EQ(fit.mean, 0.37);  // unchanged
}

}  // namespace
