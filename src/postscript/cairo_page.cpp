#include "postscript/cairo_page.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "plot/root_reach.h"
#include "postscript/cairo_faces.h"
#include "postscript/cairo_library.h"
#include "postscript/postscript_file.h"

namespace {

// The ink of a page in the painter's coordinates (points, y downwards).
struct InkExtents {
  bool any = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  void add(double x1, double y1, double x2, double y2) {
    if (!(x2 > x1 || y2 > y1)) return;  // Cairo's extents of nothing
    if (!any) {
      left = x1, top = y1, right = x2, bottom = y2;
      any = true;
      return;
    }
    left = std::min(left, x1), top = std::min(top, y1);
    right = std::max(right, x2), bottom = std::max(bottom, y2);
  }
};

constexpr double kThinLine = 0.5;      // frames, ticks, curves, band lines, marks
constexpr double kBarLine = 2.0;       // single correlogram bars
constexpr double kTickLength = 5.0;
constexpr double kBelowTick = 20.0;    // a horizontal tick's label baseline below it
constexpr double kLeftOfTick = 15.0;   // a vertical tick's label end left of it
constexpr double kBaselineDrop = 2.0;  // and its baseline below it
constexpr double kLabelSize = 10.0;
constexpr double kPairedBarWidth = 3.0;
constexpr double kDash = 4.0;          // "[4 4] 0 setdash"
constexpr double kPointsPerUnit = 55.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kCrossHalf = 4.0;     // a pole's X: 8 by 8 points
constexpr double kZeroRadius = 2.5;
constexpr double kGeneratingArm = 4.0;   // a generating pole's upright cross
constexpr double kGeneratingHalf = 3.0;  // a generating zero's square: 6 by 6 points
constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfRangeWidth = 2.0;  // a lag range: 4 points wide
constexpr double kPanelAxisReach = 1.25; // a pole-zero panel's axes, in radii
constexpr double kPanelCrossHalf = 3.0;  // its pole's X: 6 by 6 points
constexpr double kPanelZeroRadius = 2.0;
constexpr double kCloudDotRadius = 0.8;  // a fitted root's filled dot
constexpr double kModelCrossHalf = 5.0;  // the model's roots over the cloud: a pole's X,
constexpr double kModelZeroRadius = 4.0; // a zero's circle,
constexpr double kModelLine = 1.0;       // their line
constexpr double kBeyondBarb = 5.0;  // the arrowhead of a root beyond the frame
// The faces of the labels. The Symbol font's labels (digits, signs, pi) are set in
// the Symbol font when the system has one (Ghostscript's own, Standard Symbols PS,
// whose digits are Times'), so they look as the PostScript's do; otherwise in
// Times, which fontconfig gives as a face with its metrics (Nimbus Roman,
// Liberation Serif) or as the system's serif face. Italic labels are Times Italic.
constexpr const char* kSymbolFace = "Symbol";
constexpr const char* kTimesFace = "Times";
// Advance widths of the Symbol font at 10 points: a digit, and pi.
constexpr double kSymbolDigitAdvance = 5.0;
constexpr double kSymbolPiAdvance = 5.49;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The Symbol font's labels, the italic labels and the Times-Roman titles.
enum class Face { upright, italic, roman };

double advanceIn(cairo_t* cr, const char* family, const char* text) {
  selectFace(cr, family, CAIRO_FONT_SLANT_NORMAL);
  cairo_set_font_size(cr, kLabelSize);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text, &extents);
  return extents.x_advance;
}

// The Symbol font when the face fontconfig gives for it has its metrics, else Times.
const char* uprightFace(cairo_t* cr) {
  const bool symbol = std::fabs(advanceIn(cr, kSymbolFace, "0") - kSymbolDigitAdvance) < 0.01 &&
                      std::fabs(advanceIn(cr, kSymbolFace, "\u03c0") - kSymbolPiAdvance) < 0.01;
  return symbol ? kSymbolFace : kTimesFace;
}

// Draws the elements with y growing downwards in points from the area's upper-left
// corner; the surface's own scale turns points into pixels for a PNG.
//
// A painter that measures (inkOf) paints nothing: each stroke, fill and text adds
// the extents of its ink, as Cairo reckons them for the path (miters, dashes and
// the glyphs' outlines included), to the ink of the page.
class ElementPainter {
 public:
  ElementPainter(cairo_t* cr, const BoxCorners& area, const PageBox& box,
                 InkExtents* measured = nullptr)
      : cr_(cr), area_(area), placeX_(box.placeX), placeY_(box.placeY),
        uprightFace_(uprightFace(cr)), measured_(measured) {}

  void operator()(const FrameBox& box) {
    moveTo(box.left, box.top);
    lineTo(box.left, box.bottom);
    lineTo(box.right, box.bottom);
    lineTo(box.right, box.top);
    cairo_close_path(cr_);
    stroke(kThinLine);
  }

  void operator()(const ZeroLine& line) {
    moveTo(line.from.x, line.from.y);
    lineTo(line.to.x, line.to.y);
    stroke(kThinLine);
  }

  // a label in exponent form in Times-Roman, as the PostScript sets it
  void operator()(const Tick& tick) {
    const bool roman = PostScriptFile::exponentLabel(tick.label);
    const Face face = roman ? Face::roman : Face::upright;
    const std::string label = roman ? std::string(tick.label.str()) : symbolText(tick.label);
    moveTo(tick.x, tick.y);
    if (tick.direction == TickDirection::horizontal) {
      lineTo(tick.x, tick.y + kTickLength);
      stroke(kThinLine);
      show(tick.x - advance(label, face) / 2.0, tick.y - kBelowTick, label, face);
    } else {
      lineTo(tick.x + kTickLength, tick.y);
      stroke(kThinLine);
      show(tick.x - kLeftOfTick - advance(label, face), tick.y - kBaselineDrop, label, face);
    }
  }

  void operator()(const StrokeMark&) {}

  // from the last point back to the first, as the PostScript draws it
  void operator()(const SeriesCurve& curve) {
    if (curve.points.size() < 2) return;
    moveTo(curve.points.back().x, curve.points.back().y);
    for (auto p = curve.points.rbegin() + 1; p != curve.points.rend(); ++p) lineTo(p->x, p->y);
    stroke(kThinLine);
  }

  void operator()(const CurvePart& part) {
    if (part.points.size() < 2) return;
    moveTo(part.points.front().x, part.points.front().y);
    for (auto p = part.points.begin() + 1; p != part.points.end(); ++p) lineTo(p->x, p->y);
    if (part.stroke == Stroke::dashed) {
      strokeDashed();
    } else {
      stroke(kThinLine);
    }
  }

  void operator()(const DensityCurve& curve) {
    const long w = curve.width;
    if (w < 1 || curve.heights.size() < static_cast<std::size_t>(w) + 1) return;
    moveTo(static_cast<double>(w), curve.heights[static_cast<std::size_t>(w)]);
    for (long i = w - 1; i >= 0; --i) {
      lineTo(static_cast<double>(i), curve.heights[static_cast<std::size_t>(i)]);
    }
    stroke(kThinLine);
  }

  void operator()(const Bars& bars) {
    for (const Bar& bar : bars.bars) {
      moveTo(bar.x, bars.base);
      lineTo(bar.x, bar.top);
    }
    stroke(kBarLine);
  }

  // the theoretical value filled left of the lag, the sample value open right of it
  void operator()(const PairedBars& bars) {
    for (const PairedBar& bar : bars.bars) {
      rectangle(bar.x, bars.base, bar.x - kPairedBarWidth, bar.theoretical);
      fill();
      rectangle(bar.x, bars.base, bar.x + kPairedBarWidth, bar.sample);
      stroke(kThinLine);
    }
  }

  void operator()(const BandLines& band) {
    for (double y : band.heights) {
      moveTo(band.left, y);
      lineTo(band.right, y);
    }
    strokeDashed();
  }

  void operator()(const SteppedBand& band) {
    for (const PageSegment& step : band.steps) {
      moveTo(step.from.x, step.from.y);
      lineTo(step.to.x, step.to.y);
    }
    strokeDashed();
  }

  void operator()(const LagRanges& ranges) {
    for (const LagRange& range : ranges.ranges) {
      rectangle(range.x - kHalfRangeWidth, range.low, range.x + kHalfRangeWidth, range.high);
    }
    stroke(kThinLine);
  }

  void operator()(const DashedCurves& dashed) {
    const double dashes[] = {kDash, kDash};
    cairo_set_dash(cr_, dashes, 2, 0.0);
    for (const SeriesCurve& curve : dashed.curves) (*this)(curve);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
  }

  void operator()(const PanelBegin& panel) {
    panels_.push_back({panel.x, panel.y});
    shiftX_ += panel.x;
    shiftY_ += panel.y;
  }

  void operator()(const PanelEnd&) {
    if (panels_.empty()) return;
    shiftX_ -= panels_.back().x;
    shiftY_ -= panels_.back().y;
    panels_.pop_back();
  }

  void operator()(const PanelTitle& title) {
    show(title.x, title.y, title.title.str(), Face::roman);
  }

  // the index title centred on its point; the value title turned a quarter turn
  // anticlockwise about its point, reading upwards
  void operator()(const AxisTitles& titles) {
    if (!titles.indexTitle.empty()) {
      const std::string text = titles.indexTitle.str();
      show(titles.index.x - advance(text, Face::roman) / 2.0, titles.index.y, text, Face::roman);
    }
    if (!titles.valueTitle.empty()) {
      const std::string text = titles.valueTitle.str();
      const double half = advance(text, Face::roman) / 2.0;
      cairo_save(cr_);
      cairo_translate(cr_, pageX(titles.value.x), pageY(titles.value.y));
      cairo_rotate(cr_, -kPi / 2.0);
      cairo_move_to(cr_, -half, 0.0);
      if (measured_) {
        // the outlines' path stays in the page's coordinates after the turn ends
        cairo_text_path(cr_, text.c_str());
        cairo_restore(cr_);
        fill();
        return;
      }
      cairo_show_text(cr_, text.c_str());
      cairo_new_path(cr_);
      cairo_restore(cr_);
    }
  }

  // the circle and the axes, per pole its radius and an upright X, per zero its
  // radius and an open circle
  void operator()(const PoleZeroPanel& panel) {
    const double cx = panel.cx, cy = panel.cy, r = panel.radius;
    circle(cx, cy, r);
    stroke(kThinLine);
    const double reach = kPanelAxisReach * r;
    line(cx - reach, cy, cx + reach, cy);
    line(cx, cy - reach, cx, cy + reach);
    for (const PagePoint& z : panel.poles) {
      const double x = cx + r * z.x, y = cy + r * z.y;
      line(cx, cy, x, y);
      line(x - kPanelCrossHalf, y - kPanelCrossHalf, x + kPanelCrossHalf, y + kPanelCrossHalf);
      line(x - kPanelCrossHalf, y + kPanelCrossHalf, x + kPanelCrossHalf, y - kPanelCrossHalf);
    }
    stroke(kThinLine);
    for (const PagePoint& z : panel.zeros) {
      const double x = cx + r * z.x, y = cy + r * z.y;
      line(cx, cy, x, y);
      stroke(kThinLine);
      circle(x, y, kPanelZeroRadius);
      stroke(kThinLine);
    }
  }

  void operator()(const PoleZeroAxes&) {
    circle(0.0, 0.0, kPointsPerUnit);
    stroke(kThinLine);
    // -i below the circle (a minus, a point's space and an italic i), i above it,
    // -1 left and 1 right of it
    const std::string minus = symbolText("-");
    show(-15.0, -kPointsPerUnit - 12.0, minus, Face::upright);
    show(-15.0 + advance(minus, Face::upright) + 1.0, -kPointsPerUnit - 12.0, "i", Face::italic);
    show(-8.0, kPointsPerUnit + 5.0, "i", Face::italic);
    show(-kPointsPerUnit - 15.0, -12.0, symbolText("-1"), Face::upright);
    show(kPointsPerUnit + 4.0, -12.0, symbolText("1"), Face::upright);
    // the real and imaginary arrows from -1.5 to 1.5 units (the imaginary one starts
    // 6 points higher) and their labels
    const double reach = 1.5 * kPointsPerUnit;
    arrow({-reach, 0.0}, {reach, 0.0});
    show(reach + 6.0, -3.0, "Re", Face::italic);
    arrow({0.0, -reach + 6.0}, {0.0, reach});
    show(9.0, reach - 4.0, "Im", Face::italic);
  }

  // the radius at the pole's angle and an X turned with it at its end
  void operator()(const PoleMark& pole) {
    const double length = writtenValue(pole.modulus) * kPointsPerUnit;
    const double angle = static_cast<double>(pole.degrees) / kDegreesPerRadian;
    const auto turned = [&](double u, double v) {
      return PagePoint{u * std::cos(angle) - v * std::sin(angle),
                       u * std::sin(angle) + v * std::cos(angle)};
    };
    const PagePoint ends[][2] = {
        {turned(0.0, 0.0), turned(length, 0.0)},
        {turned(length - kCrossHalf, kCrossHalf), turned(length + kCrossHalf, -kCrossHalf)},
        {turned(length - kCrossHalf, -kCrossHalf), turned(length + kCrossHalf, kCrossHalf)}};
    for (const auto& line : ends) {
      moveTo(line[0].x, line[0].y);
      lineTo(line[1].x, line[1].y);
    }
    stroke(kThinLine);
  }

  // the radius, then a white disc and its outline at the zero
  void operator()(const ZeroMark& zero) {
    const double x = writtenValue(zero.re) * kPointsPerUnit;
    const double y = writtenValue(zero.im) * kPointsPerUnit;
    moveTo(0.0, 0.0);
    lineTo(x, y);
    stroke(kThinLine);
    circle(x, y, kZeroRadius);
    cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
    fill();
    useInk();
    circle(x, y, kZeroRadius);
    stroke(kThinLine);
  }

  // no radius: an upright cross at a pole, an open square around a zero
  void operator()(const GeneratingRootMark& root) {
    const double x = writtenValue(root.re) * kPointsPerUnit;
    const double y = writtenValue(root.im) * kPointsPerUnit;
    if (root.kind == RootKind::pole) {
      moveTo(x - kGeneratingArm, y);
      lineTo(x + kGeneratingArm, y);
      moveTo(x, y - kGeneratingArm);
      lineTo(x, y + kGeneratingArm);
    } else {
      rectangle(x - kGeneratingHalf, y - kGeneratingHalf, x + kGeneratingHalf,
                y + kGeneratingHalf);
    }
    stroke(kThinLine);
  }

  // a filled dot per fitted root
  void operator()(const RootCloud& cloud) {
    for (const std::vector<PagePoint>* roots : {&cloud.poles, &cloud.zeros}) {
      for (const PagePoint& z : *roots) {
        circle(kPointsPerUnit * z.x, kPointsPerUnit * z.y, kCloudDotRadius);
        fill();
      }
    }
  }

  void operator()(const InkChange& ink) {
    ink_ = ink.colour;
    useInk();
  }

  // the radius, then the larger mark 1 point wide
  void operator()(const ModelRootMark& root) {
    const double x = kPointsPerUnit * root.at.x, y = kPointsPerUnit * root.at.y;
    line(0.0, 0.0, x, y);
    stroke(kThinLine);
    if (root.kind == RootKind::pole) {
      line(x - kModelCrossHalf, y - kModelCrossHalf, x + kModelCrossHalf, y + kModelCrossHalf);
      line(x - kModelCrossHalf, y + kModelCrossHalf, x + kModelCrossHalf, y - kModelCrossHalf);
    } else {
      circle(x, y, kModelZeroRadius);
    }
    stroke(kModelLine);
  }

  // the cut radius and the arrowhead at its end, one path as the PostScript draws it
  void operator()(const RootBeyond& root) {
    const RadiusEnd end{root.tip.x, root.tip.y, true};
    const Arrowhead head = beyondArrowhead(root.centre.x, root.centre.y, end, kBeyondBarb);
    if (root.radius) line(root.centre.x, root.centre.y, head.tipX, head.tipY);
    moveTo(head.leftX, head.leftY);
    lineTo(head.tipX, head.tipY);
    lineTo(head.rightX, head.rightY);
    stroke(kThinLine);
  }

 private:
  void useInk() { cairo_set_source_rgb(cr_, ink_.red, ink_.green, ink_.blue); }
  double pageX(double x) const {
    return placeX_ + shiftX_ + x - static_cast<double>(area_.left);
  }
  double pageY(double y) const {
    return static_cast<double>(area_.top) - (placeY_ + shiftY_ + y);
  }
  void line(double x1, double y1, double x2, double y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
  }
  void strokeDashed() {
    const double dashes[] = {kDash, kDash};
    cairo_set_dash(cr_, dashes, 2, 0.0);
    stroke(kThinLine);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
  }
  void moveTo(double x, double y) { cairo_move_to(cr_, pageX(x), pageY(y)); }
  void lineTo(double x, double y) { cairo_line_to(cr_, pageX(x), pageY(y)); }
  void stroke(double width) {
    cairo_set_line_width(cr_, width);
    if (measured_) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      cairo_stroke_extents(cr_, &x1, &y1, &x2, &y2);
      measured_->add(x1, y1, x2, y2);
      cairo_new_path(cr_);
    } else {
      cairo_stroke(cr_);
    }
  }
  void fill() {
    if (measured_) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
      measured_->add(x1, y1, x2, y2);
      cairo_new_path(cr_);
    } else {
      cairo_fill(cr_);
    }
  }
  void rectangle(double x1, double y1, double x2, double y2) {
    moveTo(x1, y1);
    lineTo(x1, y2);
    lineTo(x2, y2);
    lineTo(x2, y1);
    cairo_close_path(cr_);
  }
  void circle(double x, double y, double radius) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, pageX(x), pageY(y), radius, 0.0, 2.0 * kPi);
  }

  // tail to tip: a shaft 0.5 points thick, a head 4 points wide and 6 long, filled
  void arrow(PagePoint tail, PagePoint tip) {
    constexpr double kHalfShaft = 0.25, kHalfHead = 2.0, kHeadLength = 6.0;
    const double length = std::hypot(tip.x - tail.x, tip.y - tail.y);
    const double angle = std::atan2(tip.y - tail.y, tip.x - tail.x);
    const double base = length - kHeadLength;
    const PagePoint outline[] = {{0.0, -kHalfShaft}, {base, -kHalfShaft}, {base, -kHalfHead},
                                 {length, 0.0},      {base, kHalfHead},   {base, kHalfShaft},
                                 {0.0, kHalfShaft}};
    bool first = true;
    for (const PagePoint& p : outline) {
      const double x = tail.x + p.x * std::cos(angle) - p.y * std::sin(angle);
      const double y = tail.y + p.x * std::sin(angle) + p.y * std::cos(angle);
      if (first) moveTo(x, y); else lineTo(x, y);
      first = false;
    }
    cairo_close_path(cr_);
    fill();
  }

  void useFace(Face face) {
    if (face == Face::italic) {
      selectFace(cr_, kTimesFace, CAIRO_FONT_SLANT_ITALIC);
    } else if (face == Face::roman) {
      selectFace(cr_, kTimesFace, CAIRO_FONT_SLANT_NORMAL);
    } else {
      selectFace(cr_, uprightFace_, CAIRO_FONT_SLANT_NORMAL);
    }
    cairo_set_font_size(cr_, kLabelSize);
  }
  double advance(const std::string& text, Face face) {
    useFace(face);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
  }
  // text with its baseline starting at (x, y)
  void show(double x, double y, const std::string& text, Face face) {
    useFace(face);
    moveTo(x, y);
    if (measured_) {
      // the outlines of the glyphs, not their advance boxes
      cairo_text_path(cr_, text.c_str());
      fill();
      return;
    }
    cairo_show_text(cr_, text.c_str());
    cairo_new_path(cr_);
  }

  static double writtenValue(const Text& text) { return std::strtod(text.c_str(), nullptr); }

  cairo_t* cr_;
  BoxCorners area_;
  double placeX_, placeY_;
  // the origin of the panels begun and not ended, and the sum of their shifts
  std::vector<PagePoint> panels_;
  double shiftX_ = 0.0, shiftY_ = 0.0;
  const char* uprightFace_;
  InkExtents* measured_;
  InkColour ink_ = kBlackInk;
};

void paintElements(cairo_t* cr, const PageFigure& page, const BoxCorners& area,
                   const PageBox& box, InkExtents* measured = nullptr) {
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 10.0);
  // glyphs at their outlines' own advances and shapes, as the PostScript sets them,
  // on every surface: the measure of the ink then holds for every form
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  ElementPainter painter(cr, area, box, measured);
  for (const PageElement& element : page.elements) std::visit(painter, element);
}

// The ink of the figure in whole page points, outward; none when it draws nothing
// or Cairo cannot measure it. Measured on an unbounded recording surface at the
// page's own scale: on a bounded one Cairo leaves out the glyphs that fall outside
// it from a text's path.
std::optional<BoxCorners> measureInk(const PageFigure& page, const PageBox& box) {
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(surface);
  InkExtents ink;
  // an area whose upper-left corner is the page's origin: x as on the page, y negated
  paintElements(cr, page, BoxCorners{0, 0, 0, 0}, box, &ink);
  const bool measured = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!measured || !ink.any) return std::nullopt;
  // half a point more each way: Ghostscript sets the PostScript's glyphs, hinted,
  // up to a quarter of a point from where Cairo's outlines lie
  constexpr double kGlyphPlay = 0.5;
  const auto whole = [](double v, bool up) {
    const double r = up ? std::ceil(v + kGlyphPlay) : std::floor(v - kGlyphPlay);
    return static_cast<long>(std::clamp(r, -1e9, 1e9));
  };
  return BoxCorners{whole(ink.left, false), whole(-ink.bottom, false), whole(ink.right, true),
                    whole(-ink.top, true)};
}

// The painting's outcome from the context's and the surface's status.
Painting finish(cairo_t* cr, cairo_surface_t* surface, std::string& bytes,
                const BoxCorners& area) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  Painting painting;
  if (status != CAIRO_STATUS_SUCCESS) {
    painting.failure = cairo_status_to_string(status);
    return painting;
  }
  painting.painted = true;
  painting.bytes = std::move(bytes);
  painting.area = area;
  return painting;
}

Painting paintVector(const PageFigure& page, const PageBox& box, const BoxCorners& area,
                     PaintedForm form) {
  std::string bytes;
  const double width = static_cast<double>(area.width());
  const double height = static_cast<double>(area.height());
  cairo_surface_t* surface =
      form == PaintedForm::pdf
          ? cairo_pdf_surface_create_for_stream(appendBytes, &bytes, width, height)
          : cairo_svg_surface_create_for_stream(appendBytes, &bytes, width, height);
  cairo_t* cr = cairo_create(surface);
  paintElements(cr, page, area, box);
  return finish(cr, surface, bytes, area);
}

Painting paintRaster(const PageFigure& page, const PageBox& box, const BoxCorners& area) {
  const long width = pngPixels(area.width());
  const long height = pngPixels(area.height());
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  const double scale = kPngDotsPerInch / kPointsPerInch;
  cairo_scale(cr, scale, scale);
  paintElements(cr, page, area, box);
  std::string bytes;
  cairo_surface_flush(surface);
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const cairo_status_t written = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    if (written != CAIRO_STATUS_SUCCESS) {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
      return Painting{false, {}, cairo_status_to_string(written), area};
    }
    bytes = withResolution(bytes, kPngDotsPerInch);
  }
  return finish(cr, surface, bytes, area);
}

}  // namespace

std::string pagePaintingUnavailable() {
  std::string failure;
  return loadCairo(failure) ? std::string() : failure;
}

Painting paintPage(const PageFigure& page, const PageBox& box, PaintedForm form) {
  std::string failure;
  if (!loadCairo(failure)) return Painting{false, {}, failure};
  const BoxCorners area = tightArea(measureInk(page, box), box, form);
  if (form == PaintedForm::png) return paintRaster(page, box, area);
  return paintVector(page, box, area, form);
}
