/*
 * Checks how a long series is thinned for drawing: points that fall in one column are cut down to
 * those that shape the line there. walkColumnExtremes reads columns and values through callbacks
 * and hands over the indices to keep, which the helper collects in the order they arrive.
 * pageColumn, tested apart, gives a point's column on the page.
 */
#include "plot/column_extremes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The indices walkColumnExtremes keeps of values standing in the given columns.
std::vector<long> kept(const std::vector<long>& columns, const std::vector<double>& values) {
  std::vector<long> indices;
  walkColumnExtremes(
      static_cast<long>(values.size()), [&](long i) { return columns[static_cast<std::size_t>(i)]; },
      [&](long i) { return values[static_cast<std::size_t>(i)]; },
      [&](long i) { indices.push_back(i); });
  return indices;
}

// Up to four points in a column are all kept. Beyond that, an index that fills several roles is
// handed over once, and the indices keep rising: with the highest at 1 and the lowest at 4, the
// result is 0, 1, 4, 5. Of equal extremes the first counts.
TEST(WalkColumnExtremes, AColumnOfMoreThanFourKeepsItsFirstLowestHighestAndLast) {
  const struct {
    const char* what;
    std::vector<long> columns;
    std::vector<double> values;
    std::vector<long> kept;
  } cases[] = {
      {"one point a column: all", {0, 1, 2, 3}, {0.37, -0.615, 2.5, 1.0}, {0, 1, 2, 3}},
      {"four in a column: all, even those between", {5, 5, 5, 5}, {1, 2, 3, 4}, {0, 1, 2, 3}},
      {"five: the middle one goes", {5, 5, 5, 5, 5}, {0.2, -0.615, 0.1, 0.37, 0.3}, {0, 1, 3, 4}},
      {"highest before lowest, in their order", {0, 0, 0, 0, 0, 0}, {0, 9, 1, 2, -9, 3},
       {0, 1, 4, 5}},
      {"the extremes at the ends: two points", {2, 2, 2, 2, 2}, {-1, 0.5, 0.25, 0.5, 7}, {0, 4}},
      {"both extremes at the end", {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {0, 4}},
      {"lowest last, highest first", {1, 1, 1, 1, 1}, {5, 4, 3, 2, 1}, {0, 4}},
      {"the first of equal extremes", {0, 0, 0, 0, 0, 0}, {1, 4, 0, 4, 0, 2}, {0, 1, 2, 5}},
      {"a long column between short ones", {0, 1, 1, 1, 1, 1, 1, 2},
       {0, 0.3, 0.1, -2, 0.2, 5, 0.4, 1}, {0, 1, 3, 5, 6, 7}},
      {"not numbers are never extremes", {0, 0, 0, 0, 0}, {1, NAN, 2, NAN, 1.5}, {0, 2, 4}},
      {"no points", {}, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(kept(c.columns, c.values), c.kept) << c.what;
}

// The column is 2 * width * i / (n - 1), cut to a whole number: 3.5 gives 3 for i = 7. The last
// point gets column 2 * width, one more than the width holds, so columns run from 0 to 736 for a
// width of 368.
TEST(PageColumn, HalfPointsOfTheWidth) {
  // 9 points over 2 points of width: i / 4 of a point, two columns to the point
  EXPECT_EQ(pageColumn(0, 9, 2.0), 0);
  EXPECT_EQ(pageColumn(1, 9, 2.0), 0);   // 0.25
  EXPECT_EQ(pageColumn(2, 9, 2.0), 1);   // 0.5
  EXPECT_EQ(pageColumn(7, 9, 2.0), 3);   // 1.75
  EXPECT_EQ(pageColumn(8, 9, 2.0), 4);   // the right edge
  EXPECT_EQ(pageColumn(9999, 10000, 368.0), 736);
}

}  // namespace
