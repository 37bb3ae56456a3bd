// The residual panel of the last fit: one window of four panels, one page figure
// in every form and one .csv table, as R's tsdiag() with qqnorm() shows a fit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/autocovariances.h"
#include "analysis/residual_diagnostics.h"
#include "analysis/sample_autocovariances.h"
#include "captions/fit_captions.h"
#include "console/graph_window.h"
#include "console/input.h"
#include "platform/graphics/graphics.h"
#include "postscript/axes_and_curves.h"
#include "postscript/panels.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/panels.h"
#include "shell/base/dialogue.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"
#include "shell/estimation/diagnostics_command.h"
#include "shell/estimation/fit_screens.h"
#include "shell/estimation/residual_check.h"

namespace {

// The origin goes to the corner (left, bottom). On the screen y grows downwards and bottom is the
// lower edge; on the page y grows upwards, so the same field holds a box's height, such as 95 for
// a panel. The edges are narrowed to 16 bits and must fit them.
PlotFrame boxOf(int left, int top, int right, int bottom) {
  PlotFrame frame;
  frame.left = static_cast<std::int16_t>(left);
  frame.top = static_cast<std::int16_t>(top);
  frame.right = static_cast<std::int16_t>(right);
  frame.bottom = static_cast<std::int16_t>(bottom);
  frame.originX = left;
  frame.originY = bottom;
  return frame;
}

// The window of 640 x 480 pixels as the four views lay it out: two panels above,
// two below, the caption under them.
struct ScreenLayout {
  // Each of the four boxes is 232 pixels wide and 140 high, with 88 pixels between the columns and
  // 60 between the rows for titles and labels.
  PlotFrame residuals = boxOf(64, 44, 296, 184);
  PlotFrame acf = boxOf(384, 44, 616, 184);
  PlotFrame pValues = boxOf(64, 244, 296, 384);
  PlotFrame qq = boxOf(384, 244, 616, 384);
  PlotFrame caption = boxOf(0, 0, 639, 360);
};

// The page figure, 340 by 270 points, y upwards: each panel 140 by 95 points in a
// frame of its own from (0, 0), placed by a translate.
struct PageArrangement {
  PlotFrame figure = boxOf(0, 0, 340, 270);
  PlotFrame panel = boxOf(0, 0, 140, 95);
  // The offsets keep all panels inside the figure: the right one ends at 195 + 140 = 335 of 340,
  // the upper one at 160 + 95 = 255 of 270 with its title at 261. A lower panel ends at 120, its
  // title at 126.
  double leftX = 0.0, rightX = 195.0, upperY = 160.0, lowerY = 25.0;
  double titleRise = 6.0;
};

constexpr const char* kResidualTitle = "Standardized residuals";
constexpr const char* kAcfTitle = "ACF of residuals";
constexpr const char* kPValueTitle = "Ljung-Box p, df lag-p-q";
constexpr const char* kSeasonalPValueTitle = "Ljung-Box p, df lag-p-q-P-Q";
constexpr const char* kQqTitle = "Normal Q-Q";
constexpr double kFivePercent = 0.05;

// The one set of numbers that the window, the page and the table all read, filled once by
// residualPanelCommand. The arrays have fixed capacity: only the first count entries of the three
// series, and the lags 1 to lags of the coefficient arrays, are meant to be read.
struct Panel {
  int count = 0;               // residuals
  SeriesValues standardized{}; // over time
  SeriesValues sorted{};       // in increasing order, against the scores
  SeriesValues scores{};
  std::int16_t lags = 20;
  CoefficientVector acf{};
  double acfDepth = 0.0;
  CoefficientVector pValues{};
  // Indexed by the lag itself, hence the one extra entry. It tells a lag without a p-value from
  // one whose p-value is close to 0.
  std::array<bool, kMaxLag + 1> havePValue{};
  bool seasonal = false;  // the degrees of freedom lag - p - q - P - Q
};

const char* pValueTitle(const Panel& panel) {
  return panel.seasonal ? kSeasonalPValueTitle : kPValueTitle;
}

// A view, not a copy: the array must outlive it, and n must not exceed the array's capacity.
std::span<const double> first(const SeriesValues& v, int n) {
  return {v.data(), static_cast<std::size_t>(n)};
}

// The record of a data frame over lo..hi of the index and the values v.
SeriesInfo dataRecord(double lo, double hi, std::span<const double> v) {
  // The values must not be empty, since the results of min_element and max_element are
  // dereferenced at once; residualPanelCommand lets no panel of fewer than 3 residuals through.
  // The axis fields are left alone here.
  SeriesInfo record;
  record.empty = false;
  record.n = static_cast<std::int16_t>(v.size());
  record.indexMin = lo;
  record.indexMax = hi;
  record.valueMin = *std::min_element(v.begin(), v.end());
  record.valueMax = *std::max_element(v.begin(), v.end());
  return record;
}

// The Q-Q frame: the scores' axis from the whole number below the least to the one
// above the largest, so that every mark stands inside the box and the labels are few.
SeriesInfo qqRecord(const Panel& panel) {
  // The first and last scores serve as least and largest, so the scores must be in increasing
  // order. Scores from -2.3 to 2.3 give an axis range from -3 to 3.
  return dataRecord(std::floor(panel.scores[0]),
                    std::ceil(panel.scores[static_cast<std::size_t>(panel.count - 1)]),
                    first(panel.sorted, panel.count));
}

// Carries nothing but the number of residuals, from which the width of the band follows; the
// ranges keep their defaults.
SeriesInfo bandOf(int count) {
  SeriesInfo record;
  record.empty = false;
  record.n = static_cast<std::int16_t>(count);
  return record;
}

// The p-values as bars: a lag of no degrees of freedom has none (0).
CoefficientVector pValueBars(const Panel& panel) { return panel.pValues; }

// Where a Q-Q point lies across a data frame whose index axis runs over the scores.
double acrossFraction(const SeriesInfo& record, double x) {
  // Gives 0 at the left end of the axis and 1 at the right: on an axis from -3 to 3 a score of 1.5
  // lies at 4.5 / 6 = 0.75. The axis ends are not set by dataRecord, so the frame must be drawn or
  // described before this is called.
  return (x - record.axisIndexFirst) / (record.axisIndexLast - record.axisIndexFirst);
}

double upFraction(const SeriesInfo& record, double v) {
  return (v - record.axisValueBottom) / (record.axisValueTop - record.axisValueBottom);
}

// The ends of the line y = x inside the Q-Q frame.
void referenceEnds(const SeriesInfo& record, double& from, double& to) {
  // The line is visible only where both axes cover the same numbers. With scores from -3 to 3 and
  // values from -2.5 to 4 it runs from -2.5 to 3; axes without a common stretch give from >= to,
  // and the callers then draw no line.
  from = std::max(record.axisIndexFirst, record.axisValueBottom);
  to = std::min(record.axisIndexLast, record.axisValueTop);
}

// Each panel draws its frame first, because the calls that follow use the axes or the extent which
// the frame has settled.
void showOnScreen(ProgramState& state, const Figure& figure, const Panel& panel) {
  ScreenLayout at;
  openGraphWindow(state.screenFrame, state.anchorScreenFrame);

  drawPanelTitle(at.residuals, kResidualTitle);
  SeriesInfo residuals = dataRecord(1.0, panel.count, first(panel.standardized, panel.count));
  // labels every other tick, 0.5 apart on the correlograms: a terminal of 24 rows
  // gives each panel's 140 pixels 7 rows
  drawDataFrame(residuals, at.residuals, ValueLabels::everyOther);
  drawSeriesCurve(residuals, at.residuals, first(panel.standardized, panel.count));

  // Shared by both correlogram panels: each frame call sets it anew for its own bars, so the ACF
  // panel must be complete before the p-value frame is drawn.
  double extent = 0.0;
  drawPanelTitle(at.acf, kAcfTitle);
  drawCorrelogramFrame(panel.lags, at.acf, extent, panel.acfDepth, ValueLabels::halves);
  drawBars(panel.lags, at.acf, extent, panel.acf);
  drawBandLines(bandOf(panel.count), at.acf, extent, panel.acfDepth);

  drawPanelTitle(at.pValues, pValueTitle(panel));
  // The depth below zero is 0 because a p-value cannot be negative.
  drawCorrelogramFrame(panel.lags, at.pValues, extent, 0.0, ValueLabels::halves);
  drawBars(panel.lags, at.pValues, extent, pValueBars(panel));
  const int h = at.pValues.bottom - at.pValues.top;
  // The extent is the value that the height of the box stands for. With an extent of 1 and h = 140
  // the line lies lround(0.05 * 140) = 7 pixels above the origin, subtracted because pixel rows
  // count downwards.
  const int fivePercent =
      at.pValues.originY - static_cast<int>(std::lround(kFivePercent / extent * h));
  // One pixel short at both ends, so that the dashes leave the sides of the box intact.
  drawDashedLine(at.pValues.left + 1, fivePercent, at.pValues.right - 1, fivePercent);

  drawPanelTitle(at.qq, kQqTitle);
  SeriesInfo qq = qqRecord(panel);
  drawDataFrame(qq, at.qq, ValueLabels::everyOther);
  const int w = at.qq.right - at.qq.left;
  const int hq = at.qq.bottom - at.qq.top;
  // Both mappings hold qq by reference and are valid only after drawDataFrame has fixed its axes.
  // A fraction of 0.75 across the 232 pixels gives 384 + 174 = 558.
  const auto x = [&](double s) {
    return at.qq.left + static_cast<int>(std::lround(w * acrossFraction(qq, s)));
  };
  const auto y = [&](double v) {
    return at.qq.bottom - static_cast<int>(std::lround(hq * upFraction(qq, v)));
  };
  for (int i = 0; i < panel.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The mark is crossed by two strokes reaching one pixel to each side of the point.
    MarkPoint(x(panel.scores[k]), y(panel.sorted[k]), '+');
    Line(x(panel.scores[k]) - 1, y(panel.sorted[k]), x(panel.scores[k]) + 1, y(panel.sorted[k]));
    Line(x(panel.scores[k]), y(panel.sorted[k]) - 1, x(panel.scores[k]), y(panel.sorted[k]) + 1);
  }
  double from = 0.0, to = 0.0;
  referenceEnds(qq, from, to);
  if (from < to) drawDashedLine(x(from), y(from), x(to), y(to));

  captionGraph(at.caption, figure);
  finishScreenGraph();
}

// Repeats the four panels of the window in points. Titles are placed in the coordinates of the
// whole figure, before beginPanel; what stands between beginPanel and endPanel is measured from
// the panel's own corner, so the two calls must stay paired.
PageFigure describePage(const Panel& panel) {
  const PageArrangement at;
  PageFigure page = graphFigure(at.figure, Definitions::single);
  const double titleY = at.panel.bottom + at.titleRise;
  PlotFrame frame = at.panel;

  describePanelTitle(page, at.leftX, at.upperY + titleY, kResidualTitle);
  beginPanel(page, at.leftX, at.upperY);
  SeriesInfo residuals = dataRecord(1.0, panel.count, first(panel.standardized, panel.count));
  describeDataFrame(page, residuals, frame);
  describeSeriesCurve(page, residuals, frame, first(panel.standardized, panel.count));
  endPanel(page);

  double extent = 0.0;
  // A fresh copy of the box, so that nothing set in the frame of one panel reaches the next.
  frame = at.panel;
  describePanelTitle(page, at.rightX, at.upperY + titleY, kAcfTitle);
  beginPanel(page, at.rightX, at.upperY);
  describeCorrelogramFrame(page, panel.lags, frame, extent, panel.acfDepth);
  describeBars(page, panel.lags, frame, extent, panel.acf);
  describeBandLines(page, bandOf(panel.count), frame, extent, panel.acfDepth);
  endPanel(page);

  frame = at.panel;
  describePanelTitle(page, at.leftX, at.lowerY + titleY, pValueTitle(panel));
  beginPanel(page, at.leftX, at.lowerY);
  describeCorrelogramFrame(page, panel.lags, frame, extent, 0.0);
  describeBars(page, panel.lags, frame, extent, pValueBars(panel));
  const double h = frame.bottom - frame.top;
  // The level is added to the origin here, since y grows upwards on the page: with an extent of 1
  // it lies 0.05 * 95 = 4.75 points up.
  page.add(BandLines{frame.originX, frame.originX + static_cast<double>(frame.right - frame.left),
                     {frame.originY + kFivePercent * h / extent}});
  endPanel(page);

  frame = at.panel;
  describePanelTitle(page, at.rightX, at.lowerY + titleY, kQqTitle);
  beginPanel(page, at.rightX, at.lowerY);
  SeriesInfo qq = qqRecord(panel);
  describeDataFrame(page, qq, frame);
  const double w = frame.right - frame.left;
  const auto point = [&](double s, double v) {
    return PagePoint{frame.left + w * acrossFraction(qq, s), pageValueY(qq, frame, v)};
  };
  // each point a small upright cross, as the screen marks it
  for (int i = 0; i < panel.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const PagePoint c = point(panel.scores[k], panel.sorted[k]);
    page.add(SeriesCurve{{{c.x - 1.5, c.y}, {c.x + 1.5, c.y}}});
    page.add(SeriesCurve{{{c.x, c.y - 1.5}, {c.x, c.y + 1.5}}});
  }
  double from = 0.0, to = 0.0;
  referenceEnds(qq, from, to);
  if (from < to) {
    page.add(DashedCurves{{SeriesCurve{{point(from, from), point(to, to)}}}});
  }
  endPanel(page);
  return page;
}

// One table for the four panels: residual,t,value; acf,lag,value;
// ljung-box,lag,p-value (the lags that have one); qq,score,residual.
FigureTable panelTable(const Panel& panel) {
  // Observations are numbered from 1 though the array starts at 0. The ACF starts at lag 1,
  // because its value at lag 0 is 1 by definition.
  FigureTable table{"panel", "x", "value"};
  for (int t = 0; t < panel.count; ++t)
    table.addRow("residual", {t + 1.0, panel.standardized[static_cast<std::size_t>(t)]});
  for (int k = 1; k <= panel.lags; ++k)
    table.addRow("acf", {static_cast<double>(k), panel.acf[static_cast<std::size_t>(k)]});
  for (int k = 1; k <= panel.lags; ++k) {
    // Without this test a lag that has no p-value would appear in the table as a number.
    if (panel.havePValue[static_cast<std::size_t>(k)])
      table.addRow("ljung-box", {static_cast<double>(k), panel.pValues[static_cast<std::size_t>(k)]});
  }
  for (int i = 0; i < panel.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    table.addRow("qq", {panel.scores[k], panel.sorted[k]});
  }
  return table;
}

}  // namespace

void residualPanelCommand(ProgramState& state) {
  const PagedScreen paged;  // the notes before the panel
  writeTitle("    THE RESIDUAL PANEL OF THE LAST FIT");
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  const ResidualKind kind = askResidualKind(record.fit.statistics);
  SeriesValues residuals{};
  std::size_t count = 0;
  Panel panel;
  // The order of the tests matters: residualsOfFit sets count, and the spans of that length are
  // formed only when it has succeeded with at least 3 residuals.
  if (!residualsOfFit(record, kind, residuals, count) || count < 3 ||
      !standardizedResiduals(std::span<const double>(residuals.data(), count),
                             record.fit.statistics.sigma2,
                             std::span<double>(panel.standardized.data(), count))) {
    soundAlert();
    writeLine("     The residuals of the fitted model are not finite numbers, or too few.");
    estimation::pause();
    return;
  }
  panel.count = static_cast<int>(count);
  panel.seasonal = record.seasonal.active;
  writeLine("     The residuals are divided by the standard deviation of the innovations.");
  if (record.seasonal.active) {
    writeLine("     The Ljung-Box p-values have lag - p - q - P - Q degrees of freedom (R's");
    writeLine("     tsdiag() gives lag): a lag not above p + q + P + Q has none and no bar.");
  } else {
    writeLine("     The Ljung-Box p-values have lag - p - q degrees of freedom (R's tsdiag()");
    writeLine("     gives lag): a lag not above p + q has none and no bar.");
  }
  writeLine();
  // A series of n values has sample autocovariances up to lag n - 1 only. With 15 residuals the
  // largest answer is 14, which is then also the default instead of 20.
  const int most = std::min<int>(kMaxLag, static_cast<int>(count) - 1);
  const auto lags = static_cast<std::int16_t>(askIntegerOrDefault(
      "    At how many lags are the correlations and p-values to be shown?", 1, most,
      std::min(20, most)));
  panel.lags = lags;

  SeriesInfo errors;
  errors.empty = false;
  errors.n = static_cast<std::int16_t>(count);
  CoefficientVector covariances{};
  sampleAutocovariances(lags, errors, panel.standardized, covariances);
  autocorrelations(lags, panel.acf, covariances, panel.acfDepth);
  // The number of fitted coefficients is what the p-values lose in degrees of freedom.
  const int fitted = fittedCoefficients(record);
  ljungBoxPValues(first(panel.standardized, panel.count), lags, fitted, panel.pValues,
                  panel.havePValue);
  // A copy is sorted, because the curve over time and the table still need the residuals in their
  // own order. After the sort, entry i of sorted belongs to entry i of scores.
  std::copy_n(panel.standardized.begin(), count, panel.sorted.begin());
  std::sort(panel.sorted.begin(), panel.sorted.begin() + static_cast<long>(count));
  normalScores(std::span<double>(panel.scores.data(), count));

  ensurePageParameters(state);
  const Figure figure{residualPanelCaption(errors.n, kind, estimation::fittedModelDescription(record), lags),
                      CaptionLayout::wrapped};
  showOnScreen(state, figure, panel);
  // The page and the table are handed over as functions that read panel when called. The figure
  // number moves on only when writeFigureFile reports true.
  if (writeFigureFile(state.outputOptions, figure.caption, [&] { return describePage(panel); },
                      [&] { return panelTable(panel); })) {
    nextFigure(state.outputOptions);
  }
}
