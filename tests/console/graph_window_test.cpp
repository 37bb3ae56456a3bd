// Opening the graph window, the closing prompt and the captions, through the
// graphics library's recording mode.
#include "console/graph_window.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/terminal/program_exit.h"
#include "support/console_fixture.h"

namespace {

// The recorded MoveTo and OutText calls only: where each text went.
std::string textPlacements() {
  std::istringstream calls(recordedCalls());
  std::string line, kept;
  while (std::getline(calls, line)) {
    if (line.rfind("MoveTo(", 0) == 0 || line.rfind("OutText(", 0) == 0) kept += line + "\n";
  }
  return kept;
}

// A text of `length` characters 'a'..'z' over and over, with blanks at the given
// positions (counted from 1).
std::string textWithBlanks(int length, std::set<int> blanks) {
  std::string s;
  for (int i = 1; i <= length; ++i) s += blanks.count(i) ? ' ' : static_cast<char>('a' + (i - 1) % 26);
  return s;
}

// The MoveTo/OutText pair of a centred caption line at height y.
std::string placed(const std::string& line, int y) {
  return "MoveTo(" + std::to_string(319 - static_cast<int>(line.size()) * 8 / 2) + "," +
         std::to_string(y) + ")\nOutText(\"" + line + "\")\n";
}

class GraphWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console.state().screenFrame.bottom = 393;  // the tallest frame: 12 cm
    startRecording();
  }
  void TearDown() override {
    stopRecording();
    CloseGraph();
  }
  ScriptedConsole console;
};

TEST_F(GraphWindowTest, OpensYellowOnBlueAndAnchorsTheFrameOnTheFirstGraphOnly) {
  PlotFrame& frame = console.state().screenFrame;
  frame.originX = -150;
  frame.originY = 120;
  frame.left = -250;
  frame.right = 250;
  frame.top = -180;
  frame.bottom = 160;
  openGraphWindow(frame, console.state().anchorScreenFrame);
  EXPECT_EQ(recordedCalls(),
            "DetectGraph(0,0)\n"
            "InitGraph(9,2,\" \")\n"
            "GraphResult()\n"
            "SetBkColor(1)\n"
            "SetColor(14)\n"
            "ClearDevice()\n"
            "GetMaxX()\n"
            "GetMaxY()\n");
  EXPECT_EQ(GetPixel(5, 5), 1);
  EXPECT_FALSE(console.state().anchorScreenFrame);
  const auto expectFrame = [&](const char* when) {
    EXPECT_EQ(frame.originX, 169) << when;
    EXPECT_EQ(frame.left, 69) << when;
    EXPECT_EQ(frame.right, 569) << when;
    EXPECT_EQ(frame.originY, 339) << when;
    EXPECT_EQ(frame.top, 39) << when;
    EXPECT_EQ(frame.bottom, 379) << when;
    EXPECT_EQ(frame.centreX, 319) << when;
    EXPECT_EQ(frame.centreY, 219) << when;
  };
  expectFrame("after the first graph");
  CloseGraph();
  RestoreCrtMode();
  openGraphWindow(frame, console.state().anchorScreenFrame);
  expectFrame("after the second graph");
  EXPECT_EQ(console.transcript(), "");
}

TEST_F(GraphWindowTest, NoGraphicsIsAFatalErrorWithStatus1) {
  forceInitFailure(true);
  try {
    openGraphWindow(console.state().screenFrame, console.state().anchorScreenFrame);
    ADD_FAILURE() << "the run went on";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status(), 1);
    EXPECT_STREQ(end.what(), "");
  }
  forceInitFailure(false);
  EXPECT_EQ(console.transcript(), "    FATAL ERROR: graphics initialisation error\n");
  EXPECT_TRUE(console.state().anchorScreenFrame);
}

TEST_F(GraphWindowTest, ClosePromptIsCentredAtTheHeadOfTheWindow) {
  showClosePrompt();
  EXPECT_EQ(textPlacements(),
            "MoveTo(127,10)\n"
            "OutText(\"To Continue, Close the Window and Press <RETURN>\")\n");
}

struct CaptionCase {
  const char* name;
  std::string caption;
  std::vector<std::string> lines;
};

TEST_F(GraphWindowTest, CaptionIsOneLineOrTwoSplitAtTheBlankNearestTheMiddle) {
  const std::string at65 = textWithBlanks(65, {10, 33, 50});
  const std::string at66 = textWithBlanks(66, {10, 31, 34, 50});  // 34 is nearer 33
  const std::string tie = textWithBlanks(66, {30, 36});           // 3 either side: the leftmost
  const std::string noBlank = textWithBlanks(70, {});
  const CaptionCase cases[] = {
      {"65 characters", at65, {at65}},
      {"66 characters", at66, {at66.substr(0, 34), at66.substr(34)}},
      {"tie", tie, {tie.substr(0, 30), tie.substr(30)}},
      {"no blank, narrower than the window", noBlank, {noBlank}},
      {"empty", "", {""}},
  };
  for (const CaptionCase& c : cases) {
    startRecording();
    drawCaption(console.state().screenFrame, c.caption);
    std::string expected;
    for (std::size_t k = 0; k < c.lines.size(); ++k) expected += placed(c.lines[k], 453 + 15 * static_cast<int>(k));
    EXPECT_EQ(textPlacements(), expected) << c.name;
  }
}

TEST_F(GraphWindowTest, WrappedCaptionTakesAsManyLinesAsItNeeds) {
  // 140: m = 3, t = 46. First split at 44 (j = 2); the rest begins at 44 and its
  // position 47 (the caption's 90) is the next blank (j = 1).
  const std::string long140 = textWithBlanks(140, {20, 44, 49, 90, 95, 120});
  const std::string at75 = textWithBlanks(75, {37, 40});
  // 76: m = 2, t = 38; blanks at 36 and 40 both at j = 2: the later one.
  const std::string at76 = textWithBlanks(76, {36, 40});
  const std::string noBlank = textWithBlanks(79, {});
  const CaptionCase cases[] = {
      {"140 characters", long140, {long140.substr(0, 44), long140.substr(43, 47), long140.substr(89)}},
      {"75 characters", at75, {at75}},
      {"76 characters", at76, {at76.substr(0, 40), at76.substr(39)}},
      {"no blank, as wide as the window allows", noBlank, {noBlank}},
  };
  console.state().screenFrame.bottom = 300;  // room for three lines 15 apart
  for (const CaptionCase& c : cases) {
    startRecording();
    drawWrappedCaption(console.state().screenFrame, c.caption);
    std::string expected;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      if (k > 0) {
        EXPECT_EQ(c.lines[k][0], ' ') << c.name;
      }
      expected += placed(c.lines[k], 360 + 15 * static_cast<int>(k));
    }
    EXPECT_EQ(textPlacements(), expected) << c.name;
  }
}

TEST_F(GraphWindowTest, WrappedCaptionOfFullLengthUsesFourLinesInsideTheWindow) {
  std::set<int> blanks;
  for (int i = 7; i <= 255; i += 7) blanks.insert(i);
  const std::string caption = textWithBlanks(255, blanks);  // m = 4, t = 63
  drawWrappedCaption(console.state().screenFrame, caption);
  // 63 is a blank (j = 0); the rest begins there and its blank nearest 63 is its
  // 64th character, the caption's 126 (j = 1); the third rest begins at 126, its
  // 64th character is the caption's 189. From 453 on the last line would pass
  // the foot (472 is the lowest top): they move up to end there.
  EXPECT_EQ(textPlacements(), placed(caption.substr(0, 63), 427) + placed(caption.substr(62, 64), 442) +
                                  placed(caption.substr(125, 64), 457) + placed(caption.substr(188), 472));
}

}  // namespace
