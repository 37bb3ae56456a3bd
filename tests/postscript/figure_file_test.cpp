// The form of a figure file by the extension of its name, the names that name no
// figure, the numbers behind a graph, and the painted forms' pages.
#include "postscript/figure_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_test_support.h"
#include "platform/terminal/program_exit.h"
#include "postscript/axes_and_curves.h"
#include "postscript/cairo_page.h"
#include "postscript/figure_table.h"
#include "support/scratch_directory.h"

namespace {

using postscript_test::pageFrame;

TEST(FigureFormOf, TheExtensionChoosesTheFormInAnyCase) {
  const struct {
    const char* name;
    FigureForm form;
  } cases[] = {
      {"figure.pdf", FigureForm::pdf},       {"figure.PDF", FigureForm::pdf},
      {"a b.Svg", FigureForm::svg},          {"out/graph.png", FigureForm::png},
      {"numbers.cSv", FigureForm::csv},      {"figure.ps", FigureForm::postScript},
      {"figure.eps", FigureForm::postScript}, {"figure", FigureForm::postScript},
      {"figure.pdf.ps", FigureForm::postScript}, {"pdf", FigureForm::postScript},
      {"figures.pdf/one", FigureForm::postScript}, {"x.pdff", FigureForm::postScript},
      {"graph.tex", FigureForm::tex},         {"Graph.TeX", FigureForm::tex},
  };
  for (const auto& c : cases) EXPECT_EQ(figureFormOf(c.name), c.form) << c.name;
  // under TeXtures a .tex name keeps the PostScript wrapped in TeX
  EXPECT_EQ(figureFormOf("graph.tex", Wrapping::texTures), FigureForm::postScript);
  EXPECT_EQ(figureFormOf("graph.pdf", Wrapping::texTures), FigureForm::pdf);
}

// The run ends with status 3 naming the file, and nothing is left behind.
void expectRefused(const std::string& name, const ScratchDirectory& dir,
                   const std::vector<std::string>& entries) {
  SCOPED_TRACE(name);
  try {
    FigureFile file(name);
    FAIL() << "accepted";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), kExitFileFailure);
    EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
  }
  EXPECT_EQ(dir.entries(), entries);
}

TEST(FigureFile, NameWithNoStemOrADirectoryIsRefusedAsAnUnwritableName) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir / "figure.pdf");
  for (const char* name : {".pdf", ".SVG", ".png", ".csv", "figure.pdf"}) {
    expectRefused(dir.path(name), dir, {"figure.pdf"});
  }
  // a PostScript name keeps the meaning it has always had
  FigureFile hidden(dir.path(".ps"));
  EXPECT_EQ(hidden.form(), FigureForm::postScript);
}

// A data graph of three values in a frame of 340 x 226 points.
PageFigure threePointGraph() {
  PlotFrame frame = pageFrame(340, 226);
  SeriesInfo series;
  series.n = 3;
  series.indexMin = 0;
  series.indexMax = 2;
  series.valueMin = 0.37;
  series.valueMax = 1.5;
  const std::vector<double> values = {0.37, 1.5, 0.8};
  PageFigure page = graphFigure(frame, Definitions::single);
  describeDataFrame(page, series, frame);
  describeSeriesCurve(page, series, frame, values);
  return page;
}

// Width and height of a PNG from its header.
std::pair<long, long> pngSize(const std::string& bytes) {
  const auto word = [&](std::size_t at) {
    long v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

TEST(FigureFile, EachFormWritesItsOwnKindOfFile) {
  ScratchDirectory dir;
  const PageFigure page = threePointGraph();
  for (const char* name : {"g.ps", "g.pdf", "g.svg", "g.png"}) {
    FigureFile file(dir.path(name));
    file.writePage(page, Wrapping::texTures, "Three points", 4);
  }
  FigureTable table{"index", "value"};
  table.addRow({0, 0.37});
  FigureFile(dir.path("g.csv")).writeTable(table);

  // the PostScript keeps the wrapping asked for; the painted forms are stand-alone
  EXPECT_TRUE(readWholeFile(dir / "g.ps").starts_with("\\special{postscript\n"));
  EXPECT_TRUE(readWholeFile(dir / "g.pdf").starts_with("%PDF-"));
  const std::string svg = readWholeFile(dir / "g.svg");
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
  // not the stand-alone file's box, 115 535 545 796 (430 by 261 points), but the
  // box of the ink: the frame, its ticks and their labels, 371 by 248 points
  EXPECT_NE(svg.find("width=\"371pt\" height=\"248pt\""), std::string::npos) << svg.substr(0, 300);
  const std::string png = readWholeFile(dir / "g.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // 371 and 248 points at 300 dots per inch, rounded up
  EXPECT_EQ(pngSize(png), (std::pair<long, long>{1546, 1034}));
  EXPECT_EQ(readWholeFile(dir / "g.csv"), "index,value\n0,0.37\n");
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"g.csv", "g.pdf", "g.png", "g.ps", "g.svg"}));
}

TEST(FigureFile, PaintingCairoCannotMakeIsAFailedWriteAndLeavesTheOlderFile) {
  ScratchDirectory dir;
  const std::string target = dir.write("huge.png", "older figure\n");
  // a frame far larger than the page parameters allow: a raster past Cairo's limits
  PageFigure page = graphFigure(pageFrame(30000, 30000), Definitions::single);
  page.add(FrameBox{0, 0, 30000, 30000, BoxForm::pairs});
  try {
    FigureFile file(target);
    file.writePage(page, Wrapping::standAlone, "", 1);
    FAIL() << "a failed painting is reported as success";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), kExitFileFailure);
    EXPECT_NE(std::string(e.what()).find("cannot write " + target + ": "), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(readWholeFile(target), "older figure\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"huge.png"});
}

TEST(PaintedArea, DrawingFarBeyondTheDeclaredBoxIsCutAtTheFormsOverreach) {
  const BoxCorners declared{95, 567, 415, 740};
  // a zero far to the left widened the PostScript's box to -1e9
  const PageBox box{declared, {-1000000000, 567, 415, 740}, 250, 650};
  EXPECT_EQ(paintedArea(box, PaintedForm::png), (BoxCorners{95 - 72, 567, 415, 740}));
  EXPECT_EQ(paintedArea(box, PaintedForm::pdf), (BoxCorners{95 - 1000, 567, 415, 740}));
  // a box widened a little is painted whole
  const PageBox labels{declared, {80, 560, 415, 740}, 250, 650};
  EXPECT_EQ(paintedArea(labels, PaintedForm::png), labels.drawn);
  EXPECT_EQ(pngPixels(600), 2500);
  EXPECT_EQ(pngPixels(375), 1563);
}

TEST(SymbolText, LabelsPrintTheCharactersTheSymbolFontSets) {
  EXPECT_EQ(symbolText("3p/4"), "3\u03c0/4");
  EXPECT_EQ(symbolText("-0.25"), "\u22120.25");
  EXPECT_EQ(symbolText("1.5e-07"), "1.5\u03b5\u221207");
  EXPECT_EQ(symbolText("10"), "10");
}

TEST(FigureTable, ShortestTextsThatReadBackAsTheSameDoubles) {
  const struct {
    double x;
    const char* text;
  } cases[] = {{1950, "1950"},   {0.1, "0.1"},      {-0.37, "-0.37"}, {1e-05, "1e-05"},
               {1.0 / 3, "0.3333333333333333"}, {2.0 / 3 - 1, "-0.33333333333333337"},
               {1e300, "1e+300"}, {5e-324, "5e-324"}, {0.0, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(shortestText(c.x), c.text);
    EXPECT_EQ(std::strtod(shortestText(c.x).c_str(), nullptr), c.x);
  }
  FigureTable table{"kind", "re", "im"};
  table.addRow("pole", {0.6, -0.6});
  table.addRow({1, 2.5, 3});
  EXPECT_EQ(table.csv(), "kind,re,im\npole,0.6,-0.6\n1,2.5,3\n");
}

}  // namespace
