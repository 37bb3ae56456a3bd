/*
 * Runs the trend and residual graphs without a window and checks the recorded drawing calls as
 * text. A scripted console supplies the key press that ends each graph, and its transcript shows
 * what the terminal displayed meanwhile. The series is read back after the call, because the graph
 * functions store the axis limits in it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "recorded_drawing.h"
#include "screen/curves.h"
#include "support/console_fixture.h"

namespace {

// The frame of a 15 cm x 10 cm page, laid out around (0, 0) before the first graph.
void layOutFrame(ProgramState& state) {
  // The frame is 426 by 290 pixels; the four points make three steps of 142 across it.
  PlotFrame& f = state.screenFrame;
  f.left = -213;
  f.right = 213;
  f.top = -145;
  f.bottom = 145;
  state.anchorScreenFrame = true;
}

SeriesInfo fourPoints() {
  SeriesInfo series;
  series.empty = false;
  series.n = 4;
  series.valueMin = 2;
  series.valueMax = 10;
  series.indexMin = 0;
  series.indexMax = 3;
  series.axisIndexFirst = 0;
  series.axisIndexLast = 3;
  return series;
}

const std::string kConsoleHint = "\f\n" + std::string(60, ' ') + "<RETURN>\n";

TEST(ShowTrendGraph, DataAndTrendOnTheDataScaleThenWaitsAndCloses) {
  ScriptedConsole console("\n");
  layOutFrame(console.state());
  forceHeadless(true);
  startRecording();
  SeriesInfo series = fourPoints();
  const std::array<double, 4> data = {2, 10, 4, 6};
  const std::array<double, 4> trend = {3, 5, 7, 13};  // leaves the data's range
  showTrendGraph(series, console.state().screenFrame, data, "A polynomial of degree 1", trend);
  stopRecording();
  // Headless mode and recording outlast the console object, so both are switched off before any
  // check can end the test.
  forceHeadless(false);

  // The closing form feed is the second screen clear, written once the graph is done.
  EXPECT_EQ(console.transcript(), kConsoleHint + "\f");
  EXPECT_EQ(console.unreadInput(), "");
  const std::string calls = recordedCalls();
  // The frame keeps its size but is now centred on (319, 219): -213 becomes 106 and -145 becomes
  // 74.
  EXPECT_NE(calls.find("Rectangle(106,74,532,364)\n"), std::string::npos);
  // scale 0 to 12 over 290 pixels, x every 142 pixels
  EXPECT_NE(calls.find("MoveTo(106,316)\nLineTo(248,122)\nLineTo(390,267)\nLineTo(532,219)\n"),
            std::string::npos);
  // The value 13 lands at 364 - 13 * 290 / 12, about 50, which is above the frame's top edge at
  // 74: the trend does not stretch the scale.
  EXPECT_NE(calls.find("MoveTo(106,292)\nLineTo(248,243)\nLineTo(390,195)\nLineTo(532,50)\n"),
            std::string::npos);
  // caption centred under the graph, prompt at the top, then the window closes
  EXPECT_NE(calls.find("MoveTo(223,424)\nOutText(\"A polynomial of degree 1\")\n"),
            std::string::npos);
  EXPECT_NE(calls.find("OutText(\"To Continue, Close the Window and Press <RETURN>\")\n"),
            std::string::npos);
  EXPECT_TRUE(calls.ends_with("CloseGraph()\nRestoreCrtMode()\n"));
  EXPECT_EQ(series.axisValueTop, 12);
}

TEST(ShowResidualGraph, ResidualSeriesAloneWithAWrappedCaption) {
  ScriptedConsole console("seen\n");
  layOutFrame(console.state());
  forceHeadless(true);
  startRecording();
  SeriesInfo series = fourPoints();
  series.valueMin = -3;
  series.valueMax = 5;
  const std::array<double, 4> residuals = {-3, 5, 0.37, -0.615};
  const Text caption(
      "The residual sequence from fitting a polynomial of degree 2 to 4 points of an unnamed "
      "series");
  showResidualGraph(series, console.state().screenFrame, residuals, caption);
  stopRecording();
  forceHeadless(false);

  EXPECT_EQ(console.transcript(), kConsoleHint + "\f");
  const std::vector<DrawnLabel> labels = drawnLabels(recordedCalls());
  // 93 characters: two lines split near character 46, the second beginning with the blank
  std::vector<std::string> captionLines;
  // 424 is 60 pixels below the frame's bottom edge at 364, so the prompt at the top is left out.
  for (const DrawnLabel& l : labels) {
    if (l.y >= 424) captionLines.push_back(l.text);
  }
  // Stops here on a wrong count, since the next checks index both lines.
  ASSERT_EQ(captionLines.size(), 2u);
  // The blank that opens the second line is extra to the caption, so dropping it must restore the
  // text exactly.
  EXPECT_EQ(captionLines[0] + captionLines[1].substr(1), caption.str());
  EXPECT_EQ(captionLines[1].front(), ' ');
  EXPECT_EQ(series.axisValueBottom, -3.8);
}

}  // namespace
