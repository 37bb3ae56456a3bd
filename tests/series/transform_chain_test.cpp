/*
 * Checks the transforms that rewrite a series in place and log each step in its chain, with the
 * parameters and dropped leading values needed to reverse it. One test walks a chain backwards to
 * the original numbers; others cover the seasonal period, refused steps, single Box-Cox values and
 * a full chain. Most tests pass a SeriesInfo and its separate SeriesValues through the same calls,
 * and the info's n says how many values count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "series/transforms.h"

namespace {

// A monthly series indexed by the year, as R writes time(x): 1949, 1949.0833, ...
SeriesInfo monthly(SeriesValues& values, const std::vector<double>& v) {
  SeriesInfo s;
  s.empty = false;
  s.empirical = true;
  s.n = static_cast<std::int16_t>(v.size());
  s.name = "the passengers";
  s.indexMin = 1949.0;
  // The last index lies n - 1 steps after the first, so 30 values end at 1949 + 29/12 and the step
  // is one twelfth.
  s.indexMax = 1949.0 + (static_cast<double>(v.size()) - 1) / 12.0;
  for (std::size_t i = 0; i < v.size(); ++i) values[i] = v[i];
  return s;
}

std::vector<double> valuesOf(const SeriesInfo& s, const SeriesValues& values) {
  return std::vector<double>(values.begin(), values.begin() + s.n);
}

std::vector<double> ramp(int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(100.0 + 3.0 * i + 10.0 * std::sin(0.5 * i));
  return v;
}

TEST(SeasonalPeriod, ComesFromTheIndexStepOrTheChain) {
  SeriesValues values{};
  SeriesInfo s = monthly(values, ramp(30));
  EXPECT_EQ(seasonalPeriod(s), 12);
  s.indexMax = 1949.0 + 29 * 0.25;
  EXPECT_EQ(seasonalPeriod(s), 4);
  // A step of a whole year leaves no season within the year, which is reported as 0.
  s.indexMax = 1949.0 + 29;
  EXPECT_EQ(seasonalPeriod(s), 0);
  // a difference renumbers the index; the period stays in the chain
  s = monthly(values, ramp(30));
  ASSERT_TRUE(takeDifferences(s, values));
  EXPECT_EQ(s.indexMin, 0.0);
  EXPECT_EQ(seasonalPeriod(s), 12);
}

TEST(TransformChain, RemembersEachStepWithItsParametersAndTheCaptionSaysThem) {
  SeriesValues values{};
  SeriesInfo s = monthly(values, ramp(40));
  const std::vector<double> original = valuesOf(s, values);
  ASSERT_EQ(takeBoxCox(s, values, 0.2), PowerOutcome::taken);
  ASSERT_TRUE(takeDifferences(s, values));
  ASSERT_EQ(takeSeasonalDifferences(s, values, 12), SeasonalDifferenceOutcome::taken);
  EXPECT_EQ(s.name.view(),
            "the seasonal differences at lag 12 of the first differences of the Box-Cox "
            "transform with lambda 0.2 of the passengers");
  EXPECT_EQ(s.n, 40 - 1 - 12);
  const TransformChain& c = s.transforms;
  ASSERT_EQ(c.count, 3);
  EXPECT_EQ(c.step[0], (TransformStep{.kind = TransformKind::boxCox, .lambda = 0.2}));
  EXPECT_EQ(c.step[1], (TransformStep{.kind = TransformKind::difference, .lag = 1}));
  // The first difference used slot 0 of dropped, so the twelve values lost to the seasonal step
  // occupy slots 1 to 12, making 13 in total.
  EXPECT_EQ(c.step[2], (TransformStep{.kind = TransformKind::seasonalDifference, .lag = 12,
                                      .firstDropped = 1}));
  EXPECT_EQ(c.droppedCount, 13);

  // the dropped values rebuild the series step by step back to the original
  std::vector<double> y = valuesOf(s, values);
  // Steps are undone last first, because the values a step dropped belong to the series as it
  // stood just before that step. The 27 values left grow to 39 with the twelve seasonal starts,
  // then to 40 with the single first value.
  for (int k = c.count - 1; k >= 0; --k) {
    const TransformStep& step = c.step[k];
    if (step.kind == TransformKind::boxCox) {
      // Solves z = (y^lambda - 1) / lambda for y. The ramp stays positive, so the base lambda * z
      // + 1 is positive too and pow gives a real result.
      for (double& v : y) v = std::pow(step.lambda * v + 1.0, 1.0 / step.lambda);
      continue;
    }
    std::vector<double> level(c.dropped.begin() + step.firstDropped,
                              c.dropped.begin() + step.firstDropped + step.lag);
    // The index reaches one lag behind the value about to be appended: at lag 12 the first pass
    // adds d to level[0] and stores the sum as level[12].
    for (double d : y) level.push_back(d + level[level.size() - step.lag]);
    y = level;
  }
  ASSERT_EQ(y.size(), original.size());
  for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(y[i], original[i], 1e-9 * original[i]);
}

TEST(TransformChain, RefusalsChangeNothing) {
  SeriesValues values{};
  SeriesInfo s = monthly(values, {4.0, 0.0, -1.0, 9.0});
  const std::vector<double> before = valuesOf(s, values);
  struct Case {
    const char* what;
    bool refused;
  };
  // The initialisers run in order on the same series, so a refused call that still altered
  // something would carry over into the later cases and the checks after the loop.
  const Case cases[] = {
      {"square roots of a negative value", takeSquareRoots(s, values) == PowerOutcome::notDefined},
      {"Box-Cox lambda 0 of zero", takeBoxCox(s, values, 0.0) == PowerOutcome::notDefined},
      {"Box-Cox lambda -0.5 of a negative value",
       takeBoxCox(s, values, -0.5) == PowerOutcome::notDefined},
      {"a seasonal lag of n", takeSeasonalDifferences(s, values, 4) ==
                                  SeasonalDifferenceOutcome::lagTooLong},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.refused) << c.what;
  EXPECT_EQ(valuesOf(s, values), before);
  EXPECT_EQ(s.transforms.count, 0);
  EXPECT_EQ(s.name.view(), "the passengers");
}

TEST(TransformChain, DefinedValuesAsForecastBoxCoxAndSquareRootOfZero) {
  EXPECT_DOUBLE_EQ(boxCoxValue(4.0, 0.5), 2.0);
  // The signed root of -4 is -2, and (-2 - 1) / 0.5 = -6.
  EXPECT_DOUBLE_EQ(boxCoxValue(-4.0, 0.5), -6.0);  // sign(y) |y|^lambda for a positive lambda
  EXPECT_DOUBLE_EQ(boxCoxValue(std::exp(2.0), 0.0), 2.0);
  // Here (0.25 - 1) / -1 = 0.75. Zero has no finite negative power, hence the NaN expected next.
  EXPECT_DOUBLE_EQ(boxCoxValue(4.0, -1.0), 0.75);
  EXPECT_TRUE(std::isnan(boxCoxValue(0.0, -1.0)));
  SeriesValues values{};
  SeriesInfo s = monthly(values, {0.0, 4.0, 9.0});
  ASSERT_EQ(takeSquareRoots(s, values), PowerOutcome::taken);
  // Exact comparison works because 0, 4 and 9 have whole roots.
  EXPECT_EQ(valuesOf(s, values), (std::vector<double>{0.0, 2.0, 3.0}));
  EXPECT_EQ(s.valueMin, 0.0);
  EXPECT_EQ(s.valueMax, 3.0);
  EXPECT_EQ(s.mean, 5.0 / 3.0);
  EXPECT_EQ(s.name.view(), "the square roots of the passengers");
}

TEST(TransformChain, AFullChainRefusesAndATrendMarksItIncomplete) {
  SeriesValues values{};
  SeriesInfo s = monthly(values, {1.0, 4.0, 9.0});
  // Repeated roots of positive values stay defined, and lag 1 is shorter than the three values, so
  // the refusals below can only come from the lack of room.
  for (int i = 0; i < kMaxTransformSteps; ++i) ASSERT_EQ(takeSquareRoots(s, values), PowerOutcome::taken);
  EXPECT_FALSE(transformChainHasRoom(s));
  EXPECT_EQ(takeSquareRoots(s, values), PowerOutcome::chainFull);
  EXPECT_EQ(takeLogarithms(s, values), LogarithmOutcome::chainFull);
  EXPECT_FALSE(takeDifferences(s, values));
  EXPECT_EQ(takeSeasonalDifferences(s, values, 1), SeasonalDifferenceOutcome::chainFull);
  EXPECT_TRUE(s.transforms.complete);
  // Refusing a step leaves complete set, whereas recording a removed trend clears it even though
  // the chain is already full.
  recordTrendRemoved(s, 2);
  EXPECT_FALSE(s.transforms.complete);
}

}  // namespace
