/*
 * Scripted console answers drive the page dialogue, and the checks read back the transcript, the
 * output options and the two plot frames. The full dialogue asks about PostScript, then TeXtures,
 * then the width and height of the frame. specifyFrame turns that last pair into screen pixels
 * around a centre and page points from a corner. ensurePageParameters runs the dialogue while the
 * pending flag is set, and a finished dialogue clears the flag.
 */
#include "shell/base/page_parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"

namespace {

using dialogue::kFramePrompts;
using dialogue::kPageParameterTitle;
using dialogue::kPostScriptQuestion;

TEST(SetPageParameters, WholeDialogueTranscript) {
  ScriptedConsole console("y\nn\n10\n5\n");
  ProgramState& s = console.state();
  setPageParameters(s.screenFrame, s.pageFrame, s.outputOptions);
  EXPECT_EQ(console.transcript(), kPageParameterTitle + kPostScriptQuestion +
                                      "    Do you want a TeXtures Format Y/N?\n" + kFramePrompts);
  EXPECT_TRUE(s.outputOptions.wantPostScript);
  EXPECT_FALSE(s.outputOptions.wantTeXtures);
  EXPECT_FALSE(s.outputOptions.pageParametersPending);
}

TEST(SetPageParameters, DecliningPostScriptKeepsTeXturesAndSkipsItsQuestion) {
  ScriptedConsole console("y\ny\n10\n5\nn\n10\n5\n");
  ProgramState& s = console.state();
  setPageParameters(s.screenFrame, s.pageFrame, s.outputOptions);
  // Takes away the first dialogue's transcript, so that the comparison below sees the second run
  // alone.
  console.takeTranscript();
  setPageParameters(s.screenFrame, s.pageFrame, s.outputOptions);
  EXPECT_EQ(console.transcript(), kPageParameterTitle + kPostScriptQuestion + kFramePrompts);
  EXPECT_FALSE(s.outputOptions.wantPostScript);
  EXPECT_TRUE(s.outputOptions.wantTeXtures);
}

struct FrameCase {
  const char* width;
  const char* height;
  int halfWidth;   // screen pixels either side of the centre
  int halfHeight;
  int pageWidth;   // points
  int pageHeight;
};

TEST(SpecifyFrame, WorkedValuesAndClamping) {
  // Sizes out of range are clamped: a width of 25 gives the frame of 18 and -4 that of 5, and a
  // height of 1 gives that of 3. The page height is not twice the screen's half height: 5 gives 72
  // pixels either side but 142 points.
  const FrameCase cases[] = {
      {"5", "3", 71, 44, 142, 86},      {"10", "5", 142, 72, 284, 142},
      {"18", "12", 255, 174, 510, 340}, {"25", "1", 255, 44, 510, 86},
      {"-4", "12", 71, 174, 142, 340},  {"12", "8", 170, 116, 340, 226},
  };
  for (const FrameCase& c : cases) {
    ScriptedConsole console(std::string(c.width) + "\n" + c.height + "\n");
    PlotFrame screen;
    PlotFrame page;
    specifyFrame(screen, page);
    const std::string label = std::string(c.width) + " x " + c.height;
    EXPECT_EQ(screen.left, -c.halfWidth) << label;
    EXPECT_EQ(screen.right, c.halfWidth) << label;
    EXPECT_EQ(screen.top, -c.halfHeight) << label;
    EXPECT_EQ(screen.bottom, c.halfHeight) << label;
    EXPECT_EQ(screen.originX, 0) << label;
    EXPECT_EQ(screen.originY, 0) << label;
    EXPECT_EQ(page.left, 0) << label;
    EXPECT_EQ(page.top, 0) << label;
    EXPECT_EQ(page.right, c.pageWidth) << label;
    EXPECT_EQ(page.bottom, c.pageHeight) << label;
  }
}

TEST(SpecifyFrame, LaysTheScreenFrameOutAroundAStoredCentre) {
  // The letter is refused with an alert and the width asked again. The half sizes 255 and 174
  // around (319, 219) then run from 64 to 574 and from 45 to 393.
  ScriptedConsole console("x\n18\n12\n");
  PlotFrame screen;
  screen.centreX = 319;
  screen.centreY = 219;
  PlotFrame page;
  page.originX = 7;
  specifyFrame(screen, page);
  EXPECT_EQ(screen.originX, 319);
  EXPECT_EQ(screen.originY, 219);
  EXPECT_EQ(screen.left, 319 - 255);
  EXPECT_EQ(screen.right, 319 + 255);
  EXPECT_EQ(screen.top, 219 - 174);
  EXPECT_EQ(screen.bottom, 219 + 174);
  EXPECT_EQ(page.originX, 7);  // the page origin is not touched here
  EXPECT_NE(console.transcript().find("\aType a number ! "), std::string::npos);
}

TEST(EnsurePageParameters, RunsTheDialogueWithTheAlertOnlyWhilePending) {
  ScriptedConsole console(dialogue::kPageParameterAnswers);
  ProgramState& s = console.state();
  ensurePageParameters(s);
  EXPECT_EQ(console.takeTranscript(), dialogue::kPageParameterDialogue);
  EXPECT_FALSE(s.outputOptions.pageParametersPending);
  EXPECT_EQ(s.pageFrame.right, 284);
  // The flag is clear by now, so nothing is asked and the transcript taken above stays empty.
  ensurePageParameters(s);
  EXPECT_EQ(console.transcript(), "");
}

}  // namespace
