/*
 * Checks the exact text written before and after a graph's drawing, both for a stand-alone page
 * and for a document wrapped in TeX's \special. Starts are built through documentStart and ends by
 * a direct call on an empty PostScriptFile, and the collected text is compared with literals. The
 * expected starts share two blocks of PostScript procedures, 22 lines for ticks and 30 for bars,
 * so a change in the written procedures has to be repeated here, and a change in their length also
 * in the line offsets of the bar test.
 */
#include "postscript/graph_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_test_support.h"
#include "support/scratch_directory.h"

namespace {

using postscript_test::pageFrame;

// Lines from..from+count-1 of a document, joined with '\n' after each.
std::string linesFrom(const std::string& text, std::size_t from, std::size_t count) {
  // A range that runs past the end gives just the lines there are, so a short document fails the
  // comparison instead of reading out of bounds.
  const std::vector<std::string> lines = linesOf(text);
  std::string joined;
  for (std::size_t i = from; i < from + count && i < lines.size(); ++i) joined += lines[i] + "\n";
  return joined;
}

// The operands x, y and label are popped in reverse, the label first. An x label is moved left by
// half its width, which centres it 20 points below the axis; a y label is moved left by its full
// width, so that it ends 15 points left of the axis whatever its length.
const char* const kTickDefinitions =
    "/xunits{1.00 mul} def\n"
    "/yunits{1.00 mul} def\n"
    "/showxhatch\n"
    "{/label exch def\n"
    "/y exch def\n"
    "/x exch def\n"
    "x xunits y yunits moveto\n"
    "0  5 rlineto\n"
    "stroke\n"
    "x xunits y yunits moveto\n"
    "0 -20 rmoveto\n"
    "label dup stringwidth pop 2 div neg 0 rmoveto show} def\n"
    "/showyhatch\n"
    "{/label exch def\n"
    "/y exch def\n"
    "/x exch def\n"
    "x xunits y yunits moveto\n"
    " 5 0 rlineto\n"
    "stroke\n"
    "x xunits y yunits moveto\n"
    "-15 -2 rmoveto\n"
    "label dup stringwidth pop neg 0 rmoveto show} def\n";

// Both boxes take xbase, ybase and ytop. The black one is filled from xbase to 3 points left of it
// and the white one is outlined to 3 points right, so a pair drawn at the same xbase stands side
// by side.
const char* const kBarDefinitions =
    "/blackbox{\n"
    "/ytop exch def\n"
    "/ybase exch def\n"
    "/xbase exch def\n"
    "gsave\n"
    "0 setgray\n"
    "xbase ybase moveto\n"
    "xbase ytop lineto\n"
    "xbase 3 sub ytop lineto\n"
    "xbase 3 sub ybase lineto\n"
    "closepath\n"
    "fill\n"
    "grestore\n"
    "newpath\n"
    "}def\n"
    "/whitebox{\n"
    "/ytop exch def\n"
    "/ybase exch def\n"
    "/xbase exch def\n"
    "gsave\n"
    "0.5 setlinewidth\n"
    "xbase ybase moveto\n"
    "xbase ytop lineto\n"
    "xbase 3 add ytop lineto\n"
    "xbase 3 add ybase lineto\n"
    "closepath\n"
    "stroke\n"
    "grestore\n"
    "newpath\n"
    "}def\n";

std::string documentStart(const PlotFrame& frame, Wrapping wrapping,
                          Definitions definitions = Definitions::single) {
  PostScriptFile file;
  beginGraphDocument(file, frame, wrapping, definitions);
  return file.text();
}

TEST(BeginGraphDocument, StandAloneStartForA340By226Frame) {
  const std::string expected = std::string("%!PS-Adobe-3.0 EPSF-3.0\n"
                                           "%%Creator: Quorvin\n"
                                           "%%BoundingBox:115  535  545  796\n") +
                               kTickDefinitions +
                               "newpath\n"
                               "0.5 setlinewidth\n"
                               "160  560 translate \n";
  EXPECT_EQ(documentStart(pageFrame(340, 226), Wrapping::standAlone), expected);
}

// The right side is the width plus 205 and the top is the height plus 570: 142 by 86 gives 347 and
// 656. The lower left corner stays at 115, 535.
TEST(BeginGraphDocument, BoundingBoxFollowsOnlyTheFrameSize) {
  struct Case {
    PlotFrame frame;
    const char* line;
  } cases[] = {
      {pageFrame(142, 86), "%%BoundingBox:115  535  347  656"},    // 5 cm by 3 cm
      {pageFrame(510, 340), "%%BoundingBox:115  535  715  910"},   // 18 cm by 12 cm
      {pageFrame(4000, 340), "%%BoundingBox:115  535  4205  910"}, // four digits in full
  };
  for (const Case& c : cases) {
    EXPECT_EQ(linesOf(documentStart(c.frame, Wrapping::standAlone))[2], c.line);
  }
}

// Twelve centimetres are 340.16 PostScript points, and half of what the frame leaves over is the
// shift to the right: (340.16 - 142) / 2 = 99.08. The shift down is the height plus 15, as in 86 +
// 15 = 101.
TEST(BeginGraphDocument, TeXWrappedStartCentresTheGraphInTheTwelveCentimetreBox) {
  struct Case {
    PlotFrame frame;
    const char* translate;
  } cases[] = {
      {pageFrame(510, 340), "-85  -355  translate"},  // 18 cm: tx = round(-84.92)
      {pageFrame(340, 226), " 0  -241  translate"},   // 12 cm: tx = round(0.08)
      {pageFrame(142, 86), "99  -101  translate"},    // 5 cm: tx = round(99.08)
  };
  for (const Case& c : cases) {
    const std::string expected = std::string("\\special{postscript\n") + kTickDefinitions +
                                 "newpath\n0.5 setlinewidth\n" + c.translate + "\n";
    EXPECT_EQ(documentStart(c.frame, Wrapping::texTures), expected);
  }
}

TEST(BeginGraphDocument, BarDefinitionsOnlyWhenAsked) {
  const std::string expected = std::string("\\special{postscript\n") + kTickDefinitions +
                               kBarDefinitions + "newpath\n0.5 setlinewidth\n" +
                               "-85  -355  translate\n";
  EXPECT_EQ(documentStart(pageFrame(510, 340), Wrapping::texTures, Definitions::twoSeries),
            expected);
  const std::string standAlone =
      documentStart(pageFrame(340, 226), Wrapping::standAlone, Definitions::twoSeries);
  // The bars begin at index 25, after 3 header lines and 22 lines of tick definitions.
  EXPECT_EQ(linesFrom(standAlone, 25, 30), kBarDefinitions);
  EXPECT_EQ(linesOf(standAlone).size(), 3u + 22u + 30u + 3u);
}

TEST(EndGraphDocument, StandAloneEndCarriesTheCaptionInTheFigureComment) {
  PostScriptFile file;
  endGraphDocument(file, pageFrame(340, 226), " The graph of 100 observations on GNP",
                   Wrapping::standAlone, 7);
  EXPECT_EQ(file.text(),
            "showpage\n"
            "%%Trailer\n"
            "%%EOF\n"
            "%% Figure 7.  The graph of 100 observations on GNP\n");
}

TEST(EndGraphDocument, TeXWrappedEndReservesTheHeightAndSetsTheCaption) {
  PostScriptFile file;
  // The space that opens the caption is kept, hence two spaces after the figure number. The
  // reserved 261 pt are the frame's 226 plus 35.
  endGraphDocument(file, pageFrame(340, 226), " The spectral density function of y(t) = e(t)",
                   Wrapping::texTures, 12);
  EXPECT_EQ(file.text(),
            "showpage}\n"
            "\\vbox to 261 pt\n"
            " {\\hrule width 12cm height 0cm depth 0cm \\vfill}\n"
            "\\medskip\n"
            "{\\par\\noindent{\\bf Figure 12.}  The spectral density function of y(t) = "
            "e(t)\\par}\n"
            "\\medskip\n");
}

TEST(EndGraphDocument, TeXSpecialCharactersInTheCaptionAreTypesetAsThemselves) {
  PostScriptFile file;
  endGraphDocument(file, pageFrame(142, 86),
                   "A polynomial of degree 2 interpolated through 20 points of sales_2024 & 5%",
                   Wrapping::texTures, 1);
  EXPECT_EQ(linesOf(file.text())[4],
            "{\\par\\noindent{\\bf Figure 1.} A polynomial of degree 2 interpolated through 20 "
            "points of sales\\_2024 \\& 5\\%\\par}");

  DocumentWriter every;
  // The backslash and the braces go through math mode, while the caret and the tilde become
  // accents over an empty group. The tab and the delete character each turn into a space.
  writeTeXText(every, "\\{}$&#^_%~ (1 -0.5L +0.25L^2)\tend\x7f");
  EXPECT_EQ(every.text(),
            "$\\backslash$$\\{$$\\}$\\$\\&\\#\\^{}\\_\\%\\~{} (1 -0.5L +0.25L\\^{}2) end ");
}

// PostScript ends a comment at a carriage return as well as at a line feed, so either one in a
// caption would let the rest run as code. Here that would be showpage and quit; both breaks become
// spaces.
TEST(EndGraphDocument, StandAloneFigureCommentStaysOneLine) {
  PostScriptFile file;
  endGraphDocument(file, pageFrame(142, 86), "name\rshowpage\nquit", Wrapping::standAlone, 1);
  EXPECT_EQ(linesOf(file.text()).back(), "%% Figure 1. name showpage quit");
}

}  // namespace
