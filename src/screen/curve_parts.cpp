/*
 * Draws one stretch of a longer curve as separate line segments. Horizontal positions come from
 * the whole record's point count, so stretches drawn by separate calls meet on one axis. The scale
 * must already be in the record, and unusable input returns before anything is drawn.
 */
#include "screen/curve_parts.h"

#include <cmath>

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "plot/column_extremes.h"
#include "screen/curves.h"

void drawCurvePart(const SeriesInfo& record, const PlotFrame& frame,
                   std::span<const double> values, int first, int last, Stroke stroke) {
  const double range = record.axisValueTop - record.axisValueBottom;
  const long n = record.n;
  if (n < 2 || !(range > 0.0) || !std::isfinite(range)) return;
  // A stretch of one point has no segment, so first equal to last draws nothing.
  if (first < 0 || last >= n || last >= static_cast<long>(values.size()) || first >= last) return;
  const int w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  auto x = [&](long i) {
    // With n = 101 and a width of 200, point 50 lands at left + 100 whatever first and last are.
    return frame.left + roundToPixel(static_cast<double>(i * w) / static_cast<double>(n - 1));
  };
  auto y = [&](long i) {
    return roundToPixel(frame.bottom - partOfHeight(h, values[i] - record.axisValueBottom, range));
  };
  // of more points than pixel columns, each column's extremes (plot/column_extremes.h)
  long previous = -1;
  walkColumnExtremes(
      last - first + 1, [&](long k) { return static_cast<long>(x(first + k)); },
      [&](long k) { return values[static_cast<std::size_t>(first + k)]; },
      [&](long k) {
        // The walk counts from 0 within the stretch, while x, y and values take indices of the
        // whole curve.
        const long i = first + k;
        if (previous >= 0) {
          if (stroke == Stroke::dashed) {
            drawDashedLine(x(previous), y(previous), x(i), y(i));
          } else {
            Line(x(previous), y(previous), x(i), y(i));
          }
        }
        previous = i;
      });
}
