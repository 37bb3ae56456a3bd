// The frame of a spectrum on a logarithmic ordinate (plot/log_ordinate.h), on the
// screen: the box and a labelled tick at each decade, as the frequency frame
// (frames.h) draws its value axis. Window pixels, y downwards; call only while the
// graphics window is open.
#pragma once

#include "core/records.h"
#include "plot/log_ordinate.h"

// Box and value axis from 10^low to 10^high. Sets axisValueTop = high - low and
// axisValueBottom = 0 (the curves are drawn by their decades above 10^low),
// axisIndexFirst/Last = indexMin/Max, and originX/originY = the lower left corner.
// Where the decades stand closer than 12 pixels only every second (fourth, ...)
// is labelled.
void drawLogFrequencyFrame(SeriesInfo& record, PlotFrame& frame, const LogOrdinate& axis);
