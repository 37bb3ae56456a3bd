// The terminal view end to end, in a tmux pane without a display: the picture in
// braille with its label as text, then the console as it was. And without a
// display or a terminal, drawing goes on headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/terminal/descriptor_streams.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"
#include "support/console_fixture.h"
#include "support/terminal_pane.h"

namespace {

using namespace pane;

// The picture the child draws: box, diagonal, circle and a label.
void drawTestPicture() {
  int driver = 0, mode = 0;
  DetectGraph(driver, mode);
  InitGraph(driver, mode, " ");
  if (GraphResult() != 0) return;
  SetBkColor(1);
  SetColor(14);
  ClearDevice();
  Rectangle(20, 40, 619, 459);
  Line(20, 40, 619, 459);
  Circle(320, 250, 150);
  MoveTo(296, 200);  // the label's box centre (320, 204) is cell column 40, row 9
  OutText("Varelo");
}

// Waits for the dialogue to be back as it was, and no trace of the picture.
void expectDialogueBack(const TmuxPane& pane, const char* marker) {
  std::string after;
  EXPECT_TRUE(waitFor([&] {
    after = pane.capture();
    return after.find(marker) != std::string::npos;
  })) << after;
  EXPECT_NE(after.find("    THE DIALOGUE BEFORE THE GRAPH\n    Press <RETURN> ="), std::string::npos) << after;
  EXPECT_EQ(after.find("Varelo"), std::string::npos) << after;
  for (const std::u32string& line : decodeLines(after)) {
    for (char32_t c : line) EXPECT_FALSE(isBraille(c)) << after;
  }
}

// Waits for the console as a signal that ends the run leaves it: the normal screen,
// cleared, in the console's own colours.
void expectConsoleRestored(const TmuxPane& pane) {
  std::string after;
  EXPECT_TRUE(waitFor([&] {
    after = pane.capture(true);
    return after.find("Varelo") == std::string::npos && after.find("44m") == std::string::npos;
  })) << after;
  for (const std::u32string& line : decodeLines(after)) {
    for (char32_t c : line) EXPECT_FALSE(isBraille(c)) << after;
  }
  EXPECT_EQ(after.find("THE DIALOGUE BEFORE"), std::string::npos) << "not cleared:\n" << after;
}

TEST(TerminalView, ShowsThePictureInTheTerminalAndGivesTheDialogueBack) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  TmuxPane pane(drawTestPicture);
  ASSERT_TRUE(pane.start());
  std::string shown;
  ASSERT_TRUE(pictureShown(pane, shown)) << shown;
  const std::vector<std::u32string> lines = decodeLines(shown);
  ASSERT_GE(lines.size(), 23u);
  EXPECT_EQ(shown.find("THE DIALOGUE BEFORE"), std::string::npos) << "the view is not on a screen of its own";
  // The label sits where its pixels were: row 9 (from 0), columns 37 to 42.
  EXPECT_EQ(lines[9].substr(37, 6), U"Varelo");
  // The box: its top edge in row 1 (y = 40 of 480 over 23 rows) across the width,
  // its bottom edge in row 22, its sides in columns 2 and 77.
  for (int column = 3; column < 77; ++column) {
    EXPECT_TRUE(isBraille(cell(lines, 1, column))) << "top edge, column " << column;
    EXPECT_TRUE(isBraille(cell(lines, 22, column))) << "bottom edge, column " << column;
  }
  for (int row = 2; row < 22; ++row) {
    EXPECT_TRUE(isBraille(cell(lines, row, 2)) && isBraille(cell(lines, row, 77))) << "side, row " << row;
    // The diagonal from (20, 40) to (619, 459) crosses the middle of the row at
    // x = 20 + (y - 40) * 599 / 419.
    const double y = (row + 0.5) * 480.0 / 23;
    const int column = static_cast<int>((20 + (y - 40) * 599 / 419) / 8);
    bool near = false;
    for (int c = std::max(0, column - 1); c <= std::min(79, column + 1); ++c) near = near || isBraille(cell(lines, row, c));
    EXPECT_TRUE(near) << "diagonal, row " << row;
  }
  // The circle's left and right ends: x = 170 and 470 at y = 250 (row 11).
  EXPECT_TRUE(isBraille(cell(lines, 11, 21)));
  EXPECT_TRUE(isBraille(cell(lines, 11, 58)));
  // Inside the circle, away from the diagonal and the label: empty.
  EXPECT_EQ(cell(lines, 15, 30), U' ');
  const std::string coloured = pane.capture(true);
  EXPECT_NE(coloured.find("\x1b[93m"), std::string::npos) << "no yellow";
  EXPECT_NE(coloured.find("\x1b[44m"), std::string::npos) << "no blue";

  pane.keys("Enter");
  expectDialogueBack(pane, "back in the dialogue");
  pane.keys("Enter");
  const int status = pane.waitChild();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The view is left however the run ends: at the end of the input, and on a signal.
TEST(TerminalView, IsLeftWhenTheInputEndsOrASignalEndsTheRun) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "signal" : "end of input");
    TmuxPane pane(drawTestPicture);
    ASSERT_TRUE(pane.start());
    std::string shown;
    ASSERT_TRUE(pictureShown(pane, shown)) << shown;
    if (bySignal) {
      kill(pane.child(), SIGTERM);
    } else {
      pane.keys("C-d");
    }
    const int status = pane.waitChild();
    if (bySignal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
      expectConsoleRestored(pane);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
      expectDialogueBack(pane, "Press <RETURN> =");
    }
  }
}

// A stop gives the console back (the dialogue on the normal screen); going on,
// and a change of size, draw the picture again.
TEST(TerminalView, StopGivesTheConsoleBackAndContinuingOrResizingRedraws) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  TmuxPane pane(drawTestPicture);
  ASSERT_TRUE(pane.start());
  std::string shown;
  ASSERT_TRUE(pictureShown(pane, shown)) << shown;

  kill(pane.child(), SIGTSTP);
  expectDialogueBack(pane, "Press <RETURN> =");

  kill(pane.child(), SIGCONT);
  ASSERT_TRUE(pictureShown(pane, shown)) << "not redrawn after continuing:\n" << shown;
  EXPECT_EQ(shown.find("THE DIALOGUE BEFORE"), std::string::npos) << shown;

  // 80 x 24 to 60 x 20: the box's right side moves from column 77 to 57 or so
  pane.resize(60, 20);
  EXPECT_TRUE(waitFor([&] {
    const std::vector<std::u32string> lines = decodeLines(pane.capture());
    return lines.size() >= 19 && isBraille(cell(lines, 10, 57)) && !isBraille(cell(lines, 10, 77));
  })) << "not redrawn at the new size:\n" << pane.capture();

  pane.keys("Enter");
  expectDialogueBack(pane, "back in the dialogue");
  pane.keys("Enter");
  const int status = pane.waitChild();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Without a display and with the output into a pipe (or a test's string stream),
// no one can see the picture: it is not drawn, and the dialogue simply goes on.
// Forced headless, as the snapshot tests are, the same picture is drawn.
TEST(HeadlessGraphics, DrawsOnlyWhatCanBeSeenAndTheProgramGoesOn) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  for (const bool forced : {false, true}) {
    ScriptedConsole console("\nnext\n");
    // a blank canvas first (whatever an earlier test left on it)
    forceHeadless(true);
    int driver = 0, mode = 0;
    InitGraph(driver, mode, " ");
    CloseGraph();
    forceHeadless(forced);
    drawTestPicture();
    EXPECT_EQ(GraphResult(), 0);
    EXPECT_EQ(terminal().readLine().str(), "");
    CloseGraph();
    RestoreCrtMode();
    forceHeadless(false);
    EXPECT_EQ(GetPixel(20, 40) == 14, forced) << "forced " << forced;
    EXPECT_EQ(GetPixel(470, 250) == 14, forced) << "forced " << forced;
    EXPECT_EQ(terminal().readLine().str(), "next");
    EXPECT_EQ(console.transcript(), "");
  }
  if (display) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
