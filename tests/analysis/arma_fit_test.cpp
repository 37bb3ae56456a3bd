#include "analysis/arma_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/records.h"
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
    FittedModel fitted;
    const std::vector<double> x = seriesNamed(name);
    ASSERT_EQ(fitArmaByMaximumLikelihood(x, p, q, fitted), FitOutcome::fitted);
    const ArmaOperators& fit = fitted.operators;
    const FitStatistics& statistics = fitted.statistics;
    EXPECT_EQ(fit.p, p);
    EXPECT_EQ(fit.q, q);
    EXPECT_EQ(statistics.n, static_cast<int>(x.size()));
    EXPECT_TRUE(statistics.haveLikelihood);
    EXPECT_EQ(statistics.method, FitMethod::maximumLikelihood);
    const double better = std::max(rFit.logLikelihood, smFit.logLikelihood);
    EXPECT_GE(statistics.logLikelihood, better - kLikelihoodSlack);
    // the likelihood and the variance are those of the fitted operators
    double logLikelihood = 0.0, sigma2 = 0.0;
    ASSERT_TRUE(armaLogLikelihood(x, fit, logLikelihood, sigma2));
    EXPECT_EQ(logLikelihood, statistics.logLikelihood);
    EXPECT_EQ(sigma2, statistics.sigma2);
    if (std::abs(rFit.logLikelihood - smFit.logLikelihood) > kLikelihoodSlack) continue;
    for (const PeerFit* peer : {&rFit, &smFit}) {
      // a mean near zero (diff(log(AirPassengers)): 0.0094) is compared in units
      EXPECT_NEAR(fit.mean, peer->mean, kEstimateAgreement * std::max(1.0, std::abs(peer->mean)));
      EXPECT_LT(relativeError(statistics.sigma2, peer->sigma2), kEstimateAgreement);
      for (int j = 1; j <= p; ++j) {
        EXPECT_NEAR(-fit.alpha[j], peer->coefficients[j - 1], kEstimateAgreement) << "ar " << j;
      }
      for (int j = 1; j <= q; ++j) {
        EXPECT_NEAR(fit.mu[j], peer->coefficients[p + j - 1], kEstimateAgreement) << "ma " << j;
      }
    }
    const double k = p + q + 2;
    EXPECT_DOUBLE_EQ(statistics.aic, -2 * statistics.logLikelihood + 2 * k);
    EXPECT_DOUBLE_EQ(statistics.bic,
                     -2 * statistics.logLikelihood + std::log(double(statistics.n)) * k);
    // the forecast package's AICc: AIC + 2k(k + 1)/(n - k - 1)
    ASSERT_TRUE(statistics.haveAicc);
    EXPECT_DOUBLE_EQ(statistics.aicc, statistics.aic + 2 * k * (k + 1) / (statistics.n - k - 1));
  }
}

// Every order up to (5, 5) of LakeHuron, diff(WWWusage), lh, diff(log(AirPassengers)),
// Nile and log10(lynx): the fit reaches the better of R's and statsmodels' optima
// (the likelihood has several local optima at many of these orders; R stops short
// on some, statsmodels on others, and a single search from one start on others
// again, as on LakeHuron's ARMA(3, 2) and diff(WWWusage)'s ARMA(3, 2)).
TEST(ArmaFit, ReachesTheBetterPeerOptimumAtEveryOrderUpToFiveFive) {
  const OrderPeers peers;
  ASSERT_EQ(peers.r.size(), 6u * 36u);
  ASSERT_EQ(peers.statsmodels.size(), 6u * 36u);
  for (const char* name : kOrderSeries) {
    const std::vector<double> x = seriesNamed(name);
    ASSERT_FALSE(x.empty()) << name;
    for (int p = 0; p <= 5; ++p) {
      for (int q = 0; q <= 5; ++q) {
        const std::string key = orderKey(name, p, q);
        SCOPED_TRACE(key);
        FittedModel fit;
        ASSERT_EQ(fitArmaByMaximumLikelihood(x, p, q, fit, StandardErrors::skipped),
                  FitOutcome::fitted);
        const double better = peers.better(key);
        ASSERT_TRUE(std::isfinite(better));
        EXPECT_GE(fit.statistics.logLikelihood, better - kLikelihoodSlack)
            << "short by " << better - fit.statistics.logLikelihood;
      }
    }
  }
}

// The likelihoods a fit computes are counted for the caller: the same fit with
// and without standard errors, and added to what the counter held.
TEST(ArmaFit, CountsTheLikelihoodsItComputes) {
  const std::vector<double> x = seriesNamed("lynx");
  FittedModel counted, plain;
  std::int64_t likelihoods = 5;
  ASSERT_EQ(fitArmaByMaximumLikelihood(x, 2, 1, counted,
                                       FitOptions{StandardErrors::skipped, &likelihoods}),
            FitOutcome::fitted);
  ASSERT_EQ(fitArmaByMaximumLikelihood(x, 2, 1, plain), FitOutcome::fitted);
  EXPECT_EQ(counted.statistics.logLikelihood, plain.statistics.logLikelihood);
  EXPECT_FALSE(counted.statistics.haveErrors);
  EXPECT_TRUE(plain.statistics.haveErrors);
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
  FittedModel fit;
  ASSERT_EQ(fitArmaByMaximumLikelihood(seriesNamed("lynx"), 2, 1, fit), FitOutcome::fitted);
  EXPECT_NEAR(fit.statistics.logLikelihood, 7.8059304695, 1e-6);
  EXPECT_TRUE(fit.statistics.haveErrors);
}

// The standard errors of an AR(1) beside their large-sample value
// sqrt((1 - phi^2) / n) and the mean's sqrt(s2 / n) / (1 - phi).
TEST(ArmaFit, StandardErrorsOfAnAutoregression) {
  FittedModel fit;
  ASSERT_EQ(fitArmaByMaximumLikelihood(seriesNamed("huron"), 1, 0, fit), FitOutcome::fitted);
  const FitStatistics& statistics = fit.statistics;
  ASSERT_TRUE(statistics.haveErrors);
  const double phi = -fit.operators.alpha[1];
  EXPECT_NEAR(statistics.alphaError[1], std::sqrt((1 - phi * phi) / statistics.n), 0.01);
  EXPECT_NEAR(statistics.meanError, std::sqrt(statistics.sigma2 / statistics.n) / (1 - phi), 0.1);
}

TEST(ArmaFit, RefusesWhatCannotBeFitted) {
  FittedModel fit;
  fit.operators.mean = 0.37;
  EXPECT_EQ(fitArmaByMaximumLikelihood(std::vector<double>(30, 1.5), 1, 1, fit),
            FitOutcome::constant);
  EXPECT_EQ(fitArmaByMaximumLikelihood(std::vector<double>{0.37, -0.615, 1.2}, 1, 1, fit),
            FitOutcome::tooShort);
  std::vector<double> huge = seriesNamed("nile");
  for (double& v : huge) v *= 1e306;
  EXPECT_EQ(fitArmaByMaximumLikelihood(huge, 1, 0, fit), FitOutcome::notFinite);
  EXPECT_EQ(fit.operators.mean, 0.37);  // unchanged
}

// Orders below 0 or of more than 10 coefficients in all, and series longer than
// 10,000 values, are refused before any likelihood is computed, and the fit is left
// as it was; the orders at the bounds pass on to the check of the values (here
// too few of them, or a constant series).
TEST(ArmaFit, RefusesOrdersOutsideItsRangeAndSeriesTooLong) {
  const std::vector<double> eleven = seriesNamed("nile");
  const std::vector<double> few(eleven.begin(), eleven.begin() + 11);
  const std::vector<double> full(kMaxPoints, 2.5);
  const std::vector<double> tooMany(kMaxPoints + 1, 2.5);
  struct Case {
    int p, q;
    const std::vector<double>& x;
    FitOutcome expected;
  };
  const Case cases[] = {
      {-1, 0, few, FitOutcome::orderOutOfRange},    {0, -1, few, FitOutcome::orderOutOfRange},
      {11, 0, few, FitOutcome::orderOutOfRange},    {0, 11, few, FitOutcome::orderOutOfRange},
      {6, 5, full, FitOutcome::orderOutOfRange},    {6, 5, tooMany, FitOutcome::orderOutOfRange},
      {1, 1, tooMany, FitOutcome::tooLong},         {10, 0, few, FitOutcome::tooShort},
      {0, 10, few, FitOutcome::tooShort},           {5, 5, full, FitOutcome::constant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ARMA(" + std::to_string(c.p) + ", " + std::to_string(c.q) + ") of " +
                 std::to_string(c.x.size()));
    FittedModel fit;
    fit.operators.mean = 0.37;
    std::int64_t likelihoods = 0;
    EXPECT_EQ(fitArmaByMaximumLikelihood(c.x, c.p, c.q, fit,
                                         FitOptions{StandardErrors::computed, &likelihoods}),
              c.expected);
    EXPECT_EQ(likelihoods, 0);
    EXPECT_EQ(fit.operators.mean, 0.37);
  }
}

}  // namespace
