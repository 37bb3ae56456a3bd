// Page twins of screen/bands.h, in a correlogram or frequency frame just described
// (axes_and_curves.h): lag k at originX + W k / (m + 1), the value a at
// originY + H a / E, in points, y upwards. Each adds its elements to the page
// figure (page_figure.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/records.h"
#include "postscript/page_figure.h"

// Per lag 1..m the outline of a box four points wide centred on the lag from
// low[k] to high[k] (LagRanges).
void describeLagRanges(PageFigure& page, std::int16_t lags, const PlotFrame& frame,
                       double extent, const CoefficientVector& low,
                       const CoefficientVector& high);

// Dashed steps at +band[k] and -band[k] from half a lag before lag k to half a lag
// after it, held inside the box (SteppedBand).
void describeSteppedBand(PageFigure& page, std::int16_t lags, const PlotFrame& frame,
                         double extent, const CoefficientVector& band);

// Each of the value lists as a curve of describeSeriesCurve, all of them dashed
// (DashedCurves).
void describeDashedCurves(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                          std::initializer_list<std::span<const double>> curves);
