/*
 * Transforms a series in place and keeps its description and its chain of transforms in step with
 * the values. Each transform checks that it can be done before it touches anything, so a refusal
 * leaves the series as it was. The differences call rememberPeriod and recordStep before
 * overwriting, since both need the old index or the old values; the logarithm and power steps keep
 * no values and are recorded afterwards. The ranges, the mean and the name are then set from the
 * new values.
 */
#include "series/transforms.h"

#include <cmath>

#include <algorithm>

#include "console/number_format.h"
#include "core/short_text.h"

namespace {

// Appends a step to the chain; false when it is full. A difference keeps the first
// lag values of the series before it (values[0..lag-1]).
bool recordStep(SeriesInfo& series, const SeriesValues& values, TransformStep step) {
  TransformChain& chain = series.transforms;
  if (chain.count >= kMaxTransformSteps) return false;
  if (step.kind == TransformKind::difference || step.kind == TransformKind::seasonalDifference) {
    // Dropped values of successive differences lie end to end in one array: lag 1 and then lag 12
    // start at 0 and 1 and leave droppedCount at 13. valuesBeforeDifferences finds them again
    // through firstDropped.
    step.firstDropped = chain.droppedCount;
    for (int i = 0; i < step.lag; ++i) chain.dropped[chain.droppedCount + i] = values[i];
    chain.droppedCount = static_cast<std::int16_t>(chain.droppedCount + step.lag);
  }
  chain.step[chain.count] = step;
  chain.count = static_cast<std::int16_t>(chain.count + 1);
  return true;
}

// The ranges and mean of the n values now in the series.
void describeNewValues(SeriesInfo& series, const SeriesValues& values) {
  // Needs at least one value and the new n already set, since it reads values[0] and divides by n.
  double largest = values[0];
  double smallest = values[0];
  double sum = 0.0;
  for (int i = 0; i < series.n; ++i) {
    largest = std::max(largest, values[i]);
    smallest = std::min(smallest, values[i]);
    sum += values[i];
  }
  series.valueMax = largest;
  series.valueMin = smallest;
  series.mean = sum / series.n;
}

// Keeps the index's period in the chain before a difference renumbers the index.
void rememberPeriod(SeriesInfo& series) { series.transforms.period = seasonalPeriod(series); }

}  // namespace

LogarithmOutcome takeLogarithms(SeriesInfo& series, SeriesValues& values) {
  const int n = series.n;
  if (n < 1) return LogarithmOutcome::noValues;
  if (!transformChainHasRoom(series)) return LogarithmOutcome::chainFull;
  SeriesValues logs;
  double largest = 0.0;
  double smallest = 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    // The logarithms go to a separate array, so a zero or negative value met halfway leaves the
    // values untouched.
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
  recordStep(series, values, {.kind = TransformKind::logarithm});
  series.valueMax = largest;
  series.valueMin = smallest;
  series.mean = sum / n;
  series.name = Text("the logarithms of ") + series.name;
  series.logsTaken = true;
  return LogarithmOutcome::taken;
}

bool takeDifferences(SeriesInfo& series, SeriesValues& values) {
  // Two values are the fewest that leave a difference, which also keeps the division by the new n
  // away from zero.
  if (series.n < 2 || !transformChainHasRoom(series)) return false;
  rememberPeriod(series);
  recordStep(series, values, {.kind = TransformKind::difference, .lag = 1});
  double largest = values[1] - values[0];
  double smallest = largest;
  double sum = 0.0;
  // values[i + 1] is still the old value when values[i] is replaced.
  for (int i = 0; i <= series.n - 2; ++i) {
    // 3, 5, 9 becomes 2, 4, with n going from 3 to 2 and the mean 6 / 2 = 3.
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
  // Only ordinary differences are counted here, not seasonal ones; from the third on the name
  // stays as it is.
  if (series.differences == 1) {
    series.name = Text("the first differences of ") + series.name;
  } else if (series.differences == 2) {
    replaceFirst(series.name, "first", "second");
  }
  return true;
}

void replaceFirst(Text& text, std::string_view pattern, std::string_view replacement) {
  // whole looks into text, so the result is built apart and assigned only once all pieces are
  // copied.
  const std::string_view whole = text.view();
  const std::size_t at = whole.find(pattern);
  if (at == std::string_view::npos) return;
  Text result(whole.substr(0, at));
  result += replacement;
  result += whole.substr(at + pattern.size());
  text = result;
}

// The transforms ask this before changing values, which is why they can ignore what recordStep
// returns later.
bool transformChainHasRoom(const SeriesInfo& series) {
  return series.transforms.count < kMaxTransformSteps;
}

std::int16_t seasonalPeriod(const SeriesInfo& series) {
  // The remembered period comes first because a difference renumbers the index in steps of 1, from
  // which 12 or 4 could no longer be told.
  if (series.transforms.period > 0) return series.transforms.period;
  if (series.n < 2) return 0;
  // The average step over the whole range: 144 values from 1949 to 1960.91667 give 11.91667 / 143
  // = 0.08333, a twelfth, so the period is 12. Spacing in between is not examined.
  const double step = (series.indexMax - series.indexMin) / (series.n - 1);
  // the index R writes for monthly data carries 15 digits: 1949.08333333333
  if (std::fabs(step - 1.0 / 12.0) < 1e-9) return 12;
  if (std::fabs(step - 0.25) < 1e-9) return 4;
  return 0;
}

SeasonalDifferenceOutcome takeSeasonalDifferences(SeriesInfo& series, SeriesValues& values,
                                                  int lag) {
  // With 24 values, lag 12 leaves 12 differences, while lag 24 would leave none and is refused.
  if (lag < 1 || lag >= series.n) return SeasonalDifferenceOutcome::lagTooLong;
  if (!transformChainHasRoom(series)) return SeasonalDifferenceOutcome::chainFull;
  rememberPeriod(series);
  recordStep(series, values,
             {.kind = TransformKind::seasonalDifference, .lag = static_cast<std::int16_t>(lag)});
  // values[i + lag] is still the old value when values[i] is replaced.
  for (int i = 0; i + lag < series.n; ++i) values[i] = values[i + lag] - values[i];
  // n has to shrink before describeNewValues runs, or the old values still lying at the end would
  // enter the ranges and the mean.
  series.n = static_cast<std::int16_t>(series.n - lag);
  describeNewValues(series, values);
  series.indexMin = 0.0;
  series.indexMax = series.n - 1;
  series.axisIndexFirst = 0.0;
  series.axisIndexLast = series.n - 1;
  series.name = joinText("the seasonal differences at lag ", intToText(static_cast<std::int16_t>(lag)), " of ",
                         series.name);
  return SeasonalDifferenceOutcome::taken;
}

PowerOutcome takeSquareRoots(SeriesInfo& series, SeriesValues& values) {
  if (series.n < 1) return PowerOutcome::noValues;
  for (int i = 0; i < series.n; ++i) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative values. The whole series is checked before the first root is stored.
    if (!(values[i] >= 0.0)) return PowerOutcome::notDefined;
  }
  if (!transformChainHasRoom(series)) return PowerOutcome::chainFull;
  for (int i = 0; i < series.n; ++i) values[i] = std::sqrt(values[i]);
  recordStep(series, values, {.kind = TransformKind::squareRoot});
  describeNewValues(series, values);
  series.name = Text("the square roots of ") + series.name;
  return PowerOutcome::taken;
}

double boxCoxValue(double y, double lambda) {
  if (lambda == 0.0) return y > 0.0 ? std::log(y) : std::nan("");
  // Zero would mean a division by zero under a negative power, so it is refused with the negative
  // values.
  if (lambda < 0.0 && !(y > 0.0)) return std::nan("");
  // The sign is taken out before the power, as std::pow gives NaN for a negative base with a
  // fractional exponent. For lambda 0.5, y = 4 gives (2 - 1) / 0.5 = 2 and y = -4 gives (-2 - 1) /
  // 0.5 = -6.
  const double power = y < 0.0 ? -std::pow(-y, lambda) : std::pow(y, lambda);
  return (power - 1.0) / lambda;
}

PowerOutcome takeBoxCox(SeriesInfo& series, SeriesValues& values, double lambda) {
  if (series.n < 1) return PowerOutcome::noValues;
  SeriesValues transformed;
  for (int i = 0; i < series.n; ++i) {
    transformed[i] = boxCoxValue(values[i], lambda);
    // Catches the NaN of boxCoxValue and also a power that overflows to infinity, such as 1e200
    // with lambda 2; both are reported as notDefined.
    if (!std::isfinite(transformed[i])) return PowerOutcome::notDefined;
  }
  if (!transformChainHasRoom(series)) return PowerOutcome::chainFull;
  for (int i = 0; i < series.n; ++i) values[i] = transformed[i];
  recordStep(series, values, {.kind = TransformKind::boxCox, .lambda = lambda});
  describeNewValues(series, values);
  series.name = joinText("the Box-Cox transform with lambda ", lambdaText(lambda), " of ",
                         series.name);
  return PowerOutcome::taken;
}

void recordTrendRemoved(SeriesInfo& series, int degree) {
  // the values a trend step would keep are none: its coefficients undo it
  const SeriesValues none{};
  // The lag field carries the degree for this kind of step. On a full chain the cleared flag makes
  // chainParts answer that forecasts cannot be taken back to the data.
  if (!recordStep(series, none,
                  {.kind = TransformKind::trendRemoved, .lag = static_cast<std::int16_t>(degree)})) {
    series.transforms.complete = false;
  }
}

Text lambdaText(double lambda) { return realToShortText(lambda); }
