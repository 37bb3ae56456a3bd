/*
 * Turns series, densities and correlations into lines on a frame whose axes are already drawn.
 * Each drawer reads the scale left in the record or passed as an extent, gives up if it is
 * unusable, and maps values to rounded pixels measured from the frame's edges or its origin.
 * Curves are chained through the graphics library's current position, so the first point has to be
 * a move. Drawers that change the line style save it first and put it back, so callers keep their
 * own settings.
 */
#include "screen/curves.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "plot/column_extremes.h"

namespace {

int frameWidth(const PlotFrame& frame) { return frame.right - frame.left; }
int frameHeight(const PlotFrame& frame) { return frame.bottom - frame.top; }

// The lag count held to the arrays' 1..50.
int heldLags(std::int16_t lags) { return std::clamp<int>(lags, 0, kMaxLag); }

// Column of lag k: originX + round(W k / (m + 1)), W k formed as an integer.
int lagColumn(const PlotFrame& frame, int k, int lags) {
  // Dividing by lags + 1 keeps the last bar off the right edge and is never a division by zero:
  // with W = 510 and 50 lags, lag 50 stands 500 pixels from the origin.
  return frame.originX + roundToPixel(static_cast<double>(frameWidth(frame) * k) / (lags + 1));
}

// Row of the correlation a: originY - round((a / E) H).
int correlationRow(const PlotFrame& frame, double a, double extent) {
  return frame.originY - roundToPixel((a / extent) * frameHeight(frame));
}

// A NaN span fails the first comparison and an infinite one the second, so neither reaches a
// division.
bool usableScale(double span) { return span > 0.0 && std::isfinite(span); }

}  // namespace

void drawSeriesCurve(const SeriesInfo& record, const PlotFrame& frame,
                     std::span<const double> values) {
  const double range = record.axisValueTop - record.axisValueBottom;
  // The shorter of the two counts also sets the spacing, so a short span of values is still
  // stretched over the full width.
  const long n = std::min<long>(record.n, static_cast<long>(values.size()));
  if (n <= 0 || !usableScale(range)) return;
  const int w = frameWidth(frame);
  const double h = frameHeight(frame);
  auto row = [&](double v) {
    return roundToPixel(frame.bottom - partOfHeight(h, v - record.axisValueBottom, range));
  };
  // One value is handled apart because the spacing below divides by n - 1.
  if (n == 1) {
    const int x = frame.left + roundToPixel(w / 2.0);
    MoveTo(x, row(values[0]));
    LineTo(x, row(values[0]));
    return;
  }
  // i W as an integer, then the division rounded
  const auto column = [&](long i) {
    return frame.left + roundToPixel(static_cast<double>(i * w) / static_cast<double>(n - 1));
  };
  const auto value = [&](long i) { return values[static_cast<std::size_t>(i)]; };
  // more values than pixel columns: the extremes of each column draw the same pixels
  walkColumnExtremes(n, column, value, [&](long i) {
    const int x = static_cast<int>(column(i));
    const int y = row(value(i));
    if (i == 0) {
      MoveTo(x, y);
    } else {
      LineTo(x, y);
    }
  });
}

void drawDensityCurve(const SeriesInfo& record, const PlotFrame& frame,
                      std::span<const double> values) {
  const double range = record.axisValueTop - record.axisValueBottom;
  if (!usableScale(range)) return;
  const double h = frameHeight(frame);
  // A frame W pixels wide has W + 1 columns, counting both edges.
  const long count = std::min<long>(frameWidth(frame) + 1L, static_cast<long>(values.size()));
  for (long i = 0; i < count; ++i) {
    const int x = frame.originX + static_cast<int>(i);
    // Heights are taken from zero at originY; axisValueBottom enters only through the range.
    const int y =
        frame.originY - roundToPixel(partOfHeight(h, values[static_cast<std::size_t>(i)], range));
    if (i == 0) {
      MoveTo(x, y);
    } else {
      LineTo(x, y);
    }
  }
}

void drawDashedDensityCurve(const SeriesInfo& record, const PlotFrame& frame,
                            std::span<const double> values) {
  const double range = record.axisValueTop - record.axisValueBottom;
  if (!usableScale(range)) return;
  LineSettingsType saved;
  GetLineSettings(saved);
  // The gaps are made by moving the pen, so the style itself must be solid; only the caller's
  // thickness is kept.
  SetLineStyle(kSolidLine, 0, saved.thickness);
  const double h = frameHeight(frame);
  const long count = std::min<long>(frameWidth(frame) + 1L, static_cast<long>(values.size()));
  for (long i = 0; i < count; ++i) {
    const int x = frame.originX + static_cast<int>(i);
    const int y =
        frame.originY - roundToPixel(partOfHeight(h, values[static_cast<std::size_t>(i)], range));
    // Columns 1 to 5 are drawn, 6 to 8 only move the pen, and 9 draws again from 8. Moving through
    // the gap keeps the next dash from bridging it.
    if (i > 0 && (i - 1) % 8 < 5) {
      LineTo(x, y);
    } else {
      MoveTo(x, y);
    }
  }
  SetLineStyle(saved.lineStyle, saved.pattern, saved.thickness);
}

void drawBars(std::int16_t lags, const PlotFrame& frame, double extent,
              const CoefficientVector& correlations) {
  if (!usableScale(extent)) return;
  const int m = heldLags(lags);
  LineSettingsType saved;
  GetLineSettings(saved);
  SetLineStyle(kSolidLine, 0, kThickWidth);
  // Lags index the vector directly, so element 0 is not drawn, and with m = 0 the loop does not
  // run.
  for (int k = 1; k <= m; ++k) {
    const int x = lagColumn(frame, k, m);
    MoveTo(x, frame.originY);
    LineTo(x, correlationRow(frame, correlations[static_cast<std::size_t>(k)], extent));
  }
  SetLineStyle(saved.lineStyle, saved.pattern, saved.thickness);
}

void drawPairedBars(std::int16_t lags, const PlotFrame& frame, double extent,
                    const CoefficientVector& theoretical, const CoefficientVector& sample) {
  if (!usableScale(extent)) return;
  const int m = heldLags(lags);
  for (int k = 1; k <= m; ++k) {
    const auto lag = static_cast<std::size_t>(k);
    const int x = lagColumn(frame, k, m);
    // theoretical: two pixels wide, x - 1 and x
    const int yt = correlationRow(frame, theoretical[lag], extent);
    MoveTo(x, frame.originY);
    LineTo(x, yt);
    MoveTo(x - 1, frame.originY);
    LineTo(x - 1, yt);
    // sample: an open box from x to x + 3; the terminal view, whose cells are too
    // coarse to show the two bars side by side, shows it in a colour of its own
    const int ys = correlationRow(frame, sample[lag], extent);
    // The colour is set for the box alone and cleared within the same lag, otherwise the next
    // lag's theoretical bar would take it too.
    SetConsoleColor(kSampleConsoleColour);
    MoveTo(x, frame.originY);
    LineTo(x, ys);
    LineTo(x + 3, ys);
    LineTo(x + 3, frame.originY);
    SetConsoleColor(kNoConsoleColour);
  }
}

void drawBandLines(const SeriesInfo& series, const PlotFrame& frame, double extent, double depth) {
  // The count is checked first because its square root is a divisor below.
  if (series.n < 1 || !usableScale(extent)) return;
  // g = round((1.96 / sqrt n) H / E)
  const int g = roundToPixel((1.96 / std::sqrt(static_cast<double>(series.n))) *
                             frameHeight(frame) / extent);
  // Both ends stop one pixel short of the frame's sides, leaving its border unbroken by the
  // dashes.
  const int x1 = frame.originX + 1;
  const int x2 = frame.originX + frameWidth(frame) - 1;
  drawDashedLine(x1, frame.originY - g, x2, frame.originY - g);
  if (depth > 0.0) drawDashedLine(x1, frame.originY + g, x2, frame.originY + g);
}

void drawDashedLine(int x1, int y1, int x2, int y2) {
  // Saved and restored on each call, so a caller can mix dashed and solid lines without resetting
  // the style.
  LineSettingsType saved;
  GetLineSettings(saved);
  SetLineStyle(kDashedLine, 0, kNormalWidth);
  Line(x1, y1, x2, y2);
  SetLineStyle(saved.lineStyle, saved.pattern, saved.thickness);
}
