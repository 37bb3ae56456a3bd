// The fits of a series at any magnitude: the same estimates at 1e-160, 1 and
// 1e153 as R gives at 1 (and at 1e153, where it fits), the ordinary series'
// fits bit for bit those of the fits themselves, and a series at 1e300 refused.
#include "analysis/scaled_fit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "core/records.h"
#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

// R's fits of log10 lynx times a scale (data/estimation/make_scaled_fixtures.R):
// "method p q scale" to "fitted" and its numbers, or "refused".
struct RFit {
  bool fitted = false;
  std::vector<double> numbers;
};

std::map<std::string, RFit> rScaledFits() {
  std::map<std::string, RFit> fits;
  for (const ResultLine& line : resultLines("r_scaled_fits.txt", 5)) {
    if (line.words.size() < 5) continue;
    fits[line.words[0] + " " + line.words[1] + " " + line.words[2] + " " + line.words[3]] =
        RFit{line.words[4] == "fitted", line.numbers};
  }
  return fits;
}

std::vector<double> scaled(const std::vector<double>& x, double scale) {
  std::vector<double> y = x;
  for (double& v : y) v *= scale;
  return y;
}

// An estimate as the fit screens print it.
std::string printed(double v) { return formatFixed(v, 12, 6).str(); }

struct Case {
  const char* method;
  FitMethod fitMethod;
  int p, q;
};

constexpr Case kCases[] = {
    {"yw", FitMethod::yuleWalker, 2, 0},
    {"burg", FitMethod::burg, 2, 0},
    {"ml", FitMethod::maximumLikelihood, 2, 0},
    {"ml", FitMethod::maximumLikelihood, 1, 1},
};

std::string keyOf(const Case& c, const char* scale) {
  return std::string(c.method) + " " + std::to_string(c.p) + " " + std::to_string(c.q) + " " +
         scale;
}

// At 1e-160 and 1e153 each fit gives the estimates it gives at 1, to the digits
// the screens print, with the mean, sigma^2 and the log-likelihood those of the
// scaled series; they agree with R's at 1 (Yule-Walker and Burg to 1e-8, maximum
// likelihood to 1e-4), and with R's at 1e153 where R fits there. R refuses every
// fit at 1e-160 and the fits by maximum likelihood at 1e153.
TEST(ScaledFit, SameEstimatesAtEveryScale) {
  const std::map<std::string, RFit> r = rScaledFits();
  ASSERT_EQ(r.size(), 16u);
  const std::vector<double> x = seriesNamed("lynx");
  const int n = static_cast<int>(x.size());
  const struct {
    const char* text;
    double value;
  } scales[] = {{"1e-160", 1e-160}, {"1", 1.0}, {"1e+153", 1e153}};
  for (const Case& c : kCases) {
    const RFit& atOne = r.at(keyOf(c, "1"));
    ASSERT_TRUE(atOne.fitted);
    const bool ml = c.fitMethod == FitMethod::maximumLikelihood;
    const double agreement = ml ? 1e-4 : 1e-8;
    FittedModel reference;
    ASSERT_EQ(fitAtAnyScale(c.fitMethod, x, c.p, c.q, reference), FitOutcome::fitted);
    for (const auto& s : scales) {
      SCOPED_TRACE(keyOf(c, s.text));
      FittedModel fit;
      ASSERT_EQ(fitAtAnyScale(c.fitMethod, scaled(x, s.value), c.p, c.q, fit), FitOutcome::fitted);
      const ArmaOperators& operators = fit.operators;
      const FitStatistics& statistics = fit.statistics;
      const double sigma2 = statistics.sigma2 / s.value / s.value;
      // sigma^2 at 1e-160 is below the least normal double, held to its spacing;
      // the optimum of the likelihood is found to about 1e-10
      const double spacing = DBL_TRUE_MIN / s.value / s.value;
      EXPECT_NEAR(sigma2, reference.statistics.sigma2,
                  std::fmax((ml ? 1e-9 : 1e-12) * reference.statistics.sigma2, spacing));
      EXPECT_EQ(printed(operators.mean / s.value), printed(reference.operators.mean));
      for (int j = 1; j <= c.p; ++j) {
        EXPECT_EQ(printed(operators.alpha[j]), printed(reference.operators.alpha[j])) << j;
      }
      for (int j = 1; j <= c.q; ++j) {
        EXPECT_EQ(printed(operators.mu[j]), printed(reference.operators.mu[j])) << j;
      }
      if (ml) {
        const double shift = n * std::log(s.value);
        EXPECT_EQ(printed(statistics.logLikelihood + shift),
                  printed(reference.statistics.logLikelihood));
        EXPECT_EQ(printed(statistics.aic - 2 * shift), printed(reference.statistics.aic));
        EXPECT_EQ(printed(statistics.bic - 2 * shift), printed(reference.statistics.bic));
        EXPECT_TRUE(statistics.haveErrors);
        EXPECT_EQ(printed(statistics.meanError / s.value),
                  printed(reference.statistics.meanError));
        for (int j = 1; j <= c.p; ++j) {
          EXPECT_EQ(printed(statistics.alphaError[j]), printed(reference.statistics.alphaError[j]));
        }
      }
      // R at 1: yw, burg: var.pred x.mean ar...; ml: loglik sigma2 mean ar... ma...
      const std::vector<double>& rn = atOne.numbers;
      const int first = ml ? 3 : 2;
      EXPECT_NEAR(sigma2, rn[ml ? 1 : 0], std::fmax(agreement * rn[ml ? 1 : 0], spacing));
      if (ml) {
        EXPECT_NEAR(operators.mean / s.value, rn[2], 1e-4);
        EXPECT_NEAR(statistics.logLikelihood + n * std::log(s.value), rn[0], 1e-6);
      }
      for (int j = 1; j <= c.p; ++j) EXPECT_NEAR(-operators.alpha[j], rn[first + j - 1], agreement);
      for (int j = 1; j <= c.q; ++j) EXPECT_NEAR(operators.mu[j], rn[first + c.p + j - 1], agreement);
      const RFit& rHere = r.at(keyOf(c, s.text));
      EXPECT_EQ(rHere.fitted, s.value == 1.0 || (!ml && s.value == 1e153));
      if (rHere.fitted && !ml) {
        EXPECT_LT(relativeError(statistics.sigma2, rHere.numbers[0]), 1e-8);
        EXPECT_LT(relativeError(operators.mean, rHere.numbers[1]), 1e-12);
        for (int j = 1; j <= c.p; ++j) {
          EXPECT_NEAR(-operators.alpha[j], rHere.numbers[1 + j], 1e-8) << j;
        }
      }
    }
  }
}

// Values whose squares pass the largest double are refused by every fit, as R
// refuses them; so is a series of magnitude 1e154 whose mean square passes it.
TEST(ScaledFit, RefusesValuesWhoseSquaresLeaveTheRange) {
  const std::map<std::string, RFit> r = rScaledFits();
  const std::vector<double> x = seriesNamed("lynx");
  for (const Case& c : kCases) {
    SCOPED_TRACE(keyOf(c, "1e+300"));
    EXPECT_FALSE(r.at(keyOf(c, "1e+300")).fitted);
    FittedModel fit;
    fit.statistics.n = -7;  // left as it is
    EXPECT_EQ(fitAtAnyScale(c.fitMethod, scaled(x, 1e300), c.p, c.q, fit), FitOutcome::outOfRange);
    EXPECT_EQ(fitAtAnyScale(c.fitMethod, scaled(x, 1e155), c.p, c.q, fit), FitOutcome::outOfRange);
    EXPECT_EQ(fit.statistics.n, -7);
  }
}

// A series of ordinary magnitude is fitted as it is: every field of the fit is
// the fit's own, bit for bit, and so are the refusals of what cannot be fitted.
TEST(ScaledFit, OrdinarySeriesAreFittedUnscaled) {
  const auto same = [](const FittedModel& a, const FittedModel& b) {
    return std::memcmp(&a.operators, &b.operators, sizeof a.operators) == 0 &&
           std::memcmp(&a.statistics, &b.statistics, sizeof a.statistics) == 0;
  };
  for (const char* name : {"lynx", "nile", "huron", "sunspots", "airpass"}) {
    const std::vector<double> x = seriesNamed(name);
    for (const Case& c : kCases) {
      SCOPED_TRACE(keyOf(c, name));
      FittedModel scaledFit, own;
      ASSERT_EQ(fitAtAnyScale(c.fitMethod, x, c.p, c.q, scaledFit), FitOutcome::fitted);
      const FitOutcome outcome =
          c.fitMethod == FitMethod::yuleWalker ? fitYuleWalker(x, c.p, own)
          : c.fitMethod == FitMethod::burg     ? fitBurg(x, c.p, own)
                                               : fitArmaByMaximumLikelihood(x, c.p, c.q, own);
      ASSERT_EQ(outcome, FitOutcome::fitted);
      EXPECT_TRUE(same(scaledFit, own));
    }
  }
  const std::vector<double> constant(10, 3.0), shortSeries{1.0, 2.0, 4.0};
  const std::vector<double> notFinite{1.0, NAN, 2.0, 5.0, 3.0};
  const std::vector<double> tooLong(kMaxPoints + 1, 1.0);
  const struct {
    const char* name;
    std::vector<double> x;
    FitMethod method;
    int p, q;
    FitOutcome outcome;
  } refusals[] = {
      {"constant", constant, FitMethod::yuleWalker, 1, 0, FitOutcome::constant},
      {"too short", shortSeries, FitMethod::maximumLikelihood, 1, 1, FitOutcome::tooShort},
      {"not finite", notFinite, FitMethod::burg, 1, 0, FitOutcome::notFinite},
      {"too long", tooLong, FitMethod::burg, 1, 0, FitOutcome::tooLong},
      {"order 0", notFinite, FitMethod::yuleWalker, 0, 0, FitOutcome::orderOutOfRange},
      {"order 11", notFinite, FitMethod::maximumLikelihood, 6, 5, FitOutcome::orderOutOfRange},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    FittedModel fit;
    EXPECT_EQ(fitAtAnyScale(c.method, c.x, c.p, c.q, fit), c.outcome);
  }
}

}  // namespace
