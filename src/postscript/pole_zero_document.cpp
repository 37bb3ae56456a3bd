#include "postscript/pole_zero_document.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "console/number_format.h"
#include "core/complex_arithmetic.h"
#include "plot/root_reach.h"
#include "postscript/page_elements.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi
constexpr double kPointsPerUnit = 55.0;                   // "/units {55 mul} def"

// The stand-alone document's box and where it places the origin of the plane.
constexpr BoxCorners kBox{95, 567, 415, 740};
constexpr double kPlaceX = 250.0, kPlaceY = 650.0;

// How far each mark's ink reaches from its root's point: a pole's X (half-size 4)
// and a zero's circle (radius 2.5) with half their line, a generating root's cross
// or square, a fitted root's dot.
constexpr double kPoleReach = 5.657 + 0.25;
constexpr double kZeroReach = 2.5 + 0.25;
constexpr double kGeneratingReach = 5.0;
constexpr double kCloudReach = 0.8;
// the model's marks over a cloud: an X of half-size 5 and a circle of radius 4,
// each with half its 1-point line
constexpr double kModelPoleReach = 5.0 * 1.41421356 + 0.5;
constexpr double kModelZeroReach = 4.0 + 0.5;

// The area of the drawing a root's point may take for a mark of that reach to stay
// inside the document's box: the box in drawing coordinates, less the reach.
ReachArea markArea(double reach) {
  const ReachArea box{static_cast<double>(kBox.left) - kPlaceX,
                      static_cast<double>(kBox.bottom) - kPlaceY,
                      static_cast<double>(kBox.right) - kPlaceX,
                      static_cast<double>(kBox.top) - kPlaceY};
  return insetArea(box, reach);
}

// The end of the radius of `root` in the document's points about the origin.
RadiusEnd documentEnd(Complex root, double reach) {
  return radiusEnd(0.0, 0.0, kPointsPerUnit, root, ImaginaryAxis::up, markArea(reach));
}

// The value a real:w:d text stands for: the document draws what it writes.
double writtenValue(const Text& text) { return std::strtod(text.c_str(), nullptr); }

// A root beyond the box: the arrowhead at the edge, with its cut radius or none.
RootBeyond beyond(const RadiusEnd& end, bool radius) {
  return RootBeyond{{0.0, 0.0}, {end.x, end.y}, radius};
}

void writeLines(DocumentWriter& out, std::initializer_list<const char*> lines) {
  for (const char* line : lines) out << line << '\n';
}

// arrow: tail x, tail y, tip x, tip y, shaft thickness, head thickness, head length;
// leaves the outline of the arrow as the current path.
void writeArrowDefinition(DocumentWriter& out) {
  writeLines(out, {"/arrowdict 14 dict def",
                   "arrowdict begin",
                   "/mtrx matrix def",
                   "end",
                   "/arrow",
                   "{ arrowdict begin",
                   "/headlength exch def",
                   "/halfheadthickness exch 2 div def",
                   "/halfthickness exch 2 div def",
                   "/tipy exch def /tipx exch def",
                   "/taily exch def /tailx exch def",
                   "/dx tipx tailx sub def",
                   "/dy tipy taily sub def",
                   "/arrowlength dx dx mul dy dy mul add",
                   "sqrt def",
                   "/angle dy dx atan def",
                   "/base arrowlength headlength sub def",
                   "/savematrix mtrx currentmatrix def",
                   "tailx taily translate",
                   "angle rotate",
                   "0 halfthickness neg moveto",
                   "base halfthickness neg lineto",
                   "base halfheadthickness neg lineto",
                   "arrowlength 0 lineto",
                   "base halfheadthickness lineto",
                   "base halfthickness lineto",
                   "0 halfthickness lineto",
                   "closepath",
                   "savematrix setmatrix",
                   "end",
                   "} def"});
}

// polecross: angle in degrees, length; the radius at that angle and an X of
// half-size 4 turned with it at its end.
void writePoleDefinitions(DocumentWriter& out) {
  writeLines(out, {"/cross{",
                   "/y exch def",
                   "/x exch def",
                   "x 4 sub y 4 add moveto",
                   "8 -8  rlineto",
                   "x 4 sub y 4 sub moveto",
                   "8  8  rlineto",
                   "} def",
                   "/polecross",
                   "{ /modulus exch def",
                   "/argument exch def",
                   "gsave",
                   "newpath",
                   "0 0 moveto",
                   "argument rotate",
                   "modulus 0 rlineto",
                   "currentpoint cross",
                   "stroke",
                   "grestore",
                   "}def"});
}

// zerocirc: x, y; the radius to (x, y) and a circle of radius 2.5 there, white inside.
void writeZeroDefinitions(DocumentWriter& out) {
  writeLines(out, {"/circ{",
                   "/y exch def",
                   "/x exch def",
                   "1 setgray",
                   "x   y  2.5  0 360 arc ",
                   "fill",
                   "0 setgray",
                   "x   y   2.5  0 360 arc ",
                   "} def",
                   "/zerocirc",
                   "{ /y exch def",
                   "/x exch def",
                   "newpath",
                   "0  0 moveto",
                   "x  y  lineto",
                   "stroke",
                   "x  y circ ",
                   "stroke",
                   "}def"});
}

}  // namespace

PageFigure describePoleZeroDiagram(const ArmaModel& model) {
  PageFigure page = poleZeroFigure();
  page.add(PoleZeroAxes{});
  // a pole: its angle in whole degrees, round(argument * 180 / pi), and its modulus
  // (a root whose mark would leave the box: its radius cut at the box's edge)
  for (int k = 1; k <= model.p && k <= kMaxRoots; ++k) {
    const Complex pole = model.poles[k];
    const PoleMark mark{std::lrint(complexArgument(pole) * kDegreesPerRadian),
                        formatFixed(complexModulus(pole), 2, 2)};
    const double modulus = writtenValue(mark.modulus);
    const double angle = static_cast<double>(mark.degrees) / kDegreesPerRadian;
    const RadiusEnd end =
        documentEnd({modulus * std::cos(angle), modulus * std::sin(angle)}, kPoleReach);
    if (end.beyond) {
      page.add(beyond(end, true));
    } else {
      page.add(mark);
    }
  }
  // a zero at its Cartesian position
  for (int k = 1; k <= model.q && k <= kMaxRoots; ++k) {
    const Complex zero = model.zeros[k];
    const ZeroMark mark{formatFixed(zero.re, 2, 2), formatFixed(zero.im, 2, 2)};
    const RadiusEnd end =
        documentEnd({writtenValue(mark.re), writtenValue(mark.im)}, kZeroReach);
    if (end.beyond) {
      page.add(beyond(end, true));
    } else {
      page.add(mark);
    }
  }
  return page;
}

PageFigure describePoleZeroDiagram(const ArmaModel& model, const ArmaModel& generating) {
  PageFigure page = describePoleZeroDiagram(model);
  const auto add = [&](RootKind kind, Complex root) {
    const GeneratingRootMark mark{kind, formatFixed(root.re, 2, 2), formatFixed(root.im, 2, 2)};
    const RadiusEnd end =
        documentEnd({writtenValue(mark.re), writtenValue(mark.im)}, kGeneratingReach);
    if (end.beyond) {
      page.add(beyond(end, false));
    } else {
      page.add(mark);
    }
  };
  for (int k = 1; k <= generating.p && k <= kMaxRoots; ++k) add(RootKind::pole, generating.poles[k]);
  for (int k = 1; k <= generating.q && k <= kMaxRoots; ++k) add(RootKind::zero, generating.zeros[k]);
  return page;
}

PageFigure describePoleZeroDiagram(const ArmaModel& model, std::span<const Complex> fittedPoles,
                                   std::span<const Complex> fittedZeros) {
  PageFigure page = poleZeroFigure();
  page.add(PoleZeroAxes{});
  // the cloud in its cyan: fitted roots past the box as arrowheads at its edge
  page.add(InkChange{kCloudInk});
  RootCloud cloud;
  std::vector<RootBeyond> cloudBeyond;
  const auto keep = [&](const Complex& z, std::vector<PagePoint>& inside) {
    const RadiusEnd end = documentEnd(z, kCloudReach);
    if (end.beyond) {
      cloudBeyond.push_back(beyond(end, false));
    } else {
      inside.push_back({z.re, z.im});
    }
  };
  for (const Complex& z : fittedPoles) keep(z, cloud.poles);
  for (const Complex& z : fittedZeros) keep(z, cloud.zeros);
  page.add(std::move(cloud));
  for (const RootBeyond& root : cloudBeyond) page.add(root);
  // the model's roots last, larger and in red, so that the cloud cannot hide them
  page.add(InkChange{kModelRootInk});
  const auto mark = [&](RootKind kind, const Complex& z, double reach) {
    const RadiusEnd end = documentEnd(z, reach);
    if (end.beyond) {
      page.add(beyond(end, true));
    } else {
      page.add(ModelRootMark{kind, {z.re, z.im}});
    }
  };
  for (int k = 1; k <= model.p && k <= kMaxRoots; ++k) {
    mark(RootKind::pole, model.poles[k], kModelPoleReach);
  }
  for (int k = 1; k <= model.q && k <= kMaxRoots; ++k) {
    mark(RootKind::zero, model.zeros[k], kModelZeroReach);
  }
  page.add(InkChange{kBlackInk});
  page.legend = Text(kCloudLegend);
  return page;
}

void writePoleZeroDocument(PostScriptFile& file, const PageFigure& page, Wrapping wrapping) {
  DocumentWriter& out = file.out();
  const bool tex = wrapping == Wrapping::texTures;
  // the header
  if (tex) {
    out << "\\special{postscript" << '\n';
  } else {
    out << kEpsFirstLine << '\n' << "%%Creator: Quorvin" << '\n';
    file.writeBoundingBox(kBox.left, kBox.bottom, kBox.right, kBox.top, 1);
  }
  // the arrow, pole-cross and zero-circle definitions, and the unit of modulus
  writeArrowDefinition(out);
  writePoleDefinitions(out);
  writeZeroDefinitions(out);
  out << "/units {55 mul} def" << '\n';
  // the placement on the page
  if (tex) {
    out << "165 -100 translate" << '\n';
    file.placeDrawing(165.0, -100.0);
  } else {
    out << "250 650 translate" << '\n';
    file.placeDrawing(kPlaceX, kPlaceY);
  }
  // the unit circle and the two labelled arrows, the poles and the zeros
  writePageElements(file, page);
  // the end of the page
  if (tex) {
    writeLines(out, {"showpage}", "\\vbox to  180 pt",
                     "{\\hrule width 342pt height 0pt depth 0pt \\vfill}"});
  } else {
    writeLines(out, {"showpage", "%%Trailer", "%%EOF"});
  }
}

void writePoleZeroDocument(PostScriptFile& file, const ArmaModel& model, Wrapping wrapping) {
  writePoleZeroDocument(file, describePoleZeroDiagram(model), wrapping);
}
