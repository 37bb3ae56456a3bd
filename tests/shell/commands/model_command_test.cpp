// The model command and the pole-zero command: the questions around the model
// dialogue, the prerequisites, the screen graph and the figure file.
#include "shell/commands/model_command.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics.h"
#include "postscript/pole_zero_document.h"
#include "postscript/postscript_file.h"
#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

using dialogue::kDiscardQuestion;
using dialogue::kFileQuestion;
using dialogue::kWhiteNoiseAnswers;
using dialogue::kWhiteNoiseDialogue;

const std::string kTitle = dialogue::kModelTitle;

// An AR(1) model alpha(L) = 1 - 0.5L, specified.
ArmaModel firstOrderModel() {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = 1;
  model.alpha[0] = 1.0;
  model.alpha[1] = -0.5;
  model.mu[0] = 1.0;
  // Roots are stored from index 1. The Cartesian form holds re then im, the polar form argument in
  // degrees then modulus, so {0.0, 0.5} is the same pole as {0.5, 0.0}. Nothing here derives one
  // form from the other, so a changed coefficient needs both changed by hand.
  model.poles[1] = {0.5, 0.0};
  model.polarPoles[1] = {0.0, 0.5};
  return model;
}

class ModelCommandTest : public HeadlessGraphTest {};

TEST_F(ModelCommandTest, FirstModelIsSpecifiedWithoutTheQuestionThenShown) {
  ScriptedConsole console(kWhiteNoiseAnswers + "\n");
  ProgramState& state = console.state();
  // With the page parameters already given, the graph starts without asking for them. The flag
  // false also keeps the file question away: the transcript ends at the form feed, and the last
  // newline of the script closes the graph.
  givePageParameters(state, false);
  startRecording();
  modelCommand(state);
  EXPECT_EQ(console.transcript(), kTitle + kWhiteNoiseDialogue + "\f");
  EXPECT_FALSE(state.model.unspecified);
  EXPECT_TRUE(state.model.specified);
  const std::string& drawing = recordedCalls();
  // The circle stands for modulus one: its radius of 108 pixels puts a pole at 0.5 just 54 pixels
  // out, as the next test measures.
  EXPECT_NE(drawing.find("Circle(319,219,108)\n"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("OutText(\"The Pole-Zero Diagram for a white-noise process y(t) = "
                         "e(t)\")\n"),
            std::string::npos)
      << drawing;
  EXPECT_NE(drawing.find("OutText(\"" + dialogue::kClosePrompt +
                         "\")\nCloseGraph()\nRestoreCrtMode()\n"),
            std::string::npos)
      << drawing;
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(ModelCommandTest, KeptModelIsShownAgainAndTheSimulationNoLongerBelongsToIt) {
  ScriptedConsole console("n\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  state.model = firstOrderModel();
  // The series is marked as present and simulated so that the two flags can be told apart: the
  // command clears the link to the model but must not drop the values, even though the model
  // itself is kept.
  state.series.empty = false;
  state.series.simulated = true;
  startRecording();
  modelCommand(state);
  EXPECT_EQ(console.transcript(), kTitle + kDiscardQuestion + "\f");
  EXPECT_EQ(state.model.p, 1);
  EXPECT_EQ(state.model.alpha[1], -0.5);
  EXPECT_FALSE(state.series.simulated);
  EXPECT_FALSE(state.series.empty);
  // the kept pole at 0.5: a radius of 54 pixels to the right of the centre
  EXPECT_NE(recordedCalls().find("MoveTo(319,219)\nLineTo(373,219)\n"), std::string::npos);
}

TEST_F(ModelCommandTest, DiscardedModelIsReplacedByTheNewOne) {
  ScriptedConsole console("y\n" + kWhiteNoiseAnswers + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  state.model = firstOrderModel();
  state.series.simulated = true;
  modelCommand(state);
  EXPECT_EQ(console.transcript(), kTitle + kDiscardQuestion + kWhiteNoiseDialogue + "\f");
  EXPECT_EQ(state.model.p, 0);
  EXPECT_FALSE(state.series.simulated);
}

TEST_F(ModelCommandTest, PoleZeroCommandExplainsAndAsksForAModelNeverSpecified) {
  // The leading newline answers the pause under the explanation. The white-noise answers follow at
  // once, with no question about discarding, since there is no model to lose.
  ScriptedConsole console("\n" + kWhiteNoiseAnswers + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  poleZeroCommand(state);
  EXPECT_EQ(console.transcript(),
            "\f\n    PLOT THE POLE-ZERO DIAGRAM\n\n"
            "    You have not specified an ARMA model and you have not estimated\n"
            "    any parameters. You are asked to specify an ARMA model of which\n"
            "    the pole-zero diagram will be displayed.\n\n" +
                dialogue::pause(59) + kWhiteNoiseDialogue + "\f");
  EXPECT_TRUE(state.model.specified);
}

TEST_F(ModelCommandTest, DiagramFileHoldsThePoleZeroDocumentAndNoFigureNumber) {
  ScratchDirectory directory;
  const std::string name = directory.path("poles.ps");
  // Both passes write to the same name, so the second must replace the text of the first and not
  // add to it.
  for (bool tex : {false, true}) {
    ScriptedConsole console("n\n\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    state.outputOptions.wantTeXtures = tex;
    // A number other than the starting 1 would show an increment as well as a reset, and the
    // diagram must cause neither.
    state.outputOptions.figureNumber = 4;
    state.model = firstOrderModel();
    modelCommand(state);
    EXPECT_EQ(console.transcript(), kTitle + kDiscardQuestion + "\f" + kFileQuestion);
    // The expected text comes from the same document writer, so this checks which model and
    // wrapping the command passes on, not the PostScript itself.
    PostScriptFile expected;
    writePoleZeroDocument(expected, state.model, tex ? Wrapping::texTures : Wrapping::standAlone);
    EXPECT_EQ(readWholeFile(name), expected.text()) << "tex " << tex;
    EXPECT_EQ(state.outputOptions.figureNumber, 4);
  }
}

}  // namespace
