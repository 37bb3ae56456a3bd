/*
 * Runs the transforms on a 24-value series, then has chainParts split the recorded chain into its
 * closing run of differences and the steps before that run. The split tells
 * valuesBeforeDifferences which lags to undo, and tells whether one power transform at most then
 * lies between the result and the data. Transforms change info and values together, so the two
 * must be passed as a pair.
 */
#include "series/transform_chain_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "series/transforms.h"
#include "series/trend.h"

namespace {

struct Series {
  SeriesInfo info;
  SeriesValues values{};
};

Series monthly(const std::vector<double>& v) {
  Series s;
  s.info.empty = false;
  s.info.n = static_cast<std::int16_t>(v.size());
  s.info.name = "air";
  for (std::size_t i = 0; i < v.size(); ++i) s.values[i] = v[i];
  return s;
}

std::vector<double> valuesOf(const Series& s) {
  return std::vector<double>(s.values.begin(), s.values.begin() + s.info.n);
}

const std::vector<double> kAir{112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118,
                               115, 126, 141, 135, 125, 149, 170, 170, 158, 133, 114, 140};

TEST(TransformChainParts, LogsThenDifferencesAreUndoneToTheLogs) {
  Series s = monthly(kAir);
  ASSERT_EQ(takeLogarithms(s.info, s.values), LogarithmOutcome::taken);
  const std::vector<double> logs = valuesOf(s);
  ASSERT_TRUE(takeDifferences(s.info, s.values));
  ASSERT_EQ(takeSeasonalDifferences(s.info, s.values, 4), SeasonalDifferenceOutcome::taken);
  // The length falls 24, 23, 19, 18 through lags 1, 4 and 1, and the chain must hold the six lost
  // values for all 24 logarithms to come back.
  ASSERT_TRUE(takeDifferences(s.info, s.values));  // second differences
  const ChainParts parts = chainParts(s.info.transforms);
  EXPECT_EQ(parts.differenceLags, (std::vector<int>{1, 4, 1}));
  EXPECT_TRUE(parts.havePower);
  EXPECT_EQ(parts.power.kind, TransformKind::logarithm);
  EXPECT_TRUE(parts.backToData);
  const std::vector<double> before = valuesBeforeDifferences(s.info.transforms, valuesOf(s));
  ASSERT_EQ(before.size(), logs.size());
  for (std::size_t i = 0; i < logs.size(); ++i) EXPECT_NEAR(before[i], logs[i], 1e-12) << i;
  // The caption joins both plain differences into second differences although the seasonal step
  // ran between them, so it does not show the order of the steps.
  EXPECT_EQ(s.info.name,
            "the seasonal differences at lag 4 of the second differences of the logarithms of air");
  EXPECT_EQ(nameBeforeDifferences(s.info.name, parts), "the logarithms of air");
}

TEST(TransformChainParts, OnlyOnePowerTransformBeforeTheDifferencesGoesBackToTheData) {
  Series plain = monthly(kAir);
  EXPECT_TRUE(chainParts(plain.info.transforms).backToData);  // nothing done
  EXPECT_TRUE(chainParts(plain.info.transforms).differenceLags.empty());
  Series twice = monthly(kAir);
  takeSquareRoots(twice.info, twice.values);
  takeLogarithms(twice.info, twice.values);
  EXPECT_FALSE(chainParts(twice.info.transforms).backToData);
  Series logOfDifferences = monthly(kAir);
  takeSeasonalDifferences(logOfDifferences.info, logOfDifferences.values, 12);
  takeBoxCox(logOfDifferences.info, logOfDifferences.values, 1.0);
  const ChainParts parts = chainParts(logOfDifferences.info.transforms);
  EXPECT_FALSE(parts.backToData);
  // Box-Cox came last, so no differences close the chain, and the lag 12 step counts among the two
  // in stepsBefore.
  EXPECT_TRUE(parts.differenceLags.empty());
  EXPECT_EQ(parts.stepsBefore, 2);
}

}  // namespace
