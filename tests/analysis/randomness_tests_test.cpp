// The tests of randomness beside R's Box.test, tseries::jarque.bera.test, ar()'s
// choice by AIC and Brockwell and Davis's formulas, on seven series and on the
// residuals of R's Yule-Walker autoregressions of them
// (data/diagnostics/make_r_randomness_tests.R).
#include "analysis/randomness_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

// Statistics of a series agree to 1e-8 relative; p-values too, or to 1e-15
// absolute: R's Box.test and jarque.bera.test take them as 1 - pchisq(), which
// keeps only the digits of a p-value above about 1e-16.
constexpr double kRelative = 1e-8;
constexpr double kAbsolutePValue = 1e-15;

std::string diagnosticsPath(const std::string& name) {
  return std::string(VARELO_TEST_DATA) + "/diagnostics/" + name;
}

struct Sample {
  std::vector<double> values;
  bool residuals = false;
};

// The series by name, and the residuals of R's ar() keyed "name-yw-p".
std::map<std::string, Sample> samples() {
  std::map<std::string, Sample> all;
  for (const char* name : {"lynx", "nile", "huron", "sunspots", "airpass", "lh", "wwwusage"}) {
    all[name] = Sample{seriesNamed(name), false};
  }
  for (const ResultLine& line : resultLines("r_ar_residuals.txt", 3)) {
    if (line.words.size() < 3 || line.words[1] != "yw") continue;
    if (line.words[2] != "1" && line.words[2] != "3") continue;
    all[line.words[0] + "-yw-" + line.words[2]] = Sample{line.numbers, true};
  }
  return all;
}

struct Expected {
  std::string sample, test;
  std::vector<double> numbers;
};

std::vector<Expected> expectations() {
  std::ifstream in(diagnosticsPath("r_randomness_tests.txt"));
  std::vector<Expected> all;
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    Expected e;
    fields >> e.sample >> e.test;
    for (double v; fields >> v;) e.numbers.push_back(v);
    all.push_back(e);
  }
  return all;
}

void expectPValue(double value, double expected) {
  EXPECT_NEAR(value, expected, std::max(kAbsolutePValue, kRelative * expected));
}

TEST(RandomnessTests, FixturesCoverEverySampleAndTest) {
  const std::vector<Expected> all = expectations();
  const std::map<std::string, Sample> known = samples();
  std::map<std::string, int> perTest;
  for (const Expected& e : all) {
    EXPECT_TRUE(known.count(e.sample)) << e.sample;
    ++perTest[e.test];
  }
  // 7 series and the residuals of orders 1 and 3 of five of them
  EXPECT_EQ(known.size(), 17u);
  for (const char* test : {"turning-points", "difference-sign", "rank", "jarque-bera", "aic-order"}) {
    EXPECT_EQ(perTest[test], 17) << test;
  }
  for (const char* test : {"ljung-box", "box-pierce", "mcleod-li"}) {
    EXPECT_EQ(perTest[test], 17 * 4) << test;
  }
}

TEST(RandomnessTests, PortmanteauTestsAgreeWithRsBoxTest) {
  const std::map<std::string, Sample> known = samples();
  for (const Expected& e : expectations()) {
    if (e.test != "ljung-box" && e.test != "box-pierce" && e.test != "mcleod-li") continue;
    SCOPED_TRACE(e.sample + " " + e.test + " lag " + std::to_string(e.numbers[0]));
    const Sample& s = known.at(e.sample);
    const int lag = static_cast<int>(e.numbers[0]);
    const int fitted = static_cast<int>(e.numbers[1]);
    const LjungBox test = e.test == "ljung-box"    ? ljungBox(s.values, lag, fitted)
                          : e.test == "box-pierce" ? boxPierce(s.values, lag, fitted)
                                                   : mcLeodLi(s.values, lag, !s.residuals);
    EXPECT_EQ(test.degreesOfFreedom, static_cast<int>(e.numbers[2]));
    EXPECT_LT(relativeError(test.statistic, e.numbers[3]), kRelative);
    ASSERT_TRUE(test.havePValue);
    expectPValue(test.pValue, e.numbers[4]);
  }
}

TEST(RandomnessTests, CountingTestsAgreeWithTheTextbookFormulas) {
  const std::map<std::string, Sample> known = samples();
  for (const Expected& e : expectations()) {
    NormalTest (*run)(std::span<const double>) = nullptr;
    if (e.test == "turning-points") run = turningPointTest;
    if (e.test == "difference-sign") run = differenceSignTest;
    if (e.test == "rank") run = rankTest;
    if (!run) continue;
    SCOPED_TRACE(e.sample + " " + e.test);
    const NormalTest test = run(known.at(e.sample).values);
    EXPECT_EQ(test.statistic, e.numbers[0]);
    EXPECT_LT(relativeError(test.z, e.numbers[1]), kRelative);
    ASSERT_TRUE(test.havePValue);
    expectPValue(test.pValue, e.numbers[2]);
  }
}

TEST(RandomnessTests, JarqueBeraAgreesWithTseries) {
  const std::map<std::string, Sample> known = samples();
  for (const Expected& e : expectations()) {
    if (e.test != "jarque-bera") continue;
    SCOPED_TRACE(e.sample);
    const JarqueBera test = jarqueBera(known.at(e.sample).values);
    EXPECT_LT(relativeError(test.statistic, e.numbers[0]), kRelative);
    ASSERT_TRUE(test.havePValue);
    expectPValue(test.pValue, e.numbers[2]);
  }
}

TEST(RandomnessTests, AicOrderAgreesWithRsAr) {
  const std::map<std::string, Sample> known = samples();
  for (const Expected& e : expectations()) {
    if (e.test != "aic-order") continue;
    SCOPED_TRACE(e.sample);
    const AicOrder order = aicAutoregressionOrder(known.at(e.sample).values);
    ASSERT_TRUE(order.found);
    EXPECT_EQ(order.order, static_cast<int>(e.numbers[0]));
    EXPECT_LT(relativeError(order.variance, e.numbers[1]), kRelative);
  }
}

// Ties as Brockwell and Davis count them: a value equal to a neighbour is no turn,
// an equal pair no rise and no ranked pair.
TEST(RandomnessTests, TiesAreNeitherTurnsNorRises) {
  struct Case {
    std::vector<double> x;
    double turns, rises, pairs;
  };
  const Case cases[] = {
      {{1, 2, 2, 1}, 0, 1, 2},          // a flat top is no turning point
      {{1, 3, 1, 3, 1}, 3, 2, 3},       // every inner value turns
      {{5, 5, 5, 5}, 0, 0, 0},          // a constant has none of them
      {{1, 2, 3, 4, 5}, 0, 4, 10},      // a rising line: all rises, all pairs
      {{2, 1, 1, 2}, 0, 1, 2},          // a flat bottom is no turning point
  };
  for (const Case& c : cases) {
    EXPECT_EQ(turningPointTest(c.x).statistic, c.turns);
    EXPECT_EQ(differenceSignTest(c.x).statistic, c.rises);
    EXPECT_EQ(rankTest(c.x).statistic, c.pairs);
  }
}

TEST(RandomnessTests, DegenerateSamplesGiveNoPValue) {
  const std::vector<double> constant(30, 2.5);
  EXPECT_FALSE(jarqueBera(constant).havePValue);
  EXPECT_FALSE(aicAutoregressionOrder(constant).found);
  EXPECT_FALSE(boxPierce(constant, 5, 0).havePValue);
  EXPECT_FALSE(mcLeodLi(constant, 5, true).havePValue);
  const std::vector<double> two = {1.0, 2.0};
  EXPECT_FALSE(turningPointTest(two).havePValue);
  EXPECT_FALSE(jarqueBera(std::vector<double>{1.0}).havePValue);
}

TEST(RandomnessTests, LargestAicOrderIsRsCapHeldToTwenty) {
  const struct {
    int n, largest;
  } cases[] = {{2, 1}, {5, 4}, {10, 9}, {11, 10}, {48, 16}, {100, 20}, {501, 20}};
  for (const auto& c : cases) EXPECT_EQ(largestAicOrder(c.n), c.largest) << c.n;
}

}  // namespace

namespace {

// "lag22" -> "values" / "r-default" / "capped" -> numbers (make_r_aic_cap.R).
std::map<std::string, std::map<std::string, std::vector<double>>> capFixtures() {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/diagnostics/r_aic_cap.txt");
  std::map<std::string, std::map<std::string, std::vector<double>>> all;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, what;
    fields >> name >> what;
    for (double v; fields >> v;) all[name][what].push_back(v);
  }
  return all;
}

// Where R's own largest order (floor(10 log10 n), 23 to 28 here) would let AIC
// choose past 20, the order is chosen among 0..20 as ar(x, order.max = 20) chooses
// it, on series longer than 501 values too.
TEST(RandomnessTests, AicOrderIsHeldToTwentyAsArWithOrderMaxTwenty) {
  const auto all = capFixtures();
  ASSERT_EQ(all.size(), 3u);
  for (const auto& [name, f] : all) {
    SCOPED_TRACE(name);
    const std::vector<double>& x = f.at("values");
    ASSERT_GT(f.at("r-default")[1], 20);
    const AicOrder order = aicAutoregressionOrder(x);
    ASSERT_TRUE(order.found);
    EXPECT_EQ(order.largest, 20);
    EXPECT_EQ(order.order, static_cast<int>(f.at("capped")[1]));
    EXPECT_LT(relativeError(order.variance, f.at("capped")[2]), kRelative);
  }
}

}  // namespace
