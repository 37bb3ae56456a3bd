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

// A row of the pane as characters (code points), so that columns count cells.
std::u32string cellsOf(const std::string& row) {
  std::u32string cells;
  for (std::size_t i = 0; i < row.size();) {
    const unsigned char c = static_cast<unsigned char>(row[i]);
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    for (int k = 1; k <= extra && i + k < row.size(); ++k) code = (code << 6) | (row[i + k] & 0x3F);
    cells += code;
    i += 1 + extra;
  }
  return cells;
}

bool isBraille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }

// The value labels of the correlogram whose frame starts in the half of the pane
// from column `from`, between the rows of the titles "ACF"/"PACF" and "Spectral
// density": each label with whether its row holds the frame (braille left of
// column from + 12; the frame stands in column from + 8).
struct ValueLabel {
  std::string text;
  bool framed;
};
std::vector<ValueLabel> valueLabels(const std::string& screen, std::size_t from) {
  std::vector<std::u32string> rows;
  std::size_t start = 0;
  while (start < screen.size()) {
    const std::size_t end = std::min(screen.find('\n', start), screen.size());
    rows.push_back(cellsOf(screen.substr(start, end - start)));
    start = end + 1;
  }
  std::vector<ValueLabel> labels;
  bool inPanels = false;
  for (const std::u32string& row : rows) {
    std::string plain;
    for (const char32_t c : row) plain += c < 0x80 ? static_cast<char>(c) : '#';
    if (plain.find("PACF") != std::string::npos) {
      inPanels = true;
      continue;
    }
    if (plain.find("Spectral density") != std::string::npos) break;
    if (!inPanels) continue;
    std::size_t frame = from;
    while (frame < row.size() && frame < from + 12 && !isBraille(row[frame])) ++frame;
    const bool framed = frame < row.size() && frame < from + 12;
    std::string text;
    // the labels end left of the frame's column (from + 8); the lag axis starts there
    for (std::size_t k = from; k < std::min(frame, std::min(row.size(), from + 8)); ++k) {
      if (row[k] != U' ') text += static_cast<char>(row[k]);
    }
    const bool number = !text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos;
    if (number) labels.push_back({text, framed});
  }
  return labels;
}

// The four views (explore item 5) at 80 x 24 of the AR(1) with its pole at -0.9:
// its autocorrelations reach -0.9, its partial ones (in the sign of alpha[k]) 0.9.
// Every value label of both correlograms stands in a row of its panel, beside the
// frame, the labels 0.5 apart from 1 down to the panel's depth.
TEST(FourViewsOnATerminal, EveryValueLabelStandsInARowOfItsPanel) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  ScratchDirectory dir;
  ProgramPane pane(dir.path(""), "");
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.shows("<RETURN>")) << pane.screen();
  for (const char* answer : {"", "1", "n", "10", "5", "2", "y", "n", "y", "1", "-0.9", "", "", "n",
                             "", "", "10", "5", "10"}) {
    pane.line(answer);
  }
  ASSERT_TRUE(pane.shows("Spectral density")) << pane.screen();
  ASSERT_TRUE(pane.shows("(PACF with the sign")) << pane.screen();  // the caption: all drawn
  const std::string screen = pane.screen();
  const struct {
    std::size_t from;
    std::vector<std::string> labels;
  } panels[] = {{0, {"1", "0.5", "0", "-0.5", "-1"}}, {40, {"1", "0.5", "0"}}};
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel.from == 0 ? "ACF" : "PACF");
    const std::vector<ValueLabel> labels = valueLabels(screen, panel.from);
    std::vector<std::string> texts;
    for (const ValueLabel& label : labels) {
      texts.push_back(label.text);
      EXPECT_TRUE(label.framed) << "'" << label.text << "' outside its panel\n" << screen;
    }
    EXPECT_EQ(texts, panel.labels) << screen;
  }
}

}  // namespace
