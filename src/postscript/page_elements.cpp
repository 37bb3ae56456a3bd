#include "postscript/page_elements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "console/number_format.h"
#include "plot/root_reach.h"

namespace {

// Half the 0.5-point line of frames, ticks and band lines.
constexpr double kThinReach = 0.25;
// Curves are stroked like the frame, with miter joins and the interpreter's
// default miter limit.
constexpr double kMiterLimit = 10.0;
// More than the farthest a miter tip lies from its vertex: half the line times the
// limit (2.5 points), with room for rounding.
constexpr double kMiterTipReach = 3.0;
// Ticks are 5 points long; horizontal labels have their baseline 20 points below
// the tick, vertical ones end 15 points left of it with the baseline 2 points down.
constexpr double kTick = 5.0;
constexpr double kBelowTick = 20.0;
constexpr double kLeftOfTick = 15.0;
constexpr double kBaselineDrop = 2.0;

constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi
constexpr double kPointsPerUnit = 55.0;                   // "/units {55 mul} def"
// Half the diagonal of a pole cross, 4 * sqrt(2), and half the 0.5-point line.
constexpr double kCrossReach = 5.657 + 0.25;
// A zero circle: radius 2.5 and half the line.
constexpr double kCircleReach = 2.5 + 0.25;
// A lag range is 4 points wide.
constexpr double kHalfRangeWidth = 2.0;
// The cloud of fitted roots: a root's dot; the model's marks over it, a pole's X
// and a zero's circle.
constexpr double kCloudDotRadius = 0.8;
constexpr double kModelCrossHalf = 5.0;
constexpr double kModelZeroRadius = 4.0;
// A panel title's reach: a generous advance of the Times-Roman letters at 10
// points, and the depth and height of the letters about the baseline.
constexpr double kTitleAdvance = 6.0;
constexpr double kTitleDescent = 3.0;
constexpr double kTitleAscent = 8.0;
// A pole-zero panel: the axes reach 1.25 radius from the centre, a pole's X is 6
// by 6 points, a zero's circle has a radius of 2 points.
constexpr double kPanelAxisReach = 1.25;
constexpr double kPanelCrossHalf = 3.0;
constexpr double kPanelZeroRadius = 2.0;
// A generating root's cross or square, with its line.
constexpr double kGeneratingReach = 5.0;
// Half a line of a curve part, and the miter of its corners, around every point.
constexpr double kCurvePartReach = 2.5;
// The arrowhead of a root beyond the frame: its barbs, and the miter of its tip,
// half the line over sin 30 degrees past the tip.
constexpr double kBeyondBarb = 5.0;
constexpr double kBeyondTipReach = 0.5;

void writeLines(DocumentWriter& out, std::initializer_list<const char*> lines) {
  for (const char* line : lines) out << line << '\n';
}

// (a, b): a real:5:2, two blanks, b real:5:2.
void writePair(DocumentWriter& out, double a, double b) {
  out << FixedField{a, 5, 2} << "  " << FixedField{b, 5, 2};
}

// The ink of a stroked path through the points 0..count-1 in order: half the
// line around every point, and at a corner of angle phi the tip of its miter,
// (w / 2) / sin(phi / 2) from the vertex, away from the angle along its bisector,
// unless 1 / sin(phi / 2) passes the miter limit and the corner is bevelled.
template <class PointOf>
void reachPath(PostScriptFile& file, long count, PointOf pointOf) {
  for (long i = 0; i < count; ++i) {
    const PagePoint p = pointOf(i);
    file.reachPoint(p.x, p.y, kThinReach);
    if (i == 0 || i == count - 1) continue;
    if (file.covers(p.x, p.y, kMiterTipReach)) continue;  // no corner here can widen the box
    const PagePoint before = pointOf(i - 1), after = pointOf(i + 1);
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

void writeSymbolFont(DocumentWriter& out) {
  out << "/Symbol findfont" << '\n' << "10 scalefont  setfont" << '\n';
}

void writeRomanFont(DocumentWriter& out) {
  out << "/Times-Roman findfont" << '\n' << "10 scalefont  setfont" << '\n';
}

void reachFrameBox(PostScriptFile& file, const FrameBox& box) {
  file.reach(box.left - kThinReach, box.top - kThinReach, box.right + kThinReach,
             box.bottom + kThinReach);
}

class ElementWriter {
 public:
  explicit ElementWriter(PostScriptFile& file) : file_(file), out_(file.out()) {}

  void operator()(const FrameBox& box) {
    writeSymbolFont(out_);
    const long l = std::lrint(box.left), t = std::lrint(box.top);
    const long r = std::lrint(box.right), b = std::lrint(box.bottom);
    switch (box.form) {
      case BoxForm::pairs:
        writeCorner(box.left, box.top, "  moveto");
        writeCorner(box.left, box.bottom, "  lineto");
        writeCorner(box.right, box.bottom, "  lineto");
        writeCorner(box.right, box.top, "  lineto");
        out_ << "closepath" << '\n' << "stroke" << '\n' << "newpath" << '\n';
        break;
      case BoxForm::wholeStroked:
        out_ << IntegerField{l, 2} << "  " << IntegerField{t, 2} << "  moveto" << '\n';
        out_ << IntegerField{l, 2} << "  " << IntegerField{b, 3} << "  lineto" << '\n';
        out_ << IntegerField{r, 3} << "  " << IntegerField{b, 3} << "  lineto" << '\n';
        out_ << IntegerField{r, 2} << "  " << IntegerField{t, 3} << "  lineto" << '\n';
        out_ << "closepath" << '\n' << "stroke" << '\n' << "newpath" << '\n';
        break;
      case BoxForm::wholeOpen:
        out_ << IntegerField{l, 3} << "  " << IntegerField{t, 3} << "  moveto" << '\n';
        out_ << IntegerField{l, 3} << "  " << IntegerField{b, 3} << "  lineto" << '\n';
        out_ << IntegerField{r, 3} << "  " << IntegerField{b, 3} << "  lineto" << '\n';
        out_ << IntegerField{r, 3} << "  " << IntegerField{t, 3} << "  lineto" << '\n';
        out_ << "closepath" << '\n';
        break;
    }
    reachFrameBox(file_, box);
  }

  void operator()(const ZeroLine& line) {
    const PagePoint a = line.from, b = line.to;
    if (line.form == ZeroLineForm::correlogram) {
      out_ << FixedField{a.x, 5, 2} << "  " << FixedField{a.y, 5, 2} << "  moveto" << '\n';
      out_ << IntegerField{std::lrint(b.x), 3} << "  " << FixedField{b.y, 5, 2} << "  lineto"
           << '\n';
      file_.reach(a.x, a.y - kThinReach, b.x, a.y + kThinReach);
      return;
    }
    writeCorner(a.x, a.y, "  moveto");
    writeCorner(b.x, b.y, "  lineto");
    const double padX = a.x == b.x ? kThinReach : 0.0;
    const double padY = a.y == b.y ? kThinReach : 0.0;
    file_.reach(a.x - padX, a.y - padY, b.x + padX, b.y + padY);
  }

  // a label in exponent form is set in Times-Roman, the Symbol font restored after it
  void operator()(const Tick& tick) {
    const bool roman = PostScriptFile::exponentLabel(tick.label);
    if (roman) writeRomanFont(out_);
    writeTick(tick);
    if (roman) writeSymbolFont(out_);
  }

  void writeTick(const Tick& tick) {
    writePair(out_, tick.x, tick.y);
    const double width = PostScriptFile::labelWidth(tick.label);
    if (tick.direction == TickDirection::horizontal) {
      out_ << "  (" << tick.label << ") showxhatch" << '\n';
      file_.reach(tick.x - kThinReach, tick.y, tick.x + kThinReach, tick.y + kTick);
      file_.reachLabel(tick.x - width / 2.0, tick.y - kBelowTick, tick.label);
    } else {
      out_ << "  (" << tick.label << ") showyhatch" << '\n';
      file_.reach(tick.x, tick.y - kThinReach, tick.x + kTick, tick.y + kThinReach);
      file_.reachLabel(tick.x - kLeftOfTick - width, tick.y - kBaselineDrop, tick.label);
    }
  }

  void operator()(const StrokeMark& mark) {
    out_ << "stroke" << '\n';
    if (mark.newpath) out_ << "newpath" << '\n';
  }

  // the last point's moveto, points 0 .. n-2 eight to a line, and the path drawn
  // back through them
  void operator()(const SeriesCurve& curve) {
    const auto& points = curve.points;
    const long n = static_cast<long>(points.size());
    if (n < 1) return;
    const auto writePoint = [&](long i) {
      const PagePoint& p = points[static_cast<std::size_t>(i)];
      out_ << FixedField{p.x, 3, 2} << ' ' << FixedField{p.y, 3, 2};
    };
    writePoint(n - 1);
    out_ << " moveto" << '\n';
    for (long i = 0; i <= n - 2; ++i) {
      writePoint(i);
      out_ << (i % 8 == 7 || i == n - 2 ? '\n' : ' ');
    }
    out_ << IntegerField{n - 1, 3} << " {lineto} repeat" << '\n' << "stroke" << '\n';
    reachPath(file_, n, [&](long i) { return points[static_cast<std::size_t>(i)]; });
  }

  void operator()(const CurvePart& part) {
    if (part.points.size() < 2) return;
    const bool dashed = part.stroke == Stroke::dashed;
    if (dashed) out_ << "[4 4] 0 setdash" << '\n';
    bool first = true;
    for (const PagePoint& p : part.points) {
      out_ << FixedField{p.x, 3, 2} << ' ' << FixedField{p.y, 3, 2}
           << (first ? " moveto" : " lineto") << '\n';
      file_.reachPoint(p.x, p.y, kCurvePartReach);
      first = false;
    }
    out_ << "stroke" << '\n';
    if (dashed) out_ << "[] 0 setdash" << '\n';
  }

  // "/abscissa W def", the last point's moveto, the heights at x = 0 .. W-1 stacked
  // eight to a line, the count after the last of them, and a repeat that draws them
  // at x = W-1, W-2, ..., 0
  void operator()(const DensityCurve& curve) {
    const long w = curve.width;
    if (w < 1 || curve.heights.size() < static_cast<std::size_t>(w) + 1) return;
    const auto height = [&](long i) { return curve.heights[static_cast<std::size_t>(i)]; };
    out_ << "newpath" << '\n' << "/abscissa " << IntegerField{w, 3} << " def" << '\n';
    out_ << FixedField{static_cast<double>(w), 3, 2} << ' ' << FixedField{height(w), 3, 2}
         << " moveto" << '\n';
    for (long i = 0; i <= w - 1; ++i) {
      out_ << FixedField{height(i), 3, 2} << (i % 8 == 7 ? '\n' : ' ');
    }
    out_ << IntegerField{w, 3} << " {/abscissa abscissa 1 sub def abscissa exch lineto} repeat"
         << '\n' << "stroke" << '\n';
    reachPath(file_, w + 1, [&](long i) { return PagePoint{static_cast<double>(i), height(i)}; });
  }

  void operator()(const Bars& bars) {
    const double base = bars.base;
    out_ << "2.0 setlinewidth" << '\n';
    for (const Bar& bar : bars.bars) {
      out_ << FixedField{bar.x, 5, 2} << "  " << IntegerField{bars.base, 3} << "  moveto"
           << '\n';
      writePair(out_, bar.x, bar.top);
      out_ << "  lineto" << '\n';
      file_.reach(bar.x - 1.0, base, bar.x + 1.0, bar.top);
    }
    out_ << "stroke" << '\n';
  }

  void operator()(const PairedBars& bars) {
    const double base = bars.base;
    out_ << "1.0 setlinewidth" << '\n';
    for (const PairedBar& bar : bars.bars) {
      out_ << FixedField{bar.x, 5, 2} << "  " << IntegerField{bars.base, 3} << "  "
           << FixedField{bar.theoretical, 5, 2} << "  blackbox" << '\n';
      out_ << FixedField{bar.x, 5, 2} << "  " << IntegerField{bars.base, 3} << "  "
           << FixedField{bar.sample, 5, 2} << "  whitebox" << '\n';
      file_.reach(bar.x - 3.0, base, bar.x, bar.theoretical);
      // the open bar's outline: the union of its two horizontal sides with their ink
      file_.reach(bar.x - kThinReach, base - kThinReach, bar.x + 3.0 + kThinReach,
                  base + kThinReach);
      file_.reach(bar.x - kThinReach, bar.sample - kThinReach, bar.x + 3.0 + kThinReach,
                  bar.sample + kThinReach);
    }
  }

  void operator()(const BandLines& band) {
    out_ << "[4 4] 0 setdash" << '\n' << "0.5 setlinewidth" << '\n';
    for (double y : band.heights) {
      out_ << IntegerField{band.left, 3} << "  " << FixedField{y, 5, 2} << "  moveto" << '\n';
      writePair(out_, band.right, y);
      out_ << "  lineto" << '\n';
      file_.reach(band.left, y - kThinReach, band.right, y + kThinReach);
    }
    out_ << "stroke" << '\n' << "[] 0 setdash" << '\n';
  }

  void operator()(const PoleZeroAxes&) {
    writeLines(out_, {"0.5 setlinewidth", "newpath", "0 0 1 units 0 360 arc", "stroke"});
    // -i below the circle, i above it, -1 left, 1 right
    writeLines(out_, {"15 neg 1 neg units 12 sub moveto",
                      "/Symbol findfont 10 scalefont setfont",
                      "(-) show 1 0 rmoveto",
                      "/Times-Italic findfont 10 scalefont setfont",
                      "(i) show",
                      "8 neg 1 units 5 add moveto",
                      "/Times-Italic findfont 10 scalefont setfont",
                      "(i) show",
                      "1 neg units 15 sub 12 neg  moveto",
                      "/Symbol findfont 10 scalefont setfont",
                      "(-1) show",
                      "1  units 4 add 12 neg  moveto",
                      "/Symbol findfont 10 scalefont setfont",
                      "(1) show"});
    // the real axis arrow
    writeLines(out_, {"newpath",
                      "/tailthick 0.5  def",
                      "/headthick 4  def",
                      "/headlength  6 def",
                      "/tailx 1.5 neg units  def",
                      "/taily  0 units  def",
                      "/tipx  1.5 units  def",
                      "/tipy  0 units  def",
                      "tailx taily tipx tipy tailthick headthick headlength arrow",
                      "fill",
                      "tipx 6 add tipy 3 sub moveto",
                      "/Times-Italic findfont 10 scalefont setfont",
                      "(Re) show"});
    // the imaginary axis arrow
    writeLines(out_, {"newpath",
                      "/tailx  0  units  def",
                      "/taily  1.5 neg units  6 add  def",
                      "/tipx  0  units  def",
                      "/tipy  1.5 units def",
                      "tailx taily tipx tipy tailthick headthick headlength arrow",
                      "fill",
                      "tipx 9 add tipy 4 sub moveto",
                      "/Times-Italic findfont 10 scalefont setfont",
                      "(Im) show"});
  }

  void operator()(const PoleMark& pole) {
    out_ << "newpath" << '\n' << "0  0 moveto" << '\n';
    out_ << IntegerField{pole.degrees, 3} << "  " << pole.modulus << " units  polecross" << '\n';
    out_ << "stroke" << '\n';
    const double length = writtenValue(pole.modulus) * kPointsPerUnit;
    const double angle = static_cast<double>(pole.degrees) / kDegreesPerRadian;
    file_.reachPoint(length * std::cos(angle), length * std::sin(angle), kCrossReach);
  }

  void operator()(const ZeroMark& zero) {
    out_ << "newpath" << '\n' << "0  0 moveto" << '\n';
    out_ << zero.re << " units " << zero.im << " units  zerocirc" << '\n';
    out_ << "stroke" << '\n';
    file_.reachPoint(writtenValue(zero.re) * kPointsPerUnit,
                     writtenValue(zero.im) * kPointsPerUnit, kCircleReach);
  }

  // "[4 4] 0 setdash", "0.5 setlinewidth", the steps, "stroke", "[] 0 setdash"
  void operator()(const SteppedBand& band) {
    writeDashes();
    for (const PageSegment& step : band.steps) {
      writeReachedCorner(step.from, "  moveto");
      writeReachedCorner(step.to, "  lineto");
    }
    out_ << "stroke" << '\n' << "[] 0 setdash" << '\n';
  }

  // "0.5 setlinewidth", per range its outline as a closed path, "stroke"
  void operator()(const LagRanges& ranges) {
    out_ << "0.5 setlinewidth" << '\n';
    for (const LagRange& range : ranges.ranges) {
      const double left = range.x - kHalfRangeWidth, right = range.x + kHalfRangeWidth;
      writeReachedCorner({left, range.low}, "  moveto");
      writeReachedCorner({left, range.high}, "  lineto");
      writeReachedCorner({right, range.high}, "  lineto");
      writeReachedCorner({right, range.low}, "  lineto");
      out_ << "closepath" << '\n';
    }
    out_ << "stroke" << '\n';
  }

  // the dashes on, each curve, the dashes off
  void operator()(const DashedCurves& dashed) {
    writeDashes();
    for (const SeriesCurve& curve : dashed.curves) (*this)(curve);
    out_ << "[] 0 setdash" << '\n';
  }

  void operator()(const PanelBegin& panel) {
    out_ << "gsave" << '\n';
    writeShortPair(panel.x, panel.y, "translate");
    file_.shiftDrawing(panel.x, panel.y);
    panels_.push_back({panel.x, panel.y});
  }

  void operator()(const PanelEnd&) {
    out_ << "grestore" << '\n';
    if (panels_.empty()) return;
    file_.shiftDrawing(-panels_.back().x, -panels_.back().y);
    panels_.pop_back();
  }

  void operator()(const PanelTitle& title) {
    out_ << "/Times-Roman findfont 10 scalefont setfont" << '\n';
    writeShortPair(title.x, title.y, "moveto");
    out_ << '(' << title.title << ") show" << '\n';
    file_.reach(title.x, title.y - kTitleDescent,
                title.x + kTitleAdvance * static_cast<double>(title.title.size()),
                title.y + kTitleAscent);
  }

  // the index title centred on its point; the value title turned to read upwards
  void operator()(const AxisTitles& titles) {
    out_ << "/Times-Roman findfont 10 scalefont setfont" << '\n';
    if (!titles.indexTitle.empty()) {
      writeShortPair(titles.index.x, titles.index.y, "moveto");
      writeCentredText(titles.indexTitle);
      const double half = PostScriptFile::romanWidth(titles.indexTitle.view()) / 2.0;
      file_.reach(titles.index.x - half, titles.index.y - kTitleDescent, titles.index.x + half,
                  titles.index.y + kTitleAscent);
    }
    if (!titles.valueTitle.empty()) {
      out_ << "gsave" << '\n';
      writeShortPair(titles.value.x, titles.value.y, "translate");
      out_ << "90 rotate" << '\n' << "0 0 moveto" << '\n';
      writeCentredText(titles.valueTitle);
      out_ << "grestore" << '\n';
      const double half = PostScriptFile::romanWidth(titles.valueTitle.view()) / 2.0;
      file_.reach(titles.value.x - kTitleAscent, titles.value.y - half,
                  titles.value.x + kTitleDescent, titles.value.y + half);
    }
  }

  // the circle and the axes, the poles' radii and crosses stroked with the axes,
  // then each zero's radius and circle
  void operator()(const PoleZeroPanel& panel) {
    const double cx = panel.cx, cy = panel.cy, r = panel.radius;
    out_ << "0.5 setlinewidth" << '\n';
    writeCircle(cx, cy, r);
    const double reach = kPanelAxisReach * r;
    out_ << "newpath" << '\n';
    writeSegment(cx - reach, cy, cx + reach, cy);
    writeSegment(cx, cy - reach, cx, cy + reach);
    // y upwards on the page: a root z lies at (cx + r re z, cy + r im z)
    for (const PagePoint& z : panel.poles) {
      const double x = cx + r * z.x, y = cy + r * z.y;
      writeSegment(cx, cy, x, y);
      writeSegment(x - kPanelCrossHalf, y - kPanelCrossHalf, x + kPanelCrossHalf,
                   y + kPanelCrossHalf);
      writeSegment(x - kPanelCrossHalf, y + kPanelCrossHalf, x + kPanelCrossHalf,
                   y - kPanelCrossHalf);
    }
    out_ << "stroke" << '\n';
    for (const PagePoint& z : panel.zeros) {
      const double x = cx + r * z.x, y = cy + r * z.y;
      out_ << "newpath" << '\n';
      writeSegment(cx, cy, x, y);
      out_ << "stroke" << '\n';
      writeCircle(x, y, kPanelZeroRadius);
    }
  }

  void operator()(const GeneratingRootMark& root) {
    out_ << "newpath" << '\n' << root.re << " units " << root.im << " units moveto" << '\n';
    if (root.kind == RootKind::pole) {
      out_ << "-4 0 rmoveto 8 0 rlineto -4 -4 rmoveto 0 8 rlineto" << '\n';
    } else {
      out_ << "-3 -3 rmoveto 6 0 rlineto 0 6 rlineto -6 0 rlineto closepath" << '\n';
    }
    out_ << "stroke" << '\n';
    file_.reachPoint(writtenValue(root.re) * kPointsPerUnit,
                     writtenValue(root.im) * kPointsPerUnit, kGeneratingReach);
  }

  // a filled dot per fitted pole, then per fitted zero, in points
  void operator()(const RootCloud& cloud) {
    for (const std::vector<PagePoint>* roots : {&cloud.poles, &cloud.zeros}) {
      for (const PagePoint& z : *roots) {
        const double x = kPointsPerUnit * z.x, y = kPointsPerUnit * z.y;
        out_ << "newpath " << FixedField{x, 3, 2} << ' ' << FixedField{y, 3, 2} << ' '
             << FixedField{kCloudDotRadius, 3, 2} << " 0 360 arc fill" << '\n';
        file_.reachPoint(x, y, kCloudDotRadius);
      }
    }
  }

  void operator()(const InkChange& ink) {
    out_ << FixedField{ink.colour.red, 1, 2} << ' ' << FixedField{ink.colour.green, 1, 2} << ' '
         << FixedField{ink.colour.blue, 1, 2} << " setrgbcolor" << '\n';
  }

  // the radius, then the larger mark 1 point wide, its width kept between gsave
  // and grestore
  void operator()(const ModelRootMark& root) {
    const double x = kPointsPerUnit * root.at.x, y = kPointsPerUnit * root.at.y;
    out_ << "newpath" << '\n';
    writeSegment(0.0, 0.0, x, y);
    out_ << "stroke" << '\n' << "gsave 1 setlinewidth" << '\n' << "newpath" << '\n';
    if (root.kind == RootKind::pole) {
      writeSegment(x - kModelCrossHalf, y - kModelCrossHalf, x + kModelCrossHalf,
                   y + kModelCrossHalf);
      writeSegment(x - kModelCrossHalf, y + kModelCrossHalf, x + kModelCrossHalf,
                   y - kModelCrossHalf);
      out_ << "stroke grestore" << '\n';
      file_.reachPoint(x, y, kModelCrossHalf + 0.5);
    } else {
      out_ << FixedField{x, 3, 2} << ' ' << FixedField{y, 3, 2} << ' '
           << FixedField{kModelZeroRadius, 3, 2} << " 0 360 arc" << '\n'
           << "stroke grestore" << '\n';
      file_.reachPoint(x, y, kModelZeroRadius + 0.5);
    }
  }

  // the cut radius and the arrowhead as one path, its line width kept between
  // gsave and grestore
  void operator()(const RootBeyond& root) {
    const RadiusEnd end{root.tip.x, root.tip.y, true};
    const Arrowhead head = beyondArrowhead(root.centre.x, root.centre.y, end, kBeyondBarb);
    out_ << "gsave 0.5 setlinewidth" << '\n' << "newpath" << '\n';
    if (root.radius) writeSegment(root.centre.x, root.centre.y, head.tipX, head.tipY);
    writeShortPair(head.leftX, head.leftY, "moveto");
    writeShortPair(head.tipX, head.tipY, "lineto");
    writeShortPair(head.rightX, head.rightY, "lineto");
    out_ << "stroke grestore" << '\n';
    file_.reachPoint(head.leftX, head.leftY, kThinReach);
    file_.reachPoint(head.rightX, head.rightY, kThinReach);
    file_.reachPoint(head.tipX, head.tipY, kBeyondTipReach);
  }

 private:
  void writeDashes() { out_ << "[4 4] 0 setdash" << '\n' << "0.5 setlinewidth" << '\n'; }

  // (x, y) real:5:2 each, and the ink of half the line around it
  void writeReachedCorner(PagePoint p, const char* operation) {
    writeCorner(p.x, p.y, operation);
    file_.reachPoint(p.x, p.y, kThinReach);
  }

  // x real:3:2, a blank, y real:3:2, a blank, the operator
  void writeShortPair(double x, double y, const char* operation) {
    out_ << FixedField{x, 3, 2} << ' ' << FixedField{y, 3, 2} << ' ' << operation << '\n';
  }

  // "(text) dup stringwidth pop 2 div neg 0 rmoveto show": the text centred on the
  // current point, its parentheses and backslashes escaped
  void writeCentredText(const Text& text) {
    out_ << '(';
    for (char c : text.view()) {
      if (c == '(' || c == ')' || c == '\\') out_ << '\\';
      out_ << c;
    }
    out_ << ") dup stringwidth pop 2 div neg 0 rmoveto show" << '\n';
  }

  void writeSegment(double x1, double y1, double x2, double y2) {
    writeShortPair(x1, y1, "moveto");
    writeShortPair(x2, y2, "lineto");
    file_.reachPoint(x1, y1, kThinReach);
    file_.reachPoint(x2, y2, kThinReach);
  }

  // a circle of radius r about (x, y) as a path of its own
  void writeCircle(double x, double y, double r) {
    out_ << "newpath" << '\n'
         << FixedField{x, 3, 2} << ' ' << FixedField{y, 3, 2} << ' ' << FixedField{r, 3, 2}
         << " 0 360 arc" << '\n'
         << "stroke" << '\n';
    file_.reachPoint(x, y, r + kThinReach);
  }

  void writeCorner(double x, double y, const char* operation) {
    writePair(out_, x, y);
    out_ << operation << '\n';
  }

  // The value a real:w:d text stands for, so the reach follows what is written.
  static double writtenValue(const Text& text) { return std::strtod(text.c_str(), nullptr); }

  PostScriptFile& file_;
  DocumentWriter& out_;
  std::vector<PagePoint> panels_;  // the origins of the panels begun and not ended
};

}  // namespace

void writePageElements(PostScriptFile& file, const PageFigure& page) {
  ElementWriter writer(file);
  for (const PageElement& element : page.elements) std::visit(writer, element);
}
