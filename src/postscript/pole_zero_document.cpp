#include "postscript/pole_zero_document.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "console/number_format.h"
#include "core/complex_arithmetic.h"
#include "postscript/page_elements.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi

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
  for (int k = 1; k <= model.p && k <= kMaxRoots; ++k) {
    const Complex pole = model.poles[k];
    page.add(PoleMark{std::lrint(complexArgument(pole) * kDegreesPerRadian),
                      formatFixed(complexModulus(pole), 2, 2)});
  }
  // a zero at its Cartesian position
  for (int k = 1; k <= model.q && k <= kMaxRoots; ++k) {
    const Complex zero = model.zeros[k];
    page.add(ZeroMark{formatFixed(zero.re, 2, 2), formatFixed(zero.im, 2, 2)});
  }
  return page;
}

PageFigure describePoleZeroDiagram(const ArmaModel& model, const ArmaModel& generating) {
  PageFigure page = describePoleZeroDiagram(model);
  for (int k = 1; k <= generating.p && k <= kMaxRoots; ++k) {
    const Complex pole = generating.poles[k];
    page.add(GeneratingRootMark{RootKind::pole, formatFixed(pole.re, 2, 2),
                                formatFixed(pole.im, 2, 2)});
  }
  for (int k = 1; k <= generating.q && k <= kMaxRoots; ++k) {
    const Complex zero = generating.zeros[k];
    page.add(GeneratingRootMark{RootKind::zero, formatFixed(zero.re, 2, 2),
                                formatFixed(zero.im, 2, 2)});
  }
  return page;
}

PageFigure describePoleZeroDiagram(const ArmaModel& model, std::span<const Complex> fittedPoles,
                                   std::span<const Complex> fittedZeros) {
  PageFigure marks = describePoleZeroDiagram(model);
  PageFigure page = poleZeroFigure();
  RootCloud cloud;
  for (const Complex& z : fittedPoles) cloud.poles.push_back({z.re, z.im});
  for (const Complex& z : fittedZeros) cloud.zeros.push_back({z.re, z.im});
  // the axes first, then the cloud, so that the model's marks stay on top
  auto element = marks.elements.begin();
  page.elements.push_back(*element++);
  page.add(std::move(cloud));
  page.elements.insert(page.elements.end(), element, marks.elements.end());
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
    file.writeBoundingBox(95, 567, 415, 740, 1);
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
    file.placeDrawing(250.0, 650.0);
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
