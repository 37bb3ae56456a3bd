#include "screen/curves.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "plot/axis_scale.h"
#include "recorded_drawing.h"
#include "screen/frames.h"

namespace {

// 400 x 300 pixels; the origin where a correlogram frame of non-negative
// correlations puts it.
PlotFrame testFrame(std::int16_t right = 520) {
  PlotFrame frame;
  frame.left = 120;
  frame.top = 90;
  frame.right = right;
  frame.bottom = 390;
  frame.originX = 120;
  frame.originY = 390;
  return frame;
}

// The curves take their scale from these two axis ends. Setting them directly lets a curve be
// tested without drawing a data frame first, which is what fills them in elsewhere.
SeriesInfo scaledRecord(std::int16_t n, double bottom, double top) {
  SeriesInfo record;
  record.n = n;
  record.axisValueBottom = bottom;
  record.axisValueTop = top;
  return record;
}

TEST(DrawSeriesCurve, PointsSpreadEvenlyFromLeftToRight) {
  // In the first case 3 of 12 is a quarter of 300 rows, so the point stands at 390 - 75 = 315.
  // With n = 3 but two values, the two points still reach both edges: the spacing follows the
  // values at hand. Nothing may be drawn for n = 0, even with a value present, or when both axis
  // ends are equal, since the scale would divide by zero.
  const struct {
    const char* what;
    SeriesInfo record;
    std::int16_t right;
    std::vector<double> values;
    const char* drawing;
  } cases[] = {
      {"two points across the frame", scaledRecord(2, 0, 12), 520, {3, 9},
       "MoveTo(120,315)\nLineTo(520,165)\n"},
      // W = 401: the middle point at 200.5 goes to the even 200; values below the
      // scale are drawn below the box
      {"three points, an odd width", scaledRecord(3, 0, 12), 521, {-1.2, 0.37, 12},
       "MoveTo(120,420)\nLineTo(320,381)\nLineTo(521,90)\n"},
      {"more observations than values", scaledRecord(3, 0, 12), 520, {3, 9},
       "MoveTo(120,315)\nLineTo(520,165)\n"},
      {"a single value: a dot in the middle", scaledRecord(1, 0, 12), 520, {6},
       "MoveTo(320,240)\nLineTo(320,240)\n"},
      {"no values", scaledRecord(0, 0, 12), 520, {6}, ""},
      {"a scale of no height", scaledRecord(1, 5, 5), 520, {6}, ""},
  };
  RecordedWindow window;
  for (const auto& c : cases) {
    window.restart();
    drawSeriesCurve(c.record, testFrame(c.right), c.values);
    EXPECT_EQ(window.drawing(), c.drawing) << c.what;
  }
}

// The canvas, pixel by pixel.
std::vector<int> canvasPixels() {
  std::vector<int> pixels;
  for (int y = 0; y <= GetMaxY(); ++y) {
    for (int x = 0; x <= GetMaxX(); ++x) pixels.push_back(GetPixel(x, y));
  }
  return pixels;
}

// 10,000 values with some entropy across 400 pixel columns: through the extremes
// of each column the curve sets the same pixels as the polyline through every
// value, with at most four points a column.
TEST(DrawSeriesCurve, LongSeriesDrawsTheExtremesOfEachColumnAndTheSamePixels) {
  RecordedWindow window;
  const std::int16_t n = kMaxPoints;
  std::vector<double> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    v[static_cast<std::size_t>(i)] = 3.0 * std::sin(0.0037 * i) + std::sin(0.615 * i * i) +
                                     (i % 997 == 0 ? 2.5 : 0.0);
  }
  const SeriesInfo record = scaledRecord(n, -5, 6.5);
  const PlotFrame frame = testFrame();
  ClearDevice();
  window.restart();
  drawSeriesCurve(record, frame, v);
  const std::vector<DrawnSegment> segments = drawnSegments(window.drawing());
  EXPECT_GT(segments.size(), 400u);
  EXPECT_LE(segments.size(), 4u * 401u);
  const std::vector<int> reduced = canvasPixels();

  // every value, x = left + round(i W / (n - 1)), y = round(bottom - H (v - b) / range)
  ClearDevice();
  for (int i = 0; i < n; ++i) {
    const int x = 120 + roundToPixel(static_cast<double>(i * 400) / (n - 1));
    const int y = roundToPixel(390 - partOfHeight(300, v[static_cast<std::size_t>(i)] + 5, 11.5));
    if (i == 0) {
      MoveTo(x, y);
    } else {
      LineTo(x, y);
    }
  }
  EXPECT_TRUE(reduced == canvasPixels());
}

TEST(DrawDensityCurve, OnePointPerPixelColumn) {
  RecordedWindow window;
  // Columns 120 to 520 inclusive make 401 values and 400 joining segments. The record's n is 0
  // here and the curve is still expected, so n must not limit a density curve.
  std::vector<double> v(401, 3.0);
  v[0] = 6.0;
  drawDensityCurve(scaledRecord(0, 0, 6), testFrame(), v);
  const std::vector<DrawnSegment> segments = drawnSegments(window.drawing());
  // An assertion that stops the test, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(segments.size(), 400u);
  EXPECT_EQ(segments.front(), (DrawnSegment{120, 90, 121, 240}));
  EXPECT_EQ(segments.back(), (DrawnSegment{519, 240, 520, 240}));
}

// Dashed, 5 columns on and 3 off, whatever the window's line style: a dashed style
// restarts on each segment of one column and drew the curve solid.
TEST(DrawDashedDensityCurve, FiveColumnsOnThreeOff) {
  RecordedWindow window;
  SetLineStyle(kDashedLine, 0, kThickWidth);
  const std::vector<double> v(17, 3.0);
  drawDashedDensityCurve(scaledRecord(0, 0, 6), testFrame(), v);
  std::vector<DrawnSegment> expected;
  for (int x : {120, 121, 122, 123, 124, 128, 129, 130, 131, 132}) expected.push_back({x, 240, x + 1, 240});
  EXPECT_EQ(drawnSegments(window.drawing()), expected);
  LineSettingsType settings;
  GetLineSettings(settings);
  EXPECT_EQ(settings.lineStyle, kDashedLine);  // the caller's style restored
  EXPECT_EQ(settings.thickness, kThickWidth);
}

// Values near the largest double on an axis up to 1.2e308: H v alone would pass
// it, and the points would be held far off the frame.
TEST(DrawCurves, ValuesNearTheLargestDoubleStandWhereTheyBelong) {
  RecordedWindow window;
  // Dividing before scaling keeps the numbers finite: 0.3e308 / 1.2e308 = 0.25, and 0.25 of 300
  // rows is 75, which gives row 315.
  const std::array<double, 2> v = {0.3e308, 1.2e308};
  drawSeriesCurve(scaledRecord(2, 0, 1.2e308), testFrame(), v);
  EXPECT_EQ(window.drawing(), "MoveTo(120,315)\nLineTo(520,90)\n");
  window.restart();
  std::vector<double> density(401, 0.6e308);
  drawDensityCurve(scaledRecord(0, 0, 1.2e308), testFrame(), density);
  const std::vector<DrawnSegment> segments = drawnSegments(window.drawing());
  ASSERT_EQ(segments.size(), 400u);
  EXPECT_EQ(segments.front(), (DrawnSegment{120, 240, 121, 240}));
}

TEST(DrawBars, TenLagsInA400PixelFrame) {
  RecordedWindow window;
  CoefficientVector a{};
  // Lag 0 keeps its zero, and the expected columns below hold no bar for it.
  for (int k = 1; k <= 10; ++k) a[k] = 0.5;
  LineSettingsType before;
  GetLineSettings(before);
  window.restart();
  drawBars(10, testFrame(), 1.15, a);
  const std::string drawing = window.drawing();
  EXPECT_TRUE(drawing.starts_with("SetLineStyle(0,0,3)\n"));
  std::vector<int> columns;
  for (const DrawnSegment& s : drawnSegments(drawing)) {
    EXPECT_EQ(s.x1, s.x2);
    EXPECT_EQ(s.y1, 390);
    EXPECT_EQ(s.y2, 260);  // 390 - round((0.5 / 1.15) 300)
    columns.push_back(s.x1 - 120);
  }
  // Lag k stands at round(400 k / 11): ten lags divide the width into eleven parts, so the last
  // bar stays clear of the right edge. Lag 7 gives 254.5 and so 255.
  EXPECT_EQ(columns, (std::vector<int>{36, 73, 109, 145, 182, 218, 255, 291, 327, 364}));
  LineSettingsType after;
  GetLineSettings(after);
  EXPECT_EQ(after.lineStyle, before.lineStyle);
  EXPECT_EQ(after.pattern, before.pattern);
  EXPECT_EQ(after.thickness, before.thickness);
}

TEST(DrawPairedBars, SolidTheoreticalBarAndOpenSampleBox) {
  RecordedWindow window;
  CoefficientVector t{};
  CoefficientVector s{};
  // With one lag the bar stands at 400 / 2 = 200 pixels, column 320. The theoretical 0.5 rises 130
  // rows and is two adjacent lines thick; the sample 0.25 rises 65 rows to 325, and its box has no
  // line along the bottom.
  t[1] = 0.5;
  s[1] = 0.25;
  drawPairedBars(1, testFrame(), 1.15, t, s);
  EXPECT_EQ(window.drawing(),
            "MoveTo(320,390)\nLineTo(320,260)\nMoveTo(319,390)\nLineTo(319,260)\n"
            // the sample box in the terminal view's colour of its own
            "SetConsoleColor(5)\n"
            "MoveTo(320,390)\nLineTo(320,325)\nLineTo(323,325)\nLineTo(323,390)\n"
            "SetConsoleColor(-1)\n");
}

TEST(DrawBandLines, DashedLinesAtTheApproximateBand) {
  // The band is 1.96 / sqrt(n), which is 0.196 for n = 100. Lines run from 121 to 519, one pixel
  // inside the frame, and a depth of zero leaves out the lower line.
  const struct {
    const char* what;
    int zeroLine;
    double extent;
    double depth;
    const char* drawing;
  } cases[] = {
      {"a negative part: both lines, round(0.196 * 300 / 1.8) = 33", 282, 1.8, 0.3,
       "SetLineStyle(3,0,1)\nLine(121,249,519,249)\nSetLineStyle(0,65535,1)\n"
       "SetLineStyle(3,0,1)\nLine(121,315,519,315)\nSetLineStyle(0,65535,1)\n"},
      {"none negative: the upper line alone, round(0.196 * 300 / 1.15) = 51", 390, 1.15, 0.0,
       "SetLineStyle(3,0,1)\nLine(121,339,519,339)\nSetLineStyle(0,65535,1)\n"},
  };
  SeriesInfo series;
  series.n = 100;
  RecordedWindow window;
  for (const auto& c : cases) {
    window.restart();
    PlotFrame frame = testFrame();
    frame.originY = c.zeroLine;
    drawBandLines(series, frame, c.extent, c.depth);
    EXPECT_EQ(window.drawing(), c.drawing) << c.what;
  }
}

TEST(DrawBars, LineStyleIsRestoredForTheNextDrawing) {
  RecordedWindow window;
  // Starts from a style that is not the default, so that code resetting to a solid line instead of
  // putting back the saved style would fail here.
  SetLineStyle(kDashedLine, 0, kNormalWidth);
  CoefficientVector a{};
  a[1] = 0.5;
  drawBars(1, testFrame(), 1.15, a);
  drawDashedLine(0, 0, 10, 0);
  LineSettingsType after;
  GetLineSettings(after);
  EXPECT_EQ(after.lineStyle, kDashedLine);
  EXPECT_EQ(after.thickness, kNormalWidth);
}

}  // namespace
