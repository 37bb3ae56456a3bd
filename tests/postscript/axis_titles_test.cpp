#include "postscript/axis_titles.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "document_test_support.h"
#include "postscript/graph_document.h"
#include "postscript/postscript_file.h"
#include "support/scratch_directory.h"

namespace {

using postscript_test::pageFrame;

// A graph of a 340 by 226 frame with index labels along its lower edge and value
// labels down its left one, "-0.75" the widest (22.99 points in the Symbol font).
PageFigure labelledGraph() {
  PageFigure page = graphFigure(pageFrame(340, 226), Definitions::single);
  page.add(FrameBox{0, 0, 340, 226, BoxForm::wholeOpen});
  for (const char* label : {"-0.75", "0", "1"}) page.add(Tick{TickDirection::vertical, 0, 80, label});
  page.add(Tick{TickDirection::horizontal, 0, 0, "0"});
  page.add(Tick{TickDirection::horizontal, 340, 0, "50"});
  return page;
}

const AxisTitles& titlesOf(const PageFigure& page) {
  return std::get<AxisTitles>(page.elements.back());
}

TEST(AxisTitles, IndexTitleUnderTheLabelsAndValueTitleLeftOfTheWidestLabel) {
  PageFigure page = labelledGraph();
  describeAxisTitles(page, "Autocorrelation", "Lag");
  const AxisTitles& titles = titlesOf(page);
  // the labels' baselines 20 below the edge, the title's 14 further down
  EXPECT_DOUBLE_EQ(titles.index.x, 170.0);
  EXPECT_DOUBLE_EQ(titles.index.y, -34.0);
  // "-0.75" ends 15 points left of the edge and starts 22.99 before that
  EXPECT_DOUBLE_EQ(titles.value.x, -15.0 - 22.99 - 5.0);
  EXPECT_DOUBLE_EQ(titles.value.y, 113.0);
  EXPECT_EQ(titles.valueTitle.view(), "Autocorrelation");
  EXPECT_EQ(titles.indexTitle.view(), "Lag");
}

TEST(AxisTitles, AGraphWithoutLabelsTakesItsTitlesFromTheFrame) {
  PageFigure page = graphFigure(pageFrame(200, 100), Definitions::single);
  page.add(FrameBox{0, 0, 200, 100, BoxForm::pairs});
  describeAxisTitles(page, "Value", "Index");
  EXPECT_DOUBLE_EQ(titlesOf(page).index.y, -14.0);
  EXPECT_DOUBLE_EQ(titlesOf(page).value.x, -5.0);
}

TEST(AxisTitles, NothingWithoutAFrameOrWithoutTitles) {
  PageFigure page = labelledGraph();
  const std::size_t elements = page.elements.size();
  describeAxisTitles(page, "", "");
  EXPECT_EQ(page.elements.size(), elements);
  PageFigure diagram = poleZeroFigure();
  describeAxisTitles(diagram, "Value", "Index");
  EXPECT_TRUE(diagram.elements.empty());
}

TEST(AxisTitles, TimesRomanWidthsAreTheFontsOwn) {
  // L 611, a 444, g 500; the blank 250, parentheses 333 each
  EXPECT_DOUBLE_EQ(PostScriptFile::romanWidth("Lag"), 15.55);
  EXPECT_DOUBLE_EQ(PostScriptFile::romanWidth("(W) m"), 3.33 + 9.44 + 3.33 + 2.5 + 7.78);
}

// The titles close the drawing in Times-Roman, the value title turned about its
// point, parentheses escaped; the stand-alone box widens to take them in: the
// value title's letters 8 points left of its baseline, the index title's 3 below.
TEST(AxisTitles, PostScriptSetsBothTitlesAndTheBoxTakesThemIn) {
  PageFigure page = labelledGraph();
  describeAxisTitles(page, "Spectral density", "Frequency (radians)");
  PostScriptFile file;
  writeGraphDocument(file, page, Wrapping::standAlone, " a caption", 3);
  const std::string text = file.text();
  EXPECT_EQ(linesOf(text)[2], "%%BoundingBox:109  522  545  796");
  const std::string titles =
      "/Times-Roman findfont 10 scalefont setfont\n"
      "170.00 -34.00 moveto\n"
      "(Frequency \\(radians\\)) dup stringwidth pop 2 div neg 0 rmoveto show\n"
      "gsave\n"
      "-42.99 113.00 translate\n"
      "90 rotate\n"
      "0 0 moveto\n"
      "(Spectral density) dup stringwidth pop 2 div neg 0 rmoveto show\n"
      "grestore\n"
      "showpage\n";
  EXPECT_NE(text.find(titles), std::string::npos) << text;
}

// Wrapped for TeXtures, the reserved box grows by what the index title reaches
// below the labels (34 + 3 - 20 points).
TEST(AxisTitles, TeXBoxReservesRoomForTheIndexTitle) {
  PageFigure page = labelledGraph();
  describeAxisTitles(page, "Value", "Index");
  PostScriptFile file;
  writeGraphDocument(file, page, Wrapping::texTures, " a caption", 3);
  EXPECT_NE(file.text().find("\\vbox to 278 pt\n"), std::string::npos) << file.text();
  PostScriptFile plain;
  writeGraphDocument(plain, labelledGraph(), Wrapping::texTures, " a caption", 3);
  EXPECT_NE(plain.text().find("\\vbox to 261 pt\n"), std::string::npos) << plain.text();
}

}  // namespace
