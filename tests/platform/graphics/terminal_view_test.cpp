// The terminal view end to end, in a tmux pane without a display: the picture in
// braille with its label as text, then the console as it was. And without a
// display or a terminal, drawing goes on headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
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

// The child of runChild on a pseudo-terminal of the given size (set on its master
// side, as a terminal emulator does), RETURN given to each of its two reads. What
// the child wrote, and its wait status (-1 when it did not end within 20 seconds).
struct PtyRun {
  std::string written;
  int status = -1;
};

PtyRun runOnPseudoTerminal(unsigned short columns, unsigned short rows) {
  PtyRun result;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
  const std::string slave = ptsname(master);
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  ioctl(master, TIOCSWINSZ, &size);
  // our own hold on the terminal: reading the master side does not fail before the
  // child has opened it, nor loses what it wrote last once it has ended
  const int held = open(slave.c_str(), O_RDWR | O_NOCTTY);
  std::cout << std::flush;
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    runChild(slave, drawTestPicture);
  }
  // the picture ends with the user's line; then the dialogue is back
  const char* const awaited[] = {"\x1b[2K", "back in the dialogue"};
  std::size_t answered = 0;
  const auto end = PaneClock::now() + std::chrono::seconds(20);
  auto readAvailable = [&](int milliseconds) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    result.written.append(buffer, static_cast<std::size_t>(n));
    return true;
  };
  while (PaneClock::now() < end) {
    readAvailable(100);
    if (answered < 2 && result.written.find(awaited[answered]) != std::string::npos) {
      (void)!write(master, "\n", 1);
      ++answered;
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      result.status = status;
      break;
    }
  }
  if (result.status == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  while (readAvailable(0)) {
  }
  if (held >= 0) close(held);
  close(master);
  return result;
}

// The picture's rows as drawn (the last picture in `written`): each row's text
// after its cursor position, colour sequences left out, counted in characters.
std::vector<std::size_t> pictureRowWidths(const std::string& written, std::string& footLine) {
  std::vector<std::size_t> widths;
  const std::size_t start = written.rfind("\x1b[2J");
  if (start == std::string::npos) return widths;
  // "\x1b[<row>;1H" opens a row; the last one is the user's line at the foot
  std::vector<std::string> rows;
  for (std::size_t at = written.find(";1H", start); at != std::string::npos; at = written.find(";1H", at + 3)) {
    const std::size_t open = written.rfind("\x1b[", at);
    rows.push_back(written.substr(open, at + 3 - open));
    const std::size_t next = written.find(";1H", at + 3);
    const std::size_t until = next == std::string::npos ? written.size() : written.rfind("\x1b[", next);
    std::size_t count = 0;
    for (std::size_t i = at + 3; i < until; ++i) {
      if (written[i] == '\x1b') {  // a sequence, up to its final letter
        while (i < until && !std::isalpha(static_cast<unsigned char>(written[i]))) ++i;
        continue;
      }
      if ((static_cast<unsigned char>(written[i]) & 0xC0) != 0x80) ++count;
    }
    widths.push_back(count);
  }
  footLine = rows.empty() ? "" : rows.back();
  if (!widths.empty()) widths.pop_back();
  return widths;
}

// A terminal larger than the canvas's dots can fill (320 x 120 cells and the
// user's line) shows the picture at that size; up to it, at the terminal's own.
TEST(TerminalView, TerminalLargerThanTheCanvasShowsThePictureAtTheSizeItFills) {
  const struct {
    unsigned short columns, rows;
    std::size_t pictureColumns, pictureRows;
  } sizes[] = {
      {80, 24, 80, 23},
      {320, 121, 320, 120},
      {321, 122, 320, 120},
      {1000, 60, 320, 59},
      {100, 500, 100, 120},
      {65535, 65535, 320, 120},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    const PtyRun run = runOnPseudoTerminal(size.columns, size.rows);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    std::string footLine;
    const std::vector<std::size_t> widths = pictureRowWidths(run.written, footLine);
    EXPECT_EQ(widths, std::vector<std::size_t>(size.pictureRows, size.pictureColumns));
    EXPECT_EQ(footLine, "\x1b[" + std::to_string(size.pictureRows + 1) + ";1H");
    EXPECT_NE(run.written.find("Varelo"), std::string::npos);
  }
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
