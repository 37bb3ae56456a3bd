// Logarithms, differences, seasonal differences, square roots and Box-Cox
// transforms of the current series, in place.
//
// Each transform updates the description of the series (ranges, mean, name) so
// that later captions say what is shown, and appends itself with its parameters to
// the series' chain of transforms (SeriesInfo.transforms), so that it can be undone.
// A transform refuses (changing nothing) when the chain is full. Names are cut at
// 255 characters.
#pragma once

#include <string_view>

#include "core/text.h"
#include "core/records.h"

enum class LogarithmOutcome {
  taken,        // the values are their logarithms now
  noValues,     // the series has no values
  notPositive,  // a value is zero or negative
  chainFull,    // no room is left in the chain of transforms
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

// Whether the chain of transforms has room for one more.
bool transformChainHasRoom(const SeriesInfo& series);

// The seasonal period of the series: the one its chain remembers, else 12 or 4 when
// its index runs in steps of 1/12 or 1/4 (monthly or quarterly data indexed by the
// year, as R writes time(x)); 0 when it has none.
std::int16_t seasonalPeriod(const SeriesInfo& series);

enum class SeasonalDifferenceOutcome {
  taken,        // the n - lag values y(t) - y(t - lag) replace the series
  lagTooLong,   // the lag is not below n
  chainFull,
};

// Replaces the n values by their n - lag seasonal differences values[i+lag] -
// values[i], with ranges, mean and the index 0..n-1 of the new n (the period of the
// old index is kept in the chain); the name becomes "the seasonal differences at lag
// s of " + name. The lag must be at least 1 and below n.
SeasonalDifferenceOutcome takeSeasonalDifferences(SeriesInfo& series, SeriesValues& values,
                                                  int lag);

enum class PowerOutcome {
  taken,
  noValues,
  notDefined,   // a value for which the transform is not defined (see each one)
  chainFull,
};

// Replaces the values by their square roots ("the square roots of " + name); a
// negative value refuses.
PowerOutcome takeSquareRoots(SeriesInfo& series, SeriesValues& values);

// The Box-Cox transform with parameter lambda of one value, as forecast::BoxCox
// defines it: log y for lambda 0, else (sign(y) |y|^lambda - 1) / lambda, so that a
// positive lambda takes negative values too; NaN where it is not defined (a value
// zero or negative for lambda 0 or below).
double boxCoxValue(double y, double lambda);

// Replaces the values by their Box-Cox transform ("the Box-Cox transform with lambda
// L of " + name, L the lambda's short text); a value for which it
// is not defined refuses.
PowerOutcome takeBoxCox(SeriesInfo& series, SeriesValues& values, double lambda);

// Records in the chain that the series (now the residuals of a polynomial trend of
// the given degree) had that trend removed; with no room left, marks the chain
// incomplete.
void recordTrendRemoved(SeriesInfo& series, int degree);

// The short text of lambda, to four significant digits: 0.2, -0.2947, 1.
Text lambdaText(double lambda);
