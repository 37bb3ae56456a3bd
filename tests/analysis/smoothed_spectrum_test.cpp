// The smoothed periodogram and the autoregressive spectrum beside R's ordinates.pgram
// (modified Daniell spans, untapered, of the series as the program's periodogram
// takes it) and ordinates.ar of ar()'s choice by AIC, each times this program's factor
// 2, on seven series (data/diagnostics/make_r_spectra.R).
#include "analysis/smoothed_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "estimation_fixtures.h"

namespace {

using estimation_fixtures::relativeError;
using estimation_fixtures::seriesNamed;

// Relative tolerance for the smoothed ordinates; kernel figures are held to a tighter bound and
// the autoregressive spectrum to a looser one.
constexpr double kRelative = 1e-10;

// "lynx 3,5" -> "ordinates" -> numbers; "lynx" -> "trimmed" -> {n'}; "lynx ar" -> ...
std::map<std::string, std::map<std::string, std::vector<double>>> fixtures() {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/diagnostics/r_spectra.txt");
  std::map<std::string, std::map<std::string, std::vector<double>>> all;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, second, what;
    fields >> name >> second;
    std::string key = name;
    // A trimmed line has no spans, so its second word is already the kind and the key stays the
    // bare series name. Otherwise the second word joins the key and the third is the kind.
    if (second == "trimmed") {
      what = second;
    } else {
      fields >> what;
      key = name + " " + second;
    }
    if (what == "order") {  // "lynx ar order 11"
      key = name + " ar";
    }
    std::vector<double> numbers;
    for (double v; fields >> v;) numbers.push_back(v);
    // Assignment, not appending: a repeated key and kind would keep only the last line's numbers.
    all[key][what] = numbers;
  }
  return all;
}

// Splits at commas, so "3,5" gives {3, 5} and "9" gives {9}. A piece that does not start with a
// number makes std::stoi throw.
std::vector<int> spansOf(const std::string& text) {
  std::vector<int> spans;
  std::istringstream in(text);
  for (std::string s; std::getline(in, s, ',');) spans.push_back(std::stoi(s));
  return spans;
}

// The program's periodogram of the series: centred, trimmed, transformed.
int periodogramOf(const std::vector<double>& x, SeriesValues& ordinates) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  SeriesValues centred{};
  // The mean is that of the whole series, taken before trimming, so values the transform drops
  // still count in it. Elements past the end of x stay zero.
  for (std::size_t t = 0; t < x.size(); ++t) centred[t] = x[t] - mean;
  // Goes in as the full length and comes back from the transform as the trimmed one, which the
  // ordinates and the caller then use. The transform must therefore run first.
  std::int16_t revised = static_cast<std::int16_t>(x.size());
  SeriesValues r{};
  realFourierTransform(centred, r, revised);
  double top = 0.0;
  periodogramOrdinates(r, ordinates, top, revised);
  return revised;
}

TEST(SmoothedPeriodogram, IsTwiceRsSpecPgramWithSpans) {
  const auto all = fixtures();
  int cases = 0;
  for (const char* name : {"lynx", "nile", "huron", "sunspots", "airpass", "lh", "wwwusage"}) {
    SeriesValues ordinates{};
    const int revised = periodogramOf(seriesNamed(name), ordinates);
    // Checked before any smoothing, since the bandwidth and the number of ordinates below both
    // depend on the trimmed length.
    ASSERT_EQ(revised, static_cast<int>(all.at(name).at("trimmed")[0])) << name;
    for (const char* spans : {"3", "3,5", "5,7", "7,9,11", "9"}) {
      const std::string key = std::string(name) + " " + spans;
      SCOPED_TRACE(key);
      ++cases;
      const auto& r = all.at(key);
      const std::vector<int> s = spansOf(spans);
      DaniellKernel kernel;
      ASSERT_TRUE(modifiedDaniell(s, kernel));
      EXPECT_LT(relativeError(kernel.degreesOfFreedom, r.at("df")[0]), 1e-13);
      // The kernel is built from the spans alone, so its bandwidth is stored free of the series
      // length and divided by the trimmed length here.
      EXPECT_LT(relativeError(kernel.bandwidthTimesLength / revised, r.at("bandwidth")[0]), 1e-13);
      SeriesValues smoothed{};
      smoothPeriodogram(ordinates, revised, kernel, smoothed);
      // From here to the end of the loop body this name hides the periodogram of the outer scope
      // and means R's numbers, so the smoothing call has to stand above it.
      const std::vector<double>& ordinates = r.at("ordinates");
      ASSERT_EQ(ordinates.size(), static_cast<std::size_t>(revised / 2));
      // The program's ordinates are compared from index 1, R's from 0: smoothed[1] goes with
      // ordinates[0]. A trimmed length of 101 would give 50 of them, as the division rounds down.
      for (std::size_t j = 1; j <= ordinates.size(); ++j) {
        EXPECT_LT(relativeError(smoothed[j], 2.0 * ordinates[j - 1]), kRelative) << "j = " << j;
      }
    }
  }
  // Seven series times five sets of spans.
  EXPECT_EQ(cases, 35);
}

TEST(AutoregressiveSpectrum, IsTwiceRsSpecArOfTheOrderAicChooses) {
  const auto all = fixtures();
  for (const char* name : {"lynx", "nile", "huron", "sunspots", "airpass", "lh", "wwwusage"}) {
    SCOPED_TRACE(name);
    const auto& r = all.at(std::string(name) + " ar");
    const AicAutoregression fit = aicAutoregression(seriesNamed(name));
    ASSERT_TRUE(fit.found);
    EXPECT_EQ(fit.order, static_cast<int>(r.at("order")[0]));
    const std::vector<double>& ordinates = r.at("ordinates");
    ASSERT_EQ(ordinates.size(), 201u);
    for (std::size_t i = 0; i < ordinates.size(); ++i) {
      // The 201 frequencies run from 0 to pi in 200 equal steps with both ends included: i = 100
      // gives pi / 2 and i = 200 gives pi itself.
      const double omega = std::numbers::pi * static_cast<double>(i) / 200.0;
      EXPECT_LT(relativeError(autoregressiveSpectrum(fit, omega), 2.0 * ordinates[i]), 1e-9) << i;
    }
  }
}

// Where R's own largest order would let AIC choose past 20 (make_r_aic_cap.R), the
// spectrum's autoregression is chosen among orders 0..20, as ar(x, order.max = 20).
TEST(AutoregressiveSpectrum, ItsOrderIsHeldToTwenty) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/diagnostics/r_aic_cap.txt");
  std::map<std::string, std::map<std::string, std::vector<double>>> all;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, what;
    fields >> name >> what;
    // Numbers are appended here, so values spread over several lines of the same name and kind
    // form one list in file order.
    for (double v; fields >> v;) all[name][what].push_back(v);
  }
  ASSERT_EQ(all.size(), 3u);
  for (const auto& [name, f] : all) {
    SCOPED_TRACE(name);
    const AicAutoregression fit = aicAutoregression(f.at("values"));
    ASSERT_TRUE(fit.found);
    // In the capped list, element 1 is the order and element 2 the noise variance.
    EXPECT_EQ(fit.order, static_cast<int>(f.at("capped")[1]));
    EXPECT_LT(relativeError(fit.variance, f.at("capped")[2]), 1e-8);
  }
}

TEST(DaniellKernel, RefusesSpansItCannotTake) {
  DaniellKernel kernel;
  // One bad span refuses the whole list: 3 is accepted alone, but {3, 0} is not. The last two
  // cases refuse a very long span and too many spans, without pinning where either limit lies.
  const std::vector<std::vector<int>> refused = {{}, {1}, {2}, {3, 0}, {503}, {3, 3, 3, 3, 3, 3, 3, 3, 3}};
  for (const auto& spans : refused) EXPECT_FALSE(modifiedDaniell(spans, kernel));
  // the weights of one span of 5: 1/8, 1/4, 1/4, 1/4, 1/8, summing to 1
  ASSERT_TRUE(modifiedDaniell(std::vector<int>{5}, kernel));
  EXPECT_EQ(kernel.reach, 2);
  // Only the centre and one side are stored, each outer weight serving both sides: 0.25 + 2 *
  // (0.25 + 0.125) = 1.
  EXPECT_DOUBLE_EQ(kernel.weight[0], 0.25);
  EXPECT_DOUBLE_EQ(kernel.weight[1], 0.25);
  EXPECT_DOUBLE_EQ(kernel.weight[2], 0.125);
}

TEST(DaniellKernel, IntervalFactorsAreTheChiSquareQuantiles) {
  double lower = 0.0, upper = 0.0;
  // R: 2 / qchisq(c(0.975, 0.025), 2)
  intervalFactors(2.0, lower, upper);
  // The lower factor divides by the upper quantile. With 2 degrees of freedom the quantiles are
  // plain logarithms, so this is 1 / ln 40 and the upper factor is -1 / ln 0.975.
  EXPECT_NEAR(lower, 0.27108503068181689, 1e-14);
  EXPECT_NEAR(upper, 39.497890205207213, 1e-11);
}

}  // namespace
