// The residual panel of a fit in the terminal view of a tmux pane of 80 x 24 with no
// display: every value label stands in a row of its panel, beside the frame, and the
// caption is whole under the panels.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/program_pane.h"
#include "support/scratch_directory.h"

namespace {

using program_pane::haveTmux;
using program_pane::ProgramPane;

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

std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  for (std::size_t start = 0; start < screen.size();) {
    const std::size_t end = std::min(screen.find('\n', start), screen.size());
    rows.push_back(screen.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

// The value labels left of the frames of the panels whose labels start in column
// `from` (0 or 40), from the row of the upper titles to the caption: each label
// with whether its row holds the frame (braille within the next 4 cells).
struct ValueLabel {
  std::string text;
  bool framed;
};
std::vector<ValueLabel> valueLabels(const std::vector<std::string>& rows, std::size_t from) {
  std::vector<ValueLabel> labels;
  bool inPanels = false;
  for (const std::string& line : rows) {
    if (line.find("Standardized residuals") != std::string::npos) {
      inPanels = true;
      continue;
    }
    if (line.find("The residual panel") != std::string::npos) break;
    if (!inPanels) continue;
    const std::u32string row = cellsOf(line);
    std::string text;
    std::size_t k = from;
    while (k < row.size() && k < from + 8 && !isBraille(row[k])) {
      if (row[k] != U' ') text += static_cast<char>(row[k]);
      ++k;
    }
    // the first label of a score axis ("-3") may start left of the frame's column
    const bool runsOn = k < row.size() && k == from + 8 && row[k] != U' ' && !isBraille(row[k]) &&
                        row[k - 1] != U' ';
    if (runsOn || text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos) continue;
    bool framed = false;
    for (std::size_t j = k; j < row.size() && j < k + 4; ++j) framed = framed || isBraille(row[j]);
    labels.push_back({text, framed});
  }
  return labels;
}

// AirPassengers as R's write.csv writes it, an ARMA(1, 1) fitted by maximum
// likelihood, its residual panel (diagnostics entry 3, 20 lags).
TEST(ResidualPanelOnATerminal, EveryValueLabelStandsInItsPanelAndTheCaptionIsWhole) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  ScratchDirectory dir;
  const std::string source =
      std::string(VARELO_SOURCE_DIR) + "/tests/series/data/r/air_write_csv.txt";
  ASSERT_EQ(std::system(("cp '" + source + "' '" + dir.path("air.txt") + "'").c_str()), 0);
  ProgramPane pane(dir.path(""), "");
  ASSERT_TRUE(pane.started());
  struct Step {
    std::string question;
    std::string answer;
  };
  const std::vector<Step> steps = {
      {"<RETURN>", ""},          {"Select a number", "1"},  {"PostScript", "n"},
      {"Specify the width", "10"}, {"Specify the height", "5"}, {"Select a number", "3"},
      {"Generate Simulated", "1"}, {"data file =", "air.txt"}, {"non-numeric", ""},
      {"two numbers", ""},       {"is linear", ""},         {"To Continue", ""},
      {"Select a number", "9"},  {"Exact Maximum", "3"},    {"order p?", "1"},
      {"order q?", "1"},         {"To Continue", ""},       {"current model Y/N?", "n"},
      {"Exact Maximum", "10"},   {"Residual Panel", "3"},   {"(RETURN: 20)", ""},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(pane.shows(s.question)) << s.question << "\n" << pane.screen();
    pane.line(s.answer);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  ASSERT_TRUE(pane.shows("normal Q-Q plot")) << pane.screen();
  const std::string screen = pane.screen();
  const std::vector<std::string> rows = rowsOf(screen);
  const struct {
    std::size_t from;
    std::vector<std::string> labels;
  } columns[] = {{0, {"2", "0", "-2", "1", "0.5", "0"}}, {40, {"1", "0.5", "0", "-0.5", "2", "0", "-2"}}};
  for (const auto& column : columns) {
    SCOPED_TRACE(column.from == 0 ? "left panels" : "right panels");
    std::vector<std::string> texts;
    for (const ValueLabel& label : valueLabels(rows, column.from)) {
      texts.push_back(label.text);
      EXPECT_TRUE(label.framed) << "'" << label.text << "' outside its panel\n" << screen;
    }
    EXPECT_EQ(texts, column.labels) << screen;
  }
  std::size_t caption = 0;
  while (caption < rows.size() && rows[caption].find("The residual panel") == std::string::npos) ++caption;
  ASSERT_LE(caption + 3, rows.size()) << screen;
  EXPECT_EQ(rows[caption], "    The residual panel of the 144 standardized innovations of an ARMA(1, 1)");
  EXPECT_EQ(rows[caption + 1].find("process (1 -0.9373L )y(t) = (1 +0.4264L )e(t): over time, their ACF,"), 5u)
      << screen;
  EXPECT_EQ(rows[caption + 2], "        the Ljung-Box p-values at lags 1 to 20 and their normal Q-Q plot");
}

}  // namespace
