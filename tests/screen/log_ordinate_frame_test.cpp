#include "screen/log_ordinate_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorded_drawing.h"

namespace {

// A frame of 400 x 300 pixels placed as on a 640 x 480 window.
PlotFrame testFrame() {
  PlotFrame frame;
  frame.left = 120;
  frame.top = 90;
  frame.right = 520;
  frame.bottom = 390;
  return frame;
}

SeriesInfo frequencyRecord() {
  SeriesInfo record;
  record.empty = false;
  record.indexMin = 0.0;
  record.indexMax = 3.14159;
  return record;
}

// Three decades: a tick and a label at each, 100 pixels apart; the curves' scale
// in decades above the lower edge.
TEST(DrawLogFrequencyFrame, ATickAndALabelAtEachDecade) {
  RecordedWindow window;
  SeriesInfo record = frequencyRecord();
  PlotFrame frame = testFrame();
  drawLogFrequencyFrame(record, frame, LogOrdinate{-2, 1});
  const std::string drawing = window.drawing();
  EXPECT_TRUE(drawing.starts_with("Rectangle(120,90,520,390)\n"));
  const std::vector<DrawnSegment> ticks = {
      {120, 390, 125, 390}, {120, 290, 125, 290}, {120, 190, 125, 190}, {120, 90, 125, 90}};
  EXPECT_EQ(drawnSegments(drawing), ticks);
  // right-aligned 15 pixels left of the tick, centred on it
  const std::vector<DrawnLabel> labels = {
      {73, 386, "0.01"}, {81, 286, "0.1"}, {97, 186, "1"}, {89, 86, "10"}};
  EXPECT_EQ(drawnLabels(drawing), labels);
  EXPECT_EQ(record.axisValueTop, 3);
  EXPECT_EQ(record.axisValueBottom, 0);
  EXPECT_EQ(record.axisIndexFirst, 0);
  EXPECT_EQ(record.axisIndexLast, 3.14159);
  EXPECT_EQ(frame.originX, 120);
  EXPECT_EQ(frame.originY, 390);
}

// Eight decades in a frame 60 pixels high: every decade ticked, every second one
// labelled, counted from the top; the exponent form beyond 10^-4 .. 10^5.
TEST(DrawLogFrequencyFrame, CrowdedDecadesAreLabelledEverySecondFromTheTop) {
  RecordedWindow window;
  SeriesInfo record = frequencyRecord();
  PlotFrame frame = testFrame();
  frame.top = 330;
  drawLogFrequencyFrame(record, frame, LogOrdinate{-6, 2});
  const std::string drawing = window.drawing();
  EXPECT_EQ(drawnSegments(drawing).size(), 9u);
  std::vector<std::string> texts;
  for (const DrawnLabel& l : drawnLabels(drawing)) texts.push_back(l.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1e-6", "1e-4", "1e-2", "1e+0", "1e+2"}));
  // no label is cut at the window's left edge
  for (const DrawnLabel& l : drawnLabels(drawing)) EXPECT_GE(l.x, 0);
}

}  // namespace
