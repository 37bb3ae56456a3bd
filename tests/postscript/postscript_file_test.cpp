#include "postscript/postscript_file.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace {

TEST(PostScriptFile, BoundingBoxStaysAsDeclaredWhileTheDrawingIsInside) {
  PostScriptFile file;
  file.out() << "%!PS-Adobe-2.0" << '\n';
  file.writeBoundingBox(115, 535, 545, 796, 3);
  file.placeDrawing(160, 560);
  file.reach(-0.25, -0.25, 340.25, 226.25);
  file.reachLabel(160 - 15 - PostScriptFile::labelWidth("97.5"), 224, "97.5");
  file.out() << "showpage" << '\n';
  EXPECT_EQ(file.text(), "%!PS-Adobe-2.0\n%%BoundingBox:115  535  545  796\nshowpage\n");
}

TEST(PostScriptFile, BoundingBoxWidensJustEnoughForWhatPassesIt) {
  PostScriptFile file;
  file.writeBoundingBox(115, 535, 545, 796, 3);
  file.placeDrawing(160, 560);
  // "1.025e+4" is 37.58 points wide in 10-point Times-Roman, where a label in
  // exponent form is set (37.38 in the Symbol font, whose 'e' is an epsilon);
  // ending 15 points left of the axis it starts at 160 - 52.58 on the page
  EXPECT_DOUBLE_EQ(PostScriptFile::labelWidth("1.025e+4"), 37.58);
  EXPECT_DOUBLE_EQ(PostScriptFile::labelWidth("1.025"), 22.5);
  file.reachLabel(-15 - 37.58, 100, "1.025e+4");
  // a band line 12.3 points above a frame 226 high
  file.reach(0, 238.05, 340, 238.55);
  EXPECT_EQ(linesOf(file.text())[0], "%%BoundingBox:107  535  545  799");
}

TEST(PostScriptFile, DocumentWithoutBoundingBoxIsWrittenAsItIs) {
  PostScriptFile file;
  file.out() << "\\special{postscript" << '\n';
  file.reach(-1000, -1000, 1000, 1000);
  EXPECT_EQ(file.text(), "\\special{postscript\n");
}

}  // namespace
