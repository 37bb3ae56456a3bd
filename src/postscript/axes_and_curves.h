// The drawing of a graph: frames with axes and labelled ticks, the data as one
// path, bars and dashed band lines, described as elements of the page figure
// (page_figure.h) in the order a graph document draws them. The scales are those
// of the screen frames (plot/axis_scale.h) in page points: unrounded, with y
// growing upwards, (left, top) = (0, 0) the lower-left corner of the page frame and
// (right, bottom) = (W, H) its upper-right. Labels name their tick values as
// plot/tick_labels.h writes them, the same texts as on the screen.
//
// Each describe* has a write* twin that writes the same elements straight into a
// PostScript document, as its statements (page_elements.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "postscript/page_figure.h"
#include "postscript/postscript_file.h"
#include "plot/axis_scale.h"
#include "core/records.h"

// Font, box, value axis and index axis of a data graph (data, trend, residuals).
// Sets axisValueTop/axisValueBottom (the value scale the curves use) and
// axisIndexFirst/axisIndexLast (= indexMin/indexMax as they stand: the screen graph
// shown first has applied the remembered range), and the frame's originX/originY
// to the rounded page position of value 0 and index 0.
void describeDataFrame(PageFigure& page, SeriesInfo& series, PlotFrame& frame);
void writeDataFrame(PostScriptFile& file, SeriesInfo& series, PlotFrame& frame);

// The page height of the value v on the scale of a data or frequency frame: H v /
// (axisValueTop - axisValueBottom) above originY, measured from the frame's lower
// edge instead where value 0 lies far outside the frame; never outside the frame
// (a trend that leaves the data's range runs along its edge).
double pageValueY(const SeriesInfo& record, const PlotFrame& frame, double v);

// The first record.n values (at most values.size()) as one path, x spread evenly
// from left to right, y(i) = pageValueY(v[i]):
// the last point's moveto, the pairs of points 0 .. n-2 eight to a line, and
// "n-1 {lineto} repeat" (int:3), so the path is drawn from the last point back.
// Of more points than the page has columns (kPageColumnWidth), each column's first,
// lowest, highest and last (plot/column_extremes.h): the points written are those.
void describeSeriesCurve(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                      std::span<const double> values);
void writeSeriesCurve(PostScriptFile& file, const SeriesInfo& record, const PlotFrame& frame,
                      std::span<const double> values);

// Font, box in whole numbers and value axis of a spectral density or periodogram,
// from 0 to 1.2 valueMax. Sets the record's axis fields and originX = left,
// originY = top.
void describeFrequencyFrame(PageFigure& page, SeriesInfo& record, PlotFrame& frame);
void writeFrequencyFrame(PostScriptFile& file, SeriesInfo& record, PlotFrame& frame);
// Ticks and labels 0, p/4, p/2, 3p/4, p at 0, 1/4, 1/2, 3/4 and all of the width
// (the Symbol font sets p as pi).
void describeFrequencyScale(PageFigure& page, const PlotFrame& frame);
void writeFrequencyScale(PostScriptFile& file, const PlotFrame& frame);
// W + 1 density values, one per point of the width (values.size() must be at least
// W + 1, or nothing is written): "/abscissa W def", the last point's moveto, the
// values 0 .. W-1 stacked eight to a line (none outside the frame), and
// a repeat that draws them at x = W-1, W-2, ..., 0.
void describeDensityCurve(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                       std::span<const double> values);
void writeDensityCurve(PostScriptFile& file, const SeriesInfo& record, const PlotFrame& frame,
                       std::span<const double> values);

// Font, box, zero line, value labels 0..1 (and -0.25.. down to the depth when
// depth > 0) and the lag axis of a correlogram of m lags whose most negative
// correlation has the magnitude depth (0 when none is negative). Returns in extent
// the value span E of the frame's height; sets originX = left and originY = the
// zero line's height.
void describeCorrelogramFrame(PageFigure& page, std::int16_t lags, PlotFrame& frame,
                           double& extent, double depth);
void writeCorrelogramFrame(PostScriptFile& file, std::int16_t lags, PlotFrame& frame,
                           double& extent, double depth);

// One 2-point bar per lag 1..m from the zero line to H a[k] / E (held to the
// frame), lag k at originX + W k / (m + 1).
void describeBars(PageFigure& page, std::int16_t lags, const PlotFrame& frame, double extent,
               const CoefficientVector& correlations);
void writeBars(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame, double extent,
               const CoefficientVector& correlations);
// Per lag a filled bar left of the lag (theoretical) and an open bar right of it
// (sample), with the blackbox and whitebox definitions of the document start.
void describePairedBars(PageFigure& page, std::int16_t lags, const PlotFrame& frame,
                     double extent, const CoefficientVector& theoretical,
                     const CoefficientVector& sample);
void writePairedBars(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame,
                     double extent, const CoefficientVector& theoretical,
                     const CoefficientVector& sample);
// Dashed lines at +-1.96 / sqrt(n) H / E about the zero line, the lower one only
// when depth > 0; a line that would lie outside the frame is left out. A series of no
// values has no band: only the dash settings are written.
void describeBandLines(PageFigure& page, const SeriesInfo& series, const PlotFrame& frame,
                    double extent, double depth);
void writeBandLines(PostScriptFile& file, const SeriesInfo& series, const PlotFrame& frame,
                    double extent, double depth);
