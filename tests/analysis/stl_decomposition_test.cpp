/*
 * Compares decomposeStl and seasonalStrength with values R computed for the same series, and pins
 * the smallest accepted length and the default parameters. The strengths table drives the
 * comparison: each row names a series, the file of its R components and the period handed to
 * stlDefaults. The remaining tests need no fixture files.
 */
#include "analysis/stl_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The fixtures (data/stl/) are made by make_r_stl.R beside them: R's
// stl(x, s.window = 11), which is forecast::mstl(x) for one period.
namespace {

std::string fixturePath(const std::string& name) { return std::string(VARELO_TEST_DATA) + "/stl/" + name; }

std::vector<double> valuesOf(const std::string& file) {
  std::ifstream in(fixturePath(file));
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

struct Strength {
  std::string name;
  int period;
  double strength;
  int seasonalDifferences;
};

std::vector<Strength> strengths() {
  std::ifstream in(fixturePath("r_strengths.txt"));
  std::vector<Strength> rows;
  // Extraction of all four fields must succeed before a row is kept, so a row cut short ends the
  // reading.
  for (Strength s; in >> s.name >> s.period >> s.strength >> s.seasonalDifferences;) rows.push_back(s);
  return rows;
}

constexpr double kComponentTolerance = 1e-11;  // relative to the series' largest value

TEST(StlDecomposition, EqualsRsStlComponentsAndStrength) {
  const std::vector<Strength> rows = strengths();
  // An unreadable table would leave no rows and the loop would pass without checking anything.
  ASSERT_EQ(rows.size(), 9u);
  for (const Strength& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<double> x = valuesOf("series/" + row.name + ".txt");
    const std::vector<double> r = valuesOf("stl_" + row.name + ".txt");
    // R's file holds seasonal, trend and remainder side by side for each observation, hence the
    // indices 3i, 3i + 1 and 3i + 2 below.
    ASSERT_EQ(r.size(), 3 * x.size());
    StlDecomposition d;
    ASSERT_TRUE(decomposeStl(x, stlDefaults(row.period, 11), d));
    double scale = 0.0;
    for (double v : x) scale = std::max(scale, std::fabs(v));
    for (std::size_t i = 0; i < x.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(d.seasonal[i], r[3 * i], kComponentTolerance * scale);
      EXPECT_NEAR(d.trend[i], r[3 * i + 1], kComponentTolerance * scale);
      EXPECT_NEAR(d.remainder[i], r[3 * i + 2], kComponentTolerance * scale);
    }
    EXPECT_NEAR(seasonalStrength(d), row.strength, 1e-9);
  }
}

// Two periods of values are too few, as R's stl says; the period at least 2.
TEST(StlDecomposition, RefusesTwoPeriodsOrFewerAndPeriodsBelowTwo) {
  std::vector<double> x(25);
  // A cycle of about 12 steps (2 pi / 0.52 = 12.08) on a rising line; 25 values are one more than
  // two periods of 12.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.52 * i) + 0.37 * i;
  StlDecomposition d;
  EXPECT_TRUE(decomposeStl(x, stlDefaults(12, 11), d));
  EXPECT_FALSE(decomposeStl(std::span<const double>(x).first(24), stlDefaults(12, 11), d));
  EXPECT_FALSE(decomposeStl(x, stlDefaults(1, 11), d));
}

TEST(StlDecomposition, TakesRsDefaultWindowsAndJumps) {
  const StlParameters monthly = stlDefaults(12, 11);
  EXPECT_EQ(monthly.trendWindow, 21);  // ceil(18 / (1 - 1.5 / 11)) = 21
  EXPECT_EQ(monthly.lowPassWindow, 13);
  // A jump is a tenth of its window, rounded up: windows 11, 21 and 13 give 2, 3 and 2.
  EXPECT_EQ(monthly.seasonalJump, 2);
  EXPECT_EQ(monthly.trendJump, 3);
  EXPECT_EQ(monthly.lowPassJump, 2);
  const StlParameters quarterly = stlDefaults(4, 11);
  EXPECT_EQ(quarterly.trendWindow, 7);  // ceil(6 / (1 - 1.5 / 11)) = 7
  EXPECT_EQ(quarterly.lowPassWindow, 5);
  EXPECT_EQ(quarterly.trendJump, 1);
}

}  // namespace
