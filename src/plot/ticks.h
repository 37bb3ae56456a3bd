// The tick generator shared by the screen and the page: where the labelled ticks
// of an axis go, walked once, each tick handed to the device that draws it.
//
// A device measures along an axis in its own coordinates (AxisMeasure): window
// pixels on the screen, whose y grows downwards and whose offsets are rounded to
// whole pixels; points on the page, whose y grows upwards and which keep every
// double. The plans below describe an axis in offsets from the frame's edges, and
// each device turns an offset into a coordinate the way it always has, so the
// screen and every page form walk the same ticks in the same order.
#pragma once

#include <array>
#include <cmath>

#include "plot/axis_scale.h"

// One axis of a frame as a device measures it.
struct AxisMeasure {
  double low;    // the coordinate of the lower (or left) edge
  double high;   // the coordinate of the upper (or right) edge
  double sense;  // +1 where coordinates grow upwards or rightwards, -1 where they grow down
  bool whole;    // whole pixels: an offset is rounded (halves to even) before it is placed

  // The coordinate `offset` above (or right of) `edge`; a negative offset lies below.
  double place(double edge, double offset) const {
    return edge + sense * (whole ? static_cast<double>(roundToPixel(offset)) : offset);
  }
  // The length from a to b measured upwards (or rightwards).
  double extent(double a, double b) const { return sense * (b - a); }
  // The length of the axis, from edge to edge.
  double length() const { return extent(low, high); }
};

// The screen's vertical axis of a frame (y downwards, whole pixels), its horizontal
// axis, and the page's two (points, unrounded).
AxisMeasure screenValueAxis(const PlotFrame& frame);
AxisMeasure screenIndexAxis(const PlotFrame& frame);
AxisMeasure pageValueAxis(const PlotFrame& frame);
AxisMeasure pageIndexAxis(const PlotFrame& frame);

// One run of labelled ticks: the values start, start + step, ... while |v| <= |end|,
// the first at the coordinate `from`, each next one `spacing` further up (or right;
// a negative spacing walks down or left).
struct TickRun {
  double start;
  double step;
  double end;
  double from;
  double spacing;
};

// A safety net against a scale whose steps no longer change the value (values far
// beyond the range of their own differences): no axis ever needs this many ticks.
inline constexpr int kMaxTicks = 1000;

// Hands visit(k, value) the values of the run in order, k = 0, 1, ...: start, then
// each value one step further, accumulated, while |v| <= |end|. The walk also stops
// when a step no longer changes the value, so it always ends.
template <class Visit>
void forEachTickValue(const TickRun& run, Visit visit) {
  double v = run.start;
  for (int k = 0; k < kMaxTicks && std::fabs(v) <= std::fabs(run.end); ++k) {
    visit(k, v);
    const double next = v + run.step;
    if (next == v) break;  // the step is lost in v's rounding: no further tick
    v = next;
  }
}

// The value of tick k of a run as its label names it: start + k step, formed once
// in extended precision rather than accumulated step by step.
inline long double exactTickValue(const TickRun& run, int k) {
  return static_cast<long double>(run.start) +
         static_cast<long double>(k) * static_cast<long double>(run.step);
}

// Hands tick(value, coordinate) each tick of the run in order (the values of
// forEachTickValue). The coordinate is accumulated from `from` by one spacing a
// tick, in the device's own direction, and rounded to a whole pixel for a device
// that draws in pixels.
template <class Tick>
void walkTicks(const AxisMeasure& axis, const TickRun& run, Tick tick) {
  const double advance = axis.sense * run.spacing;
  double position = run.from;
  forEachTickValue(run, [&](int, double v) {
    tick(v, axis.whole ? static_cast<double>(roundToPixel(position)) : position);
    position += advance;
  });
}

// The labelled ticks of an axis: at most two runs, outwards from zero when the
// axis crosses it, and where zero lies.
struct AxisPlan {
  double zero;          // the coordinate of the value (or index) 0, perhaps outside the frame
  bool zeroLine;        // zero lies inside the frame and gets a line across it
  int runs;             // 0, 1 or 2
  std::array<TickRun, 2> run;
};

// The value axis of a data graph (chooseValueScale): at or above zero the ticks
// climb from the lower edge from lo; across zero they run up to hi and down to lo
// from the zero line; at or below zero they descend from the upper edge from hi.
AxisPlan planValueAxis(const ValueScale& scale, const AxisMeasure& axis);

// Which first label a one-signed index axis has: the screen's, one step beyond the
// multiple of the step below the near end, or the page's, which labels a near end
// lying on a multiple of the step (firstScreenIndexLabel, firstPageIndexLabel).
enum class FirstIndexLabel { screen, page };

// The index axis of a data graph (chooseIndexScale): across zero the ticks run out
// from the zero column to both ends (a line down the frame when the first index is
// negative); one-signed from the first label towards the far end. Zero stays on the
// left edge unless the axis crosses it.
AxisPlan planIndexAxis(const IndexScale& scale, const AxisMeasure& axis, FirstIndexLabel first);

// The value axis of a spectral density or periodogram: 0 to hi in steps of step,
// climbing from the lower edge.
TickRun frequencyValueTicks(const FrequencyScale& scale, const AxisMeasure& axis);

// The lag axis of a correlogram: 0 to m + 1 from the left edge.
TickRun lagTicks(const LagScale& scale, const AxisMeasure& axis);

// A plan of the one run of an axis that has no zero line (the frequency graph's
// value axis, the lag axis), so its labels are chosen like those of any axis.
AxisPlan singleRunPlan(const TickRun& run, const AxisMeasure& axis);
