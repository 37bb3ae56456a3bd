// The points a curve of many values needs at a device's resolution: the screen
// and every page form walk the same rule, so a long series looks the same in all.
//
// The points i = 0..n-1 of a curve stand left to right in columns: column(i) is
// never less than column(i - 1). A column that holds more than four points keeps
// its first, its lowest, its highest and its last (the first of equal values), in
// the order of i; a column of four points or fewer keeps them all, so a curve with
// fewer points than its device has columns is drawn as it always has been.
//
// Through the kept points the curve spans, in each column, the rows from its
// lowest value to its highest, and it runs from a column's last point to the next
// one's first as through all the points:
//   - on the screen, whose columns are its pixel columns (x rounded), the polyline
//     sets the very same pixels as through every value;
//   - on a page, whose columns are kPageColumnWidth wide, the width of its curves'
//     lines (0.5 points, 144 to the inch), every value left out lies less than a
//     line width across from the stretch between the lowest and highest kept, so
//     within half a line width of the ink of the curve drawn: marks closer than a
//     line's width are not told apart. A curve of 10,000 values across a frame of
//     18 cm (510 points) keeps at most 4 points a column, 4,084 in all (a smooth one
//     far fewer); a curve of 501 values across the narrowest frame (5 cm, 142
//     points) has at most 2 points a column and keeps them all.
#pragma once

#include <cmath>

inline constexpr double kPageColumnWidth = 0.5;  // points: a curve's line width
inline constexpr long kPointsKeptWhole = 4;       // a column of at most this many keeps all

// Calls visit(i) for each kept point i, in increasing order. column(i) gives the
// column of point i as a long, value(i) its value as a double (the comparison of
// lowest and highest uses <, so values that are not numbers are never chosen).
template <class Column, class Value, class Visit>
void walkColumnExtremes(long n, Column column, Value value, Visit visit) {
  long start = 0;
  while (start < n) {
    const long here = column(start);
    long end = start + 1;
    long lowest = start;
    long highest = start;
    for (; end < n && column(end) == here; ++end) {
      if (value(end) < value(lowest)) lowest = end;
      if (value(highest) < value(end)) highest = end;
    }
    if (end - start <= kPointsKeptWhole) {
      for (long i = start; i < end; ++i) visit(i);
    } else {
      const long last = end - 1;
      const long earlier = lowest < highest ? lowest : highest;
      const long later = lowest < highest ? highest : lowest;
      visit(start);
      if (earlier != start && earlier != last) visit(earlier);
      if (later != earlier && later != last) visit(later);
      visit(last);
    }
    start = end;
  }
}

// The page column of point i of a curve of n >= 2 points spread over a width of
// w points as the page curves place them: floor((i w / (n - 1)) / kPageColumnWidth).
inline long pageColumn(long i, long n, double width) {
  return static_cast<long>(std::floor(static_cast<double>(i) * width / static_cast<double>(n - 1) /
                                      kPageColumnWidth));
}
