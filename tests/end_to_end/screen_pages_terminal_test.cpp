// Long screens on a real terminal of 80 x 24: the program in a tmux pane shows each
// screen that passes 24 rows a page at a time, "To Continue, Press <RETURN>" on the
// last row, so that every screen shows its title and every line of its table; the
// same answers through a pipe give the screens whole, without a pause, and those
// are the lines each page must show.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/screen_pages.h"
#include "support/program_pane.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

using program_pane::haveTmux;
using program_pane::ProgramPane;
using program_pane::waitFor;

std::string rightTrimmed(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(rightTrimmed(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

std::string lastLine(const std::string& screen) {
  const std::vector<std::string> lines = linesOf(screen);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (!it->empty()) return *it;
  }
  return {};
}

bool isPause(const std::string& line) {
  return line.ends_with("<RETURN>") && !line.ends_with("Press <RETURN>");
}

// One screen as a pipe gets it: the lines from the `occurrence`th line that is
// `title` to the first after it that contains `last` (a pause when `last` is
// empty), blank lines left out.
std::vector<std::string> screenOf(const std::string& transcript, const std::string& title,
                                  const std::string& last, int occurrence = 1) {
  const std::vector<std::string> lines = linesOf(transcript);
  std::vector<std::string> screen;
  int seen = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != title || ++seen < occurrence) continue;
    for (std::size_t j = i; j < lines.size(); ++j) {
      const bool end = last.empty() ? isPause(lines[j]) : lines[j].find(last) != std::string::npos;
      if (!lines[j].empty()) screen.push_back(lines[j]);
      if (end) return screen;
    }
  }
  return {};
}

// The rows the lines of a screen take on 80 columns, its blank lines besides.
int rowsOf(const std::string& transcript, const std::string& title, const std::string& last,
           int occurrence = 1) {
  const std::vector<std::string> lines = linesOf(transcript);
  int seen = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != title || ++seen < occurrence) continue;
    int rows = 0;
    for (std::size_t j = i; j < lines.size(); ++j) {
      rows += ::rowsOf(lines[j], 80);
      if (last.empty() ? isPause(lines[j]) : lines[j].find(last) != std::string::npos) return rows;
    }
  }
  return 0;
}

// The pane's screen once it stops changing, its wrapped rows joined.
std::string settledScreen(const ProgramPane& pane) {
  std::string previous = pane.joinedScreen();
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::string now = pane.joinedScreen();
    if (now == previous) return now;
    previous = now;
  }
  return previous;
}

// The screens of the run as the pane showed them: each page at its prompt, and the
// screen at each awaited text.
class PagedRun {
 public:
  explicit PagedRun(const ProgramPane& pane) : pane_(pane) {}

  // Waits for `text` on the settled screen, answering each page's prompt on the
  // way with RETURN, keeps the screen, then types the answer's lines.
  bool await(const std::string& text, const std::string& answer) {
    for (int turns = 0; turns < 12; ++turns) {
      // a screen other than the one last answered, holding the text or a page's prompt
      if (!waitFor([&] {
            const std::string screen = pane_.joinedScreen();
            return screen != answered_ && (screen.find(text) != std::string::npos ||
                                           lastLine(screen) == kPagePrompt);
          },
          60)) {
        return false;
      }
      const std::string screen = settledScreen(pane_);
      frames_.push_back(screen);
      answered_ = screen;
      if (lastLine(screen) == kPagePrompt) {
        ++pagePrompts_;
        pane_.line("");
        continue;
      }
      if (screen.find(text) == std::string::npos) continue;  // settled elsewhere
      std::size_t start = 0;
      while (start <= answer.size()) {
        const std::size_t end = std::min(answer.find('\n', start), answer.size());
        pane_.line(answer.substr(start, end - start));
        start = end + 1;
      }
      return true;
    }
    return false;
  }

  // The frames kept since the frame `from` (frames().size() at a moment before).
  std::size_t mark() const { return frames_.size(); }
  int pagePrompts() const { return pagePrompts_; }

  // The screen from `title` to its end, as the frames kept from `from` on show it:
  // the title on the first that holds it, and each line of `expected` on one of
  // them at least.
  void expectShown(std::size_t from, const std::vector<std::string>& expected) const {
    ASSERT_FALSE(expected.empty());
    std::size_t first = from;
    while (first < frames_.size() && frames_[first].find(expected.front()) == std::string::npos) {
      ++first;
    }
    ASSERT_LT(first, frames_.size()) << "the title never shown: " << expected.front();
    for (const std::string& line : expected) {
      bool shown = false;
      for (std::size_t k = first; k < frames_.size() && !shown; ++k) {
        for (const std::string& row : linesOf(frames_[k])) shown = shown || row == line;
      }
      EXPECT_TRUE(shown) << "never on the screen: '" << line << "'\nthe last screen:\n"
                         << frames_.back();
    }
  }

 private:
  const ProgramPane& pane_;
  std::vector<std::string> frames_;
  std::string answered_;
  int pagePrompts_ = 0;
};

// AR(6) poles in three pairs and one zero at -0.4, 500 values simulated from it
// (seed 7), no figure files; then the estimation menu.
const std::string kToTheEstimationMenu =
    "2\ny\ny\n6\n3\n20\n0.9\n60\n0.8\n120\n0.7\n\n\ny\nn\ny\n1\n-0.4\n\n\n\n\n"
    "n\n10\n5\n\n3\n2\n500\n\n9";

TEST(PagesOnATerminal, EveryLongScreenShowsItsTitleAndEveryLineAPageAtATime) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is missing; install it with: apt-get install tmux";
  ScratchDirectory dir;
  // an ARMA(6, 1) fitted and made current, the order table up to (5, 1), 100
  // forecasts, the tests of randomness of the residuals, and explore item 1: its
  // roots, stability and conventions cards
  const std::string answers = "\n" + kToTheEstimationMenu +
                              "\n3\n6\n1\ny\n4\n5\n1\n\n6\n100\n\n\n10\n1\n\n\n5\n7\n10\n1\n\n\n\n6\n8\n4\n";
  RunOptions seeded;
  seeded.arguments = {"--seed", "7"};
  const ProgramRun piped = runProgram(VARELO_BINARY, answers, dir.path(""), 120, seeded);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out.find(kPagePrompt), std::string::npos) << "a pipe sees no page";
  const struct {
    std::string title, last;
    int occurrence;
  } screens[] = {
      {"    FIT AN ARMA MODEL BY EXACT MAXIMUM LIKELIHOOD", "Make the fitted model", 1},
      {"    COMPARE MODEL ORDERS BY AIC AND BIC", "", 2},
      {"    FORECAST", "", 1},
      {"    TESTS OF RANDOMNESS OF THE RESIDUALS", "", 1},
      {"    THE ROOTS AND THEIR CYCLES", "", 1},
      {"    THE STABILITY TEST OF THE AUTOREGRESSIVE OPERATOR", "", 1},
      {"    CONVENTIONS: THIS PROGRAM, R AND STATSMODELS", "", 1},
  };
  std::vector<std::vector<std::string>> expected;
  for (const auto& s : screens) {
    expected.push_back(screenOf(piped.out, s.title, s.last, s.occurrence));
    ASSERT_FALSE(expected.back().empty()) << s.title;
  }
  // the screens that need pages at 24 rows: the fit, the forecasts, the tests and
  // the conventions card
  for (const int k : {0, 2, 3, 6}) {
    EXPECT_GT(rowsOf(piped.out, screens[k].title, screens[k].last, screens[k].occurrence), 24)
        << screens[k].title;
  }

  // the pane's program draws from the same seed: the same series, fit and tables
  ProgramPane pane(dir.path(""), "", 80, 24, "--seed 7");
  ASSERT_TRUE(pane.started());
  PagedRun run(pane);
  ASSERT_TRUE(run.await("<RETURN>", "\n" + kToTheEstimationMenu));
  ASSERT_TRUE(run.await("10.  Diagnostics", "3\n6\n1"));
  std::size_t at = run.mark();
  ASSERT_TRUE(run.await("Make the fitted model the current model", "y"));
  run.expectShown(at, expected[0]);
  ASSERT_TRUE(run.await("10.  Diagnostics", "4\n5\n1"));
  at = run.mark();
  ASSERT_TRUE(run.await("p \\ q", ""));
  run.expectShown(at, expected[1]);
  ASSERT_TRUE(run.await("10.  Diagnostics", "6\n100"));
  at = run.mark();
  ASSERT_TRUE(run.await("      100 ", ""));
  run.expectShown(at, expected[2]);
  ASSERT_TRUE(run.await("To Continue", ""));  // the forecasts' graph in the terminal view
  ASSERT_TRUE(run.await("10.  Diagnostics", "10\n1\n"));
  at = run.mark();
  ASSERT_TRUE(run.await("Jarque-Bera", ""));
  run.expectShown(at, expected[3]);
  ASSERT_TRUE(run.await("5.  Return to the Estimation Menu", "5\n7\n10\n1"));
  for (int card = 4; card <= 6; ++card) {
    at = run.mark();
    ASSERT_TRUE(run.await(card == 6 ? "its expectation is twice" : "                <RETURN>", ""));
    run.expectShown(at, expected[card]);
  }
  ASSERT_TRUE(run.await("8.  Save the Results", "6\n8\n4"));
  // a page for each screen past 23 rows, at least
  EXPECT_GE(run.pagePrompts(), 4);
}

}  // namespace
