/*
 * Plays typed answers into two console dialogues and compares the exact text printed, bells and
 * trailing spaces included. askLagCount keeps reading until it gets a count from 1 to 50, while
 * nameSeriesForCaption repeats its whole prompt until the name is confirmed and then stores it in
 * the series. Each ScriptedConsole must exist before the question is asked, since it supplies the
 * input and collects the transcript.
 */
#include "shell/base/correlogram_questions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/program_exit.h"
#include "support/console_fixture.h"

namespace {

SeriesInfo seriesOf(std::int16_t n, const char* name) {
  SeriesInfo series;
  series.n = n;
  series.name = name;
  return series;
}

// The sample size 7 is part of this text, so a test that compares against it needs a series with n
// = 7.
const char kPromptLines[] =
    "    Please name the series to conform to the following Format:\n"
    "\n"
    "    The Graph of   7 observations on THE NAMED SERIES\n"
    "\n"
    "    Type the Name of the Series and Press <RETURN>\n";

TEST(AskLagCount, RefusesCountsOutsideOneToFifty) {
  // 51, 0 and -3 each bring a message and another read without the question being repeated; 50,
  // the upper bound itself, is accepted.
  ScriptedConsole console("51\n0\n-3\n50\n");
  EXPECT_EQ(askLagCount(), 50);
  EXPECT_EQ(console.transcript(),
            "    How Many Lagged AutoCovariances?\n"
            "\a    The maximum number of autocovariances is 50!\n"
            "\n"
            "\a    The number of autocovariances must be at least 1!\n"
            "\n"
            "\a    The number of autocovariances must be at least 1!\n"
            "\n"
            "\n");
}

TEST(AskLagCount, AcceptsOneAndEndsWithTheInput) {
  {
    // The inner block destroys this console before the next one is created. The x is not a number
    // and gets a different message from a count out of range.
    ScriptedConsole console("x\n1\n");
    EXPECT_EQ(askLagCount(), 1);
    EXPECT_EQ(console.transcript(),
              "    How Many Lagged AutoCovariances?\n"
              "\aType a positive integer not exceeding 50! \n"
              "\n");
  }
  ScriptedConsole console("51\n");
  // Catching by hand gives access to the exit status, which EXPECT_THROW would not check, and FAIL
  // covers the case where the call returns normally.
  try {
    askLagCount();
    FAIL() << "end of input must end the run";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), kExitInputEnded);
  }
}


TEST(NameSeriesForCaption, EmptyNameKeepsTheOldOne) {
  ScriptedConsole console("\ny\n");
  SeriesInfo series = seriesOf(7, "an unidentified data series");
  nameSeriesForCaption(series);
  // The kept name is echoed with a space after the closing bracket, while a typed name has none.
  EXPECT_EQ(console.transcript(), std::string(kPromptLines) +
                                      "    <an unidentified data series> \n"
                                      "    Is that Correct Y/N?\n");
  EXPECT_EQ(series.name.str(), "an unidentified data series");
  EXPECT_EQ(console.unreadInput(), "");
}

TEST(NameSeriesForCaption, NoRepeatsTheDialogueAndTheConfirmedNameIsTaken) {
  // The word no counts as a refusal and a capital Y as consent. Leading spaces and the comma stay
  // in the stored name.
  ScriptedConsole console("Wheat prices\nno\n  Wheat prices, 1500-1869\nY\n");
  SeriesInfo series = seriesOf(7, "an unnamed series");
  nameSeriesForCaption(series);
  EXPECT_EQ(console.transcript(), std::string(kPromptLines) +
                                      "    <Wheat prices>\n"
                                      "    Is that Correct Y/N?\n" +
                                      kPromptLines +
                                      "    <  Wheat prices, 1500-1869>\n"
                                      "    Is that Correct Y/N?\n");
  EXPECT_EQ(series.name.str(), "  Wheat prices, 1500-1869");
}

TEST(NameSeriesForCaption, SampleSizeIsRightAlignedInThreeCharacters) {
  ScriptedConsole console("x\ny\n");
  SeriesInfo series = seriesOf(500, "s");
  nameSeriesForCaption(series);
  // Three digits fill the field, leaving one space after "of" where a 7 leaves three.
  EXPECT_NE(console.transcript().find("    The Graph of 500 observations on THE NAMED SERIES\n"),
            std::string::npos);
  EXPECT_EQ(series.name.str(), "x");
}

}  // namespace
