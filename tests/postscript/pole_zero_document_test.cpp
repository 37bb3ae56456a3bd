/*
 * Checks the documents that show a model's poles and zeros around the unit circle, from header to
 * trailer. The definitions and axes are one long literal in which the placement line alone varies,
 * and the tests of the root marks count back from the end of the document, past the three closing
 * lines of a stand-alone page. Positions follow from two numbers: a unit is 55 points, and the
 * stand-alone origin lies at 250, 650 on the page. Roots are drawn in a fixed order, with the
 * cloud of fitted roots first, then the model's own poles and zeros, then those of a generating
 * model.
 */
#include "postscript/pole_zero_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

// Everything between the header and the first root mark; the placement line sits
// at index kPlacementLine of this block.
const char* const kDefinitionsAndAxes =
    "/arrowdict 14 dict def\n"
    "arrowdict begin\n"
    "/mtrx matrix def\n"
    "end\n"
    "/arrow\n"
    "{ arrowdict begin\n"
    "/headlength exch def\n"
    "/halfheadthickness exch 2 div def\n"
    "/halfthickness exch 2 div def\n"
    "/tipy exch def /tipx exch def\n"
    "/taily exch def /tailx exch def\n"
    "/dx tipx tailx sub def\n"
    "/dy tipy taily sub def\n"
    "/arrowlength dx dx mul dy dy mul add\n"
    "sqrt def\n"
    "/angle dy dx atan def\n"
    "/base arrowlength headlength sub def\n"
    "/savematrix mtrx currentmatrix def\n"
    "tailx taily translate\n"
    "angle rotate\n"
    "0 halfthickness neg moveto\n"
    "base halfthickness neg lineto\n"
    "base halfheadthickness neg lineto\n"
    "arrowlength 0 lineto\n"
    "base halfheadthickness lineto\n"
    "base halfthickness lineto\n"
    "0 halfthickness lineto\n"
    "closepath\n"
    "savematrix setmatrix\n"
    "end\n"
    "} def\n"
    "/cross{\n"
    "/y exch def\n"
    "/x exch def\n"
    "x 4 sub y 4 add moveto\n"
    "8 -8  rlineto\n"
    "x 4 sub y 4 sub moveto\n"
    "8  8  rlineto\n"
    "} def\n"
    "/polecross\n"
    "{ /modulus exch def\n"
    "/argument exch def\n"
    "gsave\n"
    "newpath\n"
    "0 0 moveto\n"
    "argument rotate\n"
    "modulus 0 rlineto\n"
    "currentpoint cross\n"
    "stroke\n"
    "grestore\n"
    "}def\n"
    "/circ{\n"
    "/y exch def\n"
    "/x exch def\n"
    "1 setgray\n"
    "x   y  2.5  0 360 arc \n"
    "fill\n"
    "0 setgray\n"
    "x   y   2.5  0 360 arc \n"
    "} def\n"
    "/zerocirc\n"
    "{ /y exch def\n"
    "/x exch def\n"
    "newpath\n"
    "0  0 moveto\n"
    "x  y  lineto\n"
    "stroke\n"
    "x  y circ \n"
    "stroke\n"
    "}def\n"
    "/units {55 mul} def\n"
    "PLACEMENT\n"
    "0.5 setlinewidth\n"
    "newpath\n"
    "0 0 1 units 0 360 arc\n"
    "stroke\n"
    "15 neg 1 neg units 12 sub moveto\n"
    "/Symbol findfont 10 scalefont setfont\n"
    "(-) show 1 0 rmoveto\n"
    "/Times-Italic findfont 10 scalefont setfont\n"
    "(i) show\n"
    "8 neg 1 units 5 add moveto\n"
    "/Times-Italic findfont 10 scalefont setfont\n"
    "(i) show\n"
    "1 neg units 15 sub 12 neg  moveto\n"
    "/Symbol findfont 10 scalefont setfont\n"
    "(-1) show\n"
    "1  units 4 add 12 neg  moveto\n"
    "/Symbol findfont 10 scalefont setfont\n"
    "(1) show\n"
    "newpath\n"
    "/tailthick 0.5  def\n"
    "/headthick 4  def\n"
    "/headlength  6 def\n"
    "/tailx 1.5 neg units  def\n"
    "/taily  0 units  def\n"
    "/tipx  1.5 units  def\n"
    "/tipy  0 units  def\n"
    "tailx taily tipx tipy tailthick headthick headlength arrow\n"
    "fill\n"
    "tipx 6 add tipy 3 sub moveto\n"
    "/Times-Italic findfont 10 scalefont setfont\n"
    "(Re) show\n"
    "newpath\n"
    "/tailx  0  units  def\n"
    "/taily  1.5 neg units  6 add  def\n"
    "/tipx  0  units  def\n"
    "/tipy  1.5 units def\n"
    "tailx taily tipx tipy tailthick headthick headlength arrow\n"
    "fill\n"
    "tipx 9 add tipy 4 sub moveto\n"
    "/Times-Italic findfont 10 scalefont setfont\n"
    "(Im) show\n";

// Swaps the 9 characters of the marker for the real line. The marker has to occur in the literal,
// since replace throws when find returns npos.
std::string withPlacement(const char* placement) {
  std::string text = kDefinitionsAndAxes;
  text.replace(text.find("PLACEMENT"), 9, placement);
  return text;
}

std::string document(const ArmaModel& model, Wrapping wrapping) {
  PostScriptFile file;
  writePoleZeroDocument(file, model, wrapping);
  return file.text();
}

// With p and q at zero no mark is written, so showpage follows directly on the label of the
// imaginary axis.
TEST(WritePoleZeroDocument, ModelWithoutRootsStandAlone) {
  EXPECT_EQ(document(ArmaModel{}, Wrapping::standAlone),
            "%!PS-Adobe-3.0 EPSF-3.0\n"
            "%%Creator: Quorvin\n"
            "%%BoundingBox:95  567  415  740\n" +
                withPlacement("250 650 translate") +
                "showpage\n"
                "%%Trailer\n"
                "%%EOF\n");
}

// The wrapped form has no bounding box; TeX learns the size from the \vbox and the \hrule inside
// it. The placement differs too, because the origin is now relative to the point where TeX puts
// the \special.
TEST(WritePoleZeroDocument, ModelWithoutRootsTeXWrapped) {
  EXPECT_EQ(document(ArmaModel{}, Wrapping::texTures),
            "\\special{postscript\n" + withPlacement("165 -100 translate") +
                "showpage}\n"
                "\\vbox to  180 pt\n"
                "{\\hrule width 342pt height 0pt depth 0pt \\vfill}\n");
}

TEST(WritePoleZeroDocument, PolesByAngleAndModulusZerosByTheirParts) {
  // Roots are stored from index 1, and p and q say how many are read.
  ArmaModel model;
  model.p = 3;
  model.poles[1] = {0.0, 0.5};
  model.poles[2] = {0.0, -0.5};
  model.poles[3] = {-0.8, 0.0};
  model.q = 1;
  model.zeros[1] = {0.3, -0.4};
  const std::vector<std::string> lines = linesOf(document(model, Wrapping::standAlone));
  // Four roots at four lines each make 16 lines, and the 3 lines after them are showpage, the
  // trailer and the end mark. A pole is given by angle and modulus, so 0.5i becomes 90 and 0.50,
  // and -0.8 becomes 180 and 0.80. A zero keeps its real and imaginary parts.
  const std::vector<std::string> marks(lines.end() - 19, lines.end() - 3);
  EXPECT_EQ(marks, (std::vector<std::string>{
                       "newpath", "0  0 moveto", " 90  0.50 units  polecross", "stroke",
                       "newpath", "0  0 moveto", "-90  0.50 units  polecross", "stroke",
                       "newpath", "0  0 moveto", "180  0.80 units  polecross", "stroke",
                       "newpath", "0  0 moveto", "0.30 units -0.40 units  zerocirc", "stroke"}));
  EXPECT_EQ(lines[2], "%%BoundingBox:95  567  415  740");
}

// A zero's circle reaches 2.75 points from its centre, the radius of 2.5 plus half the line width
// of 0.5. The second zero therefore reaches 650 + 1.6 * 55 + 2.75 = 740.75, which is rounded
// outwards to 741. A side moves only when a mark passes it, which is why the first row keeps 95,
// 567 and 415.
TEST(WritePoleZeroDocument, BoundingBoxTakesInAZeroFarOutsideTheUnitCircle) {
  // The second zero, at 88 points up, reaches 740.75 on the page in both rows.
  const struct {
    Complex zero;
    const char* box;
  } cases[] = {
      {{2.0, 0.0}, "%%BoundingBox:95  567  415  741"},   // at 110 points: the circle reaches 362.75
      {{3.5, -2.0}, "%%BoundingBox:95  537  446  741"},  // (192.5, -110): 445.25 and 537.25
  };
  for (const auto& c : cases) {
    ArmaModel model;
    model.q = 2;
    model.zeros[1] = c.zero;
    model.zeros[2] = {-0.5, 1.6};
    EXPECT_EQ(linesOf(document(model, Wrapping::standAlone))[2], c.box)
        << c.zero.re << " " << c.zero.im;
  }
}

// The generating model's roots follow the fitted model's marks, without radii; a
// root far out takes the bounding box with it, its cross or square included.
TEST(WritePoleZeroDocument, GeneratingRootsInTheSecondMarkAfterTheFittedOnes) {
  ArmaModel fitted;
  fitted.p = 1;
  fitted.poles[1] = {0.5, 0.0};
  ArmaModel generating;
  generating.p = 1;
  generating.poles[1] = {0.6, -0.6};
  generating.q = 1;
  generating.zeros[1] = {-3.5, 0.0};
  PostScriptFile file;
  writePoleZeroDocument(file, describePoleZeroDiagram(fitted, generating), Wrapping::standAlone);
  const std::vector<std::string> lines = linesOf(file.text());
  // Four lines for the fitted pole and four for each generating root make the 12 lines before the
  // closing three. The generating pole is a cross 8 points wide and the generating zero a square
  // of 6, each drawn by relative moves from its centre.
  const std::vector<std::string> marks(lines.end() - 15, lines.end() - 3);
  EXPECT_EQ(marks, (std::vector<std::string>{
                       "newpath", "0  0 moveto", "  0  0.50 units  polecross", "stroke",
                       "newpath", "0.60 units -0.60 units moveto",
                       "-4 0 rmoveto 8 0 rlineto -4 -4 rmoveto 0 8 rlineto", "stroke",
                       "newpath", "-3.50 units 0.00 units moveto",
                       "-3 -3 rmoveto 6 0 rlineto 0 6 rlineto -6 0 rlineto closepath",
                       "stroke"}));
  // the zero at -192.5 points: 250 - 192.5 - 5 = 52.5
  EXPECT_EQ(lines[2], "%%BoundingBox:52  567  415  740");
}

// The cloud of fitted roots comes after the axes and before the model's marks: a
// filled dot per fitted pole, then an open circle per fitted zero, with a thinner
// line kept between gsave and grestore.
TEST(WritePoleZeroDocument, CloudOfFittedRootsBeneathTheModelsMarks) {
  ArmaModel model;
  model.p = 1;
  model.poles[1] = {0.6, 0.0};
  // These positions are written in points, already multiplied by 55: 0.55 gives 30.25, and 0.6123
  // gives 33.6765, written as 33.68. The model's own marks leave that product to the PostScript
  // procedure units.
  const std::vector<Complex> poles{{0.55, 0.0}, {0.6123, -0.1}};
  const std::vector<Complex> zeros{{-2.0, 0.25}};
  PostScriptFile file;
  writePoleZeroDocument(file, describePoleZeroDiagram(model, poles, zeros), Wrapping::standAlone);
  const std::vector<std::string> lines = linesOf(file.text());
  // Ten lines: the last one of the axes, five for the cloud and four for the model's pole. Taking
  // in the line before the cloud proves that nothing else comes between it and the axes. Without
  // the closing grestore the model's marks would be drawn with the thin 0.3 line.
  const std::vector<std::string> tail(lines.end() - 13, lines.end() - 3);
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "(Im) show",  // the end of the axes
                      "gsave 0.3 setlinewidth",
                      "newpath 30.25 0.00 1.00 0 360 arc fill",
                      "newpath 33.68 -5.50 1.00 0 360 arc fill",
                      "newpath -110.00 13.75 1.50 0 360 arc stroke",
                      "grestore",
                      "newpath", "0  0 moveto", "  0  0.60 units  polecross", "stroke"}));
  // the zero's circle at -110 points reaches 250 - 111.65 = 138.35: inside the box
  EXPECT_EQ(lines[2], "%%BoundingBox:95  567  415  740");
  // an empty cloud writes nothing: the document of the model alone
  PostScriptFile alone, empty;
  writePoleZeroDocument(alone, model, Wrapping::standAlone);
  writePoleZeroDocument(empty, describePoleZeroDiagram(model, {}, {}), Wrapping::standAlone);
  EXPECT_EQ(empty.text(), alone.text());
}

}  // namespace
