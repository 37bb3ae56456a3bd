// Screen graph frames: the box, the axes, their ticks and labels, and the scale
// that the curve and bar drawers read afterwards.
//
// All positions are window pixels, y growing downwards; W = right - left and
// H = bottom - top of the frame. Pixel positions are rounded to the nearest
// integer, halves to even. Labels name their tick values as plot/tick_labels.h
// writes them, in the default 8 x 8 font. Every frame is drawn in the current colour and line style;
// call only while the graphics window is open.
#pragma once

#include <cstdint>

#include "plot/axis_scale.h"
#include "core/records.h"

// Which value ticks of a graph carry their label: every tick; or every other one
// (0, 2, 4, ... steps from where the ticks start, the others left bare), for a
// frame so low (a panel of four, 140 pixels) that a terminal's rows of about 20
// pixels could not set each label in a row of its own inside the frame.
// `halves` is for correlograms: their ticks are 0.25 apart, the labelled ones 0.5.
enum class ValueLabels { everyTick, halves, everyOther };

// Box and both axes of a data graph over the series' value and index ranges, the
// value ticks labelled as `labels` asks (everyTick or everyOther).
// Writes axisValueTop/axisValueBottom (the values at the upper and lower edges),
// axisIndexFirst/axisIndexLast, and the frame's originX/originY (the pixel of the
// value 0 and of the index 0, which may lie outside the box). An index range that
// lies strictly inside the remembered one is replaced by it, in indexMin/indexMax
// too. Ranges of no width get a scale of one unit either side of the value.
void drawDataFrame(SeriesInfo& series, PlotFrame& frame,
                   ValueLabels labels = ValueLabels::everyTick);

// Box and vertical axis from 0 to 1.2 valueMax of a spectral density or periodogram
// graph (a maximum that is not positive is taken as 1). Writes axisValueTop = that
// top, axisValueBottom = 0, axisIndexFirst/Last = indexMin/Max, and originX/originY =
// the lower left corner.
void drawFrequencyFrame(SeriesInfo& record, PlotFrame& frame);

// The frequency ticks at a quarter, a half and three quarters of the width and the
// labels 0, pi/4, pi/2, 3pi/4, pi 20 pixels below the box, pi written with the
// font's letter kPiCharacter (platform/graphics/font.h).
void drawFrequencyScale(const PlotFrame& frame);

// Box, zero line, value ticks 0 to 1 (and -0.25 to -n when depth > 0), labelled as
// `labels` asks (everyTick or halves), and the lag axis 0 to m + 1 of a correlogram of m lags whose most
// negative correlation has the magnitude depth. The upper edge stands for 1.15.
// Returns in extent the value span E of the frame's height; originX = left,
// originY = the zero line.
void drawCorrelogramFrame(std::int16_t lags, PlotFrame& frame, double& extent, double depth,
                          ValueLabels labels = ValueLabels::everyTick);
