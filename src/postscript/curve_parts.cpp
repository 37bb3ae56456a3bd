/*
 * Turns a stretch of a series into one stroked path on the page, thinning it to column extremes
 * when points outnumber columns; unusable input adds nothing.
 */
#include "postscript/curve_parts.h"

#include <cmath>
#include <utility>

#include "postscript/axes_and_curves.h"
#include "plot/column_extremes.h"

void describeCurvePart(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                       std::span<const double> values, int first, int last, Stroke stroke) {
  // A NaN range fails the comparison, so only a finite, positive scale gets through.
  const double range = record.axisValueTop - record.axisValueBottom;
  const long n = record.n;
  if (n < 2 || !(range > 0.0) || !std::isfinite(range)) return;
  if (first < 0 || last >= n || last >= static_cast<long>(values.size()) || first >= last) return;
  const double w = frame.right - frame.left;
  CurvePart part{{}, stroke};
  // of more points than the page has columns, each column's extremes (plot/column_extremes.h)
  walkColumnExtremes(
      last - first + 1, [&](long k) { return pageColumn(first + k, n, w); },
      [&](long k) { return values[static_cast<std::size_t>(first + k)]; },
      [&](long k) {
        // Position follows the index in the whole curve, so separate parts line up: with n = 101
        // and w = 200, point 50 sits at left + 100.
        const long i = first + k;
        part.points.push_back({frame.left + static_cast<double>(i) * w / static_cast<double>(n - 1),
                               pageValueY(record, frame, values[static_cast<std::size_t>(i)])});
      });
  page.add(std::move(part));
}
