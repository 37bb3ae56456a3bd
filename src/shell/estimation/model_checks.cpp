// The residual check and the forecasts of the estimation entry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "analysis/autocovariances.h"
#include "analysis/fitted_model.h"
#include "analysis/forecast.h"
#include "analysis/ljung_box.h"
#include "analysis/sample_autocovariances.h"
#include "captions/captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "postscript/axes_and_curves.h"
#include "postscript/curve_parts.h"
#include "screen/curve_parts.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/base/correlogram_questions.h"
#include "shell/estimation/estimation_command.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"

namespace {

// Two screens of the estimation entry, both working from the fit kept in state.estimation and both
// turning back when there is none. The residual check computes the residuals, draws their
// correlogram on the screen and in the figure file, then tabulates Ljung-Box tests. The forecast
// tabulates the values with their band, then lays them after the last observations in arrays that
// share one axis. Each figure is drawn twice from the same data, once in the screen frame and once
// in the page frame.
constexpr int kTestedLags[] = {10, 20};
// The band of the forecasts: the 0.975 quantile of the standard normal.
constexpr double kNormalQuantile = 1.959963984540054;
// The graph shows at least this many of the last observations, and twice the steps.
constexpr int kFewestShown = 40;

void writeTitle(std::string_view title) {
  clearScreen();
  writeLine();
  writeLine(title);
  writeLine();
}

// A view of the first fittedCount values, not a copy: it holds only as long as the record does.
std::span<const double> fittedValues(const EstimationRecord& record) {
  return std::span<const double>(record.fittedValues.data(), record.fittedCount);
}

// The tests take p + q off the degrees of freedom for the coefficients fitted: with p = 2 and q =
// 1, lag 10 leaves 7. A test without a p-value prints "none" in that column.
void writeLjungBox(const EstimationRecord& record, std::span<const double> residuals) {
  const int fitted = record.fit.operators.p + record.fit.operators.q;
  writeLine("     The Ljung-Box test of the residuals, with lag - p - q degrees of freedom");
  writeLine();
  writeLine("       lag     statistic    df      p-value");
  for (int lag : kTestedLags) {
    Text line("    ");
    line += formatInteger(lag, 6);
    // A lag must lie below the number of residuals. With 15 of them lag 10 is tested and lag 20
    // gets this note, and the loop goes on to any later lag.
    if (lag >= static_cast<int>(residuals.size())) {
      line += "     too few residuals";
      writeLine(line);
      continue;
    }
    const LjungBox test = ljungBox(residuals, lag, fitted);
    line += formatFixed(test.statistic, 14, 4);
    line += formatInteger(test.degreesOfFreedom, 6);
    line += test.havePValue ? formatFixed(test.pValue, 13, 6).view() : "          none";
    writeLine(line);
  }
}

}  // namespace

void checkResiduals(ProgramState& state) {
  writeTitle("    CHECK THE RESIDUALS");
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  SeriesValues residuals{};
  const std::span<const double> y = fittedValues(record);
  // The output span is cut to the length of y, so the residuals stand at the start of the array,
  // one for each fitted value. On failure nothing is drawn or tested.
  if (!armaResiduals(record.fit.operators, y, std::span<double>(residuals.data(), y.size()))) {
    soundAlert();
    writeLine("     The residuals of the fitted model are not finite numbers.");
    estimation::pause();
    return;
  }
  SeriesInfo errors;
  errors.empty = false;
  errors.n = record.fittedCount;
  const std::int16_t lags = askLagCount();
  CoefficientVector covariances{};
  CoefficientVector correlations{};
  double depth = 0.0;
  sampleAutocovariances(lags, errors, residuals, covariances);
  autocorrelations(lags, correlations, covariances, depth);

  ensurePageParameters(state);
  Text caption(" The sample autocorrelation function of the ");
  caption += intToText(errors.n);
  caption += " residuals of ";
  caption += describeModel(modelOf(record.fit.operators));
  const Figure figure{caption};
  double extent = 0.0;
  showGraph(state, figure, [&] {
    // The screen and page drawings share extent and depth, and both describe the frame before the
    // band lines and bars placed in it.
    drawCorrelogramFrame(lags, state.screenFrame, extent, depth);
    drawBandLines(errors, state.screenFrame, extent, depth);
    drawBars(lags, state.screenFrame, extent, correlations);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeCorrelogramFrame(page, lags, state.pageFrame, extent, depth);
        describeBandLines(page, errors, state.pageFrame, extent, depth);
        describeBars(page, lags, state.pageFrame, extent, correlations);
      },
      [&] { return correlogramTable(lags, correlations); });

  writeTitle("    CHECK THE RESIDUALS");
  writeLjungBox(record, std::span<const double>(residuals.data(), y.size()));
  estimation::pause();
}

// Prints the table first and pauses, then builds the graph from the same forecasts. If the
// forecasts fail, neither appears.
void forecastCommand(ProgramState& state) {
  writeTitle("    FORECAST");
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  writeLine("    How many steps ahead? (1 to 100)");
  const std::int16_t steps = readIntegerInRange(1, kMaxForecastSteps);
  writeLine();
  const std::span<const double> y = fittedValues(record);
  Forecast forecast;
  if (!forecastArma(record.fit.operators, record.fit.statistics.sigma2, y, steps, forecast)) {
    soundAlert();
    writeLine("     The forecasts of the fitted model are not finite numbers.");
    estimation::pause();
    return;
  }
  writeLine("     step      forecast    std. error     lower 95%     upper 95%");
  // Forecasts are numbered from 1, so value[h] and standardError[h] belong to h steps ahead. A
  // forecast of 10 with standard error 2 has the band 6.080072 to 13.919928.
  for (int h = 1; h <= steps; ++h) {
    const double band = kNormalQuantile * forecast.standardError[h];
    Text line("    ");
    line += formatInteger(h, 5);
    line += formatFixed(forecast.value[h], 14, 6);
    line += formatFixed(forecast.standardError[h], 14, 6);
    line += formatFixed(forecast.value[h] - band, 14, 6);
    line += formatFixed(forecast.value[h] + band, 14, 6);
    writeLine(line);
  }
  estimation::pause();

  // the last observations, then the forecasts, on one axis of shown + steps points
  const int n = record.fittedCount;
  // With 100 observations and 30 steps, the last 60 are shown and total is 90. With 25
  // observations and 10 steps, all 25 are shown, since n caps the count.
  const int shown = std::min(n, std::max(2 * static_cast<int>(steps), kFewestShown));
  const int total = shown + steps;
  SeriesValues centre{};
  SeriesValues lower{};
  SeriesValues upper{};
  // All three arrays carry the observations, so the band has no width until the first forecast.
  for (int i = 0; i < shown; ++i) centre[i] = lower[i] = upper[i] = y[n - shown + i];
  for (int h = 1; h <= steps; ++h) {
    const double band = kNormalQuantile * forecast.standardError[h];
    // The observations end at shown - 1, so step 1 lands at shown: with 60 shown, 30 steps fill 60
    // to 89.
    centre[shown - 1 + h] = forecast.value[h];
    lower[shown - 1 + h] = forecast.value[h] - band;
    upper[shown - 1 + h] = forecast.value[h] + band;
  }
  SeriesInfo graph;
  graph.empty = false;
  graph.n = static_cast<std::int16_t>(total);
  // A single observation has no spacing to derive, and n - 1 would divide by zero, so the step is
  // then 1.
  const double step = n > 1 ? (record.fittedIndexMax - record.fittedIndexMin) / (n - 1) : 1.0;
  // The axis starts at the first observation shown and runs on past the last one at the same
  // spacing. For 100 observations indexed 1 to 100, with 60 shown and 30 steps, it goes from 41 to
  // 130.
  graph.indexMin = record.fittedIndexMin + (n - shown) * step;
  graph.indexMax = graph.indexMin + (total - 1) * step;
  // The lower and upper arrays also hold the observations, so their extremes cover every curve.
  // The search stops at total because the zeros beyond it would stretch the scale.
  graph.valueMin = *std::min_element(lower.begin(), lower.begin() + total);
  graph.valueMax = *std::max_element(upper.begin(), upper.begin() + total);

  ensurePageParameters(state);
  Text caption(" ");
  caption += intToText(steps);
  caption += " forecasts with their 95% band after the last ";
  caption += intToText(static_cast<std::int16_t>(shown));
  caption += " observations on ";
  caption += record.fittedName;
  const Figure figure{caption};
  const int last = total - 1;
  showGraph(state, figure, [&] {
    drawDataFrame(graph, state.screenFrame);
    drawCurvePart(graph, state.screenFrame, centre, 0, last, Stroke::solid);
    // The band starts at the last observation, where all three curves meet, so the dashed lines
    // open out from that point.
    drawCurvePart(graph, state.screenFrame, lower, shown - 1, last, Stroke::dashed);
    drawCurvePart(graph, state.screenFrame, upper, shown - 1, last, Stroke::dashed);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeDataFrame(page, graph, state.pageFrame);
        describeCurvePart(page, graph, state.pageFrame, centre, 0, last, Stroke::solid);
        // The same starting point as on the screen keeps the two figures alike.
        describeCurvePart(page, graph, state.pageFrame, lower, shown - 1, last, Stroke::dashed);
        describeCurvePart(page, graph, state.pageFrame, upper, shown - 1, last, Stroke::dashed);
      },
      [&] { return forecastTable(graph, shown, centre, lower, upper); });
}
