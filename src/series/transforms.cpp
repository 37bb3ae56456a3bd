/*
 * Both transforms work in place on the values and then bring the series description in line with
 * them, so the two must be kept in step. Logarithms are gathered in a separate buffer and copied
 * over at the end; differences overwrite the values while running forward. The name records what
 * was done, with replaceFirst turning a first differencing into a second.
 */
#include "series/transforms.h"

#include <cmath>

LogarithmOutcome takeLogarithms(SeriesInfo& series, SeriesValues& values) {
  const int n = series.n;
  if (n < 1) return LogarithmOutcome::noValues;
  // A non-positive value may turn up late in the scan, so nothing is stored in values until the
  // whole series has passed.
  SeriesValues logs;
  double largest = 0.0;
  double smallest = 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    if (values[i] <= 0.0) return LogarithmOutcome::notPositive;
    logs[i] = std::log(values[i]);
    if (i == 0) {
      largest = logs[i];
      smallest = logs[i];
    } else {
      if (logs[i] > largest) largest = logs[i];
      if (logs[i] < smallest) smallest = logs[i];
    }
    sum = sum + logs[i];
  }
  for (int i = 0; i < n; ++i) values[i] = logs[i];
  series.valueMax = largest;
  series.valueMin = smallest;
  series.mean = sum / n;
  series.name = Text("the logarithms of ") + series.name;
  series.logsTaken = true;
  return LogarithmOutcome::taken;
}

bool takeDifferences(SeriesInfo& series, SeriesValues& values) {
  if (series.n < 2) return false;
  // Starting from the first difference rather than zero keeps the range right when all differences
  // share a sign. Values 3, 5, 4 give 2 and -1: n becomes 2, the mean 0.5, the range -1 to 2.
  double largest = values[1] - values[0];
  double smallest = largest;
  double sum = 0.0;
  // values[i + 1] is still the old value when values[i] is replaced.
  for (int i = 0; i <= series.n - 2; ++i) {
    values[i] = values[i + 1] - values[i];
    if (values[i] > largest) largest = values[i];
    if (values[i] < smallest) smallest = values[i];
    sum = sum + values[i];
  }
  series.n = static_cast<std::int16_t>(series.n - 1);
  const int n = series.n;
  series.mean = sum / n;
  series.valueMax = largest;
  series.valueMin = smallest;
  // The index becomes the position; an index read from a file is not kept.
  series.indexMin = 0.0;
  series.indexMax = n - 1;
  series.axisIndexFirst = 0.0;
  series.axisIndexLast = n - 1;
  series.differences = static_cast<std::int16_t>(series.differences + 1);
  if (series.differences == 1) {
    series.name = Text("the first differences of ") + series.name;
  } else if (series.differences == 2) {
    replaceFirst(series.name, "first", "second");
  }
  return true;
}

void replaceFirst(Text& text, std::string_view pattern, std::string_view replacement) {
  const std::string_view whole = text.view();
  const std::size_t at = whole.find(pattern);
  if (at == std::string_view::npos) return;
  // whole is a view of text's own characters, so the result is built apart and assigned last.
  Text result(whole.substr(0, at));
  result += replacement;
  result += whole.substr(at + pattern.size());
  text = result;
}
