// Parts of a curve on screen: the points first..last of a curve of record.n
// points spread across the frame as drawSeriesCurve spreads them, so a series, its
// continuation and a band can be drawn over different stretches of one axis.
// Window pixels, y downwards; call only while the graphics window is open.
#pragma once

#include <span>

#include "core/records.h"
#include "plot/stroke.h"

// Polyline through values[first..last] at x = left + round(i W / (n - 1)),
// y = round(bottom - H (v[i] - axisValueBottom) / (axisValueTop - axisValueBottom)).
// Nothing is drawn for n < 2, a scale of no height or indices outside the values.
// Of more points than pixel columns, each column's extremes (plot/column_extremes.h).
void drawCurvePart(const SeriesInfo& record, const PlotFrame& frame,
                   std::span<const double> values, int first, int last, Stroke stroke);
