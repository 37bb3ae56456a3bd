#include "postscript/pole_zero_document.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <ostream>

#include "console/number_format.h"
#include "core/complex_arithmetic.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi
constexpr double kPointsPerUnit = 55.0;                   // "/units {55 mul} def"
// Half the diagonal of a pole cross, 4 * sqrt(2), and half the 0.5-point line.
constexpr double kCrossReach = 5.657 + 0.25;
// A zero circle: radius 2.5 and half the line.
constexpr double kCircleReach = 2.5 + 0.25;

void writeLines(std::ostream& out, std::initializer_list<const char*> lines) {
  for (const char* line : lines) out << line << '\n';
}

// arrow: tail x, tail y, tip x, tip y, shaft thickness, head thickness, head length;
// leaves the outline of the arrow as the current path.
void writeArrowDefinition(std::ostream& out) {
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
void writePoleDefinitions(std::ostream& out) {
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
void writeZeroDefinitions(std::ostream& out) {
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

void writeCircleAndAxes(std::ostream& out) {
  writeLines(out, {"0.5 setlinewidth", "newpath", "0 0 1 units 0 360 arc", "stroke"});
  // -i below the circle, i above it, -1 left, 1 right
  writeLines(out, {"15 neg 1 neg units 12 sub moveto",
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
  writeLines(out, {"newpath",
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
  writeLines(out, {"newpath",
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

// The value a real:w:d text stands for, so the reach follows what is written.
double writtenValue(const Text& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

namespace {

// The second mark of the generating model's roots.
void writeGeneratingRoots(PostScriptFile& file, const ArmaModel& generating) {
  std::ostream& out = file.out();
  auto at = [&](Complex z) {
    const Text re = formatFixed(z.re, 2, 2);
    const Text im = formatFixed(z.im, 2, 2);
    out << "newpath" << '\n' << re << " units " << im << " units moveto" << '\n';
    file.reachPoint(writtenValue(re) * kPointsPerUnit, writtenValue(im) * kPointsPerUnit, 5.0);
  };
  for (int k = 1; k <= generating.p && k <= kMaxRoots; ++k) {
    at(generating.poles[k]);
    out << "-4 0 rmoveto 8 0 rlineto -4 -4 rmoveto 0 8 rlineto" << '\n' << "stroke" << '\n';
  }
  for (int k = 1; k <= generating.q && k <= kMaxRoots; ++k) {
    at(generating.zeros[k]);
    out << "-3 -3 rmoveto 6 0 rlineto 0 6 rlineto -6 0 rlineto closepath" << '\n'
        << "stroke" << '\n';
  }
}

void writeDocument(PostScriptFile& file, const ArmaModel& model, const ArmaModel* generating,
                   Wrapping wrapping) {
  std::ostream& out = file.out();
  const bool tex = wrapping == Wrapping::texTures;
  // the header
  if (tex) {
    out << "\\special{postscript" << '\n';
  } else {
    out << "%!PS-Adobe-2.0" << '\n' << "%%Creator: Quorvin" << '\n';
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
  // the unit circle and the two labelled arrows
  writeCircleAndAxes(out);
  // a pole: its angle in whole degrees, round(argument * 180 / pi), and its modulus
  for (int k = 1; k <= model.p && k <= kMaxRoots; ++k) {
    const Complex pole = model.poles[k];
    const long degrees = std::lrint(complexArgument(pole) * kDegreesPerRadian);
    const Text modulus = formatFixed(complexModulus(pole), 2, 2);
    out << "newpath" << '\n' << "0  0 moveto" << '\n';
    out << formatInteger(degrees, 3) << "  " << modulus << " units  polecross" << '\n';
    out << "stroke" << '\n';
    const double length = writtenValue(modulus) * kPointsPerUnit;
    const double angle = static_cast<double>(degrees) / kDegreesPerRadian;
    file.reachPoint(length * std::cos(angle), length * std::sin(angle), kCrossReach);
  }
  // a zero at its Cartesian position
  for (int k = 1; k <= model.q && k <= kMaxRoots; ++k) {
    const Complex zero = model.zeros[k];
    const Text re = formatFixed(zero.re, 2, 2);
    const Text im = formatFixed(zero.im, 2, 2);
    out << "newpath" << '\n' << "0  0 moveto" << '\n';
    out << re << " units " << im << " units  zerocirc" << '\n';
    out << "stroke" << '\n';
    file.reachPoint(writtenValue(re) * kPointsPerUnit, writtenValue(im) * kPointsPerUnit,
                    kCircleReach);
  }
  if (generating != nullptr) writeGeneratingRoots(file, *generating);
  // the end of the page
  if (tex) {
    writeLines(out, {"showpage}", "\\vbox to  180 pt",
                     "{\\hrule width 342pt height 0pt depth 0pt \\vfill}"});
  } else {
    writeLines(out, {"showpage", "%%Trailer", "%%EOF"});
  }
}

}  // namespace

void writePoleZeroDocument(PostScriptFile& file, const ArmaModel& model, Wrapping wrapping) {
  writeDocument(file, model, nullptr, wrapping);
}

void writePoleZeroDocument(PostScriptFile& file, const ArmaModel& model,
                           const ArmaModel& generating, Wrapping wrapping) {
  writeDocument(file, model, &generating, wrapping);
}
