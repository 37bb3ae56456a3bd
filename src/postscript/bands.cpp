#include "postscript/bands.h"

#include <algorithm>
#include <ostream>

#include "console/number_format.h"

namespace {

constexpr double kHalfRangeWidth = 2.0;
constexpr double kThinReach = 0.25;

// (a, b): a real:5:2, two blanks, b real:5:2, then the operator.
void writePoint(PostScriptFile& file, double x, double y, const char* op) {
  file.out() << formatFixed(x, 5, 2) << "  " << formatFixed(y, 5, 2) << "  " << op << '\n';
  file.reachPoint(x, y, kThinReach);
}

double lagX(const PlotFrame& frame, double k, int lags) {
  return frame.originX + (frame.right - frame.left) * k / (lags + 1);
}

double valueY(const PlotFrame& frame, double a, double extent) {
  return frame.originY + (frame.bottom - frame.top) * a / extent;
}

}  // namespace

void writeLagRanges(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame,
                    double extent, const CoefficientVector& low, const CoefficientVector& high) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  file.out() << "0.5 setlinewidth" << '\n';
  for (int k = 1; k <= m; ++k) {
    const double x = lagX(frame, k, m);
    const double y1 = valueY(frame, low[k], extent);
    const double y2 = valueY(frame, high[k], extent);
    writePoint(file, x - kHalfRangeWidth, y1, "moveto");
    writePoint(file, x - kHalfRangeWidth, y2, "lineto");
    writePoint(file, x + kHalfRangeWidth, y2, "lineto");
    writePoint(file, x + kHalfRangeWidth, y1, "lineto");
    file.out() << "closepath" << '\n';
  }
  file.out() << "stroke" << '\n';
}

void writeSteppedBand(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame,
                      double extent, const CoefficientVector& band) {
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  writeDashes(file, Dashes::on);
  for (int k = 1; k <= m; ++k) {
    const double x1 = std::max(frame.left + 0.5, lagX(frame, k - 0.5, m));
    const double x2 = std::min(frame.right - 0.5, lagX(frame, k + 0.5, m));
    for (double level : {band[k], -band[k]}) {
      const double y = valueY(frame, level, extent);
      writePoint(file, x1, y, "moveto");
      writePoint(file, x2, y, "lineto");
    }
  }
  file.out() << "stroke" << '\n';
  writeDashes(file, Dashes::off);
}

void writeDashes(PostScriptFile& file, Dashes dashes) {
  if (dashes == Dashes::on) {
    file.out() << "[4 4] 0 setdash" << '\n' << "0.5 setlinewidth" << '\n';
  } else {
    file.out() << "[] 0 setdash" << '\n';
  }
}
