// The numbers behind each graph, as a figure file named .csv holds them: one row
// per plotted item, in full precision, with these headings:
//   the data graph       index,value           a correlogram  lag,value
//   a trend graph        index,value,trend     a comparison   lag,theoretical,sample
//   the residuals        index,residual        the periodogram  frequency,ordinate
//   the spectral density frequency,density
//   the pole-zero diagram  kind,re,im,modulus,argument (kind pole or zero, the
//                          argument in degrees as the model dialogue gives it;
//                          generating pole or generating zero for the roots of
//                          the model that generated the series of a fitted model)
//   the forecasts        index,value,forecast,low,high
// The index of a point is where the graph plots it: the first n values spread
// evenly from indexMin to indexMax.
#pragma once

#include <cstdint>
#include <span>

#include "core/records.h"
#include "postscript/figure_table.h"

// The index at which a graph of n points plots point i.
double plottedIndex(const SeriesInfo& series, long i, long n);

FigureTable seriesTable(const SeriesInfo& series, std::span<const double> values);
FigureTable trendTable(const SeriesInfo& series, std::span<const double> values,
                       std::span<const double> trend);
FigureTable residualTable(const SeriesInfo& residuals, std::span<const double> values);

// Lags 1..m of the correlations (and of the sample ones beside the theoretical).
FigureTable correlogramTable(std::int16_t lags, const CoefficientVector& correlations);
FigureTable comparisonTable(std::int16_t lags, const CoefficientVector& theoretical,
                            const CoefficientVector& sample);

// The ordinates f[0..W] of the density at the frequencies they were computed at:
// pi / W added i times to 0.
FigureTable densityTable(long width, std::span<const double> ordinates);
// The ordinates I[0..m] of the periodogram of revised length n' at 2 pi j / n'.
FigureTable periodogramTable(std::int16_t revisedLength, std::span<const double> ordinates);

// The poles, then the zeros, of the model.
FigureTable poleZeroTable(const ArmaModel& model);
// And after them the poles, then the zeros, of the model that generated the series.
FigureTable poleZeroTable(const ArmaModel& model, const ArmaModel& generating);

// The forecast graph of `series.n` points: the last `observed` observations, then
// the forecasts. A row per point at its plotted index: an observation has its value
// and empty forecast, low and high cells; a forecast an empty value cell, then the
// forecast and its 95% band. values, lower and upper hold every point of the graph.
FigureTable forecastTable(const SeriesInfo& series, long observed, std::span<const double> values,
                          std::span<const double> lower, std::span<const double> upper);
