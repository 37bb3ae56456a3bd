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
//   the fitted roots of many samples  kind,re,im,modulus,argument: the model's
//                          pole and zero rows, then fitted pole and fitted zero
//   the forecasts        index,value,forecast,low,high
//   the sampling variability of the correlations  lag,theoretical,low,high,band
//   the sampling variability of the periodogram   frequency,twice_density,low,high
//   the four views  panel,x,value: one table for the four panels, its rows led by
//     the panel (acf, pacf, density) with x the lag or the frequency, and the
//     roots led by pole or zero with x the real part and value the imaginary part
// The index of a point is where the graph plots it: the first n values spread
// evenly from indexMin to indexMax.
#pragma once

#include <cstdint>
#include <functional>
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

// And after them a row per fitted pole, then per fitted zero, of the samples.
FigureTable poleZeroTable(const ArmaModel& model, std::span<const Complex> fittedPoles,
                          std::span<const Complex> fittedZeros);

// The forecast graph of `series.n` points: the last `observed` observations, then
// the forecasts. A row per point at its plotted index: an observation has its value
// and empty forecast, low and high cells; a forecast an empty value cell, then the
// forecast and its 95% band. values, lower and upper hold every point of the graph.
FigureTable forecastTable(const SeriesInfo& series, long observed, std::span<const double> values,
                          std::span<const double> lower, std::span<const double> upper);

// Lags 1..m: the theoretical correlation, the 5% and 95% quantiles of the sample
// ones and the half-width of the band.
FigureTable correlationVariabilityTable(std::int16_t lags, const CoefficientVector& theoretical,
                                        const CoefficientVector& low,
                                        const CoefficientVector& high,
                                        const CoefficientVector& band);

// The ordinates j = 0..count-1 of periodograms of revised length n' at 2 pi j / n':
// twice the density there (twiceDensity(w)), the 5% and 95% quantiles.
FigureTable periodogramVariabilityTable(std::int16_t revisedLength, std::int16_t count,
                                        std::span<const double> low,
                                        std::span<const double> high,
                                        const std::function<double(double)>& twiceDensity);

// The four views: the correlations and partial correlations of lags 1..m, the
// density ordinates f[0..W] as densityTable gives them, then the poles and zeros.
FigureTable fourViewsTable(std::int16_t lags, const CoefficientVector& acf,
                           const CoefficientVector& pacf, long width,
                           std::span<const double> density, const ArmaModel& model);
