// The two screen figures of the trend dialogue: the data with the fitted trend on
// the data's scale, then the residuals alone on theirs, each captioned in wrapped
// lines under the frame the first window of the run anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "shell/drawn_captions.h"
#include "platform/graphics/graphics.h"
#include "shell/shared_dialogues.h"
#include "shell/commands/transform_command.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"

namespace {

const std::string kCloseWindow = "CloseGraph()\nRestoreCrtMode()\n";

class TrendFiguresTest : public HeadlessGraphTest {
 protected:
  // Four readings of an unnamed series, and the frame of a 15 cm x 10 cm page laid
  // out around (0, 0) before the first graph of the run, no PostScript.
  static void giveFourPoints(ProgramState& state) {
    state.outputOptions.pageParametersPending = false;
    PlotFrame& f = state.screenFrame;
    f.left = -213;
    f.right = 213;
    f.top = -145;
    f.bottom = 145;
    state.anchorScreenFrame = true;
    SeriesInfo& series = state.series;
    series.empty = false;
    series.empirical = true;
    series.n = 4;
    series.valueMin = 2;
    series.valueMax = 10;
    series.indexMin = 0;
    series.indexMax = 3;
    series.axisIndexFirst = 0;
    series.axisIndexLast = 3;
    const std::array<double, 4> data = {2, 10, 4, 6};
    std::copy(data.begin(), data.end(), state.values.begin());
  }

  // The drawing calls of each window, up to and including its closing.
  static std::vector<std::string> windows(const std::string& calls) {
    std::vector<std::string> drawn;
    for (std::size_t from = 0, end; (end = calls.find(kCloseWindow, from)) != std::string::npos;
         from = end + kCloseWindow.size()) {
      drawn.push_back(calls.substr(from, end + kCloseWindow.size() - from));
    }
    return drawn;
  }
};

// The whole dialogue with two graphs, declining the replacement.
const std::string kTranscript = dialogue::kTrendTitle + dialogue::kDegreeQuestion +
                                dialogue::kTrendGraph + dialogue::kTrendGraph +
                                dialogue::kTrendTitle + dialogue::kReplaceQuestion;

TEST_F(TrendFiguresTest, DataAndTrendOnTheDataScaleThenWaitsAndCloses) {
  ScriptedConsole console("1\n\n\nn\n");
  ProgramState& state = console.state();
  giveFourPoints(state);
  startRecording();
  fitPolynomialTrend(state);

  EXPECT_EQ(console.transcript(), kTranscript);
  EXPECT_EQ(console.unreadInput(), "");
  const std::vector<std::string> drawn = windows(recordedCalls());
  ASSERT_EQ(drawn.size(), 2u);
  const std::string& calls = drawn[0];
  EXPECT_NE(calls.find("Rectangle(106,74,532,364)\n"), std::string::npos);
  // scale 0 to 12 over 290 pixels, x every 142 pixels
  EXPECT_NE(calls.find("MoveTo(106,316)\nLineTo(248,122)\nLineTo(390,267)\nLineTo(532,219)\n"),
            std::string::npos);
  // the least-squares line 4.6 + 0.6 t on the same scale
  EXPECT_NE(calls.find("MoveTo(106,253)\nLineTo(248,238)\nLineTo(390,224)\nLineTo(532,209)\n"),
            std::string::npos)
      << calls;
  // a caption of 75 characters stays one line, centred under the graph
  EXPECT_EQ(captionLines(calls, 364),
            (std::vector<CaptionLine>{
                {19, 424, "A polynomial of degree 1 interpolated through 4 points of an unnamed "
                          "series"}}));
  EXPECT_NE(calls.find("OutText(\"" + dialogue::kClosePrompt + "\")\n"), std::string::npos);
  EXPECT_EQ(state.series.axisValueTop, 12);
}

TEST_F(TrendFiguresTest, ResidualsAloneOnTheirOwnScaleWithAWrappedCaption) {
  ScriptedConsole console("2\n\n\nn\n");
  ProgramState& state = console.state();
  giveFourPoints(state);
  startRecording();
  fitPolynomialTrend(state);

  EXPECT_EQ(console.transcript(), kTranscript);
  const std::vector<std::string> drawn = windows(recordedCalls());
  ASSERT_EQ(drawn.size(), 2u);
  const std::string& calls = drawn[1];
  // the residuals of a parabola through four points are 1.1 (-1, 3, -3, 1): the
  // axis runs from -3.96 to 3.96, its zero line across the middle of the frame
  EXPECT_NE(calls.find("MoveTo(106,219)\nLineTo(532,219)\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("MoveTo(106,259)\nLineTo(248,98)\nLineTo(390,340)\nLineTo(532,179)\n"),
            std::string::npos)
      << calls;
  EXPECT_EQ(calls.find("LineTo(248,122)"), std::string::npos) << "no data curve";
  // 92 characters: two lines split near character 46, the second beginning with the blank
  const std::string caption =
      "The residual sequence from fitting a polynomial of degree 2 to 4 points of an unnamed "
      "series";
  const std::vector<std::string> lines = captionTexts(calls, 364);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0] + lines[1].substr(1), caption);
  EXPECT_EQ(lines[1].front(), ' ');
  EXPECT_TRUE(calls.ends_with("OutText(\"" + dialogue::kClosePrompt + "\")\n" + kCloseWindow));
}

}  // namespace
