// Scale choices shared by the screen frames and their PostScript twins: the tick
// step, the value axis of a data graph, its index axis, the frequency axis and
// the correlogram's vertical extent. Pure computation on values; the callers turn
// the results into pixels (screen, y downwards, rounded) or points (page, y
// upwards, unrounded).
//
// Every scale chosen here is finite with lo < hi and a positive step, whatever
// the data: a value or index range of zero width is first widened to one unit
// on either side of the value, and a range that is not a finite number is
// taken as one unit around zero.
#pragma once

#include <cstdint>

#include "core/records.h"

// Tick step for a range r > 0: 2.5, 5, 10 or 20 times a power of ten b, chosen
// by the two leading digits a of r so that r holds three to six steps.
//   L = log10 r (extended precision, then double); b = 10^(trunc L - 1) for L > 0,
//   b = 0.1 for L = 0, b = 10^-(trunc|L| + 2) for L < 0; a = round(r / b).
//   a in [10, 15) -> 2.5b; [15, 30) -> 5b; [30, 60) -> 10b; [60, 100) -> 20b;
//   a = 100 (r just below a power of ten, or 0.1, 0.01, ...) -> next decade, 2.5 * 10b.
// Examples: 1 -> 0.25, 6 -> 2, 12 -> 2.5, 99 -> 20, 100 -> 25, 0.95 -> 0.2.
// A range that is not a positive finite number gives 1.
double axisStep(double range);

// Nearest integer with halves to the even neighbour, for pixel positions and
// stored origins. NaN gives 0; values beyond +-1e9 are held at +-1e9.
std::int32_t roundToPixel(double x);

// H v / range, the product formed first as the drawings form it; where that
// product alone passes the largest double (v within some hundred times of it),
// H (v / range), which does not.
double partOfHeight(double h, double v, double range);

// Where the values of a data graph lie relative to zero.
enum class ValueAxisCase {
  atOrAboveZero,  // valueMin >= 0 < valueMax
  acrossZero,     // valueMin < 0 < valueMax: a zero line inside the frame
  atOrBelowZero,  // valueMin < 0 >= valueMax
};

// The value axis of a data graph.
//   At or above zero, far from zero ((max - min) / max < 0.3): g = 0.2 (max - min),
//     hi = max + g, step = axisStep(hi - lo) with lo = min - g, then lo = trunc(lo / step) step.
//     Otherwise lo = 0, hi = 1.2 max, step = axisStep(hi).
//   Across zero: g = 0.1 (max - min); max > |min|: hi = 1.2 max, lo = min - g;
//     otherwise lo = 1.2 min, hi = max + g. step = axisStep(hi) when hi > |lo|, else axisStep(|lo|).
//   At or below zero, far from zero ((min - max) / min < 0.3): g = 0.2 (max - min),
//     lo = min - g, step = axisStep(hi - lo) with hi = max + g, then hi = trunc(hi / step) step.
//     Otherwise hi = 0, lo = 1.2 min, step = axisStep(-lo).
struct ValueScale {
  ValueAxisCase axisCase;
  bool farFromZero;  // the zero level lies outside the frame (first and last case only)
  double lo;         // value at the lower edge of the frame: axisValueBottom
  double hi;         // value at the upper edge: axisValueTop
  double step;       // positive value step between ticks
  double range;      // hi - lo, positive
};
ValueScale chooseValueScale(double valueMin, double valueMax);

// Tick spacing along an axis that crosses zero at one point and runs to hi >= 0 on
// one side and lo <= 0 on the other, hiExtent and loExtent being the lengths (pixels
// or points) from the zero point to the two ends: the spacing fits the longer value
// side, (step / hi) hiExtent when hi > |lo|, otherwise (step / |lo|) loExtent.
double zeroCrossingSpacing(double hi, double lo, double step, double hiExtent, double loExtent);

// The index (horizontal) axis of a data graph over first..last.
//   Across zero (first <= 0 <= last): lo = min(first, 0), hi = last,
//     step = axisStep(hi) when hi > |lo|, else axisStep(|lo|).
//   One-signed (first * last > 0): direction s = +1, or -1 when last < 0;
//     the near end is first (s = +1) or last (s = -1), the far end the other one;
//     step = axisStep(last - first).
struct IndexScale {
  bool crossesZero;
  double first;     // the index at the left edge (widened when the range had no width)
  double last;      // the index at the right edge
  double lo;        // across zero: the left end of the labels, 0 or first
  double hi;        // across zero: the right end, last
  double step;      // positive index step between ticks
  int direction;    // one-signed: +1 labels walk right from the near end, -1 left
  double nearEnd;   // one-signed: the end nearer to zero
  double farEnd;    // one-signed: the end farther from zero
  double range;     // last - first, positive
};
IndexScale chooseIndexScale(double first, double last);

// First labelled index of a one-signed axis on screen: the multiple of the step
// below the near end (towards zero), moved one step outwards, so a near end that
// is itself a multiple of the step stays unlabelled: trunc(n / step) step + s step.
double firstScreenIndexLabel(const IndexScale& scale);
// The same on the page: q = trunc(n / step) step, moved one step outwards only when
// |q - n| > 0.001 step, so a near end on a multiple of the step is labelled and no
// label lies outside the frame.
double firstPageIndexLabel(const IndexScale& scale);

// The index range a data graph labels. When indexMin..indexMax lies strictly inside
// the remembered axisIndexFirst..axisIndexLast, the remembered range is kept and
// written back into indexMin and indexMax; otherwise the remembered range becomes
// indexMin..indexMax. Afterwards the four fields hold the range to label.
void applyRememberedIndexRange(SeriesInfo& series);

// The value axis of a spectral density or periodogram: from 0 to hi = 1.2 valueMax,
// step = axisStep(hi). A valueMax that is not positive and finite is taken as 1.
struct FrequencyScale {
  double hi;
  double step;
};
FrequencyScale chooseFrequencyScale(double valueMax);

// The scale a frequency graph's curve is drawn on: axisValueTop = hi,
// axisValueBottom = 0, and the index axis over indexMin..indexMax.
void useFrequencyScale(SeriesInfo& record, const FrequencyScale& scale);

// The vertical extent of a correlogram whose most negative correlation has the
// magnitude depth d >= 0. The upper edge stands for 1.15.
//   d = 0: n = 0, E = 1.15 (the zero line on the lower edge);
//   d > 0: n = (trunc(d / 0.25) + 1) 0.25 (a whole quarter more when d is a
//   multiple of 0.25), E = n + 1.3; the lower edge stands for -(n + 0.15).
struct CorrelogramScale {
  double depth;   // n, the last negative label's magnitude
  double extent;  // E, the value span of the frame's height
};
CorrelogramScale chooseCorrelogramScale(double depth);

// The lag axis of a correlogram of m lags over a width W: labels from 0 to m + 1
// with step = axisStep(m + 1) and spacing = W step / (m + 1); lag k lies at
// W k / (m + 1) from the left edge.
struct LagScale {
  double end;      // m + 1
  double step;
  double spacing;  // in pixels or points
};
LagScale chooseLagScale(std::int16_t lags, double width);
