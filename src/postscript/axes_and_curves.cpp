#include "postscript/axes_and_curves.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "console/number_format.h"
#include "plot/axis_scale.h"
#include "plot/ticks.h"

namespace {

// Half the 0.5-point line of frames, ticks and band lines.
constexpr double kThinReach = 0.25;
// Curves are stroked like the frame, with miter joins and the interpreter's
// default miter limit.
constexpr double kMiterLimit = 10.0;
// Ticks are 5 points long; horizontal labels have their baseline 20 points below
// the tick, vertical ones end 15 points left of it with the baseline 2 points down.
constexpr double kTick = 5.0;
constexpr double kBelowTick = 20.0;
constexpr double kLeftOfTick = 15.0;
constexpr double kBaselineDrop = 2.0;

// (a, b): a real:5:2, two blanks, b real:5:2.
void writePair(std::ostream& out, double a, double b) {
  out << formatFixed(a, 5, 2) << "  " << formatFixed(b, 5, 2);
}

struct Point {
  double x, y;
};

// The ink of a stroked path through the points 0..count-1 in order: half the
// line around every point, and at a corner of angle phi the tip of its miter,
// (w / 2) / sin(phi / 2) from the vertex, away from the angle along its bisector,
// unless 1 / sin(phi / 2) passes the miter limit and the corner is bevelled.
template <class PointOf>
void reachPath(PostScriptFile& file, long count, PointOf pointOf) {
  for (long i = 0; i < count; ++i) {
    const Point p = pointOf(i);
    file.reachPoint(p.x, p.y, kThinReach);
    if (i == 0 || i == count - 1) continue;
    const Point before = pointOf(i - 1), after = pointOf(i + 1);
    const double la = std::hypot(before.x - p.x, before.y - p.y);
    const double lb = std::hypot(after.x - p.x, after.y - p.y);
    if (la == 0.0 || lb == 0.0) {
      file.reachPoint(p.x, p.y, kThinReach * kMiterLimit);  // a corner we cannot see
      continue;
    }
    // a + b of the unit vectors towards both neighbours: |a + b| = 2 cos(phi / 2)
    const double sx = (before.x - p.x) / la + (after.x - p.x) / lb;
    const double sy = (before.y - p.y) / la + (after.y - p.y) / lb;
    const double sum = std::hypot(sx, sy);
    if (sum == 0.0) continue;  // straight on
    const double cosHalf = std::min(1.0, sum / 2.0);
    const double sinHalf = std::sqrt(1.0 - cosHalf * cosHalf);
    if (sinHalf * kMiterLimit < 1.0) continue;  // bevelled
    const double tip = kThinReach / sinHalf;
    file.reachPoint(p.x - sx / sum * tip, p.y - sy / sum * tip, 0.0);
  }
}

void writeSymbolFont(std::ostream& out) {
  out << "/Symbol findfont" << '\n' << "10 scalefont  setfont" << '\n';
}

void reachHorizontalTick(PostScriptFile& file, double x, double y, std::string_view label) {
  file.reach(x - kThinReach, y, x + kThinReach, y + kTick);
  file.reachLabel(x - PostScriptFile::labelWidth(label) / 2.0, y - kBelowTick, label);
}

void reachVerticalTick(PostScriptFile& file, double x, double y, std::string_view label) {
  file.reach(x, y - kThinReach, x + kTick, y + kThinReach);
  file.reachLabel(x - kLeftOfTick - PostScriptFile::labelWidth(label), y - kBaselineDrop, label);
}

void writeVerticalTick(PostScriptFile& file, double x, double y, std::string_view label) {
  writePair(file.out(), x, y);
  file.out() << "  (" << label << ") showyhatch" << '\n';
  reachVerticalTick(file, x, y, label);
}

void reachFrameBox(PostScriptFile& file, double l, double t, double r, double b) {
  file.reach(l - kThinReach, t - kThinReach, r + kThinReach, b + kThinReach);
}

void writeHorizontalTick(PostScriptFile& file, double x, double y, std::string_view label) {
  writePair(file.out(), x, y);
  file.out() << "  (" << label << ") showxhatch" << '\n';
  reachHorizontalTick(file, x, y, label);
}

// The ticks of a plan's runs on the value axis at x.
void writeValueTicks(PostScriptFile& file, const AxisPlan& plan, const AxisMeasure& axis,
                     double x) {
  for (int i = 0; i < plan.runs; ++i) {
    walkTicks(axis, plan.run[i],
              [&](double v, double y) { writeVerticalTick(file, x, y, realToShortText(v)); });
  }
}

// The ticks of a plan's runs on the index axis along y.
void writeIndexTicks(PostScriptFile& file, const AxisPlan& plan, const AxisMeasure& axis,
                     double y) {
  for (int i = 0; i < plan.runs; ++i) {
    walkTicks(axis, plan.run[i],
              [&](double v, double x) { writeHorizontalTick(file, x, y, realToShortText(v)); });
  }
}

// The line of the value 0 from (x1, y1) to (x2, y2), across the frame or down it;
// the first tick strokes it.
void writeZeroLine(PostScriptFile& file, double x1, double y1, double x2, double y2) {
  writePair(file.out(), x1, y1);
  file.out() << "  moveto" << '\n';
  writePair(file.out(), x2, y2);
  file.out() << "  lineto" << '\n';
  const double padX = x1 == x2 ? kThinReach : 0.0;
  const double padY = y1 == y2 ? kThinReach : 0.0;
  file.reach(x1 - padX, y1 - padY, x2 + padX, y2 + padY);
}

}  // namespace

void writeDataFrame(PostScriptFile& file, SeriesInfo& series, PlotFrame& frame) {
  std::ostream& out = file.out();
  const double l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
  writeSymbolFont(out);
  // the box
  writePair(out, l, t);
  out << "  moveto" << '\n';
  writePair(out, l, b);
  out << "  lineto" << '\n';
  writePair(out, r, b);
  out << "  lineto" << '\n';
  writePair(out, r, t);
  out << "  lineto" << '\n';
  out << "closepath" << '\n' << "stroke" << '\n' << "newpath" << '\n';
  reachFrameBox(file, l, t, r, b);
  // the value axis
  const ValueScale values = chooseValueScale(series.valueMin, series.valueMax);
  const AxisMeasure valueAxis = pageValueAxis(frame);
  const AxisPlan valuePlan = planValueAxis(values, valueAxis);
  if (valuePlan.zeroLine) writeZeroLine(file, l, valuePlan.zero, r, valuePlan.zero);
  writeValueTicks(file, valuePlan, valueAxis, l);
  out << "stroke" << '\n' << "newpath" << '\n';
  series.axisValueTop = values.hi;
  series.axisValueBottom = values.lo;
  // the index axis over indexMin..indexMax as they stand
  const AxisMeasure indexAxis = pageIndexAxis(frame);
  const AxisPlan indexPlan = planIndexAxis(chooseIndexScale(series.indexMin, series.indexMax),
                                           indexAxis, FirstIndexLabel::page);
  if (indexPlan.zeroLine) writeZeroLine(file, indexPlan.zero, t, indexPlan.zero, b);
  writeIndexTicks(file, indexPlan, indexAxis, t);
  out << "stroke" << '\n' << "newpath" << '\n';
  // the scale the curves use
  series.axisIndexFirst = series.indexMin;
  series.axisIndexLast = series.indexMax;
  frame.originX = roundToPixel(indexPlan.zero);
  frame.originY = roundToPixel(valuePlan.zero);
}

void writeSeriesCurve(PostScriptFile& file, const SeriesInfo& record, const PlotFrame& frame,
                      std::span<const double> values) {
  const long n = std::min<long>(record.n, static_cast<long>(values.size()));
  if (n < 1) return;
  std::ostream& out = file.out();
  const double w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  const double range = record.axisValueTop - record.axisValueBottom;
  const double oy = frame.originY;
  // x(i) = left + i W / (n - 1); a single point stands on the left edge
  const auto x = [&](long i) {
    return n > 1 ? frame.left + static_cast<double>(i) * w / static_cast<double>(n - 1)
                 : static_cast<double>(frame.left);
  };
  // y(i) = oy + H v[i] / range
  const auto y = [&](long i) {
    return oy + partOfHeight(h, values[static_cast<std::size_t>(i)], range);
  };
  const auto writePoint = [&](long i) {
    out << formatFixed(x(i), 3, 2) << ' ' << formatFixed(y(i), 3, 2);
  };
  // the last point first
  writePoint(n - 1);
  out << " moveto" << '\n';
  // points 0 .. n-2, eight to a line
  for (long i = 0; i <= n - 2; ++i) {
    writePoint(i);
    out << (i % 8 == 7 || i == n - 2 ? '\n' : ' ');
  }
  // the path drawn back through them
  out << formatInteger(n - 1, 3) << " {lineto} repeat" << '\n' << "stroke" << '\n';
  reachPath(file, n, [&](long i) { return Point{x(i), y(i)}; });
}

void writeFrequencyFrame(PostScriptFile& file, SeriesInfo& record, PlotFrame& frame) {
  std::ostream& out = file.out();
  writeSymbolFont(out);
  // the box in whole numbers
  out << formatInteger(frame.left, 2) << "  " << formatInteger(frame.top, 2) << "  moveto"
      << '\n';
  out << formatInteger(frame.left, 2) << "  " << formatInteger(frame.bottom, 3) << "  lineto"
      << '\n';
  out << formatInteger(frame.right, 3) << "  " << formatInteger(frame.bottom, 3) << "  lineto"
      << '\n';
  out << formatInteger(frame.right, 2) << "  " << formatInteger(frame.top, 3) << "  lineto"
      << '\n';
  out << "closepath" << '\n' << "stroke" << '\n' << "newpath" << '\n';
  reachFrameBox(file, frame.left, frame.top, frame.right, frame.bottom);
  // the value axis from 0 to 1.2 valueMax
  const FrequencyScale scale = chooseFrequencyScale(record.valueMax);
  const AxisMeasure axis = pageValueAxis(frame);
  walkTicks(axis, frequencyValueTicks(scale, axis), [&](double v, double y) {
    writeVerticalTick(file, frame.left, y, realToShortText(v));
  });
  out << "stroke" << '\n' << "newpath" << '\n';
  // the scale the curve uses
  useFrequencyScale(record, scale);
  frame.originX = frame.left;
  frame.originY = frame.top;
}

void writeFrequencyScale(PostScriptFile& file, const PlotFrame& frame) {
  std::ostream& out = file.out();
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
  for (const auto& tick : ticks) writeHorizontalTick(file, tick.x, y, tick.label);
  out << "stroke" << '\n' << "newpath" << '\n';
}

void writeDensityCurve(PostScriptFile& file, const SeriesInfo& record, const PlotFrame& frame,
                       std::span<const double> values) {
  const long w = frame.right - frame.left;
  if (w < 1 || values.size() < static_cast<std::size_t>(w) + 1) return;
  std::ostream& out = file.out();
  const double h = frame.bottom - frame.top;
  const double range = record.axisValueTop - record.axisValueBottom;
  const double oy = frame.originY;
  // y(i) = oy + H v[i] / range
  const auto y = [&](long i) {
    return oy + partOfHeight(h, values[static_cast<std::size_t>(i)], range);
  };
  out << "newpath" << '\n' << "/abscissa " << formatInteger(w, 3) << " def" << '\n';
  // the last point
  out << formatFixed(static_cast<double>(w), 3, 2) << ' ' << formatFixed(y(w), 3, 2)
      << " moveto" << '\n';
  // the values at x = 0 .. W-1, none above the upper edge
  const auto stacked = [&](long i) { return std::min(y(i), static_cast<double>(frame.bottom)); };
  for (long i = 0; i <= w - 1; ++i) {
    out << formatFixed(stacked(i), 3, 2) << (i % 8 == 7 ? '\n' : ' ');
  }
  // the count after the last value
  out << formatInteger(w, 3) << " {/abscissa abscissa 1 sub def abscissa exch lineto} repeat"
      << '\n' << "stroke" << '\n';
  reachPath(file, w + 1, [&](long i) {
    return Point{static_cast<double>(i), i < w ? stacked(i) : y(w)};
  });
}

void writeCorrelogramFrame(PostScriptFile& file, std::int16_t lags, PlotFrame& frame,
                           double& extent, double depth) {
  std::ostream& out = file.out();
  const double h = frame.bottom - frame.top;
  const double w = frame.right - frame.left;
  const double l = frame.left;
  // the upper edge stands for 1.15, the lower one for -(n + 0.15)
  const CorrelogramScale scale = chooseCorrelogramScale(depth);
  const bool negative = scale.depth > 0.0;
  extent = scale.extent;
  const double y0 = negative ? frame.top + roundToPixel((scale.depth + 0.15) * h / extent)
                             : static_cast<double>(frame.top);
  writeSymbolFont(out);
  // the box, stroked by the first tick
  out << formatInteger(frame.left, 3) << "  " << formatInteger(frame.top, 3) << "  moveto"
      << '\n';
  out << formatInteger(frame.left, 3) << "  " << formatInteger(frame.bottom, 3) << "  lineto"
      << '\n';
  out << formatInteger(frame.right, 3) << "  " << formatInteger(frame.bottom, 3) << "  lineto"
      << '\n';
  out << formatInteger(frame.right, 3) << "  " << formatInteger(frame.top, 3) << "  lineto"
      << '\n';
  out << "closepath" << '\n';
  reachFrameBox(file, frame.left, frame.top, frame.right, frame.bottom);
  // the zero line
  out << formatFixed(l, 5, 2) << "  " << formatFixed(y0, 5, 2) << "  moveto" << '\n';
  out << formatInteger(static_cast<long>(w), 3) << "  " << formatFixed(y0, 5, 2) << "  lineto"
      << '\n';
  file.reach(l, y0 - kThinReach, w, y0 + kThinReach);
  // 0, 0.25, ..., 1 upwards
  for (double v = 0.0; v <= 1.2; v += 0.25) {
    writeVerticalTick(file, l, y0 + h * v / extent, realToShortText(v));
  }
  // -0.25, ... down to -n
  if (negative) {
    for (double v = 0.25; v <= scale.depth + 0.2; v += 0.25) {
      writeVerticalTick(file, l, y0 - h * v / extent, realToShortText(-v));
    }
  }
  // the lag axis
  const AxisMeasure lagAxis = pageIndexAxis(frame);
  walkTicks(lagAxis, lagTicks(chooseLagScale(lags, w), lagAxis), [&](double v, double x) {
    writeHorizontalTick(file, x, frame.top, realToShortText(v));
  });
  out << "stroke" << '\n';
  // the zero line is where the bars start
  frame.originX = frame.left;
  frame.originY = roundToPixel(y0);
}

void writeBars(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame, double extent,
               const CoefficientVector& correlations) {
  std::ostream& out = file.out();
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  const double w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  const double oy = frame.originY;
  out << "2.0 setlinewidth" << '\n';
  for (int k = 1; k <= m; ++k) {
    // lag k at originX + W k / (m + 1), up to H a[k] / E from the zero line
    const double x = frame.originX + w * k / (m + 1);
    const double y = oy + h * correlations[static_cast<std::size_t>(k)] / extent;
    out << formatFixed(x, 5, 2) << "  " << formatInteger(frame.originY, 3) << "  moveto" << '\n';
    writePair(out, x, y);
    out << "  lineto" << '\n';
    file.reach(x - 1.0, oy, x + 1.0, y);
  }
  out << "stroke" << '\n';
}

void writePairedBars(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame,
                     double extent, const CoefficientVector& theoretical,
                     const CoefficientVector& sample) {
  std::ostream& out = file.out();
  const int m = std::clamp<int>(lags, 0, kMaxLag);
  const double w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  const double oy = frame.originY;
  out << "1.0 setlinewidth" << '\n';
  for (int k = 1; k <= m; ++k) {
    const double x = frame.originX + w * k / (m + 1);
    const double yt = oy + h * theoretical[static_cast<std::size_t>(k)] / extent;
    const double ys = oy + h * sample[static_cast<std::size_t>(k)] / extent;
    out << formatFixed(x, 5, 2) << "  " << formatInteger(frame.originY, 3) << "  "
        << formatFixed(yt, 5, 2) << "  blackbox" << '\n';
    out << formatFixed(x, 5, 2) << "  " << formatInteger(frame.originY, 3) << "  "
        << formatFixed(ys, 5, 2) << "  whitebox" << '\n';
    file.reach(x - 3.0, oy, x, yt);
    // the open bar's outline: the union of its two horizontal sides with their ink
    file.reach(x - kThinReach, oy - kThinReach, x + 3.0 + kThinReach, oy + kThinReach);
    file.reach(x - kThinReach, ys - kThinReach, x + 3.0 + kThinReach, ys + kThinReach);
  }
}

void writeBandLines(PostScriptFile& file, const SeriesInfo& series, const PlotFrame& frame,
                    double extent, double depth) {
  std::ostream& out = file.out();
  out << "[4 4] 0 setdash" << '\n' << "0.5 setlinewidth" << '\n';
  if (series.n > 0) {
    const double w = frame.right - frame.left;
    const double h = frame.bottom - frame.top;
    const double oy = frame.originY;
    // g = (1.96 / sqrt n) H / E on either side of the zero line
    const double g = (1.96 / std::sqrt(static_cast<double>(series.n))) * h / extent;
    const auto writeLine = [&](double y) {
      out << formatInteger(frame.originX, 3) << "  " << formatFixed(y, 5, 2) << "  moveto"
          << '\n';
      writePair(out, frame.originX + w, y);
      out << "  lineto" << '\n';
      file.reach(frame.originX, y - kThinReach, frame.originX + w, y + kThinReach);
    };
    writeLine(oy + g);
    if (depth > 0.0) writeLine(oy - g);
  }
  out << "stroke" << '\n' << "[] 0 setdash" << '\n';
}
