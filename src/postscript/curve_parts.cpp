#include "postscript/curve_parts.h"

#include <cmath>
#include <ostream>

#include "console/number_format.h"
#include "plot/axis_scale.h"

namespace {

// Half a line of the curve, and the miter of its corners, around every point.
constexpr double kReach = 2.5;

}  // namespace

void writeCurvePart(PostScriptFile& file, const SeriesInfo& record, const PlotFrame& frame,
                    std::span<const double> values, int first, int last, Stroke stroke) {
  const double range = record.axisValueTop - record.axisValueBottom;
  const long n = record.n;
  if (n < 2 || !(range > 0.0) || !std::isfinite(range)) return;
  if (first < 0 || last >= n || last >= static_cast<long>(values.size()) || first >= last) return;
  const double w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  std::ostream& out = file.out();
  if (stroke == Stroke::dashed) out << "[4 4] 0 setdash\n";
  for (long i = first; i <= last; ++i) {
    const double x = frame.left + static_cast<double>(i) * w / static_cast<double>(n - 1);
    const double y = frame.originY + partOfHeight(h, values[i], range);
    out << formatFixed(x, 3, 2) << ' ' << formatFixed(y, 3, 2)
        << (i == first ? " moveto\n" : " lineto\n");
    file.reachPoint(x, y, kReach);
  }
  out << "stroke\n";
  if (stroke == Stroke::dashed) out << "[] 0 setdash\n";
}
