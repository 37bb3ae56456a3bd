// The spectral density command: prerequisites, the graph, and the density path of
// its figure against the density computed afresh from the operators.
#include "shell/commands/spectral_density_command.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Heights are written with two decimals.
constexpr double kPrinted = 0.006;

class SpectralDensityCommandTest : public HeadlessGraphTest {};

TEST_F(SpectralDensityCommandTest, DensityPathFollowsTheOrdinates) {
  struct Case {
    std::vector<double> alpha;
    std::vector<double> mu;
    std::int16_t halfWidth;
    double atZero;  // f(0) and f(pi), the largest ordinate
    double atPi;
    double largest;
    const char* caption;
  };
  const Case cases[] = {
      {{1.0}, {1.0}, 142, 1.0, 1.0, 1.0,
       " The spectral density function of a white-noise process y(t) = e(t)"},
      {{1.0, -0.5}, {1.0}, 142, 4.0, 1.0 / 2.25, 4.0,
       " The spectral density function of an AR(1) process (1 -0.5L )y(t) = e(t)"},
      // the widest frame: 511 ordinates
      {{1.0}, {1.0, 1.0}, 255, 4.0, 0.0, 4.0,
       " The spectral density function of an MA(1) process y(t) = (1 +1L )e(t)"},
      {{1.0, -1.2, 0.72}, {1.0, 0.37}, 200, -1.0, -1.0, -1.0,
       " The spectral density function of an ARMA(2, 1) process (1 -1.2L +0.72L^2)y(t) = "
       "(1 +0.37L )e(t)"},
  };
  for (const Case& c : cases) {
    ScratchDirectory directory;
    const std::string name = directory.path("density.ps");
    ScriptedConsole console("\n" + name + "\n");
    ProgramState& state = console.state();
    givePageParameters(state, true, c.halfWidth);
    giveModel(state, c.alpha, c.mu);
    state.outputOptions.figureNumber = 2;
    spectralDensityCommand(state);
    EXPECT_EQ(console.transcript(), "\f\f" + dialogue::kFileQuestion);
    EXPECT_EQ(console.unreadInput(), "");

    const int w = 2 * c.halfWidth;
    std::vector<double> f(w + 1);
    for (int i = 0; i <= w; ++i) f[i] = fv::spectralDensity(c.alpha, c.mu, i * std::numbers::pi / w);
    const double largest = *std::max_element(f.begin(), f.end());
    if (c.largest > 0) {
      EXPECT_NEAR(f[0], c.atZero, 1e-12);
      EXPECT_NEAR(f[w], c.atPi, 1e-12);
      EXPECT_NEAR(largest, c.largest, 1e-12);
    }
    const std::string document = readWholeFile(name);
    const std::vector<double> heights = fv::densityPath(document);
    ASSERT_EQ(heights.size(), static_cast<std::size_t>(w + 1)) << c.caption;
    // the value axis runs to 1.2 times the largest ordinate over the height of 142 points
    for (int i = 0; i <= w; ++i) {
      EXPECT_NEAR(heights[i], 142.0 * f[i] / (1.2 * largest), kPrinted) << c.caption << " " << i;
    }
    EXPECT_EQ(fv::figureCaption(document), c.caption);
    EXPECT_EQ(fv::figureNumber(document), 2);
    EXPECT_EQ(state.outputOptions.figureNumber, 3);
  }
}

TEST_F(SpectralDensityCommandTest, ScreenCurveHasOnePointPerPixelColumn) {
  ScriptedConsole console("\n\n");
  ProgramState& state = console.state();
  givePageParameters(state, true, 142);
  state.outputOptions.wantPostScript = true;
  giveModel(state, {1.0, -0.5}, {1.0});
  startRecording();
  spectralDensityCommand(state);
  const std::vector<std::string> calls = linesOf(recordedCalls());
  // the curve from column 177 to 461 over the lower edge at 291: f(0) = 4 at 120
  // pixels of 144 for 4.8, f(pi) = 1/2.25 at 13; one LineTo per further column
  auto start = calls.begin();
  while (start + 1 < calls.end() && !(*start == "MoveTo(177,171)" &&
                                      start[1].rfind("LineTo(178,", 0) == 0)) {
    ++start;
  }
  ASSERT_GT(calls.end() - start, 284) << recordedCalls();
  for (int i = 1; i <= 284; ++i) {
    EXPECT_EQ(start[i].rfind("LineTo(" + std::to_string(177 + i) + ",", 0), 0u) << start[i];
  }
  EXPECT_EQ(start[284], "LineTo(461,278)");
  EXPECT_EQ(console.transcript(), "\f\f" + dialogue::kFileQuestion);
}

}  // namespace
