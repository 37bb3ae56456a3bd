// Logarithms and differences of the current series, in place.
//
// Each transform updates the description of the series (ranges, mean, name) so
// that later captions say what is shown. Names are cut at 255 characters.
#pragma once

#include <string_view>

#include "core/text.h"
#include "core/records.h"

enum class LogarithmOutcome {
  taken,        // the values are their logarithms now
  noValues,     // the series has no values
  notPositive,  // a value is zero or negative
};

// Replaces values[0..n-1] by their natural logarithms, sets valueMin/valueMax and
// mean from them and prefixes the name with "the logarithms of "; logsTaken becomes
// true. A zero or negative value, or a series with no values, changes nothing. The
// index fields are never touched.
LogarithmOutcome takeLogarithms(SeriesInfo& series, SeriesValues& values);

// Replaces the n values by their n - 1 first differences values[i+1] - values[i],
// with ranges, mean and the index range 0..n-1 of the new n; differences grows by
// one and the name becomes "the first differences of " + name, then "second" in
// place of "first" at the second differencing. A series of fewer than two values
// is left unchanged; returns whether the series was differenced.
bool takeDifferences(SeriesInfo& series, SeriesValues& values);

// Replaces the first occurrence of pattern in text by replacement (cut at 255
// characters); no change when the pattern does not occur.
void replaceFirst(Text& text, std::string_view pattern, std::string_view replacement);
