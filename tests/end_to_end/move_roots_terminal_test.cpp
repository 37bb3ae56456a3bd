// Moving the roots on a real terminal: the program in a tmux pane of 80 x 24 with no
// display reads the keys one at a time and shows the four views in the terminal
// view after each key; the terminal's modes come back when it leaves, and when a
// signal ends the run in the middle of the keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/program_pane.h"
#include "support/scratch_directory.h"

namespace {

using program_pane::haveTmux;
using program_pane::ProgramPane;
using program_pane::waitFor;

// To the explore menu's new item with an AR(2) of one pair, 0.5 at 30 degrees, and
// 10 lags: the dialogue's lines, each once its question is on the screen.
void reachMoveTheRoots(const ProgramPane& pane) {
  struct Step {
    std::string question;
    std::string answer;
  };
  const std::vector<Step> steps = {
      {"<RETURN>", ""},
      {"Select a number", "1"},
      {"PostScript", "n"},
      {"Specify the width", "10"},
      {"Specify the height", "5"},
      {"Select a number", "2"},
      {"Are there any poles", "y"},
      {"polar form", "y"},
      {"order of the polynomial", "2"},
      {"How many pairs", "1"},
      {"argument theta[1]", "30"},
      {"modulus rho[1]", "0.5"},
      {"theta(2)", ""},
      {"root(2).im", ""},
      {"Are there any zeros", "n"},
      {"pole[2].argu", ""},
      {"To Continue", ""},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(pane.shows(s.question)) << s.question << "\n" << pane.screen();
    pane.line(s.answer);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  ASSERT_TRUE(pane.shows("TIME-SERIES ANALYSIS")) << pane.screen();
  pane.line("10");
  ASSERT_TRUE(pane.shows("7.  Move the Roots")) << pane.screen();
  pane.line("7");
  ASSERT_TRUE(pane.shows("How Many Lagged")) << pane.screen();
  pane.line("10");
}

bool showsFourPanels(const std::string& screen) {
  for (const char* title : {"ACF", "PACF", "Spectral density", "Poles x, zeros o", "alpha(L) = 1"}) {
    if (screen.find(title) == std::string::npos) return false;
  }
  return true;
}

TEST(MoveRootsOnATerminal, EachKeyRedrawsTheFourViewsInTheTerminalView) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  ScratchDirectory dir;
  ProgramPane pane(dir.path(""), "stty -a > modes.txt");
  ASSERT_TRUE(pane.started());
  reachMoveTheRoots(pane);
  ASSERT_TRUE(pane.shows("Pole 1 of 1: modulus 0.5000, argument +-30.00, period 12.00, half-life 1.00"))
      << pane.screen();
  EXPECT_TRUE(showsFourPanels(pane.screen())) << pane.screen();
  struct KeyCase {
    std::string key;
    std::string status;
  };
  const std::vector<KeyCase> cases = {
      {"Up", "Pole 1 of 1: modulus 0.5100, argument +-30.00, period 12.00"},
      {"S-Up", "Pole 1 of 1: modulus 0.6100, argument +-30.00, period 12.00"},
      {"Right", "Pole 1 of 1: modulus 0.6100, argument +-31.00, period 11.61"},
      {"S-Right", "Pole 1 of 1: modulus 0.6100, argument +-41.00, period 8.78"},
      {"S-Left", "Pole 1 of 1: modulus 0.6100, argument +-31.00, period 11.61"},
      {"Down", "Pole 1 of 1: modulus 0.6000, argument +-31.00, period 11.61"},
      {"S-Down", "Pole 1 of 1: modulus 0.5000, argument +-31.00, period 11.61"},
      {"p", "Pole 2 of 2: modulus 0.5000, argument 0.00, no period"},
      {"z", "Zero 1 of 1: modulus 0.5000, argument 0.00, no period"},
      {"Tab", "Pole 1 of 2: modulus 0.5000, argument +-31.00"},
      {"BTab", "Zero 1 of 1: modulus 0.5000"},
      {"x", "Pole 2 of 2: modulus 0.5000, argument 0.00"},
      {"c", "Pole 2 of 2: modulus 0.5000, argument +-30.00, period 12.00"},
      {"c", "Pole 2 of 2: modulus 0.5000, argument 0.00, no period"},
      {"Left", "A real root has no argument to turn: c makes it a pair"},
  };
  for (const KeyCase& c : cases) {
    pane.keys(c.key);
    EXPECT_TRUE(pane.shows(c.status)) << c.key << "\n" << pane.screen();
    EXPECT_TRUE(showsFourPanels(pane.screen())) << c.key << "\n" << pane.screen();
  }
  // RETURN keeps the model: its echo, and then a line is read with the terminal's
  // own modes again, the typed characters echoed
  pane.keys("Enter");
  ASSERT_TRUE(pane.shows("polar[3].modu =   0.5000    pole[3].argu =   0.0000")) << pane.screen();
  pane.line("");
  ASSERT_TRUE(pane.shows("7.  Move the Roots")) << pane.screen();
  pane.keys("-l 6");
  EXPECT_TRUE(pane.shows("RETURN\n6") || pane.shows("RETURN 6")) << pane.screen();
}

TEST(MoveRootsOnATerminal, EscapeAndAnEndingSignalGiveTheTerminalItsModesBack) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  ScratchDirectory dir;
  ProgramPane pane(dir.path(""), "stty -a > modes.txt");
  ASSERT_TRUE(pane.started());
  reachMoveTheRoots(pane);
  ASSERT_TRUE(pane.shows("Pole 1 of 1: modulus 0.5000")) << pane.screen();
  pane.keys("Up");
  ASSERT_TRUE(pane.shows("Pole 1 of 1: modulus 0.5100")) << pane.screen();
  // Escape: the model as it was, so the model's roots say 0.5 again
  pane.keys("Escape");
  ASSERT_TRUE(pane.shows("7.  Move the Roots")) << pane.screen();
  pane.line("1");
  ASSERT_TRUE(pane.shows("modulus 0.5000, argument +-30.00 degrees")) << pane.screen();
  // the roots card, the stability test, and the conventions card, whose 25 rows
  // take two pages of a terminal of 24
  for (int i = 0; i < 4; ++i) pane.line("");
  ASSERT_TRUE(pane.shows("7.  Move the Roots")) << pane.screen();
  pane.line("7");
  ASSERT_TRUE(pane.shows("How Many Lagged")) << pane.screen();
  pane.line("5");
  ASSERT_TRUE(pane.shows("Pole 1 of 1: modulus 0.5000")) << pane.screen();
  const std::string pid = pane.programPid();
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0);
  ASSERT_TRUE(waitFor([&] { return !readWholeFile(dir / "modes.txt").empty(); }))
      << pane.screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string modes = readWholeFile(dir / "modes.txt");
  // the modes a shell's terminal has: lines edited and echoed, CR read as NL
  for (const char* mode : {" icanon ", " echo ", " icrnl ", " ixon "}) {
    EXPECT_NE(modes.find(mode), std::string::npos) << mode << "\n" << modes;
  }
}

}  // namespace
