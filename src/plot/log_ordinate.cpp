/*
 * Turns the values of several curves into one axis of whole decades, then places and labels values
 * on it. The range gathered over all the curves decides the axis, which the height, edge and label
 * functions then take as given. Nothing is kept between calls.
 */
#include "plot/log_ordinate.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kLeastDecimalDecade = -4;
constexpr int kLargestDecimalDecade = 5;

}  // namespace

PositiveRange positiveRange(std::initializer_list<std::span<const double>> curves) {
  PositiveRange range;
  for (std::span<const double> curve : curves) {
    for (double v : curve) {
      if (v > 0.0 && std::isfinite(v)) range.largest = std::max(range.largest, v);
    }
  }
  // Needs the largest of all curves, hence a second pass; without a positive value both fields
  // stay 0.
  const double negligible = kNegligibleShare * range.largest;
  for (std::span<const double> curve : curves) {
    for (double v : curve) {
      if (v > negligible && std::isfinite(v) && (range.smallest == 0.0 || v < range.smallest)) {
        range.smallest = v;
      }
    }
  }
  return range;
}

LogOrdinate chooseLogOrdinate(const PositiveRange& range) {
  if (!(range.largest > 0.0) || !(range.smallest > 0.0)) return LogOrdinate{};
  LogOrdinate axis;
  // a decade's own value stays on its tick: log10 of an exact power is exact
  axis.high = static_cast<int>(std::ceil(std::log10(range.largest)));
  axis.low = static_cast<int>(std::floor(std::log10(range.smallest)));
  // Extremes 500 and 1e-9 give high 3 and low -9, raised here to -5.
  axis.low = std::max(axis.low, axis.high - kMostDecades);
  // Both extremes 100 give high = low = 2, so low drops to 1 and the axis keeps a height.
  if (axis.low >= axis.high) axis.low = axis.high - 1;
  return axis;
}

double decadesAbove(const LogOrdinate& axis, double v) {
  if (!(v > 0.0)) return 0.0;
  return std::clamp(std::log10(v) - axis.low, 0.0, static_cast<double>(axis.high - axis.low));
}

bool belowLogOrdinate(const LogOrdinate& axis, double v) {
  if (!(v > 0.0)) return true;
  return std::log10(v) < axis.low;
}

Text decadeLabel(const LogOrdinate& axis, int k) {
  const bool decimal = axis.low >= kLeastDecimalDecade && axis.high <= kLargestDecimalDecade;
  std::string label;
  if (decimal) {
    if (k >= 0) {
      label = "1" + std::string(static_cast<std::size_t>(k), '0');
    } else {
      // k = -3 puts two zeros before the 1: 0.001.
      label = "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + "1";
    }
  } else {
    label = std::string("1e") + (k < 0 ? "-" : "+") + std::to_string(k < 0 ? -k : k);
  }
  return Text(label.c_str());
}
