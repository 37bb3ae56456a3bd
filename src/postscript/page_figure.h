// The page figure: what a figure file shows, described once in page points and
// drawn by every form of the file. The PostScript writer turns each element into
// its statements (page_elements.h), Cairo paints the same element as PDF, SVG or
// PNG (cairo_page.h), so the forms cannot disagree on what a figure holds.
//
// Coordinates are drawing coordinates in points, y growing upwards: a graph has
// (left, top) = (0, 0) at the lower-left corner of its page frame; the pole-zero
// diagram has the origin of the complex plane at (0, 0), one unit of modulus being
// 55 points. Where the PostScript writes a number rounded (the pole-zero marks), the
// element keeps the written text, so every form draws what the PostScript draws.
#pragma once

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "core/records.h"
#include "core/text.h"
#include "plot/stroke.h"

struct PagePoint {
  double x;
  double y;
};

// Which drawing definitions a graph needs: the ticks alone, or also the filled and
// open bars that set a theoretical correlogram beside a sample one.
enum class Definitions { single, twoSeries };

// How the box of a frame is written: pairs of reals (data graphs), whole numbers
// stroked at once (frequency graphs), or whole numbers left for the first tick to
// stroke (correlograms). Every box is preceded by the 10-point Symbol font of the labels.
enum class BoxForm { pairs, wholeStroked, wholeOpen };
struct FrameBox {
  double left, top, right, bottom;
  BoxForm form;
};

// The line of the value (or index) 0 across the frame, stroked by the next tick:
// written as two pairs, or as a correlogram's "left y0 moveto / W y0 lineto".
enum class ZeroLineForm { pairs, correlogram };
struct ZeroLine {
  PagePoint from, to;
  ZeroLineForm form;
};

// A labelled tick at (x, y). Horizontal: the tick 5 points up, the label centred 20
// points below the point. Vertical: the tick 5 points right, the label ending 15
// points left of the point with its baseline 2 points below it. Labels are set in
// the Symbol font, whose 'p' prints as pi.
enum class TickDirection { horizontal, vertical };
struct Tick {
  TickDirection direction;
  double x, y;
  Text label;
};

// The end of a group of lines ("stroke", and "newpath" when asked); draws nothing.
struct StrokeMark {
  bool newpath;
};

// A curve through the points in order, 0.5 points wide.
struct SeriesCurve {
  std::vector<PagePoint> points;
};

// A stretch of a curve through the points in order, 0.5 points wide, solid or
// dashed (4 on, 4 off): the points are written one "x y moveto" / "x y lineto" a
// line, so stretches of one axis can differ in stroke.
struct CurvePart {
  std::vector<PagePoint> points;
  Stroke stroke;
};

// A curve through (i, heights[i]) for i = 0..width, one point per point of the width.
struct DensityCurve {
  long width;
  std::vector<double> heights;
};

// Bars 2 points wide from the zero line at `base` up (or down) to `top`, lag by lag.
struct Bar {
  double x, top;
};
struct Bars {
  std::int32_t base;
  std::vector<Bar> bars;
};

// Per lag a filled bar 3 points wide left of x up to the theoretical value and an
// open bar 3 points wide right of x up to the sample value.
struct PairedBar {
  double x, theoretical, sample;
};
struct PairedBars {
  std::int32_t base;
  std::vector<PairedBar> bars;
};

// Dashed lines (4 on, 4 off) from left to right at each height (none for a series
// with no values).
struct BandLines {
  std::int32_t left;
  double right;
  std::vector<double> heights;
};

// The unit circle, the labels -i, i, -1 and 1, and the real and imaginary arrows
// with their labels Re and Im.
struct PoleZeroAxes {};

// A pole: the radius at `degrees` from the real axis, as long as the written
// modulus in units, and an X of half-size 4 turned with it at its end.
struct PoleMark {
  long degrees;
  Text modulus;  // real:2:2
};

// A zero: the radius to (re, im) in units and a circle of radius 2.5 there, white inside.
struct ZeroMark {
  Text re, im;  // real:2:2 each
};

// A line from one point to another.
struct PageSegment {
  PagePoint from, to;
};

// Dashed steps (4 on, 4 off, 0.5 points wide), one level each, as a correlogram's
// band that changes from lag to lag.
struct SteppedBand {
  std::vector<PageSegment> steps;
};

// Per lag the outline of a box 4 points wide centred on x from `low` to `high`,
// 0.5 points wide: the range the middle 90% of sample correlations fell in.
struct LagRange {
  double x, low, high;
};
struct LagRanges {
  std::vector<LagRange> ranges;
};

// Curves drawn dashed (4 on, 4 off, 0.5 points wide), each as a SeriesCurve.
struct DashedCurves {
  std::vector<SeriesCurve> curves;
};

// The elements up to the matching PanelEnd are drawn with their origin moved to
// (x, y) of the figure (a panel of a figure of several graphs); panels nest.
struct PanelBegin {
  double x, y;
};
struct PanelEnd {};

// A title in 10-point Times-Roman, its baseline starting at (x, y).
struct PanelTitle {
  double x, y;
  Text title;
};

// The pole-zero diagram at any size: the unit circle of `radius` points about
// (cx, cy), both axes reaching 1.25 radius from it, per pole the radius to it and
// an X of half-size 3 points, per zero the radius to it and a circle of 2 points,
// all 0.5 points wide. The roots are kept as complex numbers (re, im) in units.
struct PoleZeroPanel {
  double cx, cy, radius;
  std::vector<PagePoint> poles, zeros;
};

// A root of the model that generated the series a fitted model was fitted to, the
// second mark of the pole-zero diagram, at (re, im) in units and without a radius:
// a pole an upright cross of arms 4 points, a zero an open square of side 6 points.
enum class RootKind { pole, zero };
struct GeneratingRootMark {
  RootKind kind;
  Text re, im;  // real:2:2 each
};

// The roots fitted to many samples, a cloud on the pole-zero diagram at (re, im)
// in units (55 points each) and without radii, beneath the model's marks: each
// fitted root, pole or zero, a filled dot of radius 0.8 points, in the ink of the
// moment (the cloud's cyan), so that hundreds of them make a cloud and not a bar.
struct RootCloud {
  std::vector<PagePoint> poles, zeros;
};

// The ink of what follows, up to the next change; black until the first. Only the
// cloud of fitted roots changes it: its dots in cyan, the model's roots over them
// in red, and black again after them.
struct InkColour {
  double red, green, blue;
  bool operator==(const InkColour&) const = default;
};
struct InkChange {
  InkColour colour;
};
inline constexpr InkColour kBlackInk{0.0, 0.0, 0.0};
inline constexpr InkColour kCloudInk{0.0, 0.6, 0.8};
inline constexpr InkColour kModelRootInk{0.85, 0.0, 0.0};

// A root of the model over the cloud of roots fitted to its samples, at (re, im)
// in units, larger than the cloud's dots: its radius from the origin 0.5 points
// wide, then at a pole an X of half-size 5 points, at a zero an open circle of
// radius 4 points, 1 point wide.
struct ModelRootMark {
  RootKind kind;
  PagePoint at;
};

// A root whose mark would leave the diagram's frame: its radius from `centre` cut
// at `tip`, on the edge of the area the marks keep to (plot/root_reach.h), when the
// root's mark has a radius, and an open arrowhead at the tip pointing the root's
// way, its barbs 5 points long 30 degrees either side of the radius; 0.5 wide.
struct RootBeyond {
  PagePoint centre, tip;
  bool radius;
};

// The titles of a graph's two axes in 10-point Times-Roman (axis_titles.h places
// them): the index's (index, lag or frequency) centred on `index`, its baseline
// there; the value's a quarter turn anticlockwise, reading upwards, centred on
// `value`, its baseline there, so its letters stand to the left of that point.
struct AxisTitles {
  PagePoint index, value;
  Text indexTitle, valueTitle;
};

using PageElement =
    std::variant<FrameBox, ZeroLine, Tick, StrokeMark, SeriesCurve, CurvePart, DensityCurve, Bars,
                 PairedBars, BandLines, PoleZeroAxes, PoleMark, ZeroMark, GeneratingRootMark,
                 SteppedBand, LagRanges, DashedCurves, PanelBegin, PanelEnd, PanelTitle,
                 PoleZeroPanel, RootCloud, RootBeyond, InkChange, ModelRootMark, AxisTitles>;

// A graph in the box of a page frame, or the pole-zero diagram with its fixed box.
enum class PageLayout { graph, poleZero };

struct PageFigure {
  PageLayout layout = PageLayout::graph;
  PlotFrame frame{};  // a graph's page frame: its width and height place the graph
  Definitions definitions = Definitions::single;
  std::vector<PageElement> elements;
  // What the marks stand for, a line under the caption in the forms that carry
  // one (a .tex figure); empty for most figures.
  Text legend;

  template <class Element>
  void add(Element element) {
    elements.emplace_back(std::move(element));
  }
};

// An empty figure of each layout.
PageFigure graphFigure(const PlotFrame& pageFrame, Definitions definitions);
PageFigure poleZeroFigure();
