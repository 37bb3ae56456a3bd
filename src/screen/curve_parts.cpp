/*
 * Draws a stretch of a longer curve as separate segments, each solid or dashed. Columns are
 * computed from the index in the whole record, so stretches drawn by different calls line up.
 */
#include "screen/curve_parts.h"

#include <cmath>

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "screen/curves.h"

void drawCurvePart(const SeriesInfo& record, const PlotFrame& frame,
                   std::span<const double> values, int first, int last, Stroke stroke) {
  const double range = record.axisValueTop - record.axisValueBottom;
  const long n = record.n;
  if (n < 2 || !(range > 0.0) || !std::isfinite(range)) return;
  // A segment needs two points, so first equal to last draws nothing.
  if (first < 0 || last >= n || last >= static_cast<long>(values.size()) || first >= last) return;
  const int w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  auto x = [&](long i) {
    // With n = 5 and W = 400, index 2 lands at offset 200 whatever first is.
    return frame.left + roundToPixel(static_cast<double>(i * w) / static_cast<double>(n - 1));
  };
  auto y = [&](long i) {
    return roundToPixel(frame.bottom - partOfHeight(h, values[i] - record.axisValueBottom, range));
  };
  for (long i = first; i < last; ++i) {
    if (stroke == Stroke::dashed) {
      drawDashedLine(x(i), y(i), x(i + 1), y(i + 1));
    } else {
      Line(x(i), y(i), x(i + 1), y(i + 1));
    }
  }
}
