/*
 * Draws the frame and decade ticks of a logarithmic spectrum, then leaves the matching scale and
 * origin in the caller's record and frame.
 */
#include "postscript/log_ordinate_frame.h"

namespace {

constexpr double kClosestLabels = 12.0;

}  // namespace

void describeLogFrequencyFrame(PageFigure& page, SeriesInfo& record, PlotFrame& frame,
                               const LogOrdinate& axis) {
  page.add(FrameBox{static_cast<double>(frame.left), static_cast<double>(frame.top),
                    static_cast<double>(frame.right), static_cast<double>(frame.bottom),
                    BoxForm::wholeStroked});
  const int decades = axis.high - axis.low;
  const double h = frame.bottom - frame.top;
  // With h = 90 and 9 decades, ticks stand 10 points apart, so the step doubles once to 2.
  int every = 1;
  while (every < decades && h * every / decades < kClosestLabels) every *= 2;
  for (int d = 0; d <= decades; ++d) {
    // Counting down from the top labels decades 9, 7, 5, 3 and 1 there; the others keep a bare
    // tick.
    const bool labelled = (decades - d) % every == 0;
    page.add(Tick{TickDirection::vertical, static_cast<double>(frame.left), frame.top + h * d / decades,
                  labelled ? decadeLabel(axis, axis.low + d) : Text("")});
  }
  page.add(StrokeMark{true});
  record.axisValueTop = decades;
  record.axisValueBottom = 0.0;
  record.axisIndexFirst = record.indexMin;
  record.axisIndexLast = record.indexMax;
  frame.originX = frame.left;
  frame.originY = frame.top;
}
