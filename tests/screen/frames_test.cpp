/*
 * Runs the frame-drawing functions against a RecordedWindow and checks the calls it recorded,
 * parsed into labels and line segments, at exact pixels. The series and the frame are in-out
 * arguments: drawing writes the chosen scale into the series and the origin into the frame, so the
 * tests read both back after the call. Expected positions come from a box 400 pixels wide and 300
 * high, with text 8 pixels a character. Labels and segments are mostly compared as whole vectors,
 * so the order of drawing is tested as well as the places.
 */
#include "screen/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "recorded_drawing.h"

namespace {

// A frame of 400 x 300 pixels placed as on a 640 x 480 window.
PlotFrame testFrame(std::int16_t right = 520) {
  // No origin is set here, because the drawing functions work it out and store it; tests that
  // reuse a frame variable must assign a fresh one first.
  PlotFrame frame;
  frame.left = 120;
  frame.top = 90;
  frame.right = right;
  frame.bottom = 390;
  frame.centreX = 319;
  frame.centreY = 219;
  return frame;
}

// The remembered axis range starts equal to the index range, so it does not widen the axis unless
// a test overwrites it afterwards.
SeriesInfo seriesOver(double valueMin, double valueMax, double indexMin, double indexMax) {
  SeriesInfo series;
  series.empty = false;
  series.n = 11;
  series.valueMin = valueMin;
  series.valueMax = valueMax;
  series.indexMin = indexMin;
  series.indexMax = indexMax;
  series.axisIndexFirst = indexMin;
  series.axisIndexLast = indexMax;
  return series;
}

// Labels drawn left of the frame (vertical axis) and below it (horizontal axis).
std::vector<DrawnLabel> verticalLabels(const std::string& drawing) {
  std::vector<DrawnLabel> out;
  for (const DrawnLabel& l : drawnLabels(drawing)) {
    // The row has to be tested too: the index label "0" at x = 116 also starts left of the frame
    // and is told apart only by its row, 410. The bound 120 is the left edge set by testFrame.
    if (l.x < 120 && l.y < 400) out.push_back(l);
  }
  return out;
}
std::vector<DrawnLabel> horizontalLabels(const std::string& drawing) {
  std::vector<DrawnLabel> out;
  for (const DrawnLabel& l : drawnLabels(drawing)) {
    if (l.y >= 400) out.push_back(l);
  }
  return out;
}

TEST(DrawDataFrame, ValuesFarAboveZeroPutTheOriginBelowTheFrame) {
  RecordedWindow window;
  SeriesInfo series = seriesOver(100, 110, 0, 10);
  PlotFrame frame = testFrame();
  drawDataFrame(series, frame);
  const std::string drawing = window.drawing();

  EXPECT_TRUE(drawing.starts_with("Rectangle(120,90,520,390)\n"));
  EXPECT_EQ(series.axisValueBottom, 97.5);
  EXPECT_EQ(series.axisValueTop, 112);
  // The origin is where value 0 would fall on this scale, so it may lie far outside the window; it
  // is stored in the frame for later drawing and not clipped.
  EXPECT_EQ(frame.originY, 390 + 2017);  // round((300 / 14.5) 97.5)
  EXPECT_EQ(frame.originX, 120);
  // Labels end 15 pixels left of the frame and start 4 pixels above their tick. For "100", 105 - 3
  // * 8 = 81, and the tick 2.5 above the bottom is at 390 - 300 * 2.5 / 14.5 = 338, giving row
  // 334.
  const std::vector<DrawnLabel> values = {{73, 386, "97.5"}, {81, 334, "100"},
                                          {65, 283, "102.5"}, {81, 231, "105"},
                                          {65, 179, "107.5"}, {81, 127, "110"}};
  EXPECT_EQ(verticalLabels(drawing), values);
  // Index labels are centred on their tick: 2.5 stands at 120 + 100 = 220, and its 24 pixels of
  // text start at 208.
  const std::vector<DrawnLabel> index = {
      {116, 410, "0"}, {208, 410, "2.5"}, {316, 410, "5"}, {408, 410, "7.5"}, {512, 410, "10"}};
  EXPECT_EQ(horizontalLabels(drawing), index);
  // the first ticks: value 97.5 on the lower edge pointing in, index 0 pointing up
  const std::vector<DrawnSegment> segments = drawnSegments(drawing);
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.front(), (DrawnSegment{120, 390, 125, 390}));
  EXPECT_NE(std::find(segments.begin(), segments.end(), DrawnSegment{120, 390, 120, 385}),
            segments.end());
}

// 100000000 .. 100000004 in a frame 40 pixels from the window's edge: the labels
// name the integers and start at the edge rather than being cut by it.
TEST(DrawDataFrame, LabelsLongerThanTheRoomStartAtTheWindowsEdge) {
  RecordedWindow window;
  SeriesInfo series = seriesOver(100000000, 100000004, 1, 5);
  PlotFrame frame = testFrame();
  frame.left = 40;
  drawDataFrame(series, frame);
  std::vector<DrawnLabel> values;
  for (const DrawnLabel& l : drawnLabels(window.drawing())) {
    if (l.y < 400) values.push_back(l);
  }
  // Right-aligned, nine characters would start at 40 - 15 - 72 = -47, so the start is held at 0.
  // The rows are unaffected: 300 / 5.8 = 51.7 pixels separate neighbouring integers.
  const std::vector<DrawnLabel> expected = {{0, 386, "99999999"},  {0, 334, "100000000"},
                                            {0, 283, "100000001"}, {0, 231, "100000002"},
                                            {0, 179, "100000003"}, {0, 127, "100000004"}};
  EXPECT_EQ(values, expected);
}

// When zero is outside the values, labelling starts at the frame edge nearest zero and runs away
// from it. The label vectors are in drawing order, so a pass from the wrong edge fails even with
// every label in its right place.
TEST(DrawDataFrame, OneSignedValuesAreLabelledFromTheEdgeNearZero) {
  const struct {
    const char* what;
    double valueMin, valueMax;
    double bottom, top;
    int originY;
    std::vector<DrawnLabel> labels;
  } cases[] = {
      // rows 390, 327.5, 265, 202.5, 140 rounded halves to even
      {"near zero, above it: from 0 on the lower edge upwards", 2, 10, 0, 12, 390,
       {{97, 386, "0"}, {81, 324, "2.5"}, {97, 261, "5"}, {81, 198, "7.5"}, {89, 136, "10"}}},
      // rows 90, 152.5, 215, 277.5, 340 rounded halves to even
      {"near zero, below it: from 0 on the upper edge downwards", -10, -2, -12, 0, 90,
       {{97, 86, "0"}, {73, 148, "-2.5"}, {89, 211, "-5"}, {73, 274, "-7.5"}, {81, 336, "-10"}}},
      // zero far above the frame: round((300 / 14.5) 97.5) = 2017 pixels over the upper edge
      {"far below zero: from the top value downwards", -110, -100, -112, -97.5, 90 - 2017,
       {{65, 86, "-97.5"},
        {73, 138, "-100"},
        {57, 189, "-102.5"},
        {73, 241, "-105"},
        {57, 293, "-107.5"},
        {73, 345, "-110"}}},
  };
  for (const auto& c : cases) {
    RecordedWindow window;
    SeriesInfo series = seriesOver(c.valueMin, c.valueMax, 0, 10);
    PlotFrame frame = testFrame();
    drawDataFrame(series, frame);
    EXPECT_EQ(series.axisValueBottom, c.bottom) << c.what;
    EXPECT_EQ(series.axisValueTop, c.top) << c.what;
    EXPECT_EQ(frame.originY, c.originY) << c.what;
    EXPECT_EQ(verticalLabels(window.drawing()), c.labels) << c.what;
  }
}

TEST(DrawDataFrame, ValuesAcrossZeroGetAZeroLineAndLabelsBothWays) {
  RecordedWindow window;
  SeriesInfo series = seriesOver(-3, 5, 0, 10);
  PlotFrame frame = testFrame();
  drawDataFrame(series, frame);
  const std::string drawing = window.drawing();
  EXPECT_EQ(series.axisValueTop, 6);
  EXPECT_EQ(series.axisValueBottom, -3.8);
  EXPECT_EQ(frame.originY, 274);  // 390 + round(300 (-3.8) / 9.8)
  EXPECT_EQ(drawnSegments(drawing).front(), (DrawnSegment{120, 274, 520, 274}));
  // Zero is labelled twice because each direction starts its own pass there. The rows fit a step
  // taken from the rounded origin: 184 pixels above it hold 6 units, so 2 and 4 stand at 212.67
  // and 151.33, rounded to 213 and 151. Downwards -2 is the last label, since -4 lies below the
  // scale's -3.8.
  const std::vector<DrawnLabel> values = {
      {97, 270, "0"}, {97, 209, "2"}, {97, 147, "4"}, {97, 86, "6"},  // upwards
      {97, 270, "0"}, {89, 331, "-2"}};                                // downwards
  EXPECT_EQ(verticalLabels(drawing), values);
}

TEST(DrawDataFrame, NegativeOneSignedIndexIsLabelledFromTheRight) {
  RecordedWindow window;
  SeriesInfo series = seriesOver(2, 10, -100, -1);
  PlotFrame frame = testFrame();
  drawDataFrame(series, frame);
  // step 20; first tick at 520 - round(19 * 400 / 99) = 443, then every 80.8 pixels left
  const std::vector<DrawnLabel> index = {{431, 410, "-20"},
                                         {350, 410, "-40"},
                                         {269, 410, "-60"},
                                         {189, 410, "-80"},
                                         {104, 410, "-100"}};
  EXPECT_EQ(horizontalLabels(window.drawing()), index);
  EXPECT_EQ(frame.originX, 120);
}

TEST(DrawDataFrame, OneSignedIndexLeavesItsNearEndUnlabelled) {
  RecordedWindow window;
  SeriesInfo series = seriesOver(2, 10, 1, 100);
  PlotFrame frame = testFrame();
  drawDataFrame(series, frame);
  const std::string drawing = window.drawing();
  // step 20; first tick at 120 + round(19 * 400 / 99) = 197, then every 80.8 pixels
  const std::vector<DrawnLabel> index = {
      {189, 410, "20"}, {270, 410, "40"}, {351, 410, "60"}, {431, 410, "80"}, {508, 410, "100"}};
  EXPECT_EQ(horizontalLabels(drawing), index);
  const std::vector<DrawnSegment> segments = drawnSegments(drawing);
  // The ticks are the centres of the labels above and point up into the frame; they are searched
  // for by value because the vertical axis' ticks are in the same list.
  for (int x : {197, 278, 359, 439, 520}) {
    EXPECT_NE(std::find(segments.begin(), segments.end(), DrawnSegment{x, 390, x, 385}),
              segments.end())
        << x;
  }
  EXPECT_EQ(frame.originX, 120);
  EXPECT_EQ(series.axisIndexFirst, 1);
  EXPECT_EQ(series.axisIndexLast, 100);
}

TEST(DrawDataFrame, NegativeIndexAcrossZeroGetsAVerticalZeroLine) {
  RecordedWindow window;
  SeriesInfo series = seriesOver(2, 10, -60, 20);
  PlotFrame frame = testFrame();
  drawDataFrame(series, frame);
  const std::string drawing = window.drawing();
  // Each index unit is 400 / 80 = 5 pixels, so zero lies 60 * 5 = 300 pixels right of the left
  // edge.
  EXPECT_EQ(frame.originX, 420);  // 120 - round(400 (-60) / 80)
  const std::vector<DrawnSegment> segments = drawnSegments(drawing);
  EXPECT_NE(std::find(segments.begin(), segments.end(), DrawnSegment{420, 90, 420, 390}),
            segments.end());
  // step 20 from |lo| = 60, 100 pixels a step
  const std::vector<DrawnLabel> index = {{416, 410, "0"},  {512, 410, "20"}, {416, 410, "0"},
                                         {308, 410, "-20"}, {208, 410, "-40"}, {108, 410, "-60"}};
  EXPECT_EQ(horizontalLabels(drawing), index);
}

TEST(DrawDataFrame, IndexRangeInsideTheRememberedOneKeepsIt) {
  RecordedWindow window;
  SeriesInfo series = seriesOver(2, 10, 1, 100);
  series.axisIndexFirst = 0;
  series.axisIndexLast = 499;
  PlotFrame frame = testFrame();
  drawDataFrame(series, frame);
  // The wider remembered range replaces the series' own 1 to 100, so the index fields change as
  // well as the axis.
  EXPECT_EQ(series.indexMin, 0);
  EXPECT_EQ(series.indexMax, 499);
  EXPECT_EQ(series.axisIndexFirst, 0);
  EXPECT_EQ(series.axisIndexLast, 499);
  const std::vector<DrawnLabel> labels = horizontalLabels(window.drawing());
  // The step is 100 and the axis stops at 499, so 500 gets no label. The assertion also guards the
  // call to back() below.
  ASSERT_EQ(labels.size(), 5u);  // 0, 100, ..., 400
  EXPECT_EQ(labels.back().text, "400");
}

// With minimum equal to maximum the data give no height or width to divide by, so the scale has to
// be opened up artificially. The cases cover zero, positive and negative values, and a single
// index at zero and away from it.
TEST(DrawDataFrame, DegenerateSeriesGetAFiniteScaleInsideTheWindow) {
  const struct {
    double value, index;
  } cases[] = {{0, 0}, {5, 5}, {-2.5, 0}, {0, 7}};
  for (const auto& c : cases) {
    RecordedWindow window;
    SeriesInfo series = seriesOver(c.value, c.value, c.index, c.index);
    PlotFrame frame = testFrame();
    drawDataFrame(series, frame);
    EXPECT_LT(series.axisValueBottom, series.axisValueTop);
    EXPECT_TRUE(std::isfinite(series.axisValueBottom) && std::isfinite(series.axisValueTop));
    std::istringstream in(window.drawing());
    for (std::string call; std::getline(in, call);) {
      // Text calls are checked for their wording, since a bad scale would show up as "nan" or
      // "inf" in a label; their arguments are not bounded here.
      if (call.starts_with("OutText")) {
        EXPECT_EQ(call.find("nan"), std::string::npos) << call;
        EXPECT_EQ(call.find("inf"), std::string::npos) << call;
        continue;
      }
      // The bound is loose on purpose of scale: it passes anything near a 640 x 480 window but
      // fails on coordinates blown up by a vanishing range.
      for (int a : callArguments(call)) EXPECT_LE(std::abs(a), 1000) << call;
    }
  }
}

TEST(DrawFrequencyFrame, ScaleFromZeroToTwelveTenthsOfTheMaximum) {
  RecordedWindow window;
  SeriesInfo record = seriesOver(0.3, 5, 0, 3.14159);
  PlotFrame frame = testFrame();
  drawFrequencyFrame(record, frame);
  const std::string drawing = window.drawing();
  EXPECT_TRUE(drawing.starts_with("Rectangle(120,90,520,390)\n"));
  // The top is 1.2 * 5 = 6 and the bottom is 0 whatever the minimum, here 0.3. The labels, 2
  // apart, then stand exactly 100 pixels from each other.
  EXPECT_EQ(record.axisValueTop, 6);
  EXPECT_EQ(record.axisValueBottom, 0);
  EXPECT_EQ(record.axisIndexFirst, 0);
  EXPECT_EQ(record.axisIndexLast, 3.14159);
  EXPECT_EQ(frame.originX, 120);
  EXPECT_EQ(frame.originY, 390);
  const std::vector<DrawnLabel> values = {
      {97, 386, "0"}, {97, 286, "2"}, {97, 186, "4"}, {97, 86, "6"}};
  EXPECT_EQ(verticalLabels(drawing), values);
}

TEST(DrawFrequencyScale, LabelsAtTheQuartersOfTheWidth) {
  RecordedWindow window;
  const PlotFrame frame = testFrame(522);  // W = 402: a quarter is 100.5, rounded to 100
  drawFrequencyScale(frame);
  const std::string drawing = window.drawing();
  // pi is the font's own letter (code 227), as the page prints it
  const std::vector<DrawnLabel> labels = {{118, 410, "0"},    {212, 410, "\xE3/4"},
                                          {313, 410, "\xE3/2"},  {410, 410, "3\xE3/4"},
                                          {520, 410, "\xE3"}};
  EXPECT_EQ(drawnLabels(drawing), labels);
  // Only the inner quarters have ticks. Each is rounded from its own multiple, halves to even:
  // 100.5 to 100, 201, and 301.5 to 302, so rounding does not add up across the width.
  const std::vector<DrawnSegment> ticks = {
      {220, 390, 220, 385}, {321, 390, 321, 385}, {422, 390, 422, 385}};
  EXPECT_EQ(drawnSegments(drawing), ticks);
}

TEST(DrawCorrelogramFrame, NonNegativeCorrelationsPutTheZeroLineOnTheLowerEdge) {
  RecordedWindow window;
  PlotFrame frame = testFrame();
  // Pure output: the call overwrites it with the height of the scale in units of correlation.
  double extent = 0;
  drawCorrelogramFrame(10, frame, extent, 0.0);
  const std::string drawing = window.drawing();
  EXPECT_EQ(extent, 1.15);
  EXPECT_EQ(frame.originY, 390);
  EXPECT_EQ(frame.originX, 120);
  EXPECT_TRUE(drawing.starts_with("Rectangle(120,90,520,390)\nMoveTo(120,390)\nLineTo(520,390)\n"));
  // One unit is 300 / 1.15 = 260.9 pixels, so 1 stands at row 129 and leaves 0.15 free above it.
  const std::vector<DrawnLabel> values = {
      {97, 386, "0"}, {73, 321, "0.25"}, {81, 256, "0.5"}, {73, 190, "0.75"}, {97, 125, "1"}};
  EXPECT_EQ(verticalLabels(drawing), values);
  // lags: step axisStep(11) = 2.5 over 400 * 2.5 / 11 pixels
  const std::vector<DrawnLabel> lags = {
      {116, 410, "0"}, {199, 410, "2.5"}, {298, 410, "5"}, {381, 410, "7.5"}, {476, 410, "10"}};
  EXPECT_EQ(horizontalLabels(drawing), lags);
}

TEST(DrawCorrelogramFrame, NegativeCorrelationsDeepenTheScaleByQuarters) {
  RecordedWindow window;
  PlotFrame frame = testFrame();
  double extent = 0;
  drawCorrelogramFrame(10, frame, extent, 0.3);
  // A depth of 0.3 is taken down to the next quarter, 0.5, and the extent fits 1.15 above zero
  // plus 0.5 and a margin of 0.15 below. The comparison allows for rounding in the last digits.
  EXPECT_DOUBLE_EQ(extent, 1.8);
  EXPECT_EQ(frame.originY, 282);  // 90 + round(300 * 1.15 / 1.8)
  std::vector<DrawnLabel> negative;
  for (const DrawnLabel& l : verticalLabels(window.drawing())) {
    if (l.text.starts_with("-")) negative.push_back(l);
  }
  // One quarter is 300 * 0.25 / 1.8 = 41.7 pixels, so the ticks are at 324 and 365. These labels
  // end at 102, three pixels further left than the labels of drawDataFrame.
  const std::vector<DrawnLabel> expected = {{62, 320, "-0.25"}, {70, 361, "-0.5"}};
  EXPECT_EQ(negative, expected);
}

// Labels 0.5 apart, every tick still drawn: a depth of 0.9 gives ticks down to -1
// and labels 1, 0.5, 0, -0.5 and -1, each at the height of its tick as above.
TEST(DrawCorrelogramFrame, HalvesLabelEveryOtherTickAndKeepEveryTick) {
  RecordedWindow every;
  PlotFrame frame = testFrame();
  double extent = 0;
  drawCorrelogramFrame(10, frame, extent, 0.9);
  const std::vector<DrawnLabel> all = verticalLabels(every.drawing());
  const std::vector<DrawnSegment> ticks = drawnSegments(every.drawing());
  RecordedWindow halves;
  // The first call stored its origin in the frame, so the second starts from a fresh one and the
  // two drawings have equal input.
  frame = testFrame();
  drawCorrelogramFrame(10, frame, extent, 0.9, ValueLabels::halves);
  // The expected labels are picked from the first drawing, so the test compares the two modes
  // without fixing any rows of its own.
  std::vector<DrawnLabel> expected;
  for (const DrawnLabel& l : all) {
    if (l.text == "1" || l.text == "0.5" || l.text == "0" || l.text == "-0.5" || l.text == "-1") {
      expected.push_back(l);
    }
  }
  // Makes sure the texts were really found, so that the comparison below cannot pass on two empty
  // lists. It also shows that zero is labelled once here, unlike in drawDataFrame.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(verticalLabels(halves.drawing()), expected);
  EXPECT_EQ(drawnSegments(halves.drawing()), ticks);
  EXPECT_EQ(horizontalLabels(halves.drawing()), horizontalLabels(every.drawing()));
}

}  // namespace
