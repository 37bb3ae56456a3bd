// Screen curves, bars and marks, drawn into a frame whose scale a frame operation
// (frames.h) has just fixed. Window pixels, y downwards, W and H the frame's width
// and height; positions rounded to the nearest integer, halves to even. Call only
// while the graphics window is open. Nothing is clipped to the box.
#pragma once

#include <cstdint>
#include <span>

#include "core/text.h"
#include "core/records.h"

// Polyline through the first record.n values, spread evenly from left to right
// (the index values are not used): x = left + round(i W / (n - 1)),
// y = round(bottom - H (v[i] - axisValueBottom) / (axisValueTop - axisValueBottom)).
// A single value is drawn as a dot at the middle of the width; none, or a scale of
// no height, draws nothing. At most values.size() points are drawn; of more points
// than pixel columns, each column's first, lowest, highest and last
// (plot/column_extremes.h): the same pixels as through them all.
void drawSeriesCurve(const SeriesInfo& record, const PlotFrame& frame,
                     std::span<const double> values);

// Polyline through W + 1 values, one per pixel column from originX:
// y = originY - round(H v[i] / (axisValueTop - axisValueBottom)).
// At most values.size() points are drawn; a scale of no height draws nothing.
void drawDensityCurve(const SeriesInfo& record, const PlotFrame& frame,
                      std::span<const double> values);

// The same curve dashed: the segments into columns 8k + 1 to 8k + 5 drawn, those
// into 8k + 6 to 8k + 8 left out (the window's dashes, 5 pixels on and 3 off), in
// the current line style's width. A dashed style of the window would restart its
// pattern on each segment of one column, and so draw the curve solid.
void drawDashedDensityCurve(const SeriesInfo& record, const PlotFrame& frame,
                            std::span<const double> values);

// One bar three pixels thick per lag k = 1..m from the zero line originY:
// x = originX + round(W k / (m + 1)), y = originY - round((a[k] / E) H).
// The line settings are restored afterwards. m is held to 0..50.
void drawBars(std::int16_t lags, const PlotFrame& frame, double extent,
              const CoefficientVector& correlations);

// Per lag a solid bar two pixels wide ending at x (theoretical) and an open box
// three pixels wide to the right of x (sample), in the current line style. The
// sample boxes are drawn with the console colour kSampleConsoleColour, so the
// terminal view shows them as magenta cells under the theoretical bars' dots.
inline constexpr int kSampleConsoleColour = 5;  // magenta
void drawPairedBars(std::int16_t lags, const PlotFrame& frame, double extent,
                    const CoefficientVector& theoretical, const CoefficientVector& sample);

// Dashed lines g = round((1.96 / sqrt n) H / E) above the zero line and, when the
// correlogram has a negative part (depth > 0), below it; from originX + 1 to
// originX + W - 1. A series of no values draws nothing.
void drawBandLines(const SeriesInfo& series, const PlotFrame& frame, double extent, double depth);

// One dashed line, thickness 1; the line settings are restored afterwards.
void drawDashedLine(int x1, int y1, int x2, int y2);
