#include "postscript/axes_and_curves.h"

#include <algorithm>
#include <cmath>

#include "console/number_format.h"
#include "plot/axis_scale.h"
#include "plot/column_extremes.h"
#include "plot/tick_labels.h"
#include "plot/ticks.h"
#include "postscript/page_elements.h"

namespace {

// The ticks of a plan's runs on the value axis at x.
void describeValueTicks(PageFigure& page, const AxisPlan& plan, const AxisMeasure& axis,
                        double x) {
  walkLabelledTicks(axis, plan, [&](const Text& label, double y) {
    page.add(Tick{TickDirection::vertical, x, y, label});
  });
}

// The ticks of a plan's runs on the index axis along y.
void describeIndexTicks(PageFigure& page, const AxisPlan& plan, const AxisMeasure& axis,
                        double y) {
  walkLabelledTicks(axis, plan, [&](const Text& label, double x) {
    page.add(Tick{TickDirection::horizontal, x, y, label});
  });
}

// Where value 0 lies no farther than this from the frame (points), a curve is
// placed from it as it always has been.
constexpr double kNearOrigin = 1e7;

// The frame's vertical extent, bottom edge first.
double heldToFrame(double y, const PlotFrame& frame) {
  return std::clamp(y, static_cast<double>(frame.top), static_cast<double>(frame.bottom));
}

// The elements a describe* adds, written straight into a PostScript document.
template <class Describe>
void writeDescribed(PostScriptFile& file, Describe describe) {
  PageFigure page;
  describe(page);
  writePageElements(file, page);
}

}  // namespace

void describeDataFrame(PageFigure& page, SeriesInfo& series, PlotFrame& frame) {
  const double l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
  page.add(FrameBox{l, t, r, b, BoxForm::pairs});
  // the value axis; its zero line is stroked by the first tick
  const ValueScale values = chooseValueScale(series.valueMin, series.valueMax);
  const AxisMeasure valueAxis = pageValueAxis(frame);
  const AxisPlan valuePlan = planValueAxis(values, valueAxis);
  if (valuePlan.zeroLine) {
    page.add(ZeroLine{{l, valuePlan.zero}, {r, valuePlan.zero}, ZeroLineForm::pairs});
  }
  describeValueTicks(page, valuePlan, valueAxis, l);
  page.add(StrokeMark{true});
  series.axisValueTop = values.hi;
  series.axisValueBottom = values.lo;
  // the index axis over indexMin..indexMax as they stand
  const AxisMeasure indexAxis = pageIndexAxis(frame);
  const AxisPlan indexPlan = planIndexAxis(chooseIndexScale(series.indexMin, series.indexMax),
                                           indexAxis, FirstIndexLabel::page);
  if (indexPlan.zeroLine) {
    page.add(ZeroLine{{indexPlan.zero, t}, {indexPlan.zero, b}, ZeroLineForm::pairs});
  }
  describeIndexTicks(page, indexPlan, indexAxis, t);
  page.add(StrokeMark{true});
  // the scale the curves use
  series.axisIndexFirst = series.indexMin;
  series.axisIndexLast = series.indexMax;
  frame.originX = roundToPixel(indexPlan.zero);
  frame.originY = roundToPixel(valuePlan.zero);
}

void describeSeriesCurve(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                         std::span<const double> values) {
  const long n = std::min<long>(record.n, static_cast<long>(values.size()));
  if (n < 1) return;
  const double w = frame.right - frame.left;
  SeriesCurve curve;
  const long columns = static_cast<long>(w / kPageColumnWidth) + 1;
  curve.points.reserve(static_cast<std::size_t>(std::min(n, kPointsKeptWhole * columns)));
  const auto value = [&](long i) { return values[static_cast<std::size_t>(i)]; };
  // of more points than the page has columns, each column's extremes (plot/column_extremes.h)
  walkColumnExtremes(
      n, [&](long i) { return n > 1 ? pageColumn(i, n, w) : 0L; }, value, [&](long i) {
        // x(i) = left + i W / (n - 1); a single point stands on the left edge
        const double x = n > 1 ? frame.left + static_cast<double>(i) * w / static_cast<double>(n - 1)
                               : static_cast<double>(frame.left);
        curve.points.push_back({x, pageValueY(record, frame, value(i))});
      });
  page.add(std::move(curve));
}

double pageValueY(const SeriesInfo& record, const PlotFrame& frame, double v) {
  const double h = frame.bottom - frame.top;
  const double range = record.axisValueTop - record.axisValueBottom;
  // Near the frame, y = originY + H v / range, as the curves have always been placed.
  // Far off (values far from zero in a narrow range: 100000000..100000004) the stored
  // origin is a whole number held to 1e9 points, and H v / range loses the spread to
  // rounding: y = top + H (v - axisValueBottom) / range, from the frame's lower edge.
  const double y = std::fabs(static_cast<double>(frame.originY)) <= kNearOrigin
                       ? frame.originY + partOfHeight(h, v, range)
                       : frame.top + partOfHeight(h, v - record.axisValueBottom, range);
  return heldToFrame(y, frame);
}

void describeFrequencyFrame(PageFigure& page, SeriesInfo& record, PlotFrame& frame) {
  page.add(FrameBox{static_cast<double>(frame.left), static_cast<double>(frame.top),
                    static_cast<double>(frame.right), static_cast<double>(frame.bottom),
                    BoxForm::wholeStroked});
  // the value axis from 0 to 1.2 valueMax
  const FrequencyScale scale = chooseFrequencyScale(record.valueMax);
  const AxisMeasure axis = pageValueAxis(frame);
  describeValueTicks(page, singleRunPlan(frequencyValueTicks(scale, axis), axis), axis,
                     static_cast<double>(frame.left));
  page.add(StrokeMark{true});
  // the scale the curve uses
  useFrequencyScale(record, scale);
  frame.originX = frame.left;
  frame.originY = frame.top;
}

void describeFrequencyScale(PageFigure& page, const PlotFrame& frame) {
  const double w = frame.right - frame.left;
  const double y = frame.top;
  const struct {
    double x;
    const char* label;
  } ticks[] = {{static_cast<double>(frame.left), "0"},
               {frame.left + w / 4.0, "p/4"},
               {frame.left + w / 2.0, "p/2"},
               {frame.right - w / 4.0, "3p/4"},
               {static_cast<double>(frame.right), "p"}};
  for (const auto& tick : ticks) page.add(Tick{TickDirection::horizontal, tick.x, y, tick.label});
  page.add(StrokeMark{true});
}

void describeDensityCurve(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                          std::span<const double> values) {
  const long w = frame.right - frame.left;
  if (w < 1 || values.size() < static_cast<std::size_t>(w) + 1) return;
  const double h = frame.bottom - frame.top;
  const double range = record.axisValueTop - record.axisValueBottom;
  const double oy = frame.originY;
  DensityCurve curve{w, {}};
  curve.heights.reserve(static_cast<std::size_t>(w) + 1);
  for (long i = 0; i <= w; ++i) {
    // y(i) = oy + H v[i] / range, inside the frame (the stacked values 0 .. W-1 have
    // always been held below the upper edge)
    const double y = oy + partOfHeight(h, values[static_cast<std::size_t>(i)], range);
    curve.heights.push_back(heldToFrame(y, frame));
  }
  page.add(std::move(curve));
}

void describeCorrelogramFrame(PageFigure& page, std::int16_t lags, PlotFrame& frame,
                              double& extent, double depth) {
  const double h = frame.bottom - frame.top;
  const double w = frame.right - frame.left;
  const double l = frame.left;
  // the upper edge stands for 1.15, the lower one for -(n + 0.15)
  const CorrelogramScale scale = chooseCorrelogramScale(depth);
  const bool negative = scale.depth > 0.0;
  extent = scale.extent;
  const double y0 = negative ? frame.top + roundToPixel((scale.depth + 0.15) * h / extent)
                             : static_cast<double>(frame.top);
  // the box and the zero line, stroked by the first tick
  page.add(FrameBox{l, static_cast<double>(frame.top), static_cast<double>(frame.right),
                    static_cast<double>(frame.bottom), BoxForm::wholeOpen});
  page.add(ZeroLine{{l, y0}, {w, y0}, ZeroLineForm::correlogram});
  // 0, 0.25, ..., 1 upwards
  for (double v = 0.0; v <= 1.2; v += 0.25) {
    page.add(Tick{TickDirection::vertical, l, y0 + h * v / extent, realToShortText(v)});
  }
  // -0.25, ... down to -n
  if (negative) {
    for (double v = 0.25; v <= scale.depth + 0.2; v += 0.25) {
      page.add(Tick{TickDirection::vertical, l, y0 - h * v / extent, realToShortText(-v)});
    }
  }
  // the lag axis
  const AxisMeasure lagAxis = pageIndexAxis(frame);
  describeIndexTicks(page, singleRunPlan(lagTicks(chooseLagScale(lags, w), lagAxis), lagAxis),
                     lagAxis, static_cast<double>(frame.top));
  page.add(StrokeMark{false});
  // the zero line is where the bars start
  frame.originX = frame.left;
  frame.originY = roundToPixel(y0);
}

void describeBars(PageFigure& page, std::int16_t lags, const PlotFrame& frame, double extent,
                  const CoefficientVector& correlations) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  const double w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  const double oy = frame.originY;
  Bars bars{frame.originY, {}};
  for (int k = 1; k <= m; ++k) {
    // lag k at originX + W k / (m + 1), up to H a[k] / E from the zero line
    const double x = frame.originX + w * k / (m + 1);
    bars.bars.push_back(
        {x, heldToFrame(oy + h * correlations[static_cast<std::size_t>(k)] / extent, frame)});
  }
  page.add(std::move(bars));
}

void describePairedBars(PageFigure& page, std::int16_t lags, const PlotFrame& frame,
                        double extent, const CoefficientVector& theoretical,
                        const CoefficientVector& sample) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  const double w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  const double oy = frame.originY;
  PairedBars bars{frame.originY, {}};
  for (int k = 1; k <= m; ++k) {
    const double x = frame.originX + w * k / (m + 1);
    bars.bars.push_back({x, heldToFrame(oy + h * theoretical[static_cast<std::size_t>(k)] / extent, frame),
                         heldToFrame(oy + h * sample[static_cast<std::size_t>(k)] / extent, frame)});
  }
  page.add(std::move(bars));
}

void describeBandLines(PageFigure& page, const SeriesInfo& series, const PlotFrame& frame,
                       double extent, double depth) {
  BandLines band{frame.originX, frame.originX + static_cast<double>(frame.right - frame.left), {}};
  if (series.n > 0) {
    const double h = frame.bottom - frame.top;
    const double oy = frame.originY;
    // g = (1.96 / sqrt n) H / E on either side of the zero line
    const double g = (1.96 / std::sqrt(static_cast<double>(series.n))) * h / extent;
    // a band beyond the frame's edge (a series of two values: 1.96 / sqrt 2 > 1.15)
    // is not drawn
    const auto inside = [&](double y) { return y >= frame.top && y <= frame.bottom; };
    if (inside(oy + g)) band.heights.push_back(oy + g);
    if (depth > 0.0 && inside(oy - g)) band.heights.push_back(oy - g);
  }
  page.add(std::move(band));
}

void writeDataFrame(PostScriptFile& file, SeriesInfo& series, PlotFrame& frame) {
  writeDescribed(file, [&](PageFigure& page) { describeDataFrame(page, series, frame); });
}

void writeSeriesCurve(PostScriptFile& file, const SeriesInfo& record, const PlotFrame& frame,
                      std::span<const double> values) {
  writeDescribed(file,
                 [&](PageFigure& page) { describeSeriesCurve(page, record, frame, values); });
}

void writeFrequencyFrame(PostScriptFile& file, SeriesInfo& record, PlotFrame& frame) {
  writeDescribed(file, [&](PageFigure& page) { describeFrequencyFrame(page, record, frame); });
}

void writeFrequencyScale(PostScriptFile& file, const PlotFrame& frame) {
  writeDescribed(file, [&](PageFigure& page) { describeFrequencyScale(page, frame); });
}

void writeDensityCurve(PostScriptFile& file, const SeriesInfo& record, const PlotFrame& frame,
                       std::span<const double> values) {
  writeDescribed(file,
                 [&](PageFigure& page) { describeDensityCurve(page, record, frame, values); });
}

void writeCorrelogramFrame(PostScriptFile& file, std::int16_t lags, PlotFrame& frame,
                           double& extent, double depth) {
  writeDescribed(file, [&](PageFigure& page) {
    describeCorrelogramFrame(page, lags, frame, extent, depth);
  });
}

void writeBars(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame, double extent,
               const CoefficientVector& correlations) {
  writeDescribed(file, [&](PageFigure& page) {
    describeBars(page, lags, frame, extent, correlations);
  });
}

void writePairedBars(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame,
                     double extent, const CoefficientVector& theoretical,
                     const CoefficientVector& sample) {
  writeDescribed(file, [&](PageFigure& page) {
    describePairedBars(page, lags, frame, extent, theoretical, sample);
  });
}

void writeBandLines(PostScriptFile& file, const SeriesInfo& series, const PlotFrame& frame,
                    double extent, double depth) {
  writeDescribed(file, [&](PageFigure& page) {
    describeBandLines(page, series, frame, extent, depth);
  });
}
