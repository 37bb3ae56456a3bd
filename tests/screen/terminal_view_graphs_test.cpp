// Graphs as the terminal view shows them at 80 x 24, in a tmux pane without a
// display: the frequency scale in pi, a caption wider than the window whole, the
// closing prompt without a window to close, sample bars apart from theoretical
// ones, poles apart from zeros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/caption_lines.h"
#include "console/graph_window.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/pole_zero.h"
#include "support/terminal_pane.h"

namespace {

using namespace pane;

// 120 characters, ending in a name of 86 with no blank that no line of the window holds.
const std::string kLongCaption = " The graph of 120 observations on /home/student/series/" + std::string(65, 'q');

PlotFrame tallFrame() {  // the 15 cm x 12 cm frame about the window centre
  PlotFrame frame;
  frame.left = 106;
  frame.right = 532;
  frame.top = 45;
  frame.bottom = 393;
  frame.centreX = 319;
  frame.centreY = 219;
  return frame;
}

void openWindow(PlotFrame& frame) {
  bool anchor = false;
  openGraphWindow(frame, anchor);
}

void drawFrequencyGraph() {
  PlotFrame frame = tallFrame();
  openWindow(frame);
  SeriesInfo record;
  record.valueMax = 2.0;
  drawFrequencyFrame(record, frame);
  drawFrequencyScale(frame);
  drawCaption(frame, kLongCaption);
  showClosePrompt();
}

// One lag: the theoretical bar at 0.5, the sample at 1.
void drawPairedBarGraph() {
  PlotFrame frame = tallFrame();
  openWindow(frame);
  double extent = 0.0;
  drawCorrelogramFrame(1, frame, extent, 0.0);
  CoefficientVector theoretical{}, sample{};
  theoretical[1] = 0.5;
  sample[1] = 1.0;
  drawPairedBars(1, frame, extent, theoretical, sample);
  showClosePrompt();
}

// A pole at 0.5 and a zero at -0.5: 54 pixels either side of the centre.
void drawPoleZeroGraph() {
  PlotFrame frame = tallFrame();
  openWindow(frame);
  ArmaModel model;
  model.p = 1;
  model.q = 1;
  model.poles[1] = {0.5, 0.0};
  model.zeros[1] = {-0.5, 0.0};
  drawPoleZeroDiagram(frame, model);
  showClosePrompt();
}

// A cell of the pane captured with its colours: the character, and the SGR
// foreground and background numbers in force (0 for the default).
struct ColouredCell {
  char32_t character = U' ';
  int foreground = 0;
  int background = 0;
};

std::vector<std::vector<ColouredCell>> colouredCells(const std::string& captured) {
  std::vector<std::vector<ColouredCell>> rows(1);
  int fg = 0, bg = 0;
  const std::vector<std::u32string> lines = decodeLines(captured);
  for (std::size_t r = 0; r < lines.size(); ++r) {
    if (r > 0) rows.emplace_back();
    const std::u32string& line = lines[r];
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == U'\x1b' && i + 1 < line.size() && line[i + 1] == U'[') {
        std::size_t end = i + 2;
        while (end < line.size() && line[end] != U'm') ++end;
        std::vector<int> numbers(1, 0);
        for (std::size_t k = i + 2; k < end; ++k) {
          if (line[k] == U';') {
            numbers.push_back(0);
          } else {
            numbers.back() = numbers.back() * 10 + static_cast<int>(line[k] - U'0');
          }
        }
        for (int v : numbers) {
          if (v == 0) fg = bg = 0;
          if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) fg = v == 39 ? 0 : v;
          if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) bg = v == 49 ? 0 : v;
        }
        i = end;
        continue;
      }
      rows.back().push_back(ColouredCell{line[i], fg, bg});
    }
  }
  return rows;
}

std::u32string trimmed(std::u32string s) {
  while (!s.empty() && s.back() == U' ') s.pop_back();
  while (!s.empty() && s.front() == U' ') s.erase(s.begin());
  return s;
}

std::u32string wide(std::string_view s) { return std::u32string(s.begin(), s.end()); }

// Shows the picture in a pane and gives what the pane holds, plain and coloured.
bool showInPane(void (*draw)(), std::string& plain, std::string& coloured) {
  TmuxPane pane(draw);
  if (!pane.start() || !pictureShown(pane, plain, "To Continue")) return false;
  coloured = pane.capture(true);
  pane.keys("Enter");
  pane.keys("Enter");
  pane.waitChild();
  return true;
}

TEST(TerminalViewGraphs, FrequencyScaleInPiCaptionWholeAndPromptWithoutAWindow) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  std::string shown, coloured;
  ASSERT_TRUE(showInPane(drawFrequencyGraph, shown, coloured)) << shown;
  const std::vector<std::u32string> lines = decodeLines(shown);
  ASSERT_GE(lines.size(), 23u);
  EXPECT_EQ(trimmed(lines[0]), U"To Continue, Press <RETURN>") << shown;
  EXPECT_EQ(shown.find("Close the Window"), std::string::npos);
  // the labels 20 pixels under the frame (y 413 of 480, row 19)
  const std::u32string scale = lines[19];
  for (const std::u32string label : {U"0", U"\u03C0/4", U"\u03C0/2", U"3\u03C0/4", U"\u03C0"}) {
    EXPECT_NE(scale.find(label), std::u32string::npos) << "no label " << std::string(label.begin(), label.end());
  }
  EXPECT_EQ(scale.find(U"p/4"), std::u32string::npos);
  // every line of the caption on a row of its own, in order, whole
  const CaptionLines caption = captionLines(kLongCaption, 79);
  ASSERT_EQ(caption.count, 3);
  std::size_t row = 19;
  for (int k = 0; k < caption.count; ++k) {
    const std::u32string line = trimmed(wide(caption.line[static_cast<std::size_t>(k)]));
    while (row < 23 && trimmed(lines[row]).find(line) == std::u32string::npos) ++row;
    ASSERT_LT(row, 23u) << "caption line " << k << " missing:\n" << shown;
    ++row;
  }
}

TEST(TerminalViewGraphs, SampleBarsAreCellsOfTheirOwnColourUnderTheTheoreticalDots) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  std::string shown, coloured;
  ASSERT_TRUE(showInPane(drawPairedBarGraph, shown, coloured)) << shown;
  const auto cells = colouredCells(coloured);
  ASSERT_GE(cells.size(), 23u);
  // the bars at x = 106 + round(426 / 2) = 319: column 39 (and the box's right side, 322, too)
  // rows: the zero line at y 393 (row 18), the theoretical top at 393 - round(348 0.5 / 1.15) =
  // 242 (row 11), the sample top at 393 - round(348 / 1.15) = 90 (row 4)
  int sampleOnly = 0, both = 0;
  for (int row = 5; row < 18; ++row) {
    const ColouredCell& c = cells[static_cast<std::size_t>(row)][39];
    EXPECT_EQ(c.background, 45) << "row " << row << ": the sample's magenta";
    if (row <= 10) sampleOnly += !isBraille(c.character);
    if (row >= 12) both += isBraille(c.character) && c.foreground == 93;
  }
  EXPECT_EQ(sampleOnly, 6) << "above the theoretical bar the sample shows no dots";
  EXPECT_EQ(both, 6) << "the theoretical bar's yellow dots over the sample's cells";
  // beside the bars, the cells keep the blue of the graph
  EXPECT_EQ(cells[8][30].background, 44);
}

TEST(TerminalViewGraphs, PolesAndZerosShowTheirOwnSymbols) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  std::string shown, coloured;
  ASSERT_TRUE(showInPane(drawPoleZeroGraph, shown, coloured)) << shown;
  const std::vector<std::u32string> lines = decodeLines(shown);
  ASSERT_GE(lines.size(), 23u);
  // the pole at (373, 219): column 46, row 10; the zero at (265, 219): column 33
  EXPECT_EQ(cell(lines, 10, 46), U'x') << shown;
  EXPECT_EQ(cell(lines, 10, 33), U'o') << shown;
  // and nothing else on the diagram is drawn as those letters
  std::size_t letters = 0;
  for (std::size_t row = 1; row < 23; ++row) {
    for (char32_t c : lines[row]) letters += c == U'x' || c == U'o';
  }
  EXPECT_EQ(letters, 2u) << shown;
}

}  // namespace
