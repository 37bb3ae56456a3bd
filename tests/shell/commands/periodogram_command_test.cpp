// The periodogram command: its explanation and factor lines, the 16-value
// minimum, the centring, the figure numbers, and the periodogram path of its
// figure against a direct transform of the data.
#include "shell/commands/periodogram_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "end_to_end/figure_values.h"
#include "platform/graphics/graphics.h"
#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

namespace fv = figure_values;

constexpr double kPrinted = 0.006;
constexpr int kPageWidth = 284;
constexpr int kPageHeight = 142;

const std::string kExplanation = dialogue::kPeriodogramExplanation;
const std::string kPause = dialogue::kAnalysisPause;
using dialogue::kFileQuestion;

// Readings with some entropy and a mean well away from zero.
std::vector<double> readings(int n) {
  std::vector<double> x(n);
  for (int t = 0; t < n; ++t) x[t] = 5.0 + std::sin(0.37 * t) + 0.5 * std::cos(1.9 * t) + 0.01 * t;
  return x;
}

double meanOf(const std::vector<double>& x) {
  long double sum = 0.0L;
  for (double v : x) sum += v;
  return static_cast<double>(sum / x.size());
}

class PeriodogramCommandTest : public HeadlessGraphTest {
 protected:
  // A series read from a file (empirical) or simulated from the current model.
  static void giveSeries(ProgramState& state, const std::vector<double>& x, bool empirical) {
    state.series.empty = false;
    state.series.empirical = empirical;
    state.series.simulated = !empirical;
    state.series.n = static_cast<std::int16_t>(x.size());
    state.series.name = "the test readings";
    state.series.mean = meanOf(x);
    std::copy(x.begin(), x.end(), state.values.begin());
    state.model.unspecified = false;
    state.model.specified = true;
    state.model.p = 1;
    state.model.alpha[0] = 1.0;
    state.model.alpha[1] = -0.5;
    state.model.mu[0] = 1.0;
  }

  static void run(ProgramState& s) { periodogramCommand(s); }
};

// The refusal of a series too short to transform: its length without factors when
// it has none to show (0 is no prime), the message, the pause, and no graph.
TEST_F(PeriodogramCommandTest, FewerThanSixteenValuesAreRefused) {
  struct Case {
    int n;
    bool postScript;
    std::string original;  // the original-length line
  };
  const Case cases[] = {
      {15, true, "    The original length of the data sequence is  15 = 5*3\n"},
      // what a missing data file leaves
      {0, false, "    The original length of the data sequence is   0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ScriptedConsole console("\n");
    ProgramState& state = console.state();
    givePageParameters(state, c.postScript);
    giveSeries(state, readings(c.n), true);
    startRecording();
    run(state);
    EXPECT_EQ(console.transcript(),
              kExplanation + c.original + "\n" + "    There are " + std::to_string(c.n) +
                  " data points \n"
                  "    More points are needed for calculating the periodogram\n\n" +
                  kPause);
    EXPECT_EQ(recordedCalls(), "");
    EXPECT_EQ(state.outputOptions.figureNumber, 1);
    EXPECT_EQ(console.unreadInput(), "");
  }
}

TEST_F(PeriodogramCommandTest, NoSeriesRunsTheAcquisitionFirst) {
  ScratchDirectory directory;
  ScriptedConsole console("1\n" + directory.path("missing.txt") + "\n\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  run(state);
  EXPECT_EQ(console.transcript(),
            "\a" + dialogue::kAcquisitionMenu + dialogue::kDataFileQuestion +
                dialogue::kNoSuchFile + kExplanation +
                "    The original length of the data sequence is   0\n\n"
                "    There are 0 data points \n"
                "    More points are needed for calculating the periodogram\n\n" +
                kPause);
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(PeriodogramCommandTest, LengthsAndFactorsBeforeAndAfterTheRevision) {
  struct Case {
    int n;
    bool empirical;
    std::string lengths;  // the console from the original length to the pause
    int revised;
  };
  const Case cases[] = {
      {17, false,
       "    The original length of the data sequence is  17 which is a prime number\n\n\n"
       "    The revised length of the data sequence is  16 = 2*2*2*2\n",
       16},
      {100, true,
       "    The original length of the data sequence is 100 = 2*5*5*2\n\n"
       "    The revised length of the data sequence is 100 = 2*5*5*2\n",
       100},
      {199, true,
       "    The original length of the data sequence is 199 which is a prime number\n\n\n"
       "    The revised length of the data sequence is 198 = 3*11*2*3\n",
       198},
  };
  for (const Case& c : cases) {
    ScratchDirectory directory;
    const std::string name = directory.path("periodogram.ps");
    ScriptedConsole console("\n\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    const std::vector<double> x = readings(c.n);
    giveSeries(state, x, c.empirical);
    state.outputOptions.figureNumber = 5;
    run(state);
    EXPECT_EQ(console.transcript(), kExplanation + c.lengths + kPause + "\f" + kFileQuestion);
    EXPECT_EQ(console.unreadInput(), "");

    // an empirical series is centred on its mean, a simulated one used as it is
    std::vector<double> data(x.begin(), x.begin() + c.revised);
    if (c.empirical) {
      for (double& v : data) v -= state.series.mean;
    }
    const std::vector<double> ordinates = fv::periodogram(data);
    const double largest = *std::max_element(ordinates.begin(), ordinates.end());
    const std::string document = readWholeFile(name);
    const std::vector<fv::Point> path = fv::seriesPath(document);
    ASSERT_EQ(path.size(), static_cast<std::size_t>(c.revised / 2 + 1)) << c.n;
    for (std::size_t j = 0; j < path.size(); ++j) {
      EXPECT_NEAR(path[j].x, static_cast<double>(kPageWidth) * j / (path.size() - 1), kPrinted);
      EXPECT_NEAR(path[j].y, kPageHeight * ordinates[j] / (1.2 * largest), kPrinted)
          << "n " << c.n << " ordinate " << j;
    }
    if (c.empirical) {
      EXPECT_NEAR(path[0].y, 0.0, kPrinted) << "no mean left";
    } else {
      EXPECT_GT(path[0].y, 10.0) << "the mean of 5 kept";
    }
    // the screen graph took figure 5, the file is figure 6
    EXPECT_EQ(fv::figureNumber(document), 6);
    EXPECT_EQ(state.outputOptions.figureNumber, 7);
    const std::string caption =
        c.empirical
            ? " The graph of a periodogram calculated from " + std::to_string(c.n) +
                  " observations on the test readings"
            : " The graph of a periodogram calculated from " + std::to_string(c.n) +
                  " observations on a simulated series generated by an AR(1) process (1 -0.5L "
                  ")y(t) = e(t)";
    EXPECT_EQ(fv::figureCaption(document), caption);
  }
}

TEST_F(PeriodogramCommandTest, CosineAtTheThirdFourierFrequency) {
  ScratchDirectory directory;
  const std::string name = directory.path("cosine.ps");
  ScriptedConsole console("\n\n" + name + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, true);
  std::vector<double> x(16);
  for (int t = 0; t < 16; ++t) x[t] = std::cos(2.0 * std::numbers::pi * 3 * t / 16);
  giveSeries(state, x, false);
  run(state);
  // I[3] = 2 16 (1/2)^2 = 8 is the largest: its height is 142 / 1.2, the rest 0
  const std::vector<fv::Point> path = fv::seriesPath(readWholeFile(name));
  ASSERT_EQ(path.size(), 9u);
  for (std::size_t j = 0; j < path.size(); ++j) {
    EXPECT_NEAR(path[j].y, j == 3 ? kPageHeight / 1.2 : 0.0, kPrinted) << j;
  }
}

TEST_F(PeriodogramCommandTest, ConstantReadingsGiveAPeriodogramOfZeros) {
  ScratchDirectory directory;
  const std::string name = directory.path("constant.ps");
  ScriptedConsole console("\n\n" + name + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, true);
  giveSeries(state, std::vector<double>(20, 3.5), true);
  run(state);
  const std::string document = readWholeFile(name);
  const std::vector<fv::Point> path = fv::seriesPath(document);
  ASSERT_EQ(path.size(), 9u);  // 20 revised to 16
  for (const fv::Point& point : path) EXPECT_EQ(point.y, 0.0);
  EXPECT_EQ(document.find("nan"), std::string::npos);
  EXPECT_EQ(document.find("inf"), std::string::npos);
}

TEST_F(PeriodogramCommandTest, ScreenGraphAdvancesTheFigureNumberWithOrWithoutAFile) {
  struct Case {
    bool postScript;
    std::string input;
    std::string end;
  };
  const Case cases[] = {{false, "\n\n", "\f"}, {true, "\n\n\n", "\f" + kFileQuestion}};
  for (const Case& c : cases) {
    ScratchDirectory directory;
    ScriptedConsole console(c.input);
    ProgramState& state = console.state();
    givePageParameters(state, c.postScript);
    giveSeries(state, readings(16), true);
    state.series.empirical = false;
    state.series.simulated = false;  // simulated before the model last changed
    startRecording();
    run(state);
    EXPECT_EQ(console.transcript(),
              kExplanation + "    The original length of the data sequence is  16 = 2*2*2*2\n\n" +
                  "    The revised length of the data sequence is  16 = 2*2*2*2\n" + kPause +
                  c.end);
    EXPECT_EQ(state.outputOptions.figureNumber, 2);
    EXPECT_TRUE(directory.entries().empty());
    // " The graph of a periodogram calculated from 16 observations on a simulated
    // series" in two lines, with no model named
    EXPECT_NE(recordedCalls().find(" a simulated series\")"), std::string::npos);
    EXPECT_EQ(recordedCalls().find("generated"), std::string::npos);
  }
}

// On a logarithmic ordinate (--log-spectra) the cosine's periodogram, 8 at j = 3 and
// 0 (up to rounding) elsewhere: the axis the decade below 8 to 10, the zeros on its
// lower edge and the caption saying so; constant readings, all zeros, on the edge
// of an axis 1 to 10; no number that is not one.
TEST_F(PeriodogramCommandTest, OnALogarithmicOrdinateZerosLieOnTheLowerEdge) {
  const struct {
    const char* name;
    std::vector<double> x;
    bool simulated;
    std::string top;  // the label of the axis' top decade
  } cases[] = {
      {"cosine", [] {
         std::vector<double> x(16);
         for (int t = 0; t < 16; ++t) x[t] = std::cos(2.0 * std::numbers::pi * 3 * t / 16);
         return x;
       }(), true, "10"},
      {"constant", std::vector<double>(20, 3.5), false, "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    const std::string name = directory.path("log.ps");
    ScriptedConsole console("\n\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true);
    state.conventions.logSpectra = true;
    giveSeries(state, c.x, !c.simulated);
    run(state);
    const std::string document = readWholeFile(name);
    EXPECT_EQ(document.find("nan"), std::string::npos);
    EXPECT_EQ(document.find("inf"), std::string::npos);
    EXPECT_NE(document.find(", on a log scale, 1 and below on its lower edge"), std::string::npos)
        << document;
    EXPECT_NE(document.find("(" + c.top + ") showyhatch"), std::string::npos);
    const std::vector<fv::Point> path = fv::seriesPath(document);
    ASSERT_EQ(path.size(), 9u);
    for (std::size_t j = 0; j < path.size(); ++j) {
      // 8 stands log10(8) of the decade above 1, the height 142
      const double height = c.simulated && j == 3 ? kPageHeight * std::log10(8.0) : 0.0;
      EXPECT_NEAR(path[j].y, height, kPrinted) << j;
    }
  }
}

}  // namespace
