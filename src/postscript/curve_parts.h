// Parts of a curve on the page, the twin of screen/curve_parts.h: the points
// first..last of a curve of record.n points spread as describeSeriesCurve spreads
// them, x(i) = left + i W / (n - 1), y(i) = originY + H v[i] / (axisValueTop -
// axisValueBottom), as a CurvePart of the page figure (written "x y moveto",
// "x y lineto" lines, real:3:2, and "stroke"; a dashed part between
// "[4 4] 0 setdash" and "[] 0 setdash").
#pragma once

#include <span>

#include "core/records.h"
#include "postscript/page_figure.h"
#include "plot/stroke.h"

// Nothing is added for n < 2, a scale of no height or indices outside the values.
// Of more points than the page has columns, each column's extremes
// (plot/column_extremes.h).
void describeCurvePart(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                       std::span<const double> values, int first, int last, Stroke stroke);
