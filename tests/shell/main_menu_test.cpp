/*
 * Types whole sessions at the main menu and compares the console text and the program state they
 * leave. A session needs a way out: 8 opens the save menu and 4 there ends the run, while input
 * that runs dry ends it with a ProgramExit instead. runProgram puts the introduction before the
 * menu and clears the console at the end; runMainLoop starts at the menu and works on the state it
 * is given.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/program_exit.h"
#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"

namespace {

using dialogue::kSaveMenu;

const std::string kMenu =
    "\f\n\n       TIME-SERIES ANALYSIS\n"
    "\n       1.  Get Page Parameters\n"
    "\n       2.  Get Model Parameters---Show the Pole-Zero Diagram\n"
    "\n       3.  Get the Data and Plot the Data\n"
    "\n       4.  Transform the Data\n"
    "\n       5.  Plot the Autocovariances\n"
    "\n       6.  Plot the Spectral Density Function\n"
    "\n       7.  Plot the Periodogram\n"
    "\n       8.  SAVE and EXIT\n"
    "\n       9.  Estimate, Check and Forecast a Model\n"
    "\n      10.  Explore the Model: Roots, Cycles and Sampling Variability\n"
    "\n                      Select a number and press RETURN\n";

TEST(RunProgram, IntroductionMenuAndExit) {
  // The first line only answers the pause after the introduction, and its text is ignored.
  ScriptedConsole console("any text at all\n8\n4\n");
  EXPECT_EQ(runProgram(), 0);
  const std::string introduction =
      "\f\n"
      "       TIME-SERIES ANALYSIS: VARELO PROGRAM\n"
      "\n"
      "       This  program demonstrates alternative  ways of characterising\n"
      "       a stationary stochastic process. On the one hand are the time-\n"
      "       domain  characterisations that depend upon the autocorrelation\n"
      "       and partial autocorrelation  functions. These functions convey\n"
      "       the same information in  different forms. On the other hand is\n"
      "       the frequency-domain characterisation which is provided by the\n"
      "       spectral  density function. This conveys  the same information\n"
      "       as the autocorrelation functions.\n"
      "\n"
      "       The program first asks the user to specify the parameters of a\n"
      "       stationary autoregressive moving-average model. It proceeds to\n"
      "       generate the  corresponding autocorrelation  functions and the\n"
      "       spectral density function. The program also generates a pseudo\n"
      "       random  sequence  from  which  the  empirical  autocorrelation\n"
      "       functions can  be calculated and compared to their theoretical\n"
      "       counterparts.\n" +
      std::string(61, ' ') + "<RETURN>\n\n";
  // the run ends with the console cleared
  EXPECT_EQ(console.transcript(), introduction + kMenu + kSaveMenu + "\f");
}

TEST(MainLoop, RefusalsDoNotRedrawTheMenu) {
  // Three refusals in a row: 0 is below the interval, 11 is one past the last entry, and x is not
  // a number.
  ScriptedConsole console("0\n" + std::to_string(dialogue::kExploreEntry + 1) + "\nx\n8\n4\n");
  runMainLoop(console.state());
  // The menu stands once at the head. A redraw would put its form feed and full text between the
  // refusals.
  EXPECT_EQ(console.transcript(),
            kMenu + "\a    This integer is less than 1! (Try again).\n" +
                "\a    " + dialogue::kPastLastEntry + "\n" +
                "\a    " + dialogue::kMainMenuInterval + "\n\n" + kSaveMenu);
  // Leaving through the save menu sets this flag and lets the loop return normally, without an
  // exception.
  EXPECT_TRUE(console.state().quitRequested);
}

TEST(MainLoop, SaveMenuReturnLeavesTheStateAsItWas) {
  // The 3 returns from the save menu to the main menu, which is drawn again; the second 8 and the
  // 4 then end the run.
  ScriptedConsole console("8\n3\n8\n4\n");
  runMainLoop(console.state());
  EXPECT_EQ(console.transcript(),
            kMenu + kSaveMenu + kMenu + kSaveMenu);
  // A newly built state supplies the expected name, so the check follows the default if that
  // changes.
  const ProgramState fresh;
  EXPECT_TRUE(console.state().series.empty);
  EXPECT_EQ(console.state().series.name, fresh.series.name);
  EXPECT_TRUE(console.state().model.unspecified);
  EXPECT_TRUE(console.state().outputOptions.pageParametersPending);
}

TEST(MainLoop, PageParametersThenBackToTheMenu) {
  ScriptedConsole console("1\n" + dialogue::kPageParameterAnswers + "8\n4\n");
  runMainLoop(console.state());
  EXPECT_FALSE(console.state().outputOptions.pageParametersPending);
  // At 72 units to the inch, 10 cm is about 283.5, which the dialogue turns into 284.
  EXPECT_EQ(console.state().pageFrame.right, 284);
}

TEST(MainLoop, EndOfInputAtTheMenuEndsTheRunWithStatus2) {
  // The menu takes the 1, and the page-parameter dialogue it opens then finds no answer left. The
  // exception has to pass up through the loop, so returning normally is a failure.
  ScriptedConsole console("1\n");
  try {
    runMainLoop(console.state());
    FAIL() << "the loop returned";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status(), kExitInputEnded);
    EXPECT_STREQ(end.what(), "varelo: the input ended");
  }
}

TEST(ProgramState, InitialValues) {
  const ProgramState s;
  EXPECT_TRUE(s.anchorScreenFrame);
  EXPECT_EQ(s.random.seed, -5);  // not yet seeded
  EXPECT_EQ(s.outputOptions.figureNumber, 1);
  EXPECT_TRUE(s.outputOptions.pageParametersPending);
  EXPECT_FALSE(s.outputOptions.wantPostScript);
  EXPECT_TRUE(s.model.unspecified);
  EXPECT_FALSE(s.model.specified);
  EXPECT_EQ(s.model.noiseVariance, 1.0);
  EXPECT_TRUE(s.series.empty);
  EXPECT_EQ(s.series.name, "an unnamed series");
  EXPECT_TRUE(s.screenFrame.drawXAxis && s.screenFrame.drawYAxis && s.screenFrame.drawBox &&
              s.screenFrame.drawScales);
  // Element 500 must exist and start at zero.
  EXPECT_EQ(s.values[500], 0.0);
}

}  // namespace
