// What the commands that draw or save do alike: the page parameters come first
// while they are pending, values past the largest double are refused with no
// graph, and an empty file name writes nothing. One table of commands each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/graphics/graphics.h"
#include "shell/shared_dialogues.h"
#include "shell/commands/autocovariance_plots.h"
#include "shell/commands/commands.h"
#include "shell/commands/model_command.h"
#include "shell/commands/transform_command.h"
#include "support/console_fixture.h"
#include "support/exact_reference.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

using dialogue::kAcquisitionMenuWithPlot;
using dialogue::kAnalysisPause;
using dialogue::kFileQuestion;
using dialogue::kLagQuestion;
using dialogue::kModelTitle;
using dialogue::title;

class GraphCommandsTest : public HeadlessGraphTest {};

// AR(1) with its pole at 0.5, specified with its roots.
void giveFirstOrderModel(ProgramState& state) {
  giveModel(state, {1.0, -0.5}, {1.0});
  state.model.poles[1] = {0.5, 0.0};
  state.model.polarPoles[1] = {0.0, 0.5};
}

// n readings with some entropy and a mean well away from zero, as a data file
// leaves them, each multiplied by `scale`.
void giveReadings(ProgramState& state, int n, double scale = 1.0) {
  SeriesInfo& series = state.series;
  series.empty = false;
  series.empirical = true;
  series.n = static_cast<std::int16_t>(n);
  series.name = "the test readings";
  long double sum = 0.0L;
  for (int t = 0; t < n; ++t) {
    state.values[t] = scale * (5.0 + std::sin(0.37 * t) + 0.5 * std::cos(1.9 * t) + 0.01 * t);
    sum += state.values[t];
  }
  series.mean = static_cast<double>(sum / n);
  series.valueMin = *std::min_element(state.values.begin(), state.values.begin() + n);
  series.valueMax = *std::max_element(state.values.begin(), state.values.begin() + n);
  series.indexMin = 0;
  series.indexMax = n - 1;
  series.axisIndexFirst = 0;
  series.axisIndexLast = n - 1;
}

void giveTwentyReadings(ProgramState& state) { giveReadings(state, 20); }
void giveTwentyFourReadings(ProgramState& state) { giveReadings(state, 24); }
void giveNothing(ProgramState&) {}

// The periodogram's console for 20 readings, shortened to 16, up to the pause.
const std::string kTwentyReadingsShortened =
    dialogue::kPeriodogramExplanation +
    "    The original length of the data sequence is  20 = 2*5*2\n\n"
    "    The revised length of the data sequence is  16 = 2*2*2*2\n";

// The trend dialogue of degree 0 on screen alone, declining the replacement.
const std::string kTrendAnswers = "0\n\n\nn\n";
const std::string kTrendDialogue = dialogue::kTrendTitle + dialogue::kDegreeQuestion +
                                   dialogue::kTrendGraph + dialogue::kTrendGraph +
                                   dialogue::kTrendTitle + dialogue::kReplaceQuestion;

// The first graph of a run asks the page parameters, after the alert, before it
// draws; the frame they lay out is then anchored at the window centre. A trend of
// a series without values asks them too, and then draws nothing.
TEST_F(GraphCommandsTest, PendingPageParametersComeFirst) {
  struct Case {
    const char* what;
    void (*command)(ProgramState&);
    void (*given)(ProgramState&);
    std::string before;     // answers before the page parameters
    std::string after;      // answers after them
    std::string leadIn;     // the console before their dialogue
    std::string rest;       // and after it
    const char* drawnCall;  // a call of the graph in the anchored frame; none when none is drawn
    void (*then)(const ProgramState&) = nullptr;
  };
  const Case cases[] = {
      {"the correlogram menu", plotAutocovariances, giveFirstOrderModel, "", "4\n2\n\n", "",
       dialogue::kCorrelogramMenu + title("THEORETICAL PARTIAL AUTOCORRELATION FUNCTION") +
           kLagQuestion + "\f",
       "Rectangle(177,147,461,291)"},
      {"the acquisition plotting the series there", acquireData, giveTwentyFourReadings, "3\n",
       "\n", kAcquisitionMenuWithPlot, "\f", "Rectangle(177,147,461,291)"},
      {"the model command keeping the model", modelCommand, giveFirstOrderModel, "n\n", "\n",
       kModelTitle + dialogue::kDiscardQuestion, "\f", "Circle(319,219,108)"},
      {"the pole-zero command", poleZeroCommand, giveFirstOrderModel, "", "\n", "", "\f",
       "Circle(319,219,108)"},
      {"the spectral density", spectralDensityCommand, giveFirstOrderModel, "", "\n", "\f", "\f",
       "Rectangle(177,147,461,291)"},
      // the model command first, whose pole-zero diagram asks them
      {"the spectral density without a model", spectralDensityCommand, giveNothing,
       dialogue::kWhiteNoiseAnswers, "\n\n", "\f\a" + kModelTitle + dialogue::kWhiteNoiseDialogue,
       "\f\f", "Rectangle(177,147,461,291)",
       [](const ProgramState& s) { EXPECT_FALSE(s.model.unspecified); }},
      {"the periodogram", periodogramCommand, giveTwentyReadings, "", "\n\n", "",
       kTwentyReadingsShortened + kAnalysisPause + "\f", "Rectangle(177,147,461,291)"},
      {"the trend", fitPolynomialTrend, giveTwentyReadings, "", kTrendAnswers, "", kTrendDialogue,
       "Rectangle(177,147,461,291)"},
      // a series whose file went missing: no values left
      {"the trend of a series without values", fitPolynomialTrend,
       [](ProgramState& s) { s.series.empty = false; }, "", "\n", "",
       dialogue::kTrendTitle +
           "\a     There are no data values to which a trend could be fitted.\n\n" +
           dialogue::pause(64),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole console(c.before + dialogue::kPageParameterAnswers + c.after);
    ProgramState& state = console.state();
    c.given(state);
    startRecording();
    c.command(state);
    EXPECT_EQ(console.transcript(), c.leadIn + dialogue::kPageParameterDialogue + c.rest);
    EXPECT_EQ(console.unreadInput(), "");
    EXPECT_FALSE(state.outputOptions.pageParametersPending);
    EXPECT_EQ(state.pageFrame.right, 284);
    if (c.drawnCall != nullptr) {
      // laid out around (0, 0), then moved to the window centre by the first graph
      EXPECT_NE(recordedCalls().find(c.drawnCall), std::string::npos);
      EXPECT_EQ(state.screenFrame.centreX, 319);
      EXPECT_EQ(state.screenFrame.centreY, 219);
      EXPECT_EQ(state.screenFrame.left, 319 - 142);
      EXPECT_EQ(state.screenFrame.bottom, 219 + 72);
    } else {
      EXPECT_EQ(recordedCalls(), "");
    }
    if (c.then != nullptr) c.then(state);
  }
}

// A leading autoregressive coefficient near zero divides every simulated value:
// with it the values pass the largest double, or the largest value a data file can
// hold (1e255).
void giveOversizedSimulation(ProgramState& state, double zero) {
  giveReadings(state, 24);
  giveFirstOrderModel(state);
  state.model.alpha[0] = 1e-250;
  state.model.alpha[1] = -0.5e-250;
  state.model.q = 1;
  state.model.mu[1] = zero;
}

// An AR(10) whose roots lie within 1e-8 of +1 and of -1, typed in polar form: its
// correlations need some 80 digits (in double they gave bars 8000 points tall).
void giveRootsNearTheCircle(ProgramState& state) {
  const exact::TypedRoot plus{1 - 1e-8, 0}, minus{1 - 1e-8, 180};
  state.model = exact::modelOf(OperatorForm::polarRoots,
                               {plus, plus, plus, plus, plus, minus, minus, minus, minus, minus});
}

// A pole outside the circle, as no dialogue lets through: no stationary variance.
void giveExplosiveModel(ProgramState& state) { giveModel(state, {1.0, -2.0}, {1.0}); }

std::string theoreticalRefusal(bool partial) {
  return "\a     The autocovariances of this model are too large to be represented,\n"
         "     and it has no theoretical " +
         std::string(partial ? "partial " : "") + "autocorrelations.\n\n" + kAnalysisPause;
}

std::string nearCircleRefusal(bool partial) {
  return "\a     The theoretical " + std::string(partial ? "partial " : "") +
         "autocorrelations of this model cannot be held in\n"
         "     double precision: its roots lie too near the unit circle.\n\n" +
         kAnalysisPause;
}

// Values whose results pass the largest double are refused with the alert, a
// message and a pause: no graph, no figure number, and the series as it was.
TEST_F(GraphCommandsTest, ResultsTooLargeToBeRepresentedAreRefused) {
  struct Case {
    const char* what;
    void (*command)(ProgramState&);
    void (*given)(ProgramState&);
    std::string input;
    std::string console;
  };
  const Case cases[] = {
      // a zero far outside the circle (the moving-average operator is not checked)
      // makes |mu|^2 pass the largest double
      {"the spectral density", spectralDensityCommand,
       [](ProgramState& s) { giveModel(s, {1.0, -0.5}, {1.0, -1e200}); }, "\n",
       "\f\a\n     The spectral density of this model is too large to be represented,\n"
       "     and no graph of it can be drawn.\n\n" +
           kAnalysisPause},
      // squares of readings near 1e254 (the largest a data line of 255 characters
      // can hold) pass the largest double
      {"the periodogram", periodogramCommand, [](ProgramState& s) { giveReadings(s, 20, 1e254); },
       "\n",
       kTwentyReadingsShortened +
           "\a\n     The ordinates of this periodogram are too large to be represented,\n"
           "     and no graph of it can be drawn.\n\n" +
           kAnalysisPause},
      {"the theoretical autocorrelations near the circle", plotTheoreticalAcf,
       giveRootsNearTheCircle, "5\n\n",
       title("THEORETICAL AUTOCORRELATION FUNCTION") + kLagQuestion + nearCircleRefusal(false)},
      {"the theoretical partial autocorrelations near the circle", plotTheoreticalPacf,
       giveRootsNearTheCircle, "5\n\n",
       title("THEORETICAL PARTIAL AUTOCORRELATION FUNCTION") + kLagQuestion +
           nearCircleRefusal(true)},
      {"the theoretical autocorrelations of an explosive model", plotTheoreticalAcf,
       giveExplosiveModel, "5\n\n",
       title("THEORETICAL AUTOCORRELATION FUNCTION") + kLagQuestion + theoreticalRefusal(false)},
      {"the theoretical partial autocorrelations of an explosive model", plotTheoreticalPacf,
       giveExplosiveModel, "5\n\n",
       title("THEORETICAL PARTIAL AUTOCORRELATION FUNCTION") + kLagQuestion +
           theoreticalRefusal(true)},
      {"a simulation past the largest double", acquireData,
       [](ProgramState& s) { giveOversizedSimulation(s, 1e100); }, "2\n16\n\n",
       kAcquisitionMenuWithPlot + dialogue::kSampleSizeQuestion + "\f" +
           "\a\n     The simulated values are too large to be represented, and the data\n"
           "     series is left as it was.\n\n" +
           dialogue::pause(64)},
      {"a simulation past the largest data value", acquireData,
       [](ProgramState& s) { giveOversizedSimulation(s, 1e10); }, "2\n16\n\n",
       kAcquisitionMenuWithPlot + dialogue::kSampleSizeQuestion + "\f" +
           "\a\n     The simulated values are too large to be represented, and the data\n"
           "     series is left as it was.\n\n" +
           dialogue::pause(64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole console(c.input);
    ProgramState& state = console.state();
    givePageParameters(state, true);
    c.given(state);
    const SeriesInfo before = state.series;
    const SeriesValues values = state.values;
    startRecording();
    c.command(state);
    EXPECT_EQ(console.transcript(), c.console);
    EXPECT_EQ(recordedCalls(), "") << "nothing drawn";
    EXPECT_EQ(state.outputOptions.figureNumber, 1);
    EXPECT_EQ(console.unreadInput(), "");
    EXPECT_EQ(state.series.n, before.n);
    EXPECT_EQ(state.series.empty, before.empty);
    EXPECT_EQ(state.series.empirical, before.empirical);
    EXPECT_EQ(state.series.simulated, before.simulated);
    EXPECT_EQ(state.values, values);
  }
}

// While it lives, the process works in `directory`, where a file named without a
// folder would be written.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// An empty answer to a file question writes no file, and the command goes on.
// Only the figures that count without a file take a number.
TEST_F(GraphCommandsTest, EmptyFileNameWritesNothing) {
  struct Case {
    const char* what;
    void (*command)(ProgramState&);
    void (*given)(ProgramState&);
    std::string input;
    std::string console;
    int figureNumber;  // after the command
  };
  const Case cases[] = {
      {"the pole-zero diagram", modelCommand, giveFirstOrderModel, "n\n\n\n",
       kModelTitle + dialogue::kDiscardQuestion + "\f" + kFileQuestion, 1},
      {"the data graph", acquireData, giveTwentyFourReadings, "3\n\n\n",
       kAcquisitionMenuWithPlot + "\f" + kFileQuestion, 1},
      {"the spectral density", spectralDensityCommand, giveFirstOrderModel, "\n\n",
       "\f\f" + kFileQuestion, 1},
      {"the sample autocorrelations", plotSampleAcf, giveTwentyReadings, "5\n\n\n",
       title("SAMPLE AUTOCORRELATION FUNCTION") + kLagQuestion + "\f" + kFileQuestion, 1},
      {"the theoretical autocorrelations", plotTheoreticalAcf, giveFirstOrderModel, "5\n\n\n",
       title("THEORETICAL AUTOCORRELATION FUNCTION") + kLagQuestion + "\f" + kFileQuestion, 1},
      // the screen graph takes a number
      {"the periodogram", periodogramCommand, giveTwentyReadings, "\n\n\n",
       kTwentyReadingsShortened + kAnalysisPause + "\f" + kFileQuestion, 2},
      // each file question of the trend dialogue takes one
      {"the trend and residual figures", fitPolynomialTrend, giveTwentyReadings, "0\n\n\n\n\nn\n",
       dialogue::kTrendTitle + dialogue::kDegreeQuestion + dialogue::kTrendGraph +
           kFileQuestion + dialogue::kTrendGraph + kFileQuestion + dialogue::kTrendTitle +
           dialogue::kReplaceQuestion,
       3},
      {"the results file", saveAndExit, giveFirstOrderModel, "1\n\n",
       dialogue::kSaveMenu + dialogue::kResultsFileQuestion, 1},
      {"the data file", saveAndExit, giveTwentyReadings, "2\nn\n\n",
       dialogue::kSaveMenu + "\f\n    Do you want to have serial numbers Y/N?\n\n"
                             "    Name the Data File = ",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    const WorkingDirectory inside(dir.root());
    ScriptedConsole console(c.input);
    ProgramState& state = console.state();
    givePageParameters(state, true);
    c.given(state);
    c.command(state);
    EXPECT_EQ(console.transcript(), c.console);
    EXPECT_EQ(console.unreadInput(), "");
    EXPECT_EQ(state.outputOptions.figureNumber, c.figureNumber);
    EXPECT_FALSE(state.quitRequested);
    EXPECT_TRUE(dir.entries().empty());
  }
}

}  // namespace
