// The frame of a spectrum on a logarithmic ordinate (plot/log_ordinate.h) as a page
// figure's elements: the box in whole numbers and a labelled tick at each decade,
// as describeFrequencyFrame (axes_and_curves.h) describes its value axis. Points,
// y upwards, (left, top) the lower-left corner.
#pragma once

#include "core/records.h"
#include "plot/log_ordinate.h"
#include "postscript/page_figure.h"

// Sets axisValueTop = high - low and axisValueBottom = 0, axisIndexFirst/Last =
// indexMin/Max, originX = left and originY = top. Where the decades stand closer
// than 12 points only every second (fourth, ...) is labelled, the top one always.
void describeLogFrequencyFrame(PageFigure& page, SeriesInfo& record, PlotFrame& frame,
                               const LogOrdinate& axis);
