// Seasonal ARIMA fits and their forecasts on the data's own scale, beside R's
// arima() and the forecast package (data/seasonal/make_r_seasonal_fixtures.R).
//
// R's own fits give the optimum to reach (a log-likelihood at least R's minus
// 1e-6) and the estimates and standard errors to R's printed digits. The
// program's estimates are checked in (program_estimates.txt) so that R could
// evaluate them: at those, R's log-likelihood (arima(..., fixed = )) and the
// forecasts of forecast() equal the program's. Run these tests with
// VARELO_PROGRAM_ESTIMATES=<that file> to write it anew, then the script.
#include "analysis/seasonal_arima.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/arma_fit.h"
#include "analysis/data_scale_forecast.h"
#include "analysis/integrated_state_space.h"

namespace {

// R's optimum may stop short of the program's by its optimiser's tolerance.
constexpr double kLikelihoodMargin = 1e-6;
// R prints estimates and standard errors to four decimals; a mean, on a
// likelihood flat in it, to within a thousandth of its standard error.
constexpr double kPrintedDigits = 5e-4;
constexpr double kMeanShare = 1e-3;
// At the same estimates: the same function, the same numbers.
constexpr double kSameLikelihood = 1e-8;
constexpr double kSameForecast = 1e-6;
// The checked-in estimates are the program's to this (a change of the search
// that moves them is to be seen, and the fixtures made anew).
constexpr double kSameEstimates = 1e-6;

std::string fixturePath(const std::string& name) {
  return std::string(VARELO_TEST_DATA) + "/seasonal/" + name;
}

std::vector<double> seriesNamed(const std::string& name) {
  std::ifstream in(fixturePath("series/" + name + ".txt"));
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// Each line keyed by its name, with "loglik" or "step h" after it where it has
// them ("airpass step 3"), to the numbers that follow.
std::map<std::string, std::vector<double>> linesOf(const std::string& file) {
  std::map<std::string, std::vector<double>> lines;
  std::ifstream in(fixturePath(file));
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.empty()) continue;
    std::string key = words[0];
    std::size_t first = 1;
    if (words.size() > 1 && words[1] == "loglik") {
      key += " loglik";
      first = 2;
    } else if (words.size() > 2 && words[1] == "step") {
      key += " step " + words[2];
      first = 3;
    }
    std::vector<double> numbers;
    for (std::size_t i = first; i < words.size(); ++i) numbers.push_back(std::stod(words[i]));
    lines[key] = numbers;
  }
  return lines;
}

struct Case {
  std::string name;
  PowerTransform transform;
  SeasonalArimaOrder order;
  int steps;
};

constexpr PowerTransform kNone{};
constexpr PowerTransform kLogs{true, TransformKind::logarithm, 0.0};

const Case kCases[] = {
    {"airpass", kLogs, {0, 1, 1, 0, 1, 1, 12}, 12},
    {"co2", kNone, {0, 1, 1, 0, 1, 1, 12}, 12},
    {"nottem", kNone, {1, 0, 0, 2, 1, 0, 12}, 12},
    {"ukgas", kLogs, {0, 1, 1, 0, 1, 1, 4}, 8},
    {"usaccdeaths", kNone, {0, 1, 1, 0, 1, 1, 12}, 12},
    {"wwwusage", kNone, {1, 1, 1, 0, 0, 0, 1}, 10},
    {"airpassboxcox", {true, TransformKind::boxCox, -0.3}, {0, 1, 1, 0, 1, 1, 12}, 12},
    {"ldeaths", kNone, {1, 0, 0, 1, 0, 0, 12}, 12},  // with a mean
};

// forecast's BoxCox: log y for lambda 0, else (y^lambda - 1) / lambda.
double transformed(double y, const PowerTransform& t) {
  if (!t.present) return y;
  return t.lambda == 0.0 ? std::log(y) : (std::pow(y, t.lambda) - 1.0) / t.lambda;
}

std::vector<double> fittedSeries(const Case& c) {
  std::vector<double> z = seriesNamed(c.name);
  for (double& v : z) v = transformed(v, c.transform);
  return z;
}

// The program's parameters in R's order and signs (ar and sar negated).
std::vector<double> inRSigns(const SeasonalArimaFit& fit) {
  std::vector<double> theta = parametersOf(fit.model);
  const SeasonalArimaOrder& o = fit.model.order;
  for (int j = 0; j < o.p; ++j) theta[j] = -theta[j];
  for (int j = 0; j < o.P; ++j) theta[o.p + o.q + j] = -theta[o.p + o.q + j];
  return theta;
}

double relative(double value, double expected) {
  return std::abs(value - expected) / std::max(std::abs(expected), 1e-12);
}

// The fits of every case, made once.
const std::map<std::string, SeasonalArimaFit>& programFits() {
  static const std::map<std::string, SeasonalArimaFit> fits = [] {
    std::map<std::string, SeasonalArimaFit> made;
    for (const Case& c : kCases) {
      SeasonalArimaFit fit;
      const std::vector<double> z = fittedSeries(c);
      if (fitSeasonalArima(z, c.order, fit) == FitOutcome::fitted) made[c.name] = fit;
    }
    return made;
  }();
  return fits;
}

// The ARMA(2, 1) fit of the differences of log lynx, the case of an ARMA fit to a
// differenced series forecast on the data's scale.
std::vector<double> logLynx() {
  std::vector<double> z = seriesNamed("lynx");
  for (double& v : z) v = std::log(v);
  return z;
}

std::vector<double> differences(const std::vector<double>& z) {
  std::vector<double> w;
  for (std::size_t i = 1; i < z.size(); ++i) w.push_back(z[i] - z[i - 1]);
  return w;
}

const FittedModel& lynxFit() {
  static const FittedModel fit = [] {
    FittedModel made;
    fitArmaByMaximumLikelihood(differences(logLynx()), 2, 1, made);
    return made;
  }();
  return fit;
}

std::vector<double> lynxParameters() {
  const ArmaOperators& m = lynxFit().operators;
  return {-m.alpha[1], -m.alpha[2], m.mu[1], m.mean};
}

TEST(SeasonalArima, ReachesROptimumWithItsEstimatesAndErrors) {
  const auto r = linesOf("r_seasonal_fits.txt");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(programFits().count(c.name));
    const SeasonalArimaFit& fit = programFits().at(c.name);
    const std::vector<double>& expected = r.at(c.name);
    EXPECT_GE(fit.logLikelihood, expected[0] - kLikelihoodMargin);
    const auto k = static_cast<std::size_t>(expected[5]);
    ASSERT_EQ(static_cast<std::size_t>(fit.coefficients), k);
    // AIC, AICc and BIC of forecast::Arima, at the program's optimum
    EXPECT_NEAR(fit.aic, expected[2] + 2 * (expected[0] - fit.logLikelihood), 1e-6);
    EXPECT_NEAR(fit.aicc, expected[3] + 2 * (expected[0] - fit.logLikelihood), 1e-6);
    EXPECT_NEAR(fit.bic, expected[4] + 2 * (expected[0] - fit.logLikelihood), 1e-6);
    const std::vector<double> theta = inRSigns(fit);
    ASSERT_TRUE(fit.haveErrors);
    for (std::size_t i = 0; i < k; ++i) {
      const double margin =
          std::max(kPrintedDigits, kMeanShare * expected[6 + k + i] * (fit.model.hasMean && i + 1 == k));
      EXPECT_NEAR(theta[i], expected[6 + i], margin) << "coefficient " << i;
      EXPECT_NEAR(fit.errors[i], expected[6 + k + i], margin) << "error " << i;
    }
  }
}

// Fits with a drift (data/seasonal/make_r_drift_fits.R): forecast::Arima's
// include.drift = TRUE, the regression on t = 1..n with ARIMA errors, its
// coefficient and standard error last. The criteria count the drift.
TEST(SeasonalArima, FitsADriftAsArimaWithIncludeDrift) {
  const auto r = linesOf("r_drift_fits.txt");
  const Case drifts[] = {
      {"bjlead", kNone, {0, 1, 1, 0, 0, 0, 1}, 0},
      {"ukgas", kLogs, {1, 0, 0, 0, 1, 0, 4}, 0},
      {"johnsonjohnson", kLogs, {2, 0, 0, 1, 1, 0, 4}, 0},
      {"wwwusage", kNone, {1, 1, 1, 0, 0, 0, 1}, 0},
  };
  SeasonalFitOptions options;
  options.drift = true;
  for (const Case& c : drifts) {
    SCOPED_TRACE(c.name);
    SeasonalArimaFit fit;
    ASSERT_EQ(fitSeasonalArima(fittedSeries(c), c.order, fit, options), FitOutcome::fitted);
    const std::vector<double>& expected = r.at(c.name);
    EXPECT_GE(fit.logLikelihood, expected[0] - kLikelihoodMargin);
    const auto k = static_cast<std::size_t>(expected[5]);
    ASSERT_TRUE(fit.model.hasDrift);
    ASSERT_EQ(static_cast<std::size_t>(fit.coefficients), k);
    EXPECT_NEAR(fit.aic, expected[2] + 2 * (expected[0] - fit.logLikelihood), 1e-6);
    EXPECT_NEAR(fit.aicc, expected[3] + 2 * (expected[0] - fit.logLikelihood), 1e-6);
    EXPECT_NEAR(fit.bic, expected[4] + 2 * (expected[0] - fit.logLikelihood), 1e-6);
    // forecast's s2: the residuals' sum of squares over u - k
    EXPECT_NEAR(forecastVariance(fit), expected[1], 1e-4 * expected[1]);
    const std::vector<double> theta = inRSigns(fit);
    ASSERT_TRUE(fit.haveErrors);
    for (std::size_t i = 0; i < k; ++i) {
      EXPECT_NEAR(theta[i], expected[6 + i], kPrintedDigits) << "coefficient " << i;
      EXPECT_NEAR(fit.errors[i], expected[6 + k + i], kPrintedDigits) << "error " << i;
    }
    // the function R maximises: its log-likelihood at fixed parameters (R's signs)
    std::vector<double> at = r.at(c.name + " loglik");
    const double rAtFixed = at.front();
    at.erase(at.begin());
    for (int j = 0; j < c.order.p; ++j) at[j] = -at[j];
    for (int j = 0; j < c.order.P; ++j)
      at[c.order.p + c.order.q + j] = -at[c.order.p + c.order.q + j];
    double logLikelihood = 0.0;
    double sigma2 = 0.0;
    const SeasonalArimaModel fixed = modelWithParameters(c.order, false, at, true);
    ASSERT_TRUE(seasonalArimaLogLikelihood(fittedSeries(c), fixed, logLikelihood, sigma2));
    EXPECT_NEAR(logLikelihood, rAtFixed, kSameLikelihood);
    // forecast()'s forecasts carry the drift on: at estimates equal to R's to
    // about 1e-5 (a drift flat in the likelihood), to 1e-3 of the standard error
    if (c.transform.present) continue;
    DataScaleForecast ahead;
    ASSERT_TRUE(forecastSeasonalFit(fit, 4, ahead));
    for (int h = 1; h <= 4; ++h) {
      const std::vector<double>& step = r.at(c.name + " step " + std::to_string(h));
      EXPECT_NEAR(ahead.value[h - 1], step[0], 1e-3 * step[1]) << "step " << h;
      EXPECT_NEAR(ahead.standardError[h - 1], step[1], 1e-3 * step[1]) << "step " << h;
    }
  }
  // no drift where d + D is not 1, as Arima drops it
  SeasonalArimaFit fit;
  ASSERT_EQ(fitSeasonalArima(fittedSeries(kCases[0]), kCases[0].order, fit, options),
            FitOutcome::fitted);
  EXPECT_FALSE(fit.model.hasDrift);
  EXPECT_EQ(fit.coefficients, 2);
}

// Where nothing is differenced, statsmodels' SARIMAX maximises the same likelihood
// (with an intercept in place of the mean): the program reaches its optimum.
TEST(SeasonalArima, ReachesStatsmodelsOptimumWhereNothingIsDifferenced) {
  const auto peer = linesOf("statsmodels_seasonal_fits.txt");
  const SeasonalArimaFit& fit = programFits().at("ldeaths");
  EXPECT_GE(fit.logLikelihood, peer.at("ldeaths")[0] - kLikelihoodMargin);
  EXPECT_NEAR(fit.logLikelihood, peer.at("ldeaths")[0], 1e-6);
}

TEST(SeasonalArima, LikelihoodAndForecastsAreRsAtTheProgramsEstimates) {
  if (const char* path = std::getenv("VARELO_PROGRAM_ESTIMATES")) {
    std::ofstream out(path);
    out.precision(17);
    for (const Case& c : kCases) {
      out << c.name;
      for (const double v : inRSigns(programFits().at(c.name))) out << ' ' << v;
      out << '\n';
    }
    out << "lynx";
    for (const double v : lynxParameters()) out << ' ' << v;
    out << '\n';
  }
  const auto checkedIn = linesOf("program_estimates.txt");
  const auto r = linesOf("r_seasonal_at_program.txt");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const SeasonalArimaFit& fit = programFits().at(c.name);
    const std::vector<double> theta = inRSigns(fit);
    const std::vector<double>& stored = checkedIn.at(c.name);
    ASSERT_EQ(theta.size(), stored.size());
    for (std::size_t i = 0; i < theta.size(); ++i) EXPECT_NEAR(theta[i], stored[i], kSameEstimates);
    // the checked-in estimates themselves, as R evaluated them
    std::vector<double> program(stored);
    const SeasonalArimaOrder& o = c.order;
    for (int j = 0; j < o.p; ++j) program[j] = -program[j];
    for (int j = 0; j < o.P; ++j) program[o.p + o.q + j] = -program[o.p + o.q + j];
    SeasonalArimaFit at = fit;
    at.model = modelWithParameters(o, fit.model.hasMean, program);
    const std::vector<double> z = fittedSeries(c);
    const IntegratedFilterResult filtered =
        runIntegratedFilter(integratedFormOf(at.model), z, at.residuals);
    ASSERT_TRUE(filtered.finite);
    at.end = filtered.end;
    EXPECT_LT(relative(integratedLogLikelihood(filtered), r.at(c.name + " loglik")[0]),
              kSameLikelihood);
    DataScaleForecast forecast;
    ASSERT_TRUE(forecastSeasonalFit(at, c.steps, forecast));
    backTransform(c.transform, forecast);
    for (int h = 1; h <= c.steps; ++h) {
      SCOPED_TRACE(h);
      const std::vector<double>& row = r.at(c.name + " step " + std::to_string(h));
      const std::size_t i = static_cast<std::size_t>(h - 1);
      EXPECT_LT(relative(forecast.median[i], row[0]), kSameForecast);
      EXPECT_LT(relative(forecast.lower80[i], row[1]), kSameForecast);
      EXPECT_LT(relative(forecast.upper80[i], row[2]), kSameForecast);
      EXPECT_LT(relative(forecast.lower95[i], row[3]), kSameForecast);
      EXPECT_LT(relative(forecast.upper95[i], row[4]), kSameForecast);
      EXPECT_LT(relative(forecast.mean[i], row[5]), kSameForecast);
    }
  }
}

TEST(DataScaleForecast, ArmaFitToTheDifferencesOfLogLynxForecastsLynx) {
  const std::vector<double> stored = linesOf("program_estimates.txt").at("lynx");
  const std::vector<double> theta = lynxParameters();
  ASSERT_EQ(theta.size(), stored.size());
  for (std::size_t i = 0; i < theta.size(); ++i) EXPECT_NEAR(theta[i], stored[i], kSameEstimates);
  ArmaOperators model;
  model.p = 2;
  model.q = 1;
  model.alpha[0] = model.mu[0] = 1.0;
  model.alpha[1] = -stored[0];
  model.alpha[2] = -stored[1];
  model.mu[1] = stored[2];
  model.mean = stored[3];
  const std::vector<double> z = logLynx();
  const std::vector<int> lags{1};
  DataScaleForecast forecast;
  ASSERT_TRUE(forecastDifferencedArma(model, differences(z), z, differencesAtLags(lags), 10, forecast));
  PowerTransform transform;
  transform.present = true;
  backTransform(transform, forecast);
  const auto r = linesOf("r_seasonal_at_program.txt");
  for (int h = 1; h <= 10; ++h) {
    SCOPED_TRACE(h);
    const std::vector<double>& row = r.at("lynx step " + std::to_string(h));
    const std::size_t i = static_cast<std::size_t>(h - 1);
    EXPECT_LT(relative(forecast.median[i], row[0]), kSameForecast);
    EXPECT_LT(relative(forecast.lower80[i], row[1]), kSameForecast);
    EXPECT_LT(relative(forecast.upper80[i], row[2]), kSameForecast);
    EXPECT_LT(relative(forecast.lower95[i], row[3]), kSameForecast);
    EXPECT_LT(relative(forecast.upper95[i], row[4]), kSameForecast);
    EXPECT_LT(relative(forecast.mean[i], row[5]), kSameForecast);
  }
}

}  // namespace

namespace {

TEST(SeasonalArima, RefusesOrdersItCannotFitAndSeriesTooShort) {
  const std::vector<double> z = fittedSeries(kCases[0]);
  const std::vector<double> shortSeries(z.begin(), z.begin() + 15);
  const std::vector<double> thirteen(z.begin(), z.begin() + 13);
  const std::vector<double> constant(40, 2.5);
  std::vector<double> line(40);
  for (std::size_t t = 0; t < line.size(); ++t) line[t] = 3.0 + 0.5 * static_cast<double>(t);
  struct Refusal {
    std::vector<double> values;
    SeasonalArimaOrder order;
    FitOutcome outcome;
    bool drift = false;
  };
  const Refusal refusals[] = {
      {z, {6, 0, 0, 0, 0, 0, 12}, FitOutcome::orderOutOfRange},
      {z, {0, 3, 1, 0, 0, 0, 12}, FitOutcome::orderOutOfRange},
      {z, {0, 0, 1, 1, 0, 0, 1}, FitOutcome::orderOutOfRange},  // a seasonal part at period 1
      {z, {0, 1, 1, 0, 1, 1, 53}, FitOutcome::orderOutOfRange},
      {z, {-1, 1, 1, 0, 1, 1, 12}, FitOutcome::orderOutOfRange},
      {shortSeries, {0, 1, 1, 0, 1, 1, 12}, FitOutcome::tooShort},  // u = 2 <= k + 1
      {constant, {1, 0, 0, 0, 0, 0, 12}, FitOutcome::constant},
      // the drift counted among the coefficients: u = 12 <= k + 1 with k = 10 + 1
      {thirteen, {5, 1, 5, 0, 0, 0, 12}, FitOutcome::fitted},
      {thirteen, {5, 1, 5, 0, 0, 0, 12}, FitOutcome::tooShort, true},
      // a straight line less its drift leaves no innovations
      {line, {0, 1, 1, 0, 0, 0, 1}, FitOutcome::constant, true},
  };
  for (const Refusal& r : refusals) {
    SeasonalArimaFit fit;
    fit.n = -7;
    SeasonalFitOptions options;
    options.drift = r.drift;
    options.standardErrors = false;
    EXPECT_EQ(fitSeasonalArima(r.values, r.order, fit, options), r.outcome);
    if (r.outcome != FitOutcome::fitted) {
      EXPECT_EQ(fit.n, -7);  // unchanged
    }
  }
}

TEST(IntegratedStateSpace, DifferencesAndStationaryCovarianceHaveTheirClosedForms) {
  // (1 - L)(1 - L^4) = 1 - L - L^4 + L^5: delta = 1, 0, 0, 1, -1
  EXPECT_EQ(differencingCoefficients(1, 1, 4), (std::vector<double>{1, 0, 0, 1, -1}));
  // (1 - L)^2 = 1 - 2L + L^2
  EXPECT_EQ(differencingCoefficients(2, 0, 12), (std::vector<double>{2, -1}));
  const std::vector<int> lags{1, 4};
  EXPECT_EQ(differencesAtLags(lags), differencingCoefficients(1, 1, 4));
  // AR(1), phi = 0.37: Var = 1 / (1 - phi^2); MA(1), theta = -0.615: the state
  // (y(t), theta e(t)) has Q0 = [[1 + theta^2, theta], [theta, theta^2]]
  IntegratedArma ar;
  ar.phi = {0.37};
  std::vector<double> q0;
  ASSERT_TRUE(stationaryStateCovariance(ar, q0));
  EXPECT_NEAR(q0[0], 1.0 / (1.0 - 0.37 * 0.37), 1e-14);
  IntegratedArma ma;
  ma.theta = {-0.615};
  ASSERT_TRUE(stationaryStateCovariance(ma, q0));
  ASSERT_EQ(q0.size(), 4u);
  EXPECT_NEAR(q0[0], 1.0 + 0.615 * 0.615, 1e-14);
  EXPECT_NEAR(q0[1], -0.615, 1e-14);
  EXPECT_NEAR(q0[3], 0.615 * 0.615, 1e-14);
  // an explosive autoregression has none
  IntegratedArma explosive;
  explosive.phi = {1.2};
  EXPECT_FALSE(stationaryStateCovariance(explosive, q0));
}

TEST(DataScaleForecast, BackTransformsAreForecastsOwn) {
  const PowerTransform roots{true, TransformKind::squareRoot, 0.0};
  const PowerTransform boxCox{true, TransformKind::boxCox, 0.25};
  EXPECT_DOUBLE_EQ(inverseTransform(3.5, roots), 12.25);
  EXPECT_DOUBLE_EQ(biasAdjustedMean(3.5, 0.4, roots), 12.25 + 0.4);
  EXPECT_DOUBLE_EQ(biasAdjustedMean(1.2, 0.3, kLogs), std::exp(1.2) * 1.15);
  // lambda 1/4: (0.25 w + 1)^4 (1 + v (3/4) / (2 (0.25 w + 1)^2))
  const double t = 0.25 * 2.2 + 1.0;
  EXPECT_NEAR(inverseTransform(2.2, boxCox), std::pow(t, 4), 1e-12);
  EXPECT_NEAR(biasAdjustedMean(2.2, 0.3, boxCox), std::pow(t, 4) * (1 + 0.3 * 0.75 / (2 * t * t)),
              1e-12);
  // below the range of a negative lambda: no value
  EXPECT_TRUE(std::isnan(inverseTransform(4.0, PowerTransform{true, TransformKind::boxCox, -0.5})));
}

}  // namespace
