/*
 * Draws the box and decade ticks of a logarithmic value axis, then stores the scale and origin
 * that curve drawers read. The stored scale counts decades above the lowest one, not the values
 * themselves.
 */
#include "screen/log_ordinate_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"

namespace {

constexpr int kTickLength = 5;
constexpr int kVerticalLabelGap = 15;  // label end left of the tick
constexpr double kClosestLabels = 12.0;

}  // namespace

void drawLogFrequencyFrame(SeriesInfo& record, PlotFrame& frame, const LogOrdinate& axis) {
  Rectangle(frame.left, frame.top, frame.right, frame.bottom);
  const int decades = axis.high - axis.low;
  const double h = frame.bottom - frame.top;
  // Doubles until labels are at least 12 pixels apart: 20 decades in 140 pixels stand 7 apart, so
  // every second one is labelled.
  int every = 1;
  while (every < decades && h * every / decades < kClosestLabels) every *= 2;
  for (int d = 0; d <= decades; ++d) {
    const int y = frame.bottom - roundToPixel(h * d / decades);
    MoveTo(frame.left, y);
    LineTo(frame.left + kTickLength, y);
    // Counted down from the top, so the highest decade keeps its label whatever the step.
    if ((axis.high - axis.low - d) % every != 0) continue;
    const Text label = decadeLabel(axis, axis.low + d);
    // A label too long for the margin starts at column 0, so its leading characters stay visible.
    MoveTo(std::max(0, frame.left - (TextWidth(label) + kVerticalLabelGap)),
           y - TextHeight("NUMBERS") / 2);
    OutText(label);
  }
  record.axisValueTop = decades;
  record.axisValueBottom = 0.0;
  record.axisIndexFirst = record.indexMin;
  record.axisIndexLast = record.indexMax;
  frame.originX = frame.left;
  frame.originY = frame.bottom;
}
