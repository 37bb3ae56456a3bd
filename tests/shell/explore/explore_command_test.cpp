// The explore entry: its menu, the roots and their cycles with the stability rows,
// the fitted roots of many samples, and the graphs of sampling variability and
// of the four views, on the screen (inside the window) and on the page (inside the
// declared bounding box).
#include "shell/explore/explore_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"
#include "shell/shared_dialogues.h"
#include "shell/commands/autocovariance_plots.h"
#include "shell/explore/fitted_roots_command.h"
#include "shell/explore/four_views_command.h"
#include "shell/explore/sampling_variability_command.h"
#include "shell/commands/spectral_density_command.h"
#include "support/console_fixture.h"
#include "support/exact_reference.h"
#include "support/graph_fixture.h"
#include "support/render_check.h"
#include "support/scratch_directory.h"

namespace {

const std::string kMenu =
    "\f\n    EXPLORE THE MODEL\n\n"
    "       1.  The Roots and their Cycles\n\n"
    "       2.  Sampling Variability of the Correlations\n\n"
    "       3.  Sampling Variability of the Periodogram\n\n"
    "       4.  Sampling Variability of the Fitted Roots\n\n"
    "       5.  Four Views of One Model\n\n"
    "       6.  Return to the Main Menu\n\n"
    "       7.  Move the Roots\n\n"
    "       8.  Save the Results\n\n"
    "                      Select a number and press RETURN\n";

// AR(2) with poles 0.9 e^(+-30i) and a zero at -0.4, roots as the dialogue stores them.
void givePolarModel(ProgramState& state) {
  const double re = 0.9 * std::cos(std::numbers::pi / 6), im = 0.9 * std::sin(std::numbers::pi / 6);
  giveModel(state, {1.0, -2.0 * re, 0.81}, {1.0, 0.4});
  state.model.poles[1] = {re, im};
  state.model.poles[2] = {re, -im};
  state.model.zeros[1] = {-0.4, 0.0};
}

class ExploreTest : public HeadlessGraphTest {};

TEST_F(ExploreTest, RootsCyclesAndPeaksOfADampedCycle) {
  ScriptedConsole console("\n\n\n");
  givePolarModel(console.state());
  showRootsAndCycles(console.state());
  const std::string t = console.transcript();
  const std::string roots =
      dialogue::title("THE ROOTS AND THEIR CYCLES") +
      "     The autoregressive operator's inverse roots (poles); the roots of alpha(z)\n"
      "     are their reciprocals, R's polyroot(c(1, -ar)):\n"
      "     Pole 1:  0.7794 +- 0.4500i       modulus 0.9000, argument +-30.00 degrees\n"
      "          a cycle of period 12.00 steps; half-life 6.58 steps\n\n"
      "     The moving-average operator's inverse roots (zeros); the roots of mu(z)\n"
      "     are their reciprocals, R's polyroot(c(1, ma)):\n"
      "     Zero 1:  -0.4000                 modulus 0.4000, argument 180.00 degrees\n"
      "          real and negative: alternates in sign every step; half-life 0.76 steps\n"
      "          (mu(L)^-1's coefficients and the partial autocorrelations alternate)\n\n"
      "     Peaks of the autoregressive part's spectral density 1/|alpha(e^iw)|^2:\n"
      "          at 29.44 degrees (0.5139 rad), period 12.23 steps\n"
      "     Peaks of the model's spectral density |mu(e^iw)|^2/|alpha(e^iw)|^2 (the\n"
      "     graph of menu 6), which the zeros move away from those of the poles:\n"
      "          at 29.37 degrees (0.5127 rad), period 12.26 steps\n\n" +
      dialogue::pause(66);
  EXPECT_EQ(t.substr(0, roots.size()), roots);
  EXPECT_NE(t.find("ar = c(1.558846, -0.81), ma = c(0.4)\n"), std::string::npos) << t;
  EXPECT_NE(t.find("ArmaProcess(ar = [1, -1.558846, 0.81], ma = [1, 0.4])\n"), std::string::npos);
  EXPECT_EQ(console.unreadInput(), "");
}

// Roots within 0.001 of the unit circle are on it, with no half-life (a fitted
// moving-average root at modulus 1 had one of three million steps); one just
// beyond that band is not damped, one just inside it has its half-life.
TEST_F(ExploreTest, RootsOnTheUnitCircleHaveNoHalfLife) {
  ScriptedConsole console("\n\n\n");
  ProgramState& state = console.state();
  // poles 0.9995 and -0.998, zeros -1 and 1.0015
  giveModel(state, {1.0, -0.0015, -0.997501}, {1.0, 0.0015, -1.0015});
  state.model.poles[1] = {0.9995, 0.0};
  state.model.poles[2] = {-0.998, 0.0};
  state.model.zeros[1] = {-1.0, 0.0};
  state.model.zeros[2] = {1.0015, 0.0};
  showRootsAndCycles(state);
  const std::string roots =
      dialogue::title("THE ROOTS AND THEIR CYCLES") +
      "     The autoregressive operator's inverse roots (poles); the roots of alpha(z)\n"
      "     are their reciprocals, R's polyroot(c(1, -ar)):\n"
      "     Pole 1:  0.9995                  modulus 0.9995, argument 0.00 degrees\n"
      "          real and positive: no change of sign; on the unit circle\n"
      "     Pole 2:  -0.9980                 modulus 0.9980, argument 180.00 degrees\n"
      "          real and negative: alternates in sign every step; half-life 346.23 steps\n"
      "          (the autocorrelations and the weights of alpha(L)^-1 alternate)\n\n"
      "     The moving-average operator's inverse roots (zeros); the roots of mu(z)\n"
      "     are their reciprocals, R's polyroot(c(1, ma)):\n"
      "     Zero 1:  -1.0000                 modulus 1.0000, argument 180.00 degrees\n"
      "          real and negative: alternates in sign every step; on the unit circle\n"
      "          (mu(L)^-1's coefficients and the partial autocorrelations alternate)\n"
      "     Zero 2:  1.0015                  modulus 1.0015, argument 0.00 degrees\n"
      "          real and positive: no change of sign; not damped (modulus of 1 or more)\n\n";
  const std::string t = console.transcript();
  EXPECT_EQ(t.substr(0, roots.size()), roots) << t;
}

TEST_F(ExploreTest, StabilityRowsOfACubic) {
  // 1 - 1.5z + 0.9z^2 - 0.2z^3: one reduction, 0.96 -1.32 0.6 by hand
  ScriptedConsole console("\n\n\n");
  giveModel(console.state(), {1.0, -1.5, 0.9, -0.2}, {1.0});
  showRootsAndCycles(console.state());
  const std::string rows =
      dialogue::title("THE STABILITY TEST OF THE AUTOREGRESSIVE OPERATOR") +
      "     alpha(z) = 1 -1.5z +0.9z^2 -0.2z^3\n\n"
      "     |alpha[0]| = 1 > |alpha[p]| = 0.2: holds\n"
      "     q(1) = 0.2 > 0: holds\n"
      "     q(-1) = 3.6 > 0: holds\n\n"
      "     Reductions: alpha'[r] = alpha[r] alpha[0] - alpha[m-r] alpha[m], each\n"
      "     must keep |first| > |last|:\n"
      "     Degree 2:  0.96  -1.32  0.6\n"
      "               |0.96| > |0.6|: holds\n\n"
      "     Stable: every pole lies inside the unit circle, every root of alpha(z)\n"
      "     outside it (the roots are the poles' reciprocals).\n\n" +
      dialogue::pause(66);
  EXPECT_NE(console.transcript().find(rows), std::string::npos) << console.transcript();
}

// An ARMA(20, 19): the operators of the conventions card pass 255 characters, and
// each is written whole on its line, as is the stability card's polynomial.
TEST_F(ExploreTest, OperatorsOfHighOrderAreWrittenWholeOnTheirLines) {
  // alpha[j] = -j/64 and mu[j] = 1/4: binary fractions, written exactly
  std::vector<double> alpha{1.0}, mu{1.0};
  std::string ar, python = "[1", ma, maList = "[1";
  for (int j = 1; j <= 20; ++j) {
    alpha.push_back(-j / 64.0);
    char text[16];
    std::snprintf(text, sizeof text, "%g", j / 64.0);
    ar += (j > 1 ? ", " : "") + std::string(text);
    python += std::string(", -") + text;
  }
  for (int j = 1; j <= 19; ++j) {
    mu.push_back(0.25);
    ma += j > 1 ? ", 0.25" : "0.25";
    maList += ", 0.25";
  }
  ScriptedConsole console("\n\n\n");
  giveModel(console.state(), alpha, mu);
  showRootsAndCycles(console.state());
  const std::string t = console.transcript();
  for (const std::string& line :
       {"       alpha[1..p] turned: ar = c(" + ar + "), ma = c(" + ma + ")\n",
        "       ArmaProcess(ar = " + python + "], ma = " + maList + "])\n"}) {
    EXPECT_GT(line.size(), 256u);
    EXPECT_NE(t.find(line), std::string::npos) << line;
  }
  // the stability card's polynomial, in the short form of its coefficients, to its end
  const std::size_t card = t.find("     alpha(z) = 1 -1.562e-2z -3.125e-2z^2 ");
  ASSERT_NE(card, std::string::npos) << t;
  const std::string polynomial = t.substr(card, t.find('\n', card) - card);
  EXPECT_EQ(polynomial.substr(polynomial.size() - 12), " -0.3125z^20");
}

// Every coordinate of the recorded drawing lies in the 640 x 480 window.
void expectInsideTheWindow(const std::string& calls) {
  static const std::regex call(R"((MoveTo|LineTo|Line|Rectangle|Circle)\(([-0-9,]+)\))");
  std::istringstream in(calls);
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, call)) continue;
    std::vector<int> v;
    std::istringstream numbers(m[2].str());
    for (std::string n; std::getline(numbers, n, ',');) v.push_back(std::stoi(n));
    if (m[1] == "Circle") v = {v[0] - v[2], v[1] - v[2], v[0] + v[2], v[1] + v[2]};
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
      EXPECT_GE(v[i], 0) << line;
      EXPECT_LE(v[i], 639) << line;
      EXPECT_GE(v[i + 1], 0) << line;
      EXPECT_LE(v[i + 1], 479) << line;
    }
    ++count;
  }
  EXPECT_GT(count, 20);
}

TEST_F(ExploreTest, EveryNewGraphStaysInsideTheWindowAndItsBoundingBox) {
  struct Case {
    const char* name;
    std::string answers;  // after the command is chosen, up to the graph's RETURN
    void (*command)(ProgramState&);
    int figureNumberAfter = 5;  // the pole-zero diagram's file takes no number
  };
  const Case cases[] = {
      {"acf", "1\n100\n50\n20\n\n\n", correlationVariabilityCommand},
      {"pacf", "2\n64\n20\n50\n\n\n", correlationVariabilityCommand},
      {"periodogram", "128\n40\n\n\n", periodogramVariabilityCommand},
      {"four", "20\n\n", fourViewsCommand},
      {"fitted roots", "100\n20\n\n\n", fittedRootsVariabilityCommand, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    const std::string name = directory.path(std::string(c.name) + ".ps");
    ScriptedConsole console(c.answers + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true, 255);
    state.pageFrame.bottom = 340;
    state.screenFrame.top = -174;
    state.screenFrame.bottom = 174;
    givePolarModel(state);
    state.outputOptions.figureNumber = 4;
    startRecording();
    c.command(state);
    expectInsideTheWindow(recordedCalls());
    stopRecording();
    EXPECT_EQ(console.unreadInput(), "");
    EXPECT_EQ(state.outputOptions.figureNumber, c.figureNumberAfter);
    expectRendersInsideItsBox(name);
  }
}

TEST_F(ExploreTest, ModelsNearTheCircleStayInsideTheWindowAndTheirBoundingBox) {
  // in double the first gave partial autocorrelations past -1.25 and a density
  // below zero drawn thousands of points under the frame
  const exact::TypedRoot near{0.999, 0};
  const ArmaModel triple = exact::modelOf(OperatorForm::polarRoots, {near, near, near});
  const ArmaModel nearOne =
      exact::modelOf(OperatorForm::cartesianRoots, {{0.999999999999, 0}, {0.9, 0}});
  struct Case {
    const char* name;
    std::string answers;
    void (*command)(ProgramState&);
    const ArmaModel* model;
  };
  const Case cases[] = {
      {"tacf", "50\n\n", plotTheoreticalAcf, &triple},
      {"tpacf", "50\n\n", plotTheoreticalPacf, &triple},
      {"density", "\n", spectralDensityCommand, &triple},
      {"density near one", "\n", spectralDensityCommand, &nearOne},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    const std::string name = directory.path("figure.ps");
    ScriptedConsole console(c.answers + name + "\n");
    ProgramState& state = console.state();
    // a frame whose left margin holds the labels "1.0e+18" of the density's scale
    givePageParameters(state, true, 200);
    state.model = *c.model;
    startRecording();
    c.command(state);
    expectInsideTheWindow(recordedCalls());
    stopRecording();
    EXPECT_EQ(console.unreadInput(), "");
    EXPECT_EQ(state.outputOptions.figureNumber, 2);
    expectRendersInsideItsBox(name);
  }
}

// Zeros far outside the circle in the four views: the screen's drawing inside the
// window, the page figure's box the one its 340 by 270 points and their margins
// declare (115 535 545 840), whatever the zeros, and Ghostscript's ink inside it.
TEST_F(ExploreTest, FourViewsOfZerosFarOutsideKeepTheirWindowAndTheirBox) {
  const struct {
    const char* name;
    std::vector<double> mu;
    std::vector<Complex> zeros;
  } cases[] = {
      {"10", {1.0, -10.0}, {{10.0, 0.0}}},
      {"a pair at 1000", {1.0, -1000.0, 1e6}, {{500.0, 866.0254}, {500.0, -866.0254}}},
      {"1e5", {1.0, 1e5}, {{-1e5, 0.0}}},
      {"1e10", {1.0, -1e10}, {{1e10, 0.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    const std::string name = directory.path("four.ps");
    ScriptedConsole console("20\n\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true, 255);
    giveModel(state, {1.0, -0.5}, c.mu);
    state.model.poles[1] = {0.5, 0.0};
    for (std::size_t k = 0; k < c.zeros.size(); ++k) state.model.zeros[k + 1] = c.zeros[k];
    startRecording();
    fourViewsCommand(state);
    expectInsideTheWindow(recordedCalls());
    stopRecording();
    EXPECT_EQ(console.unreadInput(), "");
    // the right, bottom and top of the 340 by 270 figure's box exactly; its left may
    // take in the density's long scale labels ("2.0e+20"), as any graph's does
    const std::string document = readWholeFile(name);
    long l = 0, b = 0, r = 0, t = 0;
    ASSERT_EQ(std::sscanf(document.c_str() + document.find("%%BoundingBox:"),
                          "%%%%BoundingBox:%ld %ld %ld %ld", &l, &b, &r, &t), 4);
    EXPECT_EQ(r, 545);
    EXPECT_EQ(b, 535);
    EXPECT_EQ(t, 840);
    EXPECT_LE(l, 115);
    EXPECT_GE(l, 100);
    expectRendersInsideItsBox(name);
  }
}

TEST_F(ExploreTest, ModelTooCloseToTheCircleIsRefusedAsTheTheoreticalCommandsDo) {
  // a leading coefficient of 1e-300: autocovariances past the range of doubles
  ScriptedConsole console("20\n\n");
  giveModel(console.state(), {1e-300, 0.5}, {1.0, 1e300});
  givePageParameters(console.state(), false);
  fourViewsCommand(console.state());
  EXPECT_NE(console.transcript().find(
                "\a     The autocovariances of this model are too large to be represented,\n"
                "     and it has no theoretical autocorrelations.\n"),
            std::string::npos)
      << console.transcript();
}

// The recorded calls of the cloud's marks: "Line(x-1,y,x+1,y)" per fitted pole
// and "Rectangle(x-1,y-1,x+1,y+1)" per fitted zero, as (x, y).
// The dots of the cloud, in the order drawn: the fitted poles' first, then the
// fitted zeros', each the horizontal arm of a small cross.
std::vector<std::pair<int, int>> cloudMarks(const std::string& calls, bool zeros) {
  static const std::regex line(R"(Line\((-?\d+),(-?\d+),(-?\d+),(-?\d+)\))");
  std::vector<std::pair<int, int>> marks;
  std::istringstream in(calls);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    int v[4];
    for (int i = 0; i < 4; ++i) v[i] = std::stoi(m[i + 1].str());
    if (v[2] - v[0] == 2 && v[1] == v[3]) marks.emplace_back(v[0] + 1, v[1]);
  }
  const std::size_t half = marks.size() / 2;
  return zeros ? std::vector<std::pair<int, int>>(marks.begin() + half, marks.end())
               : std::vector<std::pair<int, int>>(marks.begin(), marks.begin() + half);
}

TEST_F(ExploreTest, FittedRootsDialogueAndTheCloudDrawnAroundTheModelsRoots) {
  // ARMA(1, 1): pole 0.6, zero -0.5 (mu = 1 + 0.5L); 20 samples of 200 values
  // 9: past the last entry, refused
  ScriptedConsole console("9\n4\n200\n20\n\n\n6\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  giveModel(state, {1.0, -0.6}, {1.0, 0.5});
  state.model.poles[1] = {0.6, 0.0};
  state.model.zeros[1] = {-0.5, 0.0};
  state.random.chosenSeed = 1234;
  startRecording();
  exploreModel(state);
  const std::string calls = recordedCalls();
  stopRecording();
  const std::string t = console.transcript();
  const std::string dialogue =
      kMenu + "\a    This integer exceeds 8! (Try again).\n" +
      dialogue::title("SAMPLING VARIABILITY OF THE FITTED ROOTS") +
      "    What is size n of each sample?\n"
      "    How many samples K are to be drawn?\n\n"
      "     Fitting the models, a moment please.\n"
      "     Of the 20 samples of 200, 20 were fitted as ARMA(1, 1) models by maximum likelihood.\n\n" +
      dialogue::pause(66);
  EXPECT_EQ(t.substr(0, dialogue.size()), dialogue) << t;
  EXPECT_EQ(t.substr(t.size() - kMenu.size()), kMenu);
  EXPECT_EQ(console.unreadInput(), "");
  // a dot per fitted pole near 0.6 and per fitted zero near -0.5, on the scale of
  // 108 pixels to one unit, in light cyan; the model's roots over them in light red
  const std::size_t cloudColour = calls.find("SetColor(11)");
  const std::size_t modelColour = calls.find("SetColor(12)");
  ASSERT_NE(cloudColour, std::string::npos);
  ASSERT_NE(modelColour, std::string::npos);
  EXPECT_LT(cloudColour, calls.find("Line(", cloudColour == std::string::npos ? 0 : cloudColour));
  EXPECT_LT(cloudColour, modelColour);
  EXPECT_EQ(calls.find("Circle(", modelColour) != std::string::npos, true) << "no zero over the cloud";
  const int cx = state.screenFrame.centreX, cy = state.screenFrame.centreY;
  for (const bool zeros : {false, true}) {
    SCOPED_TRACE(zeros ? "zeros" : "poles");
    const auto marks = cloudMarks(calls, zeros);
    ASSERT_EQ(marks.size(), 20u);
    const double root = zeros ? -0.5 : 0.6;
    for (const auto& [x, y] : marks) {
      EXPECT_NEAR((x - cx) / 108.0, root, 0.25);
      EXPECT_EQ(y, cy);  // real roots of a first-order operator
    }
  }
  expectInsideTheWindow(calls);
}

// An MA(10) with its zeros at modulus 0.999, 1000 samples of 500: the fits are
// timed by a clock that advances a second at every reading, so the first fit is
// stopped in its third likelihood, after the 4 seconds the item allows, and the
// item says so and that there is nothing to draw.
TEST_F(ExploreTest, FittedRootsStopWhenTheTimeRunsOutAndSaySo) {
  ScriptedConsole console("500\n1000\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, false);
  std::vector<double> mu(11, 0.0);
  mu[0] = 1.0;
  mu[10] = -std::pow(0.999, 10);
  giveModel(state, {1.0}, mu);
  state.random.chosenSeed = 1234;
  double now = 0.0;
  const CloudClock replaced = setCloudClock([&] { return now++; });
  fittedRootsVariabilityCommand(state);
  setCloudClock(replaced);
  EXPECT_EQ(console.transcript(),
            dialogue::title("SAMPLING VARIABILITY OF THE FITTED ROOTS") +
                "    What is size n of each sample?\n"
                "    How many samples K are to be drawn?\n\n"
                "     Fitting the models, a moment please.\n"
                "     The fits took all the time this item allows (4 seconds) after 0 of the\n"
                "     1000 samples; fewer samples, shorter ones or lower orders fit them all.\n"
                "     Of the 0 samples of 500, 0 were fitted as ARMA(0, 10) models by maximum "
                "likelihood.\n\n"
                "\a     No sample could be fitted, and there are no fitted roots to draw.\n\n" +
                dialogue::pause(66));
  EXPECT_EQ(console.unreadInput(), "");
}

TEST_F(ExploreTest, FittedRootsRefusedWithoutRootsOrWithTooManyCoefficients) {
  const struct {
    std::vector<double> alpha, mu;
    std::string message;
  } cases[] = {
      {{1.0}, {1.0},
       "     The model is white noise: it has no autoregressive and no moving-average\n"
       "     part, and so no roots to fit.\n"},
      {std::vector<double>(7, 0.1), std::vector<double>(6, 0.1),
       "     The fit takes at most 10 coefficients in all, and this model has\n"
       "     p + q = 11.\n"},
  };
  for (const auto& c : cases) {
    ScriptedConsole console("\n");
    givePageParameters(console.state(), false);
    giveModel(console.state(), c.alpha, c.mu);
    fittedRootsVariabilityCommand(console.state());
    EXPECT_EQ(console.transcript(), dialogue::title("SAMPLING VARIABILITY OF THE FITTED ROOTS") +
                                        "\a" + c.message + "\n" + dialogue::pause(66));
    EXPECT_EQ(console.unreadInput(), "");
  }
}

// The summary of a draw the time stopped: after how many of the samples, how many
// were fitted, and the one left out.
TEST(CloudSummary, SaysWhereTheTimeRanOutAndWhatWasLeftOut) {
  FittedRootCloud cloud;
  cloud.tried = 7;
  cloud.fitted = 6;
  cloud.failed = 1;
  ScriptedConsole console("");
  writeCloudSummary(cloud, 50, 100, 1, 1);
  EXPECT_EQ(console.transcript(),
            "     The fits took all the time this item allows (4 seconds) after 7 of the\n"
            "     50 samples; fewer samples, shorter ones or lower orders fit them all.\n"
            "     Of the 7 samples of 100, 6 were fitted as ARMA(1, 1) models by maximum likelihood.\n"
            "     1 sample could not be fitted and is left out.\n");
}

}  // namespace

namespace {

// The shares outside the band of item 2, split into the test's size (the lags
// whose theoretical value lies within a tenth of the band of 0) and its power (the
// others), then lag by lag.
TEST(OutsideSharesText, SizeAndPowerThenEachLag) {
  // an MA(1) seen to 8 lags: rho_1 = 0.4 against a band of 0.088; lag 5 is 0.005,
  // within a tenth of 0.1; lag 6 just beyond it
  CorrelationVariability v;
  CoefficientVector theory{}, band{};
  const double theories[] = {0.4, 0.0, 0.0, 0.0, 0.005, -0.0101, 0.0, 0.0};
  const std::int32_t outside[] = {1000, 51, 47, 60, 38, 70, 55, 49};
  for (int k = 1; k <= 8; ++k) {
    theory[k] = theories[k - 1];
    band[k] = k == 1 ? 0.088 : 0.1;
    v.outsideAtLag[k] = outside[k - 1];
    v.outside += outside[k - 1];
  }
  v.total = 8000;
  struct Case {
    CorrelationKind kind;
    std::string expected;
  };
  const Case cases[] = {
      {CorrelationKind::autocorrelation,
       "     Of the 8000 sample autocorrelations (1000 at each of 8 lags),\n"
       "     outside Bartlett's band fell\n"
       "       at the 6 lags whose true value is 0 (within a tenth of the band):\n"
       "         300 of 6000 (5.0%), the test's size (true zeros rejected);\n"
       "       at the 2 lags whose true value is not 0:\n"
       "         1070 of 2000 (53.5%), the test's power (false zeros rejected).\n"
       "     At each lag:\n"
       "       1: 100.0%   2: 5.1%     3: 4.7%     4: 6.0%     5: 3.8%     6: 7.0%\n"
       "       7: 5.5%     8: 4.9%\n"
       "\n"},
      {CorrelationKind::partial,
       "     Of the 8000 sample partial autocorrelations (1000 at each of 8 lags),\n"
       "     outside the band +-1.96/sqrt(n) fell\n"
       "       at the 6 lags whose true value is 0 (within a tenth of the band):\n"
       "         300 of 6000 (5.0%), the test's size (true zeros rejected);\n"
       "       at the 2 lags whose true value is not 0:\n"
       "         1070 of 2000 (53.5%), the test's power (false zeros rejected).\n"
       "     At each lag:\n"
       "       1: 100.0%   2: 5.1%     3: 4.7%     4: 6.0%     5: 3.8%     6: 7.0%\n"
       "       7: 5.5%     8: 4.9%\n"
       "\n"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    writeOutsideShares(v, theory, band, 8, 1000, c.kind);
    EXPECT_EQ(console.transcript(), c.expected);
  }
}

// One lag of either kind is "the 1 lag"; a kind no lag has is said so.
TEST(OutsideSharesText, OneLagOrNone) {
  CorrelationVariability v;
  CoefficientVector theory{}, band{};
  band[1] = 0.1;
  v.outsideAtLag[1] = 52;
  v.outside = 52;
  v.total = 1000;
  struct Case {
    double rho1;
    std::string expected;
  };
  const Case cases[] = {
      {0.0,
       "     Of the 1000 sample autocorrelations (1000 at each of 1 lags),\n"
       "     outside Bartlett's band fell\n"
       "       at the 1 lag whose true value is 0 (within a tenth of the band):\n"
       "         52 of 1000 (5.2%), the test's size (true zeros rejected);\n"
       "       no lag has a true value other than 0.\n"
       "     At each lag:\n"
       "       1: 5.2%\n"
       "\n"},
      {0.5,
       "     Of the 1000 sample autocorrelations (1000 at each of 1 lags),\n"
       "     outside Bartlett's band fell\n"
       "       no lag has a true value of 0 (within a tenth of the band);\n"
       "       at the 1 lag whose true value is not 0:\n"
       "         52 of 1000 (5.2%), the test's power (false zeros rejected).\n"
       "     At each lag:\n"
       "       1: 5.2%\n"
       "\n"},
  };
  for (const Case& c : cases) {
    theory[1] = c.rho1;
    ScriptedConsole console;
    writeOutsideShares(v, theory, band, 1, 1000, CorrelationKind::autocorrelation);
    EXPECT_EQ(console.transcript(), c.expected) << c.rho1;
  }
}

}  // namespace

namespace {

// The heights above the frame's lower edge, in shares of its height, of the first
// polyline drawn after the line style turns dashed (the sampled periodograms' 5%
// envelope), without its first and last points (the frequencies 0 and pi).
std::vector<double> lowEnvelopeHeights(const std::string& calls, const PlotFrame& frame) {
  static const std::regex point(R"((MoveTo|LineTo)\((-?[0-9]+),(-?[0-9]+)\))");
  std::istringstream in(calls);
  std::vector<double> heights;
  bool dashed = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("SetLineStyle(3,")) dashed = true;
    if (!dashed) continue;
    std::smatch m;
    if (!std::regex_match(line, m, point)) continue;
    if (m[1] == "MoveTo" && !heights.empty()) break;
    heights.push_back(static_cast<double>(frame.bottom - std::stoi(m[3])) /
                      (frame.bottom - frame.top));
  }
  if (heights.size() > 2) heights = std::vector<double>(heights.begin() + 1, heights.end() - 1);
  return heights;
}

// The periodograms of white noise: on the linear ordinate their 5% envelope lies
// flat on the frequency axis; on the logarithmic one (--log-spectra) it stands
// well off it, the graph in the window and its PostScript in its bounding box, the
// caption saying the ordinate is logarithmic.
TEST_F(ExploreTest, OnALogarithmicOrdinateTheEnvelopeOfWhiteNoiseStandsOffTheAxis) {
  for (const bool logarithmic : {false, true}) {
    SCOPED_TRACE(logarithmic);
    ScratchDirectory directory;
    const std::string name = directory.path("envelope.ps");
    ScriptedConsole console("200\n200\n\n\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true, 255);
    state.screenFrame.top = -174;
    state.screenFrame.bottom = 174;
    state.pageFrame.bottom = 340;
    state.conventions.logSpectra = logarithmic;
    state.random.chosenSeed = 1234;  // the same sampled periodograms each run
    giveModel(state, {1.0}, {1.0});
    startRecording();
    periodogramVariabilityCommand(state);
    const std::string calls = recordedCalls();
    stopRecording();
    EXPECT_EQ(console.unreadInput(), "");
    expectInsideTheWindow(calls);
    expectRendersInsideItsBox(name);
    const std::vector<double> heights = lowEnvelopeHeights(calls, state.screenFrame);
    ASSERT_GT(heights.size(), 90u);
    // the median height: a few sampled frequencies stray either way
    std::vector<double> sorted = heights;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double lowest = sorted.front();
    if (logarithmic) {
      // a quarter to a half of the frame: a decade or more above the lowest of three or four
      EXPECT_GT(median, 0.2);
      EXPECT_GT(lowest, 0.1);
    } else {
      EXPECT_LT(median, 0.03);
    }
    const std::string document = readWholeFile(name);
    EXPECT_EQ(document.find(", on a log scale") != std::string::npos, logarithmic);
  }
}

}  // namespace
