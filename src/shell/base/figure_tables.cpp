/*
 * Turns the arrays behind each graph into rows of a FigureTable, one builder per kind of graph.
 * The builders share helpers that fix the row count and the horizontal position, so tables of the
 * same kind of axis agree with one another. Counts are cut to what the arrays can hold, and an
 * empty or non-positive count leaves a table with headings only. Lags and a model's roots are read
 * from slot 1 on, while series values, ordinates and fitted roots start at slot 0.
 */
#include "shell/base/figure_tables.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "core/complex_arithmetic.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The number of values a graph of the series plots.
long plottedCount(const SeriesInfo& series, std::span<const double> values) {
  // A negative n becomes 0 and a too large one is cut to the span, so at() stays within the values
  // for indices below the result.
  return std::clamp<long>(series.n, 0, static_cast<long>(values.size()));
}

double at(std::span<const double> values, long i) { return values[static_cast<std::size_t>(i)]; }

// Adds one row per root, in the column order of the poleZeroTable headings. A root with re = 0 and
// im = 2 gives modulus 2 and argument 90. A count above kMaxRoots is cut, and one below 1 adds
// nothing.
void addRoots(FigureTable& table, std::string_view kind, const RootList& roots, int count) {
  for (int k = 1; k <= std::min(count, kMaxRoots); ++k) {
    const Complex z = roots[static_cast<std::size_t>(k)];
    table.addRow(kind, {z.re, z.im, complexModulus(z), complexArgument(z) * kDegreesPerRadian});
  }
}

// The frequency of ordinate j of a periodogram of revised length n'.
double periodogramFrequency(std::int16_t revisedLength, long j) {
  // With n' = 100, ordinate 25 lies at pi / 2. The division needs n' to be non-zero, which callers
  // ensure by returning early when it is below 1.
  return 2.0 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(revisedLength);
}

// Calls row(omega, i) for the density ordinates i = 0..min(W, last), omega the
// frequency they were computed at: pi / W added i times to 0.
template <class Row>
void forEachDensityOrdinate(long width, std::span<const double> ordinates, Row row) {
  // Guards the division by width below.
  if (width < 1) return;
  // With no ordinates last is -1 and the loop does not run. A width of 4 with five ordinates gives
  // rows at 0, pi/4, pi/2, 3pi/4 and pi.
  const long last = std::min<long>(width, static_cast<long>(ordinates.size()) - 1);
  const double delta = std::numbers::pi / static_cast<double>(width);
  double omega = 0.0;
  for (long i = 0; i <= last; ++i) {
    row(omega, i);
    omega = omega + delta;  // accumulated, as the ordinates were
  }
}

}  // namespace

// Spreads n points evenly with both ends included: from 0 to 10 with n = 5 the step is 2.5, so
// point 1 lies at 2.5 and point 4 at 10. A single point has no step, as n - 1 would be a zero
// divisor, and is put at the left end.
double plottedIndex(const SeriesInfo& series, long i, long n) {
  if (n < 2) return series.indexMin;
  // x(i) = left + i W / (n - 1) on an axis from indexMin to indexMax
  return series.indexMin +
         static_cast<double>(i) * (series.indexMax - series.indexMin) / static_cast<double>(n - 1);
}

FigureTable seriesTable(const SeriesInfo& series, std::span<const double> values) {
  FigureTable table{"index", "value"};
  // n sets the spacing as well as the number of rows, so the last row written lies at indexMax
  // whenever there are two or more.
  const long n = plottedCount(series, values);
  for (long i = 0; i < n; ++i) table.addRow({plottedIndex(series, i, n), at(values, i)});
  return table;
}

FigureTable trendTable(const SeriesInfo& series, std::span<const double> values,
                       std::span<const double> trend) {
  FigureTable table{"index", "value", "trend"};
  // The shorter of the two arrays decides, so that no row lacks its value or its trend.
  const long n = std::min(plottedCount(series, values), plottedCount(series, trend));
  for (long i = 0; i < n; ++i) {
    table.addRow({plottedIndex(series, i, n), at(values, i), at(trend, i)});
  }
  return table;
}

FigureTable residualTable(const SeriesInfo& residuals, std::span<const double> values) {
  FigureTable table{"index", "residual"};
  const long n = plottedCount(residuals, values);
  for (long i = 0; i < n; ++i) table.addRow({plottedIndex(residuals, i, n), at(values, i)});
  return table;
}

FigureTable correlogramTable(std::int16_t lags, const CoefficientVector& correlations) {
  FigureTable table{"lag", "value"};
  // Slot 0 is skipped because the table begins at lag 1, and lags beyond kMaxLag are dropped. The
  // comparison and variability tables follow the same limits.
  for (int k = 1; k <= std::min<int>(lags, kMaxLag); ++k) {
    table.addRow({static_cast<double>(k), correlations[static_cast<std::size_t>(k)]});
  }
  return table;
}

FigureTable comparisonTable(std::int16_t lags, const CoefficientVector& theoretical,
                            const CoefficientVector& sample) {
  FigureTable table{"lag", "theoretical", "sample"};
  for (int k = 1; k <= std::min<int>(lags, kMaxLag); ++k) {
    const auto lag = static_cast<std::size_t>(k);
    table.addRow({static_cast<double>(k), theoretical[lag], sample[lag]});
  }
  return table;
}

FigureTable densityTable(long width, std::span<const double> ordinates) {
  FigureTable table{"frequency", "density"};
  // The position comes from the helper rather than from i * pi / W, since repeated addition rounds
  // differently and the table is to show the frequencies used in the computation.
  forEachDensityOrdinate(width, ordinates,
                         [&](double omega, long i) { table.addRow({omega, at(ordinates, i)}); });
  return table;
}

FigureTable periodogramTable(std::int16_t revisedLength, std::span<const double> ordinates) {
  FigureTable table{"frequency", "ordinate"};
  if (revisedLength < 1) return table;
  // The integer division stops at or just below pi: n' = 8 gives m = 4 and a last frequency of pi,
  // n' = 9 also gives m = 4 but ends at 8 pi / 9. No ordinates give m = -1 and no rows.
  const long m = std::min<long>(revisedLength / 2, static_cast<long>(ordinates.size()) - 1);
  for (long j = 0; j <= m; ++j) {
    table.addRow({periodogramFrequency(revisedLength, j), at(ordinates, j)});
  }
  return table;
}

// The other two overloads start from this table, so a change to its headings or row order reaches
// them too.
FigureTable poleZeroTable(const ArmaModel& model) {
  FigureTable table{"kind", "re", "im", "modulus", "argument"};
  addRoots(table, "pole", model.poles, model.p);
  addRoots(table, "zero", model.zeros, model.q);
  return table;
}

FigureTable correlationVariabilityTable(std::int16_t lags, const CoefficientVector& theoretical,
                                        const CoefficientVector& low,
                                        const CoefficientVector& high,
                                        const CoefficientVector& band) {
  FigureTable table{"lag", "theoretical", "low", "high", "band"};
  for (int k = 1; k <= std::min<int>(lags, kMaxLag); ++k) {
    // One lag indexes all four arrays, so they must be laid out alike, with lag k in slot k.
    const auto lag = static_cast<std::size_t>(k);
    table.addRow({static_cast<double>(k), theoretical[lag], low[lag], high[lag], band[lag]});
  }
  return table;
}

FigureTable periodogramVariabilityTable(std::int16_t revisedLength, std::int16_t count,
                                        std::span<const double> low,
                                        std::span<const double> high,
                                        const std::function<double(double)>& twiceDensity) {
  FigureTable table{"frequency", "twice_density", "low", "high"};
  if (revisedLength < 1) return table;
  // The shortest of the three limits applies. Here count, not n' / 2, sets the number of
  // ordinates, and a negative count gives no rows.
  const long n = std::min({static_cast<long>(count), static_cast<long>(low.size()),
                           static_cast<long>(high.size())});
  for (long j = 0; j < n; ++j) {
    const double omega = periodogramFrequency(revisedLength, j);
    // twiceDensity is called once per row, at the very frequency written in that row.
    table.addRow({omega, twiceDensity(omega), at(low, j), at(high, j)});
  }
  return table;
}

FigureTable fourViewsTable(std::int16_t lags, const CoefficientVector& acf,
                           const CoefficientVector& pacf, long width,
                           std::span<const double> density, const ArmaModel& model) {
  FigureTable table{"panel", "x", "value"};
  const int m = std::min<int>(lags, kMaxLag);
  // Each panel's rows stay together, all acf lags before the first pacf lag, and the first column
  // tells them apart.
  for (int k = 1; k <= m; ++k) table.addRow("acf", {static_cast<double>(k), acf[static_cast<std::size_t>(k)]});
  for (int k = 1; k <= m; ++k) table.addRow("pacf", {static_cast<double>(k), pacf[static_cast<std::size_t>(k)]});
  forEachDensityOrdinate(width, density, [&](double omega, long i) {
    table.addRow("density", {omega, at(density, i)});
  });
  // addRoots does not fit here: it writes modulus and argument as well, while this table has just
  // x and value after the panel name. A root 0.5 + 1.2i becomes x 0.5 and value 1.2.
  const auto addRootRows = [&](std::string_view kind, const RootList& roots, int count) {
    for (int k = 1; k <= std::clamp(count, 0, kMaxRoots); ++k) {
      const Complex z = roots[static_cast<std::size_t>(k)];
      table.addRow(kind, {z.re, z.im});
    }
  };
  addRootRows("pole", model.poles, model.p);
  addRootRows("zero", model.zeros, model.q);
  return table;
}

FigureTable poleZeroTable(const ArmaModel& model, const ArmaModel& generating) {
  FigureTable table = poleZeroTable(model);
  // The kind names differ from those of the model's own roots, which lets a reader of the file
  // separate the two sets.
  addRoots(table, "generating pole", generating.poles, generating.p);
  addRoots(table, "generating zero", generating.zeros, generating.q);
  return table;
}

FigureTable poleZeroTable(const ArmaModel& model, std::span<const Complex> fittedPoles,
                          std::span<const Complex> fittedZeros) {
  FigureTable table = poleZeroTable(model);
  // The order of the pairs puts all fitted poles before the fitted zeros. These spans start at
  // slot 0 and are written whole, without the kMaxRoots limit, since they gather roots of many
  // samples.
  for (const auto& [kind, roots] : {std::pair{"fitted pole", fittedPoles},
                                    std::pair{"fitted zero", fittedZeros}}) {
    for (const Complex& z : roots) {
      table.addRow(kind, {z.re, z.im, complexModulus(z), complexArgument(z) * kDegreesPerRadian});
    }
  }
  return table;
}

FigureTable forecastTable(const SeriesInfo& series, long observed, std::span<const double> values,
                          std::span<const double> lower, std::span<const double> upper) {
  FigureTable table{"index", "value", "forecast", "low", "high"};
  // lower and upper limit the row count even for observations, whose band is never written, so
  // they need entries for those points too.
  const long n = std::min({plottedCount(series, values), plottedCount(series, lower),
                           plottedCount(series, upper)});
  for (long i = 0; i < n; ++i) {
    const double index = plottedIndex(series, i, n);
    // With n = 24 and observed = 20, rows 0 to 19 are observations and rows 20 to 23 forecasts.
    // Both kinds come from values; only the column changes.
    if (i < observed) {
      table.addRowWithGaps({index, at(values, i), std::nullopt, std::nullopt, std::nullopt});
    } else {
      // The gaps keep each row at five cells, so the columns stay under their headings.
      table.addRowWithGaps({index, std::nullopt, at(values, i), at(lower, i), at(upper, i)});
    }
  }
  return table;
}
