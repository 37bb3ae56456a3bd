#include "screen/frames.h"

#include <cmath>

#include "console/number_format.h"
#include "platform/graphics/graphics.h"
#include "screen/axis_scale.h"

namespace {

// A safety net against a scale whose steps no longer change the value (values far
// beyond the range of their own differences): no axis ever needs this many ticks.
constexpr int kMaxTicks = 1000;

constexpr int kTickLength = 5;
constexpr int kHorizontalLabelDrop = 20;  // label top below the tick
constexpr int kVerticalLabelGap = 15;     // label end left of the tick

// Label text drawn with its top-left corner at (x, y).
void outTextAt(int x, int y, const Text& text) {
  MoveTo(x, y);
  OutText(text);
}

int frameWidth(const PlotFrame& frame) { return frame.right - frame.left; }
int frameHeight(const PlotFrame& frame) { return frame.bottom - frame.top; }

// The value axis of a data graph; sets originY and the axis values.
void drawValueAxis(SeriesInfo& series, PlotFrame& frame) {
  const ValueScale s = chooseValueScale(series.valueMin, series.valueMax);
  const double h = frameHeight(frame);
  switch (s.axisCase) {
    case ValueAxisCase::kAtOrAboveZero: {
      // zero below the frame when the values lie far from it
      frame.originY = s.farFromZero ? frame.bottom + roundToPixel((h / s.range) * s.lo)
                                    : frame.bottom;
      const double p = (h / s.range) * s.step;
      labelAxis(frame.left, frame.bottom, AxisDirection::kVertical, p, s.hi, s.lo, s.step);
      break;
    }
    case ValueAxisCase::kAcrossZero: {
      frame.originY = frame.bottom + roundToPixel(h * s.lo / (s.hi - s.lo));
      MoveTo(frame.left, frame.originY);
      LineTo(frame.right, frame.originY);
      const double p = zeroCrossingSpacing(s.hi, s.lo, s.step, frame.originY - frame.top,
                                           frame.bottom - frame.originY);
      // upwards and downwards from the zero line; "0" is drawn twice in one place
      labelAxis(frame.left, frame.originY, AxisDirection::kVertical, p, s.hi, 0.0, s.step);
      labelAxis(frame.left, frame.originY, AxisDirection::kVertical, -p, s.lo, 0.0, -s.step);
      break;
    }
    case ValueAxisCase::kAtOrBelowZero: {
      // zero above the frame when the values lie far from it: hi <= 0 lies on the
      // upper edge, so 0 lies (H / range) |hi| pixels higher
      frame.originY = s.farFromZero ? frame.top + roundToPixel((h / s.range) * s.hi)
                                    : frame.top;
      const double p = (h / s.range) * s.step;
      labelAxis(frame.left, frame.top, AxisDirection::kVertical, -p, s.lo, s.hi, -s.step);
      break;
    }
  }
  series.axisValueTop = s.hi;
  series.axisValueBottom = s.lo;
}

// The index axis of a data graph over first..last; sets originX.
void drawIndexAxis(double first, double last, PlotFrame& frame) {
  const IndexScale s = chooseIndexScale(first, last);
  const double w = frameWidth(frame);
  if (s.crossesZero) {
    if (s.first < 0.0) {
      frame.originX = frame.left - roundToPixel(w * s.lo / (s.hi - s.lo));
      MoveTo(frame.originX, frame.top);
      LineTo(frame.originX, frame.bottom);
    }
    const double p = zeroCrossingSpacing(s.hi, s.lo, s.step, frame.right - frame.originX,
                                         frame.originX - frame.left);
    if (s.last > 0.0) {
      labelAxis(frame.originX, frame.bottom, AxisDirection::kHorizontal, p, s.hi, 0.0, s.step);
    }
    if (s.first < 0.0) {
      labelAxis(frame.originX, frame.bottom, AxisDirection::kHorizontal, -p, s.lo, 0.0, -s.step);
    }
    return;
  }
  // one-signed: labels from the first multiple of the step beyond the near end
  const double q = firstScreenIndexLabel(s);
  const double p = (s.step / s.range) * w;
  const int column = s.direction == 1
                         ? frame.left + roundToPixel((q - s.first) * w / s.range)
                         : frame.right - roundToPixel((s.last - q) * w / s.range);
  labelAxis(column, frame.bottom, AxisDirection::kHorizontal, s.direction * p, s.farEnd, q,
            s.direction * s.step);
}

}  // namespace

void labelAxis(int x0, int y0, AxisDirection direction, double p, double end, double start,
               double step) {
  const bool horizontal = direction == AxisDirection::kHorizontal;
  // labels of a vertical axis are centred on their tick: half the text height up
  const int halfTextHeight = horizontal ? 0 : TextHeight("NUMBERS") / 2;
  double v = start;
  double f = horizontal ? x0 : y0;
  int ix = x0;
  int iy = y0;
  for (int tick = 0; tick < kMaxTicks && std::fabs(v) <= std::fabs(end); ++tick) {
    const Text label = realToShortText(v);
    const int w = TextWidth(label);
    if (horizontal) {
      outTextAt(ix - roundToPixel(w / 2.0), iy + kHorizontalLabelDrop, label);
      MoveTo(ix, iy);
      LineTo(ix, iy - kTickLength);
      f += p;
      ix = roundToPixel(f);
    } else {
      outTextAt(ix - (w + kVerticalLabelGap), iy - halfTextHeight, label);
      MoveTo(ix, iy);
      LineTo(ix + kTickLength, iy);
      f -= p;
      iy = roundToPixel(f);
    }
    const double next = v + step;
    if (next == v) break;
    v = next;
  }
}

void drawDataFrame(SeriesInfo& series, PlotFrame& frame) {
  Rectangle(frame.left, frame.top, frame.right, frame.bottom);
  frame.originX = frame.left;
  frame.originY = frame.bottom;
  drawValueAxis(series, frame);
  applyRememberedIndexRange(series);
  drawIndexAxis(series.indexMin, series.indexMax, frame);
  series.axisIndexFirst = series.indexMin;
  series.axisIndexLast = series.indexMax;
}

void drawFrequencyFrame(SeriesInfo& record, PlotFrame& frame) {
  Rectangle(frame.left, frame.top, frame.right, frame.bottom);
  const FrequencyScale s = chooseFrequencyScale(record.valueMax);
  const double p = (frameHeight(frame) / s.hi) * s.step;
  labelAxis(frame.left, frame.bottom, AxisDirection::kVertical, p, s.hi, 0.0, s.step);
  record.axisValueTop = s.hi;
  record.axisValueBottom = 0.0;
  record.axisIndexFirst = record.indexMin;
  record.axisIndexLast = record.indexMax;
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
  outTextAt(frame.left - 2, labelTop, "0");
  const int quarter = frame.left + roundToPixel(w / 4.0);
  tick(quarter);
  outTextAt(quarter - 8, labelTop, "p/4");
  const int half = frame.left + roundToPixel(w / 2.0);
  tick(half);
  outTextAt(half - 8, labelTop, "p/2");
  const int threeQuarters = frame.right - roundToPixel(w / 4.0);
  tick(threeQuarters);
  outTextAt(threeQuarters - 12, labelTop, "3p/4");
  outTextAt(frame.right - 2, labelTop, "p");
}

void drawCorrelogramFrame(std::int16_t lags, PlotFrame& frame, double& extent, double depth) {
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
  const LagScale lag = chooseLagScale(lags, frameWidth(frame));
  labelAxis(frame.left, frame.bottom, AxisDirection::kHorizontal, lag.spacing, lag.end, 0.0,
            lag.step);
  frame.originX = frame.left;
  frame.originY = y0;
}
