// The conventions card of the explore entry, statement by statement, against the
// numbers R and statsmodels give (data/conventions/, with the scripts that made
// them): how each tool writes the model, the sign of the partial autocorrelations,
// the scale of the spectral density and of the periodogram.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/autocovariances.h"
#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "analysis/sample_autocovariances.h"
#include "analysis/spectral_density.h"

namespace {

constexpr double kAgreement = 1e-12;

using Fixture = std::map<std::string, std::vector<double>>;

Fixture readFixture(const std::string& name) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/conventions/" + name);
  EXPECT_TRUE(in) << name;
  Fixture fixture;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    double v = 0.0;
    while (words >> v) fixture[key].push_back(v);
  }
  return fixture;
}

// alpha(L) = 1 - 1.2L + 0.72L^2, mu(L) = 1 + 0.4L: R's ar = c(1.2, -0.72), ma = 0.4.
ArmaModel cardModel() {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = 2;
  model.q = 1;
  model.alpha[0] = 1.0, model.alpha[1] = -1.2, model.alpha[2] = 0.72;
  model.mu[0] = 1.0, model.mu[1] = 0.4;
  return model;
}

struct Correlations {
  CoefficientVector acf{};
  CoefficientVector pacf{};
};

Correlations theoretical(const ArmaModel& model) {
  CoefficientVector gamma{};
  theoreticalAutocovariances(model, gamma, 10);
  Correlations c;
  double depth = 0.0;
  autocorrelations(10, c.acf, gamma, depth);
  partialAutocorrelations(10, gamma, c.pacf, depth);
  return c;
}

// The fixtures' series x(t), t = 0..47, as a series of the program.
void fixtureSeries(const Fixture& r, SeriesInfo& series, SeriesValues& values) {
  const std::vector<double>& x = r.at("series");
  series.empty = false;
  series.n = static_cast<std::int16_t>(x.size());
  for (std::size_t t = 0; t < x.size(); ++t) values[t] = x[t];
}

TEST(Conventions, TheModelAsRAndStatsmodelsWriteIt) {
  const Fixture r = readFixture("r_fixtures.txt");
  const Fixture sm = readFixture("statsmodels_fixtures.txt");
  const Correlations ours = theoretical(cardModel());
  // R's ARMAacf(ar = -alpha[1..p], ma = mu[1..q]) and statsmodels'
  // ArmaProcess(ar = alpha, ma = mu).acf() are this program's autocorrelations
  ASSERT_EQ(r.at("ARMAacf").size(), 11u);
  ASSERT_EQ(sm.at("acf").size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_NEAR(ours.acf[k], r.at("ARMAacf")[k], kAgreement) << k;
    EXPECT_NEAR(ours.acf[k], sm.at("acf")[k], kAgreement) << k;
  }
}

TEST(Conventions, PartialAutocorrelationsHaveTheOtherSign) {
  const Fixture r = readFixture("r_fixtures.txt");
  const Fixture sm = readFixture("statsmodels_fixtures.txt");
  const Correlations ours = theoretical(cardModel());
  // R's ARMAacf(pacf = TRUE) starts at lag 1; statsmodels' arma_pacf at lag 0
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(ours.pacf[k], -r.at("ARMAacf_pacf")[k - 1], kAgreement) << k;
    EXPECT_NEAR(ours.pacf[k], -sm.at("arma_pacf")[k], kAgreement) << k;
  }
  // the sample ones: R's pacf(x) and statsmodels' pacf(x, method = "ldb")
  SeriesInfo series;
  SeriesValues values{};
  fixtureSeries(r, series, values);
  CoefficientVector c{}, pc{};
  double depth = 0.0;
  sampleAutocovariances(10, series, values, c);
  partialAutocorrelations(10, c, pc, depth);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(pc[k], -r.at("pacf")[k - 1], kAgreement) << k;
    EXPECT_NEAR(pc[k], -sm.at("pacf_ldb")[k], kAgreement) << k;
  }
}

TEST(Conventions, SpectralDensityHasNoFactorOneOverTwoPi) {
  const Fixture r = readFixture("r_fixtures.txt");
  const Fixture sm = readFixture("statsmodels_fixtures.txt");
  const ArmaModel model = cardModel();
  CoefficientVector one{};
  one[0] = 1.0;
  const SpectralModel arPart = coefficientSpectralModel(model.alpha, 2, one, 0);
  const SpectralModel whole = coefficientSpectralModel(model.alpha, 2, model.mu, 1);
  // R's autoregressive spectrum of the AR part with var.pred = 1, at frequency f = w / (2 pi)
  const std::vector<double>& freq = r.at("ar_density_freq");
  ASSERT_EQ(freq.size(), 9u);
  for (std::size_t i = 0; i < freq.size(); ++i) {
    const double w = 2.0 * std::numbers::pi * freq[i];
    EXPECT_NEAR(spectralOrdinate(arPart, w), r.at("ar_density")[i],
                kAgreement * r.at("ar_density")[i])
        << freq[i];
  }
  // statsmodels' arma_periodogram() of the whole model: the density / sqrt(2 pi)
  const std::vector<double>& w = sm.at("arma_periodogram_w");
  ASSERT_EQ(w.size(), 9u);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double density = spectralOrdinate(whole, w[i]);
    EXPECT_NEAR(density / std::sqrt(2.0 * std::numbers::pi), sm.at("arma_periodogram")[i],
                kAgreement * density)
        << w[i];
  }
}

TEST(Conventions, PeriodogramIsTwiceRsUntaperedSpecPgram) {
  const Fixture r = readFixture("r_fixtures.txt");
  SeriesInfo series;
  SeriesValues values{};
  fixtureSeries(r, series, values);
  std::int16_t n = series.n;
  SeriesValues coefficients{}, ordinates{};
  realFourierTransform(values, coefficients, n);
  ASSERT_EQ(n, 48);  // nothing trimmed
  double top = 0.0;
  periodogramOrdinates(coefficients, ordinates, top, n);
  // R's frequencies j / n for j = 1..n/2, without j = 0
  const std::vector<double>& raw = r.at("raw_periodogram");
  ASSERT_EQ(raw.size(), 24u);
  for (int j = 1; j <= 24; ++j) {
    EXPECT_NEAR(r.at("raw_periodogram_freq")[j - 1], j / 48.0, 1e-15);
    EXPECT_NEAR(ordinates[j], 2.0 * raw[j - 1], 1e-11 * ordinates[j] + 1e-13) << j;
  }
}

}  // namespace
