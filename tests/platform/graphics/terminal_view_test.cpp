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

namespace {

using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& condition, double seconds = 10) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// One line of the pane as characters (code points), so columns count cells.
std::vector<std::u32string> decodeLines(const std::string& text) {
  std::vector<std::u32string> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t code = c;
    int extra = 0;
    if (c >= 0xF0) {
      code = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      code = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      code = c & 0x1F;
      extra = 1;
    }
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    i += 1 + extra;
    if (code == U'\n') {
      lines.emplace_back();
    } else {
      lines.back() += code;
    }
  }
  return lines;
}

bool isBraille(char32_t c) { return c > 0x2800 && c <= 0x28FF; }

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

// In the child, with the pane's terminal as standard input and output.
[[noreturn]] void runChild(const std::string& tty) {
  const int fd = open(tty.c_str(), O_RDWR);
  if (fd < 0) _exit(10);
  dup2(fd, STDIN_FILENO);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  unsetenv("DISPLAY");
  // the console as the program has it: its streams and its signal handlers
  installSignalHandlers(true);
  DescriptorInput inputBuffer(STDIN_FILENO);
  DescriptorOutput outputBuffer(STDOUT_FILENO);
  std::istream in(&inputBuffer);
  std::ostream out(&outputBuffer);
  Terminal console(in, out, TerminalMode::Console);
  console.watchStreams(&inputBuffer, &outputBuffer);
  installTerminal(&console);
  int status = 0;
  try {
    console.setBackground(1);
    out << "\x1b[2J\x1b[H";
    out << "    THE DIALOGUE BEFORE THE GRAPH\n    Press <RETURN> = ";
    out << std::flush;
    drawTestPicture();
    console.readLine();
    CloseGraph();
    RestoreCrtMode();
    out << "\n    back in the dialogue\n" << std::flush;
    console.readLine();
  } catch (const ProgramExit&) {
    status = 2;
  }
  CloseGraph();
  out << std::flush;
  _exit(status);
}

// The character in a row and column of the captured pane; a blank past its end.
char32_t cell(const std::vector<std::u32string>& lines, std::size_t row, std::size_t column) {
  if (row >= lines.size() || column >= lines[row].size()) return U' ';
  return lines[row][column];
}

bool haveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux server of the test's own with one 80 x 24 pane, and a child process
// drawing into that pane's terminal.
class TmuxPane {
 public:
  // A server name of its own for every pane: a server just killed may still hold
  // its socket while the next one starts.
  TmuxPane()
      : tmux_("tmux -L varelo-view-" + std::to_string(getpid()) + "-" + std::to_string(++panes_) +
              " -f /dev/null ") {}
  ~TmuxPane() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    run(tmux_ + "kill-server 2>/dev/null");
  }
  bool start() {
    if (std::system((tmux_ + "new-session -d -s view -x 80 -y 24 'sleep 120' 2>/dev/null").c_str()) != 0) return false;
    std::string tty = run(tmux_ + "display-message -p -t view '#{pane_tty}'");
    while (!tty.empty() && (tty.back() == '\n' || tty.back() == '\r')) tty.pop_back();
    if (tty.empty()) return false;
    std::cout << std::flush;
    child_ = fork();
    if (child_ == 0) runChild(tty);
    return child_ > 0;
  }
  std::string capture(bool withColours = false) const {
    return run(tmux_ + "capture-pane -p " + (withColours ? "-e " : "") + "-t view");
  }
  void keys(const std::string& k) const { run(tmux_ + "send-keys -t view " + k); }
  void resize(int columns, int rows) const {
    run(tmux_ + "resize-window -t view -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  pid_t child() const { return child_; }
  // The child's wait status once it ended (-1 when it would not end in time).
  int waitChild() {
    int status = -1;
    if (!waitFor([&] { return waitpid(child_, &status, WNOHANG) == child_; }, 10)) {
      kill(child_, SIGKILL);
      waitpid(child_, &status, 0);
      status = -1;
    }
    child_ = -1;
    return status;
  }

 private:
  static inline int panes_ = 0;
  std::string tmux_;
  pid_t child_ = -1;
};

// Waits for the whole picture (the label there and the pane no longer changing,
// since a slow build writes it in pieces); false, with the pane in `shown`, when
// it never came.
bool pictureShown(const TmuxPane& pane, std::string& shown) {
  std::string previous;
  return waitFor([&] {
    shown = pane.capture();
    const bool settled = shown == previous && shown.find("Varelo") != std::string::npos;
    previous = shown;
    if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return settled;
  });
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
  TmuxPane pane;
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
    TmuxPane pane;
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
  TmuxPane pane;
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
