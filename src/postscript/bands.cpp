/*
 * Turns ranges per lag, band heights per lag and whole value lists into page elements laid over a
 * graph's frame. The two lag forms clamp the lag count to 0..kMaxLag and place their corners
 * through the shared lagX and valueY, the same scale the bars use. They rely on the origin and
 * extent set when the frame was described, so that has to come first. The dashed curves take their
 * points from describeSeriesCurve instead.
 */
#include "postscript/bands.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "postscript/axes_and_curves.h"

namespace {

// k may be fractional, for an edge between two lags: with originX 0, width 400 and 3 lags, k = 1
// gives 100 and k = 1.5 gives 150.
double lagX(const PlotFrame& frame, double k, int lags) {
  return frame.originX + (frame.right - frame.left) * k / (lags + 1);
}

// The height of the correlation a, held to the frame.
double valueY(const PlotFrame& frame, double a, double extent) {
  return std::clamp(frame.originY + (frame.bottom - frame.top) * a / extent,
                    static_cast<double>(frame.top), static_cast<double>(frame.bottom));
}

}  // namespace

void describeLagRanges(PageFigure& page, std::int16_t lags, const PlotFrame& frame,
                       double extent, const CoefficientVector& low,
                       const CoefficientVector& high) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  LagRanges ranges;
  for (int k = 1; k <= m; ++k) {
    ranges.ranges.push_back(
        {lagX(frame, k, m), valueY(frame, low[k], extent), valueY(frame, high[k], extent)});
  }
  page.add(std::move(ranges));
}

void describeSteppedBand(PageFigure& page, std::int16_t lags, const PlotFrame& frame,
                         double extent, const CoefficientVector& band) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  SteppedBand steps;
  for (int k = 1; k <= m; ++k) {
    const double x1 = std::max(frame.left + 0.5, lagX(frame, k - 0.5, m));
    const double x2 = std::min(frame.right - 0.5, lagX(frame, k + 0.5, m));
    // A level beyond the frame runs along its edge, where describeBandLines leaves the line out.
    for (double level : {band[k], -band[k]}) {
      const double y = valueY(frame, level, extent);
      steps.steps.push_back({{x1, y}, {x2, y}});
    }
  }
  page.add(std::move(steps));
}

void describeDashedCurves(PageFigure& page, const SeriesInfo& record, const PlotFrame& frame,
                          std::initializer_list<std::span<const double>> curves) {
  DashedCurves dashed;
  for (std::span<const double> values : curves) {
    PageFigure one;
    describeSeriesCurve(one, record, frame, values);
    // An empty value list adds no element to the scratch figure, so it yields no curve.
    for (PageElement& element : one.elements) {
      if (auto* curve = std::get_if<SeriesCurve>(&element)) dashed.curves.push_back(std::move(*curve));
    }
  }
  page.add(std::move(dashed));
}
