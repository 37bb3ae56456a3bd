/*
 * Checks the unit root tests, the suggested number of differences and the Box-Cox lambda against
 * results from R and statsmodels, then against small series whose answer follows by arithmetic.
 * Each fixture line starts with a series name, which leads to the values in the series directory;
 * the other fields are the expected results, picked by position. The row counts are asserted
 * first, since a file that cannot be opened reads as empty and its loop would check nothing.
 */
#include "analysis/unit_root_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/box_cox_lambda.h"

// The fixtures (data/unit_roots/) are made by make_r_fixtures.R and
// make_statsmodels_fixtures.py beside them.
namespace {

std::string fixturePath(const std::string& name) {
  return std::string(VARELO_TEST_DATA) + "/unit_roots/" + name;
}

std::vector<double> seriesNamed(const std::string& name) {
  std::ifstream in(fixturePath("series/" + name + ".txt"));
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// The lines of a fixture file as their fields.
std::vector<std::vector<std::string>> fixtureLines(const std::string& file) {
  std::ifstream in(fixturePath(file));
  std::vector<std::vector<std::string>> lines;
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    std::vector<std::string> line;
    for (std::string field; fields >> field;) line.push_back(field);
    // Blank lines are dropped, so callers can take line[0] without a check.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

int periodOf(const std::string& name) {
  for (const auto& line : fixtureLines("periods.txt")) {
    if (line[0] == name) return std::stoi(line[1]);
  }
  // No line of periods.txt has this name; 0 is not a usable period.
  return 0;
}

TEST(AdfTest, MatchesStatsmodelsAdfullerWithLagsByAic) {
  const auto lines = fixtureLines("statsmodels_adf.txt");
  ASSERT_EQ(lines.size(), 16u);
  for (const auto& line : lines) {
    SCOPED_TRACE(line[0] + " " + line[1]);
    const std::vector<double> x = seriesNamed(line[0]);
    const Deterministic d = line[1] == "c" ? Deterministic::constant : Deterministic::constantAndTrend;
    AdfResult adf;
    ASSERT_EQ(adfTest(x, d, adf), UnitRootOutcome::done);
    // The largest lag is the cube root of n - 1, cut to an integer: 100 values give 4, as 99^(1/3)
    // = 4.63.
    EXPECT_EQ(adf.largestLag, static_cast<int>(std::trunc(std::pow(x.size() - 1.0, 1.0 / 3.0))));
    EXPECT_EQ(adf.lags, std::stoi(line[4]));
    EXPECT_EQ(adf.observations, std::stoi(line[5]));
    // The tolerance is relative, and the statistic is usually negative: without abs the bound
    // would be negative and no result could meet it.
    EXPECT_NEAR(adf.statistic, std::stod(line[2]), 1e-9 * std::abs(std::stod(line[2])));
    const double p = std::stod(line[3]);
    // The small absolute term keeps the bound above zero when the p-value itself is zero or nearly
    // so.
    EXPECT_NEAR(adf.pValue, p, 1e-9 * p + 1e-15);
    // Fields 6 to 8 are the three critical values, in the order of adf.critical.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(adf.critical[i], std::stod(line[6 + i]), 1e-12);
  }
}

TEST(AdfTest, PValuesAreZeroAndOneBeyondTheSurfaceAndMeetAtTauStar) {
  // Beyond the ends of the fitted range the p-value is exactly 0 or 1, so these four compare
  // without a tolerance.
  EXPECT_EQ(adfPValue(-18.84, Deterministic::constant), 0.0);
  EXPECT_EQ(adfPValue(2.75, Deterministic::constant), 1.0);
  EXPECT_EQ(adfPValue(-16.19, Deterministic::constantAndTrend), 0.0);
  EXPECT_EQ(adfPValue(0.71, Deterministic::constantAndTrend), 1.0);
  // the two polynomials nearly agree where one hands over to the other
  for (Deterministic d : {Deterministic::constant, Deterministic::constantAndTrend}) {
    const double star = d == Deterministic::constant ? -1.61 : -2.89;
    // The arguments are only 1e-9 apart, so what is measured here is the step between the two
    // polynomials; up to 0.002 is accepted.
    EXPECT_NEAR(adfPValue(star, d), adfPValue(star + 1e-9, d), 2e-3);
  }
}

TEST(AdfTest, RefusesShortConstantAndStraightSeries) {
  AdfResult adf;
  EXPECT_EQ(adfTest(std::vector<double>(9, 1.5), Deterministic::constant, adf),
            UnitRootOutcome::tooShort);
  // 30 values are long enough, so the refusal here comes from their being equal and not from their
  // number.
  EXPECT_EQ(adfTest(std::vector<double>(30, 2.0), Deterministic::constant, adf),
            UnitRootOutcome::constant);
  std::vector<double> line;
  // On a straight line the lagged value is itself a constant plus a trend, so the regression's
  // columns are dependent and it has no unique solution.
  for (int i = 0; i < 30; ++i) line.push_back(3.0 + 0.5 * i);
  EXPECT_EQ(adfTest(line, Deterministic::constantAndTrend, adf), UnitRootOutcome::singular);
}

TEST(KpssTest, MatchesTseriesKpssTestWithTheShortLagTruncation) {
  const auto lines = fixtureLines("r_kpss.txt");
  ASSERT_EQ(lines.size(), 16u);
  for (const auto& line : lines) {
    SCOPED_TRACE(line[0] + " " + line[1]);
    const std::vector<double> x = seriesNamed(line[0]);
    const Deterministic null = line[1] == "Level" ? Deterministic::constant : Deterministic::constantAndTrend;
    const int lag = kpssShortLag(static_cast<int>(x.size()));
    // The lag is checked against R's before the statistic is, because a different lag alone would
    // change the statistic.
    EXPECT_EQ(lag, std::stoi(line[3]));
    KpssResult kpss;
    ASSERT_EQ(kpssTest(x, null, lag, kpss), UnitRootOutcome::done);
    EXPECT_NEAR(kpss.statistic, std::stod(line[2]), 1e-10 * std::stod(line[2]));
    EXPECT_NEAR(kpss.pValue, std::stod(line[4]), 1e-12);
  }
}

TEST(KpssTest, PValuesInterpolateTheTableAndSayWhenBeyondIt) {
  struct Case {
    double statistic;
    Deterministic null;
    double p;
    TableBound bound;
  };
  // Between table entries p is linear in the statistic: 0.405 is midway between 0.347 (p 0.10) and
  // 0.463 (p 0.05), which gives 0.075. The bounds speak of p and not of the statistic: a small
  // statistic is aboveLargest, a large one belowSmallest, and p then stays at the table's end
  // value.
  const Case cases[] = {
      {0.30, Deterministic::constant, 0.10, TableBound::aboveLargest},
      {0.347, Deterministic::constant, 0.10, TableBound::within},
      {0.405, Deterministic::constant, 0.075, TableBound::within},
      {0.463, Deterministic::constant, 0.05, TableBound::within},
      {0.739, Deterministic::constant, 0.01, TableBound::within},
      {0.80, Deterministic::constant, 0.01, TableBound::belowSmallest},
      {0.10, Deterministic::constantAndTrend, 0.10, TableBound::aboveLargest},
      {0.161, Deterministic::constantAndTrend, 0.0375, TableBound::within},
      {0.3, Deterministic::constantAndTrend, 0.01, TableBound::belowSmallest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statistic);
    // Starting from within means that the cases beyond the table pass only if the call sets the
    // bound.
    TableBound bound = TableBound::within;
    EXPECT_NEAR(kpssPValue(c.statistic, c.null, bound), c.p, 1e-12);
    EXPECT_EQ(bound, c.bound);
  }
}

TEST(SuggestedDifferences, MatchForecastNdiffsByTheKpssTest) {
  const auto lines = fixtureLines("r_ndiffs.txt");
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) {
    SCOPED_TRACE(line[0]);
    DifferenceSuggestion s;
    ASSERT_EQ(suggestDifferences(seriesNamed(line[0]), s), UnitRootOutcome::done);
    EXPECT_EQ(s.d, std::stoi(line[1]));
    // One test is made at each level of differencing from 0 to d, so d = 1 takes two tests.
    EXPECT_EQ(s.tests, s.d + 1);
  }
}

TEST(SuggestedDifferences, StopAtConstantDifferencesAndAtTwo) {
  std::vector<double> line;
  std::vector<double> square;
  std::vector<double> cube;
  for (int i = 0; i < 40; ++i) {
    // The line is constant after one difference and the square after two (each 2). The cube's
    // second differences still rise, so there only the limit of two stops the search.
    line.push_back(2.0 * i);
    square.push_back(i * i);
    cube.push_back(0.01 * i * i * i);
  }
  DifferenceSuggestion s;
  ASSERT_EQ(suggestDifferences(line, s), UnitRootOutcome::done);
  EXPECT_EQ(s.d, 1);
  EXPECT_TRUE(s.constantReached);
  ASSERT_EQ(suggestDifferences(square, s), UnitRootOutcome::done);
  EXPECT_EQ(s.d, 2);
  EXPECT_TRUE(s.constantReached);
  ASSERT_EQ(suggestDifferences(cube, s), UnitRootOutcome::done);
  EXPECT_EQ(s.d, 2);
  EXPECT_EQ(s.tests, 3);
  EXPECT_FALSE(s.constantReached);
  EXPECT_EQ(suggestDifferences(std::vector<double>(20, 1.0), s), UnitRootOutcome::constant);
  // s still holds d = 2 from the cube, so this also shows that a refusal resets it.
  EXPECT_EQ(s.d, 0);
}

TEST(GuerreroLambda, MatchesForecastBoxCoxLambda) {
  const auto lines = fixtureLines("r_box_cox_lambdas.txt");
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) {
    SCOPED_TRACE(line[0]);
    // The period of "air" is given here; the other series take theirs from periods.txt.
    const int period = line[0] == "air" ? 12 : periodOf(line[0]);
    EXPECT_NEAR(guerreroLambda(seriesNamed(line[0]), period), std::stod(line[1]), 1e-6);
  }
}

TEST(GuerreroLambda, IsOneForTwoSeasonsOrFewer) {
  // Eight values are exactly two seasons of 4, which gives 1 without a search; the nine values
  // below are just enough for one.
  const std::vector<double> x{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(guerreroLambda(x, 4), 1.0);
  EXPECT_NE(guerreroLambda(std::vector<double>{1, 2, 4, 3, 5, 7, 6, 8, 9}, 4), 1.0);
}

TEST(BrentMinimum, FindsTheMinimumOfAParabolaAndStaysInsideTheBounds) {
  EXPECT_NEAR(brentMinimum([](double x) { return (x - 0.3) * (x - 0.3); }, -1.0, 2.0, 1e-8), 0.3,
              1e-6);
  // The function rises throughout, so its minimum over the interval is the lower bound: the result
  // may come close to -1 but not pass it.
  const double edge = brentMinimum([](double x) { return x; }, -1.0, 2.0, 1e-4);
  EXPECT_GE(edge, -1.0);
  EXPECT_LT(edge, -0.999);
}

}  // namespace
