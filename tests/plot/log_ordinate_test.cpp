// The logarithmic ordinate of spectra: the decades chosen, the heights of values
// and their clipping to the lower edge, the labels.
#include "plot/log_ordinate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(LogOrdinate, ChoosesWholeDecadesAroundThePositiveValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::vector<double> values;
    int low, high;
  } cases[] = {
      {{0.037, 2.0, 6.15}, -2, 1},
      {{1.0, 10.0}, 0, 1},            // exact decades stay on their ticks
      {{2.0, 2.0}, 0, 1},             // one value: the decade it lies in
      {{100.0}, 1, 2},                // an exact decade alone: the one below it too
      {{1e-7, 0.5, 3.7e4}, -3, 5},    // at most 8 decades below the top
      {{1e-30, 0.5, 3.7e4}, -1, 5},   // rounding-level values do not count
      {{0.0, -1.0, 0.25, 0.75}, -1, 0},  // zeros and negatives do not count
      {{1e-17, 0.37}, -1, 0},         // nor rounding-level values (below 1e-12 of the largest)
      {{nan, inf, 0.37}, -1, 0},
      {{0.0, -2.0}, 0, 1},            // none positive
      {{}, 0, 1},
  };
  for (const auto& c : cases) {
    const LogOrdinate axis = chooseLogOrdinate(positiveRange({c.values}));
    EXPECT_EQ(axis.low, c.low) << c.values.size();
    EXPECT_EQ(axis.high, c.high) << c.values.size();
  }
  // across several curves
  const std::vector<double> a = {0.37, 0.5}, b = {61.5};
  const LogOrdinate both = chooseLogOrdinate(positiveRange({a, b}));
  EXPECT_EQ(both.low, -1);
  EXPECT_EQ(both.high, 2);
}

TEST(LogOrdinate, HeightsAreDecadesAboveTheLowerEdgeAndClippedThere) {
  const LogOrdinate axis{-2, 1};
  EXPECT_DOUBLE_EQ(decadesAbove(axis, 0.01), 0.0);
  EXPECT_DOUBLE_EQ(decadesAbove(axis, 1.0), 2.0);
  EXPECT_NEAR(decadesAbove(axis, 0.37), std::log10(0.37) + 2.0, 1e-15);
  EXPECT_DOUBLE_EQ(decadesAbove(axis, 10.0), 3.0);
  EXPECT_DOUBLE_EQ(decadesAbove(axis, 1e4), 3.0);
  for (double below : {0.001, 0.0, -0.615, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_DOUBLE_EQ(decadesAbove(axis, below), 0.0) << below;
    EXPECT_TRUE(belowLogOrdinate(axis, below)) << below;
  }
  EXPECT_FALSE(belowLogOrdinate(axis, 0.01));
  EXPECT_FALSE(belowLogOrdinate(axis, 0.37));
}

TEST(LogOrdinate, LabelsAreDecimalsWithinTenToMinus4To5AndExponentsBeyond) {
  const LogOrdinate decimal{-4, 5};
  const std::pair<int, const char*> decimals[] = {
      {-4, "0.0001"}, {-3, "0.001"}, {-1, "0.1"}, {0, "1"}, {1, "10"}, {5, "100000"}};
  for (const auto& [k, label] : decimals) EXPECT_EQ(std::string(decadeLabel(decimal, k).view()), label);
  const LogOrdinate wide{-6, 2};
  const std::pair<int, const char*> exponents[] = {{-6, "1e-6"}, {0, "1e+0"}, {2, "1e+2"}};
  for (const auto& [k, label] : exponents) EXPECT_EQ(std::string(decadeLabel(wide, k).view()), label);
  EXPECT_EQ(std::string(decadeLabel(LogOrdinate{3, 6}, 6).view()), "1e+6");
}

}  // namespace
