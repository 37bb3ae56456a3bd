/*
 * Forecasts from the last fit and shows the result twice, as a table and then as a graph with its
 * 95% band. forecastCommand takes the fit from state.estimation, brings the seasonal and the plain
 * ARMA forecasts into one Forecast, counted from step 1, and writes the table from it. It then
 * copies the values and limits into arrays counted from 0 for showForecastGraph, which joins them
 * to the last observations and draws the same curves on the screen and on the page.
 */
#include "shell/estimation/forecast_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/data_scale_forecast.h"
#include "analysis/forecast.h"
#include "captions/axis_titles.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "postscript/axes_and_curves.h"
#include "postscript/curve_parts.h"
#include "screen/curve_parts.h"
#include "screen/frames.h"
#include "shell/base/dialogue.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"
#include "shell/base/results_log.h"
#include "shell/estimation/fit_screens.h"

namespace {

// The band of the forecasts: the 0.975 quantile of the standard normal.
constexpr double kNormalQuantile = 1.959963984540054;
// The graph shows at least this many of the last observations, and twice the steps.
constexpr int kFewestShown = 40;
// The table's four columns: each at least 14 characters wide; a number of more
// than 20 characters in fixed form is written in exponent form.
constexpr int kColumns = 4;
constexpr int kColumnWidth = 14;
constexpr int kLongestNumber = 20;

// A number of the table: six decimals, or the exponent form past 20 characters.
Text tableNumber(double x) { return formatFixedOrExponent(x, 0, 6, kLongestNumber); }

// The table of the forecasts, each column at least 14 characters wide and wider
// where a number needs it, so that two blanks always part the columns; its
// numbers to `table` as "step 1 forecast" and the like.
void writeForecastTable(const Forecast& forecast, int steps, TableRecording& table) {
  constexpr std::string_view headings[kColumns] = {"forecast", "std. error", "lower 95%",
                                                   "upper 95%"};
  // The row of step h, used both for measuring and for writing, so the widths fit the numbers
  // printed. A forecast of 10 with standard error 2 has a band of about 3.92 and limits of about
  // 6.08 and 13.92.
  const auto columnsOf = [&](int h) {
    const double band = kNormalQuantile * forecast.standardError[h];
    return std::array<double, kColumns>{forecast.value[h], forecast.standardError[h],
                                        forecast.value[h] - band, forecast.value[h] + band};
  };
  std::array<int, kColumns> width;
  width.fill(kColumnWidth);
  // A first pass over all the steps settles the widths before the heading is written. The 13
  // characters of 123456.500000 widen their column from 14 to 15.
  for (int h = 1; h <= steps; ++h) {
    const std::array<double, kColumns> row = columnsOf(h);
    for (int c = 0; c < kColumns; ++c) {
      width[c] = std::max(width[c], static_cast<int>(tableNumber(row[c]).size()) + 2);
    }
  }
  Text heading("     step");
  for (int c = 0; c < kColumns; ++c) {
    // Headings are padded on the left to end where their numbers end: "forecast" takes six blanks
    // in a column of 14. The nine characters of "     step" match the four blanks and five-wide
    // step number of each row.
    for (int i = static_cast<int>(headings[c].size()); i < width[c]; ++i) heading += ' ';
    heading += headings[c];
  }
  writeLine(heading);
  for (int h = 1; h <= steps; ++h) {
    const std::array<double, kColumns> row = columnsOf(h);
    for (int c = 0; c < kColumns; ++c) {
      table.number(joinText("step ", formatInteger(h, 1), " ", headings[c]).view(), row[c]);
    }
    Text line("    ");
    line += formatInteger(h, 5);
    for (int c = 0; c < kColumns; ++c) line += formatFixedOrExponent(row[c], width[c], 6, kLongestNumber);
    writeLine(line);
  }
}

}  // namespace

// Draws the end of `history` and the steps ahead as one series. The three spans ahead must be
// equally long, since the size of `centreAhead` gives the number of steps, and `history` must not
// be empty, because the limits start at its last point. The caption is a callback because the
// number of observations shown is settled only in here.
void showForecastGraph(ProgramState& state, std::span<const double> history, double indexFirst,
                       double step, std::span<const double> centreAhead,
                       std::span<const double> lowerAhead, std::span<const double> upperAhead,
                       const std::function<Text(std::int16_t shown)>& caption) {
  // the last observations, then the forecasts, on one axis of shown + steps points
  const int n = static_cast<int>(history.size());
  const int steps = static_cast<int>(centreAhead.size());
  const int fewest = std::max(2 * steps, kFewestShown);
  // With 200 observations and 12 steps, 40 are shown and the axis has 52 points; with 30
  // observations all 30 are shown. The last bound keeps shown + steps within kMaxPoints.
  const int shown = std::min({n, fewest, kMaxPoints - steps});
  const int total = shown + steps;
  SeriesValues centre{};
  SeriesValues lower{};
  SeriesValues upper{};
  // The limits also carry the observations, so that at shown - 1 all three curves meet and the
  // dashed ones open out from the last observation.
  for (int i = 0; i < shown; ++i) centre[i] = lower[i] = upper[i] = history[n - shown + i];
  for (int h = 1; h <= steps; ++h) {
    centre[shown - 1 + h] = centreAhead[h - 1];
    lower[shown - 1 + h] = lowerAhead[h - 1];
    upper[shown - 1 + h] = upperAhead[h - 1];
  }
  SeriesInfo graph;
  graph.empty = false;
  graph.n = static_cast<std::int16_t>(total);
  // The index moves on past the observations left out: with 200 of them and 40 shown, the axis
  // starts 160 steps after indexFirst.
  graph.indexMin = indexFirst + (n - shown) * step;
  graph.indexMax = graph.indexMin + (total - 1) * step;
  // The limits alone give the range, as they equal the observations in the first part and enclose
  // the forecasts after it. The search stops at `total`, since the zeros beyond it would otherwise
  // stretch the axis.
  graph.valueMin = *std::min_element(lower.begin(), lower.begin() + total);
  graph.valueMax = *std::max_element(upper.begin(), upper.begin() + total);

  ensurePageParameters(state);
  const Figure figure{.caption = caption(static_cast<std::int16_t>(shown)),
                      .valueTitle = kValueAxisTitle,
                      .indexTitle = kIndexAxisTitle};
  const int last = total - 1;
  showGraph(state, figure, [&] {
    drawDataFrame(graph, state.screenFrame);
    drawCurvePart(graph, state.screenFrame, centre, 0, last, Stroke::solid);
    drawCurvePart(graph, state.screenFrame, lower, shown - 1, last, Stroke::dashed);
    drawCurvePart(graph, state.screenFrame, upper, shown - 1, last, Stroke::dashed);
  });
  // The page repeats the screen's curves with the same ranges and strokes, so a change to one
  // drawing belongs in the other too.
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeDataFrame(page, graph, state.pageFrame);
        describeCurvePart(page, graph, state.pageFrame, centre, 0, last, Stroke::solid);
        describeCurvePart(page, graph, state.pageFrame, lower, shown - 1, last, Stroke::dashed);
        describeCurvePart(page, graph, state.pageFrame, upper, shown - 1, last, Stroke::dashed);
      },
      [&] { return forecastTable(graph, shown, centre, lower, upper); });
}

void forecastCommand(ProgramState& state) {
  const PagedScreen paged;  // 100 steps pass 24 lines
  writeTitle("    FORECAST");
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  writeLine("    How many steps ahead? (1 to 100)");
  const std::int16_t steps = readIntegerInRange(1, kMaxForecastSteps);
  writeLine();
  // The series kept with the fit, not state.values, which may hold another series by now. The
  // seasonal branch forecasts from fit.end and needs `y` only for the graph.
  const std::span<const double> y = fittedValues(record);
  Forecast forecast;
  bool finite = false;
  if (record.seasonal.active) {
    // on the scale the seasonal model was fitted on, its differences integrated
    // back, with its innovations variance as R's predict() takes it
    const SeasonalArimaFit& fit = record.seasonal.fit;
    DataScaleForecast ahead;
    finite = forecastIntegrated(integratedFormOf(fit.model), fit.end, fit.sigma2, steps,
                                ahead.value, ahead.standardError);
    // The drift moves the forecasts only; the standard errors stay as forecastIntegrated gave
    // them.
    if (finite) addDrift(fit.model, fit.n, ahead.value);
    forecast.steps = steps;
    // DataScaleForecast counts its steps from 0 and Forecast from 1, hence the shift. Nothing is
    // copied when the forecast failed.
    for (int h = 1; finite && h <= steps; ++h) {
      forecast.value[h] = ahead.value[h - 1];
      forecast.standardError[h] = ahead.standardError[h - 1];
    }
  } else {
    finite = forecastArma(record.fit.operators, record.fit.statistics.sigma2, y, steps, forecast);
  }
  // Both branches report failure through `finite`, so this test has to come before the table and
  // the graph, which would otherwise take unusable numbers.
  if (!finite) {
    soundAlert();
    writeLine("     The forecasts of the fitted model are not finite numbers.");
    estimation::pause();
    return;
  }
  {
    TableRecording table(state.results,
                         joinText("forecasts of the ", estimation::fitName(record), " fit").view());
    writeForecastTable(forecast, steps, table);
  }
  estimation::pause();

  std::array<double, kMaxForecastSteps> centre{};
  std::array<double, kMaxForecastSteps> lower{};
  std::array<double, kMaxForecastSteps> upper{};
  for (int h = 1; h <= steps; ++h) {
    const double band = kNormalQuantile * forecast.standardError[h];
    centre[h - 1] = forecast.value[h];
    lower[h - 1] = forecast.value[h] - band;
    upper[h - 1] = forecast.value[h] + band;
  }
  const int n = record.fittedCount;
  // n observations have n - 1 gaps: five of them from index 0 to 2 lie 0.5 apart. A single
  // observation has no gap to measure and takes 1, which also avoids dividing by zero.
  const double step = n > 1 ? (record.fittedIndexMax - record.fittedIndexMin) / (n - 1) : 1.0;
  const auto ahead = static_cast<std::size_t>(steps);
  // The arrays have room for kMaxForecastSteps, so they are cut to the steps asked for; passed
  // whole, their unused zeros would be drawn as forecasts.
  showForecastGraph(state, y, record.fittedIndexMin, step, std::span(centre).first(ahead),
                    std::span(lower).first(ahead), std::span(upper).first(ahead),
                    [&](std::int16_t shown) {
                      return forecastCaption(steps, shown, record.fittedName);
                    });
}
