// The cumulative periodogram test of the residuals of the last fit or of the series,
// as R's cpgram(x, taper = 0) draws it, and Fisher's g test for a hidden
// periodicity on this program's periodogram of the same values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/cumulative_periodogram.h"
#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "captions/axis_titles.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/terminal.h"
#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/base/dialogue.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"
#include "shell/base/results_log.h"
#include "shell/commands/preconditions.h"
#include "shell/estimation/diagnostics_command.h"
#include "shell/estimation/fit_screens.h"
#include "shell/estimation/residual_check.h"

namespace {

// Shared by the command and by seriesValues, which writes the title a second time after
// ensureSeries.
constexpr const char* kTitle = "    THE CUMULATIVE PERIODOGRAM AND FISHER'S TEST";

enum class Tested { residuals, series };

// The alert, the lines and the entry's pause.
void refuse(std::initializer_list<std::string_view> lines) {
  soundAlert();
  for (std::string_view line : lines) writeLine(line);
  estimation::pause();
}

// "    Which values are to be tested? (RETURN: 1)" with the two answers; anything
// else is refused with the alert and asked again.
Tested askTested() {
  return chooseOneOfTwo("    Which values are to be tested? (RETURN: 1)",
                        "The residuals of the last fit", "The series") == 1
             ? Tested::residuals
             : Tested::series;
}

// The values tested, and how the graph's caption names them.
struct Values {
  std::vector<double> x;
  Text caption;
  Text title;  // of their table in the results
  bool centred = true;  // the periodogram takes their deviations from the mean
  // Subtracted in fisherOf when centred is true. The cumulative periodogram is given x as it
  // stands, without this step.
  double mean = 0.0;
};

// Fills values from the last fit, or shows the reason and returns false, so the caller can simply
// leave. The kind of residual chosen decides the numbers taken, the line on the screen and the
// wording of the caption, and has to stay the same in all three.
bool residualValues(ProgramState& state, Values& values) {
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return false;
  const ResidualKind kind = askResidualKind(record.fit.statistics);
  SeriesValues residuals{};
  std::size_t count = 0;
  // residualsOfFit must run first, as it sets count for the second test. The message writes the
  // limit out as 16, here and in seriesValues, so a change of kMinTransformLength needs both texts
  // changed.
  if (!residualsOfFit(record, kind, residuals, count) || count < kMinTransformLength) {
    refuse({"     The residuals of the fitted model are not finite numbers, or fewer",
                     "     than 16: they have no periodogram."});
    return false;
  }
  // Only the first count entries are residuals; the rest of the fixed-size array is still zero and
  // would distort both tests.
  values.x.assign(residuals.begin(), residuals.begin() + static_cast<long>(count));
  // centred as the periodogram centres a series read from a file
  long double sum = 0.0L;
  // Summed in long double, which can keep rounding errors smaller over many terms. The length
  // check above has already ruled out a count of 0 for the division.
  for (double e : values.x) sum += e;
  values.mean = static_cast<double>(sum / static_cast<long double>(count));
  writeLine(joinText("     The ", formatInteger(static_cast<long>(count), 1),
                     kind == ResidualKind::autoregression
                         ? " residuals of the fitted autoregression, as R's ar() gives them"
                         : " innovations of the exact likelihood"));
  values.caption = residualCumulativePeriodogramCaption(static_cast<int>(count), kind,
                                                         estimation::fittedModelDescription(record));
  values.title = joinText("cumulative periodogram and Fisher's test of the residuals of the ",
                          estimation::fitName(record), " fit");
  return true;
}

bool seriesValues(ProgramState& state, Values& values) {
  // ensureSeries may put a series into the state, so the record and its length are read only after
  // it.
  if (state.series.empty) {
    ensureSeries(state);
    writeTitle(kTitle);
  }
  const SeriesInfo& series = state.series;
  // An empty record counts as 0 values whatever its n holds, and so is refused just below.
  const int n = series.empty ? 0 : series.n;
  if (n < kMinTransformLength) {
    refuse({"     The series has fewer than 16 values: it has no periodogram."});
    return false;
  }
  values.x.assign(state.values.begin(), state.values.begin() + n);
  // the program's periodogram centres an empirical series only
  values.centred = series.empirical;
  values.mean = series.mean;
  writeLine(joinText("     The ", formatInteger(n, 1), " values of ", series.name.view()));
  values.caption = seriesCumulativePeriodogramCaption(n, series.name);
  values.title = joinText("cumulative periodogram and Fisher's test of ", series.name.view());
  return true;
}

// Fisher's test on the program's periodogram of the values; n' in revised.
FisherTest fisherOf(const Values& values, int& revised) {
  // The transform works on a fixed-size array that starts as zeros. The number copied is held to
  // the size of that array, so a longer vector cannot run past its end.
  SeriesValues x{};
  const std::size_t n = std::min(values.x.size(), x.size());
  for (std::size_t t = 0; t < n; ++t) x[t] = values.x[t] - (values.centred ? values.mean : 0.0);
  std::int16_t length = static_cast<std::int16_t>(n);
  SeriesValues r{};
  realFourierTransform(x, r, length);
  // The transform takes length as the number of values and may leave a shorter, trimmed one in it.
  // It is therefore read after the call, and both the ordinates and Fisher's test go by the
  // trimmed length.
  revised = length;
  SeriesValues ordinates{};
  double top = 0.0;
  periodogramOrdinates(r, ordinates, top, length);
  return fisherTest(std::span<const double>(ordinates.data(), ordinates.size()), revised);
}

// Six decimals would round a value below 0.5e-6 to 0.000000. So 0.0000004 is shown as "<
// 0.000001", while 0.0000007 is rounded to 0.000001. Both forms are 10 characters wide, the width
// of the value column in writeRow.
Text pValueText(double p) { return p < 0.5e-6 ? Text("< 0.000001") : formatFixed(p, 10, 6); }

// "       label......  value", the values ending in one column.
void writeRow(std::string_view label, const Text& value) {
  Text line("       ");
  line += label;
  // Labels are filled to 38 characters and values to 10 from the left. The 34 characters of
  // "largest distance from the diagonal" get 4 blanks, and "0.1234" gets 4 more before it. A label
  // over 38 characters gets none and pushes its value out of the column.
  for (std::size_t i = label.size(); i < 38; ++i) line += " ";
  for (std::size_t i = value.size(); i < 10; ++i) line += " ";
  line += value;
  writeLine(line);
}

void writeResults(int n, const CumulativePeriodogramTest& test, int revised, const FisherTest& fisher,
                  TableRecording& table) {
  // The table is handed the numbers themselves, while the rows on the screen show them rounded to
  // a few decimals.
  table.number("K", test.steps);
  table.number("largest distance", test.statistic);
  table.number("95% band", test.band);
  table.number("Kolmogorov p-value", test.pValue);
  table.number("n'", revised);
  // Without a largest ordinate there is no g, so its three entries are left out of the results
  // instead of being stored without meaning.
  if (fisher.found) {
    table.number("Fisher's g", fisher.statistic);
    table.number("Fisher's g frequency j", fisher.at);
    table.number("Fisher's g p-value", fisher.pValue);
  }
  writeLine();
  writeLine(joinText("     The cumulative periodogram of all ", formatInteger(n, 1),
                     " values, as R's cpgram(x, taper = 0):"));
  writeRow("frequencies 2 pi k/n, k = 1 to K, K =", formatInteger(test.steps, 1));
  writeRow("largest distance from the diagonal", formatFixed(test.statistic, 1, 4));
  writeRow("95% band (Kolmogorov-Smirnov), +-", formatFixed(test.band, 1, 4));
  writeRow("p-value (Kolmogorov distribution)", pValueText(test.pValue));
  writeLine();
  writeLine("     Fisher's g test for a hidden periodicity, on the periodogram of the");
  // The frequencies are 2 pi j/n' with j from 1 to n'/2 - 1. For n' = 100 that makes m = 49, since
  // j = 50 would already be pi.
  writeLine(joinText("     trimmed length n' = ", formatInteger(revised, 1), " at its m = ",
                     formatInteger(revised / 2 - 1, 1), " frequencies inside 0 < w < pi:"));
  if (!fisher.found) {
    writeLine("       the periodogram is 0 at all of them: no ordinate is the largest.");
  } else {
    writeRow("g, the largest ordinate's share", formatFixed(fisher.statistic, 1, 4));
    // The period is n'/j observations: a largest ordinate at j = 10 with n' = 120 gives 12.00. The
    // cast to double keeps the division from dropping the fraction.
    writeRow(joinText("at w = 2 pi ", formatInteger(fisher.at, 1), "/", formatInteger(revised, 1),
                      ", a period of").view(),
             formatFixed(static_cast<double>(revised) / fisher.at, 1, 2));
    writeRow("p-value (Fisher's exact distribution)", pValueText(fisher.pValue));
  }
  writeLine();
  writeLine("     On the graph: the cumulative periodogram (steps), the diagonal and the");
  writeLine("     95% band (dashed); the steps leave the band where the p-value is below 5%.");
}

// The graph: U(0..K) against w(k) = 2 pi k / n, over 0 to pi and 0 to 1.
struct Graph {
  int n = 0;
  // Holds U(0) to U(K) with K = test.steps, so K + 1 entries are read. The command gives it its
  // size before the test fills it.
  std::vector<double> cumulative;
  CumulativePeriodogramTest test;
};

// Here n is the full number of values, not the trimmed n' of Fisher's test. With n = 100, k = 25
// lies at pi/2.
double frequencyOf(const Graph& g, int k) { return 2.0 * std::numbers::pi * k / g.n; }

// The frame's record: the value axis from 0 to 1 (1.2 times 1/1.2).
SeriesInfo graphRecord() {
  SeriesInfo record;
  record.empty = false;
  record.indexMin = 0.0;
  record.indexMax = std::numbers::pi;
  record.valueMin = 0.0;
  record.valueMax = 1.0 / 1.2;
  return record;
}

// (w, u) of the corners of the steps: level U(k) from w(k) to w(k + 1), then up.
std::vector<std::pair<double, double>> stepCorners(const Graph& g) {
  std::vector<std::pair<double, double>> corners;
  const int steps = g.test.steps;
  // Two corners for each of the K steps and one at the end: K = 3 gives 7.
  corners.reserve(2 * static_cast<std::size_t>(steps) + 1);
  // Each pass adds the two ends of a level. The next pass starts at the same frequency with the
  // next level, so joining the points in order draws the vertical rise between them.
  for (int k = 0; k < steps; ++k) {
    const double u = g.cumulative[static_cast<std::size_t>(k)];
    corners.emplace_back(frequencyOf(g, k), u);
    corners.emplace_back(frequencyOf(g, k + 1), u);
  }
  // Closes the path with the rise to U(K) at w(K); without it the last increase would not be
  // drawn.
  corners.emplace_back(frequencyOf(g, steps), g.cumulative[static_cast<std::size_t>(steps)]);
  return corners;
}

// The diagonal and the two lines of the band, each from one (w, u) to another.
struct StraightLine {
  double w1, u1, w2, u2;
};
// The band runs at u = w/pi + c and u = w/pi - c, cut where it meets the edges of the frame. With
// c = 0.2 the upper line goes from (0, 0.2) to (0.8 pi, 1) and the lower from (0.2 pi, 0) to (pi,
// 0.8). This holds for a band between 0 and 1.
std::array<StraightLine, 3> referenceLines(const Graph& g) {
  const double pi = std::numbers::pi, c = g.test.band;
  return {StraightLine{0.0, 0.0, pi, 1.0}, StraightLine{0.0, c, pi * (1.0 - c), 1.0},
          StraightLine{pi * c, 0.0, pi, 1.0 - c}};
}

void drawOnScreen(const Graph& g, PlotFrame& frame) {
  // A record made for the frame alone, so the user's series is not touched. The frame has to be
  // drawn before the scaling below, which uses the sides of the frame and the record's
  // axisValueTop.
  SeriesInfo record = graphRecord();
  drawFrequencyFrame(record, frame);
  drawFrequencyScale(frame);
  const double w = frame.right - frame.left, h = frame.bottom - frame.top;
  const auto x = [&](double omega) {
    return frame.left + static_cast<int>(std::nearbyint(w * omega / std::numbers::pi));
  };
  // Screen rows count downwards, so the height is taken off the bottom edge. With an axis top of
  // 1, u = 0.5 falls halfway up the frame, rounded to a whole pixel.
  const auto y = [&](double u) {
    return frame.bottom - static_cast<int>(std::nearbyint(h * u / record.axisValueTop));
  };
  const auto corners = stepCorners(g);
  MoveTo(x(corners.front().first), y(corners.front().second));
  for (const auto& [omega, u] : corners) LineTo(x(omega), y(u));
  for (const StraightLine& line : referenceLines(g))
    drawDashedLine(x(line.w1), y(line.u1), x(line.w2), y(line.u2));
}

// Uses the same corners and reference lines as the screen, but keeps the positions as doubles
// instead of rounding to pixels. A change to the shape of the graph belongs in stepCorners or
// referenceLines, where it reaches both.
void describeOnPage(const Graph& g, PageFigure& page, PlotFrame& frame) {
  SeriesInfo record = graphRecord();
  describeFrequencyFrame(page, record, frame);
  describeFrequencyScale(page, frame);
  const double w = frame.right - frame.left;
  const auto point = [&](double omega, double u) {
    return PagePoint{frame.left + w * omega / std::numbers::pi, pageValueY(record, frame, u)};
  };
  SeriesCurve steps;
  for (const auto& [omega, u] : stepCorners(g)) steps.points.push_back(point(omega, u));
  page.add(std::move(steps));
  DashedCurves dashed;
  for (const StraightLine& line : referenceLines(g))
    dashed.curves.push_back(SeriesCurve{{point(line.w1, line.u1), point(line.w2, line.u2)}});
  page.add(std::move(dashed));
}

// One row per frequency: U(k), the diagonal and the band's lines there (held to 0..1).
FigureTable graphTable(const Graph& g) {
  FigureTable table{"frequency", "cumulative", "diagonal", "lower", "upper"};
  // The end is included, which gives K + 1 rows, one for each level and not one for each corner.
  // With a band of 0.2, a diagonal of 0.1 has its lower limit raised from -0.1 to 0 and its upper
  // at 0.3.
  for (int k = 0; k <= g.test.steps; ++k) {
    const double omega = frequencyOf(g, k), d = omega / std::numbers::pi;
    table.addRow({omega, g.cumulative[static_cast<std::size_t>(k)], d,
                  std::max(0.0, d - g.test.band), std::min(1.0, d + g.test.band)});
  }
  return table;
}

}  // namespace

// Collects the values, runs both tests, shows and records the numbers, then draws the graph and
// offers it as a file. Every refusal comes before anything is recorded, so a run that stops early
// adds no table to the results.
void cumulativePeriodogramCommand(ProgramState& state) {
  const PagedScreen paged;  // the statistics, Fisher's test and their notes
  writeTitle(kTitle);
  Values values;
  const bool have = askTested() == Tested::residuals ? residualValues(state, values)
                                                     : seriesValues(state, values);
  if (!have) return;
  Graph g;
  g.n = static_cast<int>(values.x.size());
  // The vector must have its full size before the test, which writes the levels into it.
  g.cumulative.assign(static_cast<std::size_t>(cumulativePeriodogramPoints(g.n)), 0.0);
  g.test = cumulativePeriodogram(values.x, g.cumulative);
  // Values that are all equal stop here, before Fisher's test and the graph, which would have no
  // levels to show.
  if (!g.test.found) {
    writeLine();
    refuse({"     The values are all equal: their periodogram is 0 and has no shape."});
    return;
  }
  int revised = 0;
  const FisherTest fisher = fisherOf(values, revised);
  {
    // the numbers join the results as they are shown
    TableRecording table(state.results, values.title.view());
    // The enclosing block ends the life of the table right after the results, so the pause and the
    // graph come after the recording is closed.
    writeResults(g.n, g.test, revised, fisher, table);
  }
  estimation::pause();
  ensurePageParameters(state);
  const Figure figure{.caption = values.caption,
                      .layout = CaptionLayout::wrapped,
                      .valueTitle = kCumulativePeriodogramTitle,
                      .indexTitle = kFrequencyAxisTitle};
  showGraph(state, figure, [&] { drawOnScreen(g, state.screenFrame); });
  // The page and the table of numbers are both made from the same g as the screen, so the three
  // cannot differ in their values.
  writeGraphFile(
      state, figure, [&](PageFigure& page) { describeOnPage(g, page, state.pageFrame); },
      [&] { return graphTable(g); });
}
