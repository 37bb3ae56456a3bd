/*
 * Compares the suggested seasonal and ordinary differences with reference answers read from text
 * files. Two tests walk such a file, load each listed series by name through valuesOf, and check
 * the outcome and the numbers chosen for it. The remaining test builds its own data for the cases
 * where no suggestion can be made. The row counts at the end matter, because a reference file that
 * fails to open would otherwise pass without a single comparison.
 */
#include "analysis/seasonal_differences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The fixtures are made by data/stl/make_r_stl.R (nsdiffs and the strength) and
// data/order_search/make_r_traces.R (the d and D of auto.arima's choice).
namespace {

// Reading stops at the first token that is not a number. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<double> valuesOf(const std::string& file) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/" + file);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

TEST(SeasonalDifferences, SuggestsNsdiffsDFromTheSeasonalStrength) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/stl/r_strengths.txt");
  int rows = 0;
  std::string name;
  int period = 0, seasonalD = 0;
  double strength = 0.0;
  while (in >> name >> period >> strength >> seasonalD) {
    SCOPED_TRACE(name);
    ++rows;
    SeasonalDifferenceSuggestion suggestion;
    ASSERT_EQ(suggestSeasonalDifferences(valuesOf("stl/series/" + name + ".txt"), period, suggestion),
              UnitRootOutcome::done);
    EXPECT_EQ(suggestion.seasonalD, seasonalD);
    EXPECT_NEAR(suggestion.strength, strength, 1e-9);
  }
  EXPECT_EQ(rows, 9);
}

TEST(SeasonalDifferences, SuggestsNoneForAConstantOrTooShortSeries) {
  SeasonalDifferenceSuggestion suggestion;
  const std::vector<double> constant(40, 3.0);
  EXPECT_EQ(suggestSeasonalDifferences(constant, 12, suggestion), UnitRootOutcome::constant);
  EXPECT_EQ(suggestion.seasonalD, 0);
  std::vector<double> twoYears(24);
  // Two full periods of a square wave on a trend: i = 0 gives 10, i = 6 gives -10 + 2.22 = -7.78.
  // The values vary, so the refusal must come from the length.
  for (std::size_t i = 0; i < twoYears.size(); ++i) twoYears[i] = (i % 12 < 6 ? 10.0 : -10.0) + 0.37 * i;
  EXPECT_EQ(suggestSeasonalDifferences(twoYears, 12, suggestion), UnitRootOutcome::tooShort);
  EXPECT_EQ(suggestion.seasonalD, 0);
  // An empty series is reported as constant, not as too short.
  EXPECT_EQ(suggestSeasonalDifferences({}, 12, suggestion), UnitRootOutcome::constant);
}

TEST(SeasonalDifferences, ChoosesAutoArimasDifferences) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/order_search/r_traces.txt");
  int series = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind, name, word;
    int n = 0, period = 0, d = 0, seasonalD = 0;
    if (!(fields >> kind) || kind != "series") continue;
    // The same word variable swallows the label before each number, so the fields are matched by
    // position and the labels are not checked.
    fields >> name >> word >> n >> word >> period >> word >> d >> word >> seasonalD;
    SCOPED_TRACE(name);
    ++series;
    const std::vector<double> x = valuesOf("order_search/series/" + name + ".txt");
    ASSERT_EQ(static_cast<int>(x.size()), n);
    ArimaDifferences differences;
    EXPECT_EQ(chooseArimaDifferences(x, period, differences), UnitRootOutcome::done);
    EXPECT_EQ(differences.d, d);
    EXPECT_EQ(differences.seasonalD, seasonalD);
  }
  EXPECT_EQ(series, 9);
}

}  // namespace
