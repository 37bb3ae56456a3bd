#include "plot/axis_scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double kLn10 = 2.302585092994045684017991454684364208L;

// 10^k as exp(k ln 10) carried in extended precision and rounded to double once,
// so exact powers come out exact.
double powerOfTen(long k) {
  return static_cast<double>(std::exp(static_cast<long double>(k) * kLn10));
}

// A range of zero width (or a reversed one) becomes one unit on either side of
// the value; one that is not finite becomes one unit around zero. Far from zero
// the unit grows with the value, so that the two ends stay distinct doubles.
void widenDegenerateRange(double& low, double& high) {
  if (!std::isfinite(low) || !std::isfinite(high)) {
    low = 0.0;
    high = 0.0;
  }
  if (low < high) return;
  const double v = high;
  const double half = std::max(1.0, std::fabs(v) * 1e-12);
  low = v - half;
  high = v + half;
}

}  // namespace

double axisStep(double range) {
  if (!(range > 0.0) || !std::isfinite(range)) return 1.0;
  // L = log10 r in extended precision, so an exact power of ten gives a whole number
  const double logarithm =
      static_cast<double>(std::log(static_cast<long double>(range)) / kLn10);
  double unit;     // b, the power of ten of the second leading digit
  double leading;  // a, the two leading digits
  if (logarithm > 0.0) {
    unit = powerOfTen(static_cast<long>(std::trunc(logarithm)) - 1);
    leading = std::nearbyint(range / unit);
  } else if (logarithm == 0.0) {
    unit = 0.1;
    leading = 10.0;
  } else {
    const double scale = powerOfTen(static_cast<long>(std::trunc(-logarithm)) + 2);
    leading = std::nearbyint(range * scale);
    unit = 1.0 / scale;
  }
  if (leading < 15.0) return 2.5 * unit;   // r = 12 -> 2.5
  if (leading < 30.0) return 5.0 * unit;   // r = 25 -> 5
  if (leading < 60.0) return 10.0 * unit;  // r = 0.5 -> 0.1
  if (leading < 100.0) return 20.0 * unit; // r = 99 -> 20
  // a = 100: r within half a unit below a power of ten (99.7), or 0.1, 0.01, ...;
  // the next decade: a = 10, b = 10 b -> 2.5 * 10b
  return 2.5 * (10.0 * unit);
}

std::int32_t roundToPixel(double x) {
  if (std::isnan(x)) return 0;
  constexpr double kLimit = 1e9;
  x = std::clamp(x, -kLimit, kLimit);
  return static_cast<std::int32_t>(std::nearbyint(x));
}

double partOfHeight(double h, double v, double range) {
  const double part = h * v / range;
  return std::isfinite(part) ? part : h * (v / range);
}

ValueScale chooseValueScale(double valueMin, double valueMax) {
  double ymin = valueMin;
  double ymax = valueMax;
  widenDegenerateRange(ymin, ymax);
  ValueScale s{};
  if (ymin >= 0.0) {
    s.axisCase = ValueAxisCase::atOrAboveZero;
    s.farFromZero = (ymax - ymin) / ymax < 0.3;
    if (s.farFromZero) {
      // 100..110: lo 98, hi 112, step axisStep(14) = 2.5, lo -> 97.5
      const double g = 0.2 * (ymax - ymin);
      s.lo = ymin - g;
      s.hi = ymax + g;
      s.step = axisStep(s.hi - s.lo);
      s.lo = std::trunc(s.lo / s.step) * s.step;
    } else {
      // 2..10: 0 to 12, step 2.5
      s.lo = 0.0;
      s.hi = 1.2 * ymax;
      s.step = axisStep(s.hi);
    }
  } else if (ymax > 0.0) {
    // -3..5: hi 6, lo -3.8, step axisStep(6) = 2
    s.axisCase = ValueAxisCase::acrossZero;
    s.farFromZero = false;
    const double g = 0.1 * (ymax - ymin);
    if (ymax > std::fabs(ymin)) {
      s.hi = 1.2 * ymax;
      s.lo = ymin - g;
    } else {
      s.lo = 1.2 * ymin;
      s.hi = ymax + g;
    }
    s.step = s.hi > std::fabs(s.lo) ? axisStep(s.hi) : axisStep(std::fabs(s.lo));
  } else {
    s.axisCase = ValueAxisCase::atOrBelowZero;
    s.farFromZero = (ymin - ymax) / ymin < 0.3;
    if (s.farFromZero) {
      const double g = 0.2 * (ymax - ymin);
      s.hi = ymax + g;
      s.lo = ymin - g;
      s.step = axisStep(s.hi - s.lo);
      s.hi = std::trunc(s.hi / s.step) * s.step;
    } else {
      s.hi = 0.0;
      s.lo = 1.2 * ymin;
      s.step = axisStep(-s.lo);
    }
  }
  s.range = s.hi - s.lo;
  return s;
}

double zeroCrossingSpacing(double hi, double lo, double step, double hiExtent, double loExtent) {
  if (hi > std::fabs(lo)) return (step / hi) * hiExtent;
  return (step / std::fabs(lo)) * loExtent;
}

IndexScale chooseIndexScale(double first, double last) {
  widenDegenerateRange(first, last);
  IndexScale s{};
  s.first = first;
  s.last = last;
  s.range = last - first;
  s.crossesZero = first <= 0.0 && 0.0 <= last;
  if (s.crossesZero) {
    s.hi = last;
    s.lo = first < 0.0 ? first : 0.0;
    s.step = s.hi > std::fabs(s.lo) ? axisStep(s.hi) : axisStep(std::fabs(s.lo));
    s.direction = 1;
    s.nearEnd = 0.0;
    s.farEnd = last;
  } else {
    // 1..100: step axisStep(99) = 20
    s.direction = last < 0.0 ? -1 : 1;
    s.nearEnd = s.direction == 1 ? first : last;
    s.farEnd = s.direction == 1 ? last : first;
    s.step = axisStep(s.range);
    s.lo = first;
    s.hi = last;
  }
  return s;
}

double firstScreenIndexLabel(const IndexScale& scale) {
  // 1..100, step 20: trunc(1 / 20) 20 + 20 = 20
  return std::trunc(scale.nearEnd / scale.step) * scale.step + scale.direction * scale.step;
}

double firstPageIndexLabel(const IndexScale& scale) {
  // 1950..1990, step 10: 1950 itself. The near end lies on a multiple when it is
  // within a thousandth of a step of it; a thousandth of the index itself can be
  // several steps (1949..1960.92, step 2.5: 1950, not 1947.5 left of the frame).
  double q = std::trunc(scale.nearEnd / scale.step) * scale.step;
  if (std::fabs(q - scale.nearEnd) > 0.001 * scale.step) q += scale.direction * scale.step;
  return q;
}

void applyRememberedIndexRange(SeriesInfo& series) {
  const double xmin = series.indexMin;
  const double xmax = series.indexMax;
  if (series.axisIndexFirst < xmin && xmax < series.axisIndexLast) {
    series.indexMin = series.axisIndexFirst;
    series.indexMax = series.axisIndexLast;
  } else {
    series.axisIndexFirst = xmin;
    series.axisIndexLast = xmax;
  }
}

FrequencyScale chooseFrequencyScale(double valueMax) {
  if (!(valueMax > 0.0) || !std::isfinite(valueMax)) valueMax = 1.0;
  FrequencyScale s{};
  s.hi = 1.2 * valueMax;
  s.step = axisStep(s.hi);
  return s;
}

CorrelogramScale chooseCorrelogramScale(double depth) {
  if (!(depth > 0.0) || !std::isfinite(depth)) return CorrelogramScale{0.0, 1.15};
  // d = 0.3: n = 0.5, E = 1.8
  const double n = (std::trunc(depth / 0.25) + 1.0) * 0.25;
  return CorrelogramScale{n, n + 1.3};
}

LagScale chooseLagScale(std::int16_t lags, double width) {
  LagScale s{};
  s.end = static_cast<double>(std::max<std::int16_t>(lags, 0)) + 1.0;
  s.step = axisStep(s.end);
  s.spacing = width * s.step / s.end;
  return s;
}

void useFrequencyScale(SeriesInfo& record, const FrequencyScale& scale) {
  record.axisValueTop = scale.hi;
  record.axisValueBottom = 0.0;
  record.axisIndexFirst = record.indexMin;
  record.axisIndexLast = record.indexMax;
}
