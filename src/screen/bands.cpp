/*
 * Draws the two marks of sampling spread on a correlogram: an open box per lag between a low and a
 * high value, and a dashed step pair about zero. Both turn lags into columns and values into rows
 * by the same two helpers, reading the origin that the frame drawing left in the PlotFrame, so the
 * frame must come first.
 */
#include "screen/bands.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "screen/curves.h"

namespace {

constexpr int kHalfRangeWidth = 2;

// A negative count becomes 0, so the loops do not run; a large one stops at kMaxLag.
int heldLags(std::int16_t lags) { return std::clamp<int>(lags, 0, kMaxLag); }

// originX + round(W k / (m + 1)) for a lag k that may be fractional.
int lagColumn(const PlotFrame& frame, double k, int lags) {
  return frame.originX + roundToPixel((frame.right - frame.left) * k / (lags + 1));
}

int valueRow(const PlotFrame& frame, double a, double extent) {
  return frame.originY - roundToPixel((a / extent) * (frame.bottom - frame.top));
}

// Extent is a divisor in valueRow; a NaN already fails the first comparison.
bool usable(double extent) { return extent > 0.0 && std::isfinite(extent); }

}  // namespace

void drawLagRanges(std::int16_t lags, const PlotFrame& frame, double extent,
                   const CoefficientVector& low, const CoefficientVector& high) {
  if (!usable(extent)) return;
  const int m = heldLags(lags);
  for (int k = 1; k <= m; ++k) {
    const int x = lagColumn(frame, k, m);
    Rectangle(x - kHalfRangeWidth, valueRow(frame, high[k], extent), x + kHalfRangeWidth,
              valueRow(frame, low[k], extent));
  }
}

void drawSteppedBand(std::int16_t lags, const PlotFrame& frame, double extent,
                     const CoefficientVector& band) {
  if (!usable(extent)) return;
  const int m = heldLags(lags);
  for (int k = 1; k <= m; ++k) {
    // Neighbouring steps meet at the half lag: with W = 300 and m = 9, lag 1 runs from offset 15
    // to 45 and lag 2 from 45 to 75.
    const int x1 = std::max<int>(frame.left + 1, lagColumn(frame, k - 0.5, m));
    const int x2 = std::min<int>(frame.right - 1, lagColumn(frame, k + 0.5, m));
    drawDashedLine(x1, valueRow(frame, band[k], extent), x2, valueRow(frame, band[k], extent));
    drawDashedLine(x1, valueRow(frame, -band[k], extent), x2, valueRow(frame, -band[k], extent));
  }
}
