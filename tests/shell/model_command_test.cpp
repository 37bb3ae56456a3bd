// The model command and the pole-zero command: the dialogue around the model
// model dialogue, the prerequisites, the screen graph and the figure file.
#include "shell/model_command.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics.h"
#include "postscript/pole_zero_document.h"
#include "postscript/postscript_file.h"
#include "support/console_fixture.h"
#include "support/scratch_directory.h"

namespace {

const std::string kTitle = "\f\n    SPECIFY THE ARMA PARAMETERS\n\n";
const std::string kDiscardQuestion =
    "\a    You have already specified the model. Do you want to discard it Y/N?\n";
// The model dialogue answered "no poles, no zeros".
const std::string kWhiteNoiseAnswers = "n\nn\n";
const std::string kWhiteNoiseDialogue =
    "\f\n    SPECIFY AN AUTOREGRESSIVE MODEL\n\n    Are there any poles Y/N?\n\n"
    "    Are there any zeros Y/N?\n\f";
// PostScript is declined, then 10 and 5 lie inside the limits of the frame (5 to 18 cm wide, 3 to
// 12 cm high), so neither question is repeated.
const std::string kPageParameterAnswers = "n\n10\n5\n";
const std::string kPageParameterDialogue =
    "\a\f\n    SPECIFY THE PAGE PARAMETERS\n\n    Do you want to output in PostScript Y/N?\n"
    "    Specify the frame surrounding the graph.\n"
    "    5cm x 3cm <= width x height <= 18.0cm x 12.0cm.\n"
    "              Specify the width \n              Specify the height \n";

// An AR(1) model alpha(L) = 1 - 0.5L, specified.
ArmaModel firstOrderModel() {
  // The dialogue is bypassed, so every form of the one root has to be filled in consistently.
  // Roots count from index 1, while coefficient 0 is the leading 1. The pole 0.5 appears as
  // alpha[1] = -0.5, as real and imaginary parts {0.5, 0}, and as argument and modulus {0, 0.5}.
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = 1;
  model.alpha[0] = 1.0;
  model.alpha[1] = -0.5;
  model.mu[0] = 1.0;
  model.poles[1] = {0.5, 0.0};
  model.polarPoles[1] = {0.0, 0.5};
  return model;
}

// Headless drawing and the recording of calls outlast a single test, so TearDown switches both off
// again, also after a failed assertion and for tests that never started a recording.
class ModelCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { forceHeadless(true); }
  void TearDown() override {
    stopRecording();
    forceHeadless(false);
  }

  // The state as the page parameters leave it for a 10 cm by 5 cm frame.
  void givePageParameters(ProgramState& state, bool postScript) {
    // With this flag cleared the commands go straight to the diagram and ask no page questions,
    // which would otherwise use up the scripted answers.
    state.outputOptions.pageParametersPending = false;
    state.outputOptions.wantPostScript = postScript;
    // Starts from default fields, then lays the frame around the origin: 142 to either side makes
    // the same width of 284 as the page frame.
    state.screenFrame = PlotFrame{};
    state.screenFrame.left = -142;
    state.screenFrame.right = 142;
    state.screenFrame.top = -72;
    state.screenFrame.bottom = 72;
    state.pageFrame.right = 284;
    state.pageFrame.bottom = 142;
  }
};

TEST_F(ModelCommandTest, FirstModelIsSpecifiedWithoutTheQuestionThenShown) {
  // The two n's answer the model dialogue and the empty line ends the pause while the diagram is
  // shown.
  ScriptedConsole console(kWhiteNoiseAnswers + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  startRecording();
  modelCommand(state.screenFrame, state.pageFrame, state.model);
  EXPECT_EQ(console.transcript(), kTitle + kWhiteNoiseDialogue + "\f");
  EXPECT_FALSE(state.model.unspecified);
  EXPECT_TRUE(state.model.specified);
  const std::string& drawing = recordedCalls();
  // The circle is centred at (319, 219) with a radius of 108 pixels for modulus 1.
  EXPECT_NE(drawing.find("Circle(319,219,108)\n"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("OutText(\"The Pole-Zero Diagram for a white-noise process y(t) = "
                         "e(t)\")\n"),
            std::string::npos)
      << drawing;
  // The closing prompt has to be the last thing drawn, directly followed by closing the window and
  // restoring text mode.
  EXPECT_NE(drawing.find("OutText(\"To Continue, Close the Window and Press <RETURN>\")\n"
                         "CloseGraph()\nRestoreCrtMode()\n"),
            std::string::npos)
      << drawing;
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(ModelCommandTest, KeptModelIsShownAgainAndTheSimulationNoLongerBelongsToIt) {
  // The n keeps the model, so no model dialogue follows; the empty line ends the diagram's pause.
  ScriptedConsole console("n\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  state.model = firstOrderModel();
  state.series.empty = false;
  state.series.simulated = true;
  startRecording();
  modelCommand(state.screenFrame, state.pageFrame, state.model);
  EXPECT_EQ(console.transcript(), kTitle + kDiscardQuestion + "\f");
  EXPECT_EQ(state.model.p, 1);
  EXPECT_EQ(state.model.alpha[1], -0.5);
  // The mark is cleared even though the model was kept, while the data themselves stay, as the
  // next check shows. The command is not handed the series, so it reaches it through the shared
  // program state.
  EXPECT_FALSE(state.series.simulated);
  EXPECT_FALSE(state.series.empty);
  // the kept pole at 0.5: a radius of 54 pixels to the right of the centre
  EXPECT_NE(recordedCalls().find("MoveTo(319,219)\nLineTo(373,219)\n"), std::string::npos);
}

TEST_F(ModelCommandTest, DiscardedModelIsReplacedByTheNewOne) {
  // The y discards the old model, the two n's describe white noise, and the last empty line ends
  // the pause.
  ScriptedConsole console("y\n" + kWhiteNoiseAnswers + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  state.model = firstOrderModel();
  state.series.simulated = true;
  modelCommand(state.screenFrame, state.pageFrame, state.model);
  EXPECT_EQ(console.transcript(), kTitle + kDiscardQuestion + kWhiteNoiseDialogue + "\f");
  // The old model had p = 1, so 0 shows that it was replaced.
  EXPECT_EQ(state.model.p, 0);
  EXPECT_FALSE(state.series.simulated);
}

TEST_F(ModelCommandTest, PendingPageParametersComeBeforeTheDiagram) {
  // The page parameters are left pending here. The answers keep the model, then give the three
  // page values, then end the pause, and the order matters because each dialogue reads only the
  // next lines.
  ScriptedConsole console("n\n" + kPageParameterAnswers + "\n");
  ProgramState& state = console.state();
  state.model = firstOrderModel();
  startRecording();
  modelCommand(state.screenFrame, state.pageFrame, state.model);
  EXPECT_EQ(console.transcript(), kTitle + kDiscardQuestion + kPageParameterDialogue + "\f");
  EXPECT_FALSE(state.outputOptions.pageParametersPending);
  // the frame laid out around (0, 0), then anchored at the window centre
  EXPECT_EQ(state.screenFrame.left, 319 - 142);
  EXPECT_EQ(state.screenFrame.centreY, 219);
}

TEST_F(ModelCommandTest, PoleZeroCommandExplainsAndAsksForAModelNeverSpecified) {
  // The first empty line answers the pause after the explanation, before the model dialogue
  // begins; the last one ends the diagram's pause. The dialogue runs here without the model
  // command's title or its discard question.
  ScriptedConsole console("\n" + kWhiteNoiseAnswers + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  poleZeroCommand(state.screenFrame, state.pageFrame, state.model);
  EXPECT_EQ(console.transcript(),
            "\f\n    PLOT THE POLE-ZERO DIAGRAM\n\n"
            "    You have not specified an ARMA model and you have not estimated\n"
            "    any parameters. You are asked to specify an ARMA model of which\n"
            "    the pole-zero diagram will be displayed.\n\n" +
                std::string(59, ' ') + "<RETURN>\n" + kWhiteNoiseDialogue + "\f");
  EXPECT_TRUE(state.model.specified);
}

TEST_F(ModelCommandTest, DiagramFileHoldsThePoleZeroDocumentAndNoFigureNumber) {
  ScratchDirectory directory;
  const std::string name = directory.path("poles.ps");
  // Both rounds use the same name, so the TeX document also has to replace the plain one
  // completely.
  for (bool tex : {false, true}) {
    // The file name comes after the empty line because the question is asked only once the
    // diagram's pause has ended.
    ScriptedConsole console("n\n\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    state.outputOptions.wantTeXtures = tex;
    state.outputOptions.figureNumber = 4;
    state.model = firstOrderModel();
    modelCommand(state.screenFrame, state.pageFrame, state.model);
    EXPECT_EQ(console.transcript(),
              kTitle + kDiscardQuestion + "\f" + "    Name the PostScript File = ");
    // The expected text comes from the same writer, run on a file object without a name. This
    // checks that the command passes the right model and form and adds nothing of its own, not
    // what the document contains.
    PostScriptFile expected;
    writePoleZeroDocument(expected, state.model, tex);
    EXPECT_EQ(readWholeFile(name), expected.text()) << "tex " << tex;
    // Unlike the data and trend graphs, this document takes no figure number, so 4 is left as it
    // was.
    EXPECT_EQ(state.outputOptions.figureNumber, 4);
  }
}

TEST_F(ModelCommandTest, EmptyFileNameWritesNothing) {
  ScratchDirectory directory;
  // The n keeps the model, the first empty line ends the pause, and the second is the empty file
  // name.
  ScriptedConsole console("n\n\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, true);
  state.model = firstOrderModel();
  modelCommand(state.screenFrame, state.pageFrame, state.model);
  EXPECT_EQ(console.transcript(),
            kTitle + kDiscardQuestion + "\f" + "    Name the PostScript File = ");
  EXPECT_EQ(console.unreadInput(), "");
  EXPECT_TRUE(directory.entries().empty());
}

}  // namespace
