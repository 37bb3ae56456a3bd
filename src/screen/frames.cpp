#include "screen/frames.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "console/number_format.h"
#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "plot/tick_labels.h"
#include "plot/ticks.h"

namespace {

constexpr int kTickLength = 5;
constexpr int kHorizontalLabelDrop = 20;  // label top below the tick
constexpr int kVerticalLabelGap = 15;     // label end left of the tick

// Label text drawn with its top-left corner at (x, y).
void outTextAt(int x, int y, std::string_view text) {
  MoveTo(x, y);
  OutText(text);
}

int frameWidth(const PlotFrame& frame) { return frame.right - frame.left; }
int frameHeight(const PlotFrame& frame) { return frame.bottom - frame.top; }

// A tick of a vertical axis at (x, y): 5 pixels into the frame, the label
// right-aligned 15 pixels to the left and centred on the tick. A label longer than
// the room left of the frame starts at the window's left edge: cut there, it
// would name another number (100000004 read as 000004). An empty label: the tick alone.
void verticalTick(int x, int y, const Text& label) {
  if (!label.empty())
    outTextAt(std::max(0, x - (TextWidth(label) + kVerticalLabelGap)), y - TextHeight("NUMBERS") / 2,
            label);
  MoveTo(x, y);
  LineTo(x + kTickLength, y);
}

// A tick of a horizontal axis at (x, y): 5 pixels up, the label centred 20 pixels below.
void horizontalTick(int x, int y, const Text& label) {
  outTextAt(x - roundToPixel(TextWidth(label) / 2.0), y + kHorizontalLabelDrop, label);
  MoveTo(x, y);
  LineTo(x, y - kTickLength);
}

// The ticks of a plan's runs on the value axis at column x; with everyOther the
// odd ticks of each run are left bare.
void drawValueTicks(const AxisPlan& plan, const AxisMeasure& axis, int x,
                    ValueLabels labels = ValueLabels::everyTick) {
  const LabelForm form = chooseLabelForm(plan);
  for (int i = 0; i < plan.runs; ++i) {
    const TickRun& run = plan.run[i];
    int k = 0;
    walkTicks(axis, run, [&](double v, double y) {
      const bool bare = labels == ValueLabels::everyOther && k % 2 == 1;
      verticalTick(x, static_cast<int>(y), bare ? Text() : tickLabel(form, run, k, v));
      ++k;
    });
  }
}

// The ticks of a plan's runs on the index axis along row y.
void drawIndexTicks(const AxisPlan& plan, const AxisMeasure& axis, int y) {
  walkLabelledTicks(axis, plan, [&](const Text& label, double x) {
    horizontalTick(static_cast<int>(x), y, label);
  });
}

// The value axis of a data graph; sets originY and the axis values.
void drawValueAxis(SeriesInfo& series, PlotFrame& frame, ValueLabels labels) {
  const ValueScale s = chooseValueScale(series.valueMin, series.valueMax);
  const AxisMeasure axis = screenValueAxis(frame);
  const AxisPlan plan = planValueAxis(s, axis);
  frame.originY = static_cast<std::int32_t>(plan.zero);
  if (plan.zeroLine) {
    MoveTo(frame.left, frame.originY);
    LineTo(frame.right, frame.originY);
  }
  drawValueTicks(plan, axis, frame.left, labels);
  series.axisValueTop = s.hi;
  series.axisValueBottom = s.lo;
}

// The index axis of a data graph over first..last; sets originX.
void drawIndexAxis(double first, double last, PlotFrame& frame) {
  const AxisMeasure axis = screenIndexAxis(frame);
  const AxisPlan plan = planIndexAxis(chooseIndexScale(first, last), axis, FirstIndexLabel::screen);
  frame.originX = static_cast<std::int32_t>(plan.zero);
  if (plan.zeroLine) {
    MoveTo(frame.originX, frame.top);
    LineTo(frame.originX, frame.bottom);
  }
  drawIndexTicks(plan, axis, frame.bottom);
}

}  // namespace

void drawDataFrame(SeriesInfo& series, PlotFrame& frame, ValueLabels labels) {
  Rectangle(frame.left, frame.top, frame.right, frame.bottom);
  frame.originX = frame.left;
  frame.originY = frame.bottom;
  drawValueAxis(series, frame, labels);
  applyRememberedIndexRange(series);
  drawIndexAxis(series.indexMin, series.indexMax, frame);
  series.axisIndexFirst = series.indexMin;
  series.axisIndexLast = series.indexMax;
}

void drawFrequencyFrame(SeriesInfo& record, PlotFrame& frame) {
  Rectangle(frame.left, frame.top, frame.right, frame.bottom);
  const FrequencyScale s = chooseFrequencyScale(record.valueMax);
  const AxisMeasure axis = screenValueAxis(frame);
  drawValueTicks(singleRunPlan(frequencyValueTicks(s, axis), axis), axis, frame.left);
  useFrequencyScale(record, s);
  frame.originX = frame.left;
  frame.originY = frame.bottom;
}

void drawFrequencyScale(const PlotFrame& frame) {
  const double w = frameWidth(frame);
  const int labelTop = frame.bottom + kHorizontalLabelDrop;
  auto tick = [&](int x) {
    MoveTo(x, frame.bottom);
    LineTo(x, frame.bottom - kTickLength);
  };
  // the labels name pi by its own letter of the font, as the page does
  const std::string pi(1, kPiCharacter);
  outTextAt(frame.left - 2, labelTop, "0");
  const int quarter = frame.left + roundToPixel(w / 4.0);
  tick(quarter);
  outTextAt(quarter - 8, labelTop, pi + "/4");
  const int half = frame.left + roundToPixel(w / 2.0);
  tick(half);
  outTextAt(half - 8, labelTop, pi + "/2");
  const int threeQuarters = frame.right - roundToPixel(w / 4.0);
  tick(threeQuarters);
  outTextAt(threeQuarters - 12, labelTop, "3" + pi + "/4");
  outTextAt(frame.right - 2, labelTop, pi);
}

void drawCorrelogramFrame(std::int16_t lags, PlotFrame& frame, double& extent, double depth,
                          ValueLabels labels) {
  const CorrelogramScale s = chooseCorrelogramScale(depth);
  const double h = frameHeight(frame);
  extent = s.extent;
  // the zero line: on the lower edge, or 1.15 of E below the upper edge
  const int y0 = s.depth == 0.0 ? frame.bottom : frame.top + roundToPixel(h * 1.15 / extent);
  Rectangle(frame.left, frame.top, frame.right, frame.bottom);
  MoveTo(frame.left, y0);
  LineTo(frame.right, y0);

  auto tickAndLabel = [&](int y, double value, int shift) {
    MoveTo(frame.left, y);
    LineTo(frame.left + kTickLength, y);
    // halves: 0.25 and 0.75 (in quarters 1 and 3, modulo 2) bare
    const bool bare = labels == ValueLabels::halves &&
                      std::lround(std::fabs(value) / 0.25) % 2 == 1;
    if (bare) return;
    const Text label = realToShortText(value);
    outTextAt(frame.left - (TextWidth(label) + kVerticalLabelGap) - shift, y - 4, label);
  };
  // 0, 0.25, ..., 1 upwards
  for (double v = 0.0; v <= 1.2; v += 0.25) {
    tickAndLabel(v == 0.0 ? y0 : y0 - roundToPixel(h * v / extent), v, 0);
  }
  // -0.25, ..., -n downwards, three pixels further left for the sign
  if (s.depth > 0.0) {
    for (double v = 0.25; v <= s.depth + 0.2; v += 0.25) {
      tickAndLabel(y0 + roundToPixel(h * v / extent), -v, 3);
    }
  }
  const AxisMeasure axis = screenIndexAxis(frame);
  drawIndexTicks(singleRunPlan(lagTicks(chooseLagScale(lags, frameWidth(frame)), axis), axis), axis,
                 frame.bottom);
  frame.originX = frame.left;
  frame.originY = y0;
}
