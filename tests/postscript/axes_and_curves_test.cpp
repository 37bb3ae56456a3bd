/*
 * Pins down, to the hundredth of a point, the PostScript text for curves, correlograms and axes. A
 * frame writer comes first: it prints box and labels, and leaves the axis limits in the
 * SeriesInfo, the zero level in the PlotFrame and, for correlograms, the extent in a double.
 * Curve, bar and band writers then read those results, so the order of calls matters. Tests that
 * need no frame text set these values by hand. Long series are checked by geometry instead of
 * text, since points are dropped from them.
 */
#include "postscript/axes_and_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "document_test_support.h"
#include "support/scratch_directory.h"

namespace {

using postscript_test::pageFrame;

// Stands in for a frame writer: it fills in the axis limits that a curve writer reads, so a curve
// can be tested without drawing a frame first. The data ranges are left alone.
SeriesInfo scaled(std::int16_t n, double bottom, double top) {
  SeriesInfo record;
  record.n = n;
  record.axisValueBottom = bottom;
  record.axisValueTop = top;
  return record;
}

// Gives the data ranges from which writeDataFrame works out the axis limits. The count n is not
// set here, so a test that goes on to draw a curve from the same record must set it.
SeriesInfo ranged(double indexMin, double indexMax, double valueMin, double valueMax) {
  SeriesInfo series;
  series.indexMin = indexMin;
  series.indexMax = indexMax;
  series.valueMin = valueMin;
  series.valueMax = valueMax;
  return series;
}

// The values (i mod 3) - 0.615 for i = 0 .. n-1: y = 20 + 10 v on a 160 x 100 frame
// whose zero lies 20 points up, on an axis 10 high.
std::vector<double> cycling(int n) {
  // The three values -0.615, 0.385 and 1.385 come out as 13.85, 23.85 and 33.85, so neighbouring
  // points never share a height and a swapped or skipped pair shows in the text.
  std::vector<double> values;
  for (int i = 0; i < n; ++i) values.push_back((i % 3) - 0.615);
  return values;
}

// The pairs stay on the operand stack until "repeat" runs lineto, which takes the last pair pushed
// first. The path therefore starts at the last point and runs from right to left, and the repeat
// count is one less than the number of points. With nine points the eight pairs fill a line
// exactly, and no empty line may follow.
TEST(WriteSeriesCurve, LastPointFirstThenThePairsEightToALine) {
  const struct {
    const char* what;
    // The points drawn number the smaller of n and the values present, and the horizontal step
    // follows from that number: with n = 3 but two values the step is 160 / 1, not 160 / 2, so the
    // last point still lands on the right edge.
    std::int16_t n;
    std::vector<double> values;
    const char* text;
  } cases[] = {
      {"seventeen points: two full lines of pairs", 17, cycling(17),
       "160.00 23.85 moveto\n"
       "0.00 13.85 10.00 23.85 20.00 33.85 30.00 13.85 40.00 23.85 50.00 33.85 60.00 "
       "13.85 70.00 23.85\n"
       "80.00 33.85 90.00 13.85 100.00 23.85 110.00 33.85 120.00 13.85 130.00 23.85 "
       "140.00 33.85 150.00 13.85\n"
       " 16 {lineto} repeat\n"
       "stroke\n"},
      {"nine points: the one full line ends once", 9, cycling(9),
       "160.00 33.85 moveto\n"
       "0.00 13.85 20.00 23.85 40.00 33.85 60.00 13.85 80.00 23.85 100.00 33.85 120.00 "
       "13.85 140.00 23.85\n"
       "  8 {lineto} repeat\n"
       "stroke\n"},
      {"two points: one segment across the frame", 2, {-0.615, 0.385},
       "160.00 23.85 moveto\n"
       "0.00 13.85\n"
       "  1 {lineto} repeat\n"
       "stroke\n"},
      {"more observations than values: the values there are", 3, {-0.615, 0.385},
       "160.00 23.85 moveto\n"
       "0.00 13.85\n"
       "  1 {lineto} repeat\n"
       "stroke\n"},
      {"one point: on the left edge, no pairs", 1, {0.385},
       "0.00 23.85 moveto\n"
       "  0 {lineto} repeat\n"
       "stroke\n"},
      {"no points: nothing", 0, {0.385}, ""},
  };
  for (const auto& c : cases) {
    PlotFrame frame = pageFrame(160, 100);
    frame.originY = 20;
    PostScriptFile file;
    // An axis from 0 to 10 on a height of 100 makes one unit 10 points; originY = 20 lifts the
    // zero so that the negative value -0.615 still falls inside the frame, at 13.85.
    writeSeriesCurve(file, scaled(c.n, 0.0, 10.0), frame, c.values);
    EXPECT_EQ(file.text(), c.text) << c.what;
  }
}

// The points of the one series curve of a page.
std::vector<PagePoint> curvePoints(const PageFigure& page) {
  for (const PageElement& element : page.elements) {
    if (const auto* curve = std::get_if<SeriesCurve>(&element)) return curve->points;
  }
  // A page without a series curve gives an empty vector.
  return {};
}

// The distance from p to the segment from a to b.
double distanceToSegment(PagePoint p, PagePoint a, PagePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of the segment, held to 0..1 so that a point
  // past an end is measured to that end. For a = (0, 0), b = (4, 0), p = (6, 3), t = 24 / 16 is
  // cut to 1 and the distance is hypot(2, 3) = 3.61. A segment of length zero takes t = 0, which
  // avoids dividing by zero and measures to a.
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A series of 10,000 values across 368 points keeps at most four points in each
// half point, and every value left out lies within a line width (0.5 points) of
// the curve drawn; a series of 501 values keeps every point.
TEST(DescribeSeriesCurve, LongSeriesKeepsTheExtremesOfEachHalfPoint) {
  const PlotFrame frame = pageFrame(368, 100);
  // 501 values stand 368 / 500 = 0.736 points apart, less than one to a half point, so there is
  // nothing to thin out. The count is stored in 16 bits, so a size added here must fit an int16_t.
  for (const int n : {501, 7980, kMaxPoints}) {
    SCOPED_TRACE(n);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      // A slow wave plus one whose phase grows with the square of i, so neighbours jump about and
      // thinning has real extremes to keep. The sum stays within -4..4, inside the axis -5..5, so
      // clipping at the frame's edge cannot hide an error.
      v[static_cast<std::size_t>(i)] = 3.0 * std::sin(0.0037 * i) + std::sin(0.615 * i * i);
    }
    const SeriesInfo record = scaled(static_cast<std::int16_t>(n), -5, 5);
    PageFigure page;
    describeSeriesCurve(page, record, frame, v);
    const std::vector<PagePoint> kept = curvePoints(page);
    if (n == 501) {
      EXPECT_EQ(kept.size(), 501u);
      continue;
    }
    // 368 points hold 736 half points, and one more column takes the point at the right edge
    // itself: at most 4 * 737 = 2948 points.
    EXPECT_LE(kept.size(), 4u * (368u * 2u + 1u));
    EXPECT_LT(kept.size(), static_cast<std::size_t>(n) * 3 / 4);
    // The ends are compared exactly: thinning must not pull the curve in from either edge of the
    // frame.
    EXPECT_EQ(kept.front().x, 0.0);
    EXPECT_EQ(kept.back().x, 368.0);
    // The index is carried from one value to the next and not reset, because both the values and
    // the kept points run from left to right; the search passes over the kept points just once.
    std::size_t segment = 0;
    double farthest = 0.0;
    for (int i = 0; i < n; ++i) {
      const PagePoint p{static_cast<double>(i) * 368.0 / (n - 1),
                        pageValueY(record, frame, v[static_cast<std::size_t>(i)])};
      while (segment + 2 < kept.size() && kept[segment + 1].x < p.x) ++segment;
      // Several kept points can share a half point, where the curve is steep and the segment
      // chosen by x need not be the closest. The neighbours on both sides are measured too, with
      // bounds checks at the two ends of the curve.
      double nearest = distanceToSegment(p, kept[segment], kept[segment + 1]);
      if (segment > 0) nearest = std::min(nearest, distanceToSegment(p, kept[segment - 1], kept[segment]));
      if (segment + 2 < kept.size()) {
        nearest = std::min(nearest, distanceToSegment(p, kept[segment + 1], kept[segment + 2]));
      }
      farthest = std::max(farthest, nearest);
    }
    EXPECT_LE(farthest, 0.5);
  }
}

// A density curve stacks bare ordinates; the abscissa is a PostScript variable that starts at 300
// and drops by 1 before each lineto. The last of the 301 values goes into the moveto, leaving 300
// on the stack: 37 lines of eight and one of four.
TEST(WriteDensityCurve, ThreeHundredPointsStackThirtySevenLinesOfEightAndOneOfFour) {
  const PlotFrame frame = pageFrame(300, 100);
  std::vector<double> values(301, 0.5);  // y = 10 v
  values[3] = 12.0;                      // above the frame: written at its upper edge
  // The value before the last is the last one pushed, so it must stand directly before the repeat
  // count, as 3.70, and is the first lineto, at abscissa 299.
  values[299] = 0.37;
  PostScriptFile file;
  // The record's count is 0 and the curve is drawn all the same: its length does not come from n,
  // unlike that of a series curve.
  writeDensityCurve(file, scaled(0, 0.0, 10.0), frame, values);
  const std::vector<std::string> lines = linesOf(file.text());
  ASSERT_EQ(lines.size(), 2u + 1u + 38u + 1u);
  EXPECT_EQ(lines[0], "newpath");
  EXPECT_EQ(lines[1], "/abscissa 300 def");
  EXPECT_EQ(lines[2], "300.00 5.00 moveto");
  EXPECT_EQ(lines[3], "5.00 5.00 5.00 100.00 5.00 5.00 5.00 5.00");
  for (int i = 4; i < 3 + 37; ++i) {
    EXPECT_EQ(lines[i], "5.00 5.00 5.00 5.00 5.00 5.00 5.00 5.00") << i;
  }
  EXPECT_EQ(lines[40],
            "5.00 5.00 5.00 3.70 300 {/abscissa abscissa 1 sub def abscissa exch lineto} repeat");
  EXPECT_EQ(lines[41], "stroke");
}

// Values near the largest double (a spectral density of zeros far outside the
// circle, say) on an axis up to 1.2e308: H v alone would pass it.
TEST(WriteCurves, ValuesNearTheLargestDoubleStandWhereTheyBelong) {
  const PlotFrame frame = pageFrame(4, 100);
  // As fractions of the axis these are 1, 0.5, 0.25, 0.75 and 1, hence the heights 100, 50, 25, 75
  // and 100. Both writers must agree on them, though one leaves the abscissas to a counter and the
  // other writes them out.
  const std::vector<double> values{1.2e308, 0.6e308, 0.3e308, 0.9e308, 1.2e308};
  PostScriptFile density;
  writeDensityCurve(density, scaled(0, 0.0, 1.2e308), frame, values);
  EXPECT_EQ(density.text(),
            "newpath\n"
            "/abscissa   4 def\n"
            "4.00 100.00 moveto\n"
            "100.00 50.00 25.00 75.00   4 {/abscissa abscissa 1 sub def abscissa exch lineto} "
            "repeat\n"
            "stroke\n");
  PostScriptFile series;
  writeSeriesCurve(series, scaled(5, 0.0, 1.2e308), frame, values);
  EXPECT_EQ(series.text(),
            "4.00 100.00 moveto\n"
            "0.00 100.00 1.00 50.00 2.00 25.00 3.00 75.00\n"
            "  4 {lineto} repeat\n"
            "stroke\n");
}

TEST(WriteCorrelogramFrame, WithoutNegativeValuesTheZeroLineIsTheLowerEdge) {
  PlotFrame frame = pageFrame(340, 226);
  double extent = 0.0;
  PostScriptFile file;
  // The extent of 1.15 leaves 0.15 above a correlation of 1, so a unit is 226 / 1.15 = 196.52
  // points. Ten lags divide the width into eleven steps of 340 / 11 = 30.91, so lag 10 stands at
  // 309.09, clear of the right edge.
  writeCorrelogramFrame(file, 10, frame, extent, 0.0);
  EXPECT_EQ(file.text(),
            "/Symbol findfont\n"
            "10 scalefont  setfont\n"
            "  0    0  moveto\n"
            "  0  226  lineto\n"
            "340  226  lineto\n"
            "340    0  lineto\n"
            "closepath\n"
            " 0.00   0.00  moveto\n"
            "340   0.00  lineto\n"
            " 0.00   0.00  (0) showyhatch\n"
            " 0.00  49.13  (0.25) showyhatch\n"
            " 0.00  98.26  (0.5) showyhatch\n"
            " 0.00  147.39  (0.75) showyhatch\n"
            " 0.00  196.52  (1) showyhatch\n"
            " 0.00   0.00  (0) showxhatch\n"
            "77.27   0.00  (2.5) showxhatch\n"
            "154.55   0.00  (5) showxhatch\n"
            "231.82   0.00  (7.5) showxhatch\n"
            "309.09   0.00  (10) showxhatch\n"
            "stroke\n");
  EXPECT_DOUBLE_EQ(extent, 1.15);
  EXPECT_EQ(frame.originX, 0);
  EXPECT_EQ(frame.originY, 0);

  SeriesInfo series;
  series.n = 100;
  PostScriptFile band;
  // The band lies at 1.96 / sqrt(100) = 0.196, which is 38.52 points with the extent just filled
  // in by the frame. With a negative depth of 0 there is just the upper line.
  writeBandLines(band, series, frame, extent, 0.0);
  EXPECT_EQ(band.text(),
            "[4 4] 0 setdash\n"
            "0.5 setlinewidth\n"
            "  0  38.52  moveto\n"
            "340.00  38.52  lineto\n"
            "stroke\n"
            "[] 0 setdash\n");
}

TEST(WriteCorrelogramFrame, NegativePartDownToTheDepthRoundedUpToAQuarter) {
  PlotFrame frame = pageFrame(340, 226);
  double extent = 0.0;
  PostScriptFile file;
  writeCorrelogramFrame(file, 10, frame, extent, 0.3);
  const std::vector<std::string> lines = linesOf(file.text());
  // n = 0.5, E = 1.8, zero line at round(0.65 * 226 / 1.8) = 82
  EXPECT_DOUBLE_EQ(extent, 1.8);
  EXPECT_EQ(frame.originY, 82);
  // The lines before this one are two for the font and five for the box.
  EXPECT_EQ(lines[7], " 0.00  82.00  moveto");
  EXPECT_EQ(lines[8], "340  82.00  lineto");
  EXPECT_EQ(lines[9], " 0.00  82.00  (0) showyhatch");
  EXPECT_EQ(lines[13], " 0.00  207.56  (1) showyhatch");
  EXPECT_EQ(lines[14], " 0.00  50.61  (-0.25) showyhatch");
  EXPECT_EQ(lines[15], " 0.00  19.22  (-0.5) showyhatch");
  EXPECT_EQ(lines[16], " 0.00   0.00  (0) showxhatch");

  CoefficientVector a{};
  // Element 0 is the correlation at lag 0 and gets no bar; bars start at element 1. Three lags
  // make four steps of 85 points, and 0.5 reaches 82 + 0.5 * 226 / 1.8 = 144.78.
  a[0] = 1.0, a[1] = 0.5, a[2] = -0.25, a[3] = 0.1;
  CoefficientVector s{};
  s[0] = 1.0, s[1] = 0.4, s[2] = -0.1, s[3] = 0.3;
  PostScriptFile bars;
  writeBars(bars, 3, frame, extent, a);
  EXPECT_EQ(bars.text(),
            "2.0 setlinewidth\n"
            "85.00   82  moveto\n"
            "85.00  144.78  lineto\n"
            "170.00   82  moveto\n"
            "170.00  50.61  lineto\n"
            "255.00   82  moveto\n"
            "255.00  94.56  lineto\n"
            "stroke\n");
  PostScriptFile paired;
  // At each lag the first vector gives the blackbox and the second the whitebox. Both are written
  // with the same abscissa and the same base.
  writePairedBars(paired, 3, frame, extent, a, s);
  EXPECT_EQ(paired.text(),
            "1.0 setlinewidth\n"
            "85.00   82  144.78  blackbox\n"
            "85.00   82  132.22  whitebox\n"
            "170.00   82  50.61  blackbox\n"
            "170.00   82  69.44  whitebox\n"
            "255.00   82  94.56  blackbox\n"
            "255.00   82  119.67  whitebox\n");

  SeriesInfo series;
  series.n = 100;
  PostScriptFile band;
  writeBandLines(band, series, frame, extent, 0.3);
  // g = 0.196 * 226 / 1.8 = 24.61
  EXPECT_EQ(band.text(),
            "[4 4] 0 setdash\n"
            "0.5 setlinewidth\n"
            "  0  106.61  moveto\n"
            "340.00  106.61  lineto\n"
            "  0  57.39  moveto\n"
            "340.00  57.39  lineto\n"
            "stroke\n"
            "[] 0 setdash\n");
}

TEST(WriteDataFrame, IndexFrom1950To1990IsLabelledFrom1950) {
  SeriesInfo series = ranged(1950, 1990, 2, 10);
  PlotFrame frame = pageFrame(340, 226);
  PostScriptFile file;
  writeDataFrame(file, series, frame);
  EXPECT_EQ(file.text(),
            "/Symbol findfont\n"
            "10 scalefont  setfont\n"
            " 0.00   0.00  moveto\n"
            " 0.00  226.00  lineto\n"
            "340.00  226.00  lineto\n"
            "340.00   0.00  lineto\n"
            "closepath\n"
            "stroke\n"
            "newpath\n"
            " 0.00   0.00  (0) showyhatch\n"
            " 0.00  47.08  (2.5) showyhatch\n"
            " 0.00  94.17  (5) showyhatch\n"
            " 0.00  141.25  (7.5) showyhatch\n"
            " 0.00  188.33  (10) showyhatch\n"
            "stroke\n"
            "newpath\n"
            " 0.00   0.00  (1950) showxhatch\n"
            "85.00   0.00  (1960) showxhatch\n"
            "170.00   0.00  (1970) showxhatch\n"
            "255.00   0.00  (1980) showxhatch\n"
            "340.00   0.00  (1990) showxhatch\n"
            "stroke\n"
            "newpath\n");
  // These four fields are what a curve writer reads afterwards. The value axis is widened, here to
  // 12 for a greatest value of 10, while the index axis keeps the data's own ends, so the first
  // and last points touch the frame's sides.
  EXPECT_EQ(series.axisValueBottom, 0.0);
  EXPECT_EQ(series.axisValueTop, 12.0);
  EXPECT_EQ(series.axisIndexFirst, 1950.0);
  EXPECT_EQ(series.axisIndexLast, 1990.0);
  EXPECT_EQ(frame.originX, 0);
  EXPECT_EQ(frame.originY, 0);
}

// Monthly from 1949 (AirPassengers with its time column): the first label is 1950
// inside the frame, not 1947.5 left of it, and the step of 2.5 years is named.
TEST(WriteDataFrame, MonthlyIndexIsLabelledInsideTheFrameWithTheHalfYears) {
  SeriesInfo series = ranged(1949, 1949 + 143.0 / 12.0, 104, 622);
  PlotFrame frame = pageFrame(340, 226);
  PostScriptFile file;
  writeDataFrame(file, series, frame);
  std::vector<std::string> index;
  for (const std::string& line : linesOf(file.text())) {
    // The value labels come first and their number depends on the data, so the index labels are
    // picked out by their operator and not by position.
    if (line.ends_with("showxhatch")) index.push_back(line);
  }
  EXPECT_EQ(index, (std::vector<std::string>{"28.53   0.00  (1950.0) showxhatch",
                                             "99.86   0.00  (1952.5) showxhatch",
                                             "171.19   0.00  (1955.0) showxhatch",
                                             "242.52   0.00  (1957.5) showxhatch",
                                             "313.85   0.00  (1960.0) showxhatch"}));
}

// 100000000 .. 100000004: the labels name the integers, and the curve lies on them
// inside the frame (placed from the stored origin, it stood 5e9 points up).
TEST(WriteDataFrame, ValuesFarFromZeroInANarrowRangeAreDrawnOnTheirTicks) {
  SeriesInfo series = ranged(1, 5, 100000000, 100000004);
  series.n = 5;
  PlotFrame frame = pageFrame(340, 226);
  PostScriptFile file;
  writeDataFrame(file, series, frame);
  const std::vector<double> values{100000000, 100000001, 100000002, 100000003, 100000004};
  // The axis runs from 99999999 over 5.8 units, 38.97 points each. The curve's heights must equal
  // those of the labels above to the last digit: 100000004 stands at 194.83 in both.
  writeSeriesCurve(file, series, frame, values);
  const std::string text = file.text();
  EXPECT_NE(text.find(" 0.00   0.00  (99999999) showyhatch\n"
                      " 0.00  38.97  (100000000) showyhatch\n"
                      " 0.00  77.93  (100000001) showyhatch\n"
                      " 0.00  116.90  (100000002) showyhatch\n"
                      " 0.00  155.86  (100000003) showyhatch\n"
                      " 0.00  194.83  (100000004) showyhatch\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("340.00 194.83 moveto\n"
                      "0.00 38.97 85.00 77.93 170.00 116.90 255.00 155.86\n"
                      "  4 {lineto} repeat\n"),
            std::string::npos)
      << text;
}

// A trend that leaves the data's range runs along the frame's edge; a band line
// beyond the frame (two values: 1.96 / sqrt 2 passes 1.15) is left out.
TEST(WriteCurves, NothingIsDrawnOutsideTheFrame) {
  const PlotFrame frame = pageFrame(4, 100);
  PostScriptFile trend;
  writeSeriesCurve(trend, scaled(3, 0.0, 10.0), frame, std::vector<double>{-2.0, 5.0, 13.0});
  EXPECT_EQ(trend.text(),
            "4.00 100.00 moveto\n"
            "0.00 0.00 2.00 50.00\n"
            "  2 {lineto} repeat\n"
            "stroke\n");
  PlotFrame correlogram = pageFrame(100, 100);
  correlogram.originY = 20;
  SeriesInfo two;
  two.n = 2;
  PostScriptFile band;
  writeBandLines(band, two, correlogram, 2.0, 0.5);
  // g = 1.386 / 2 * 100 = 69.3: 89.30 inside, -49.30 outside
  EXPECT_EQ(band.text(),
            "[4 4] 0 setdash\n"
            "0.5 setlinewidth\n"
            "  0  89.30  moveto\n"
            "100.00  89.30  lineto\n"
            "stroke\n"
            "[] 0 setdash\n");
  CoefficientVector past{};
  past[1] = 1.4;
  past[2] = -0.9;
  PostScriptFile bars;
  // Bars that pass the frame are cut at its edge, unlike a band line, which is dropped: 20 + 140
  // becomes 100 and 20 - 90 becomes 0.
  writeBars(bars, 2, correlogram, 1.0, past);
  EXPECT_EQ(bars.text(),
            "2.0 setlinewidth\n"
            "33.33   20  moveto\n"
            "33.33  100.00  lineto\n"
            "66.67   20  moveto\n"
            "66.67   0.00  lineto\n"
            "stroke\n");
}

TEST(WriteDataFrame, ValuesAcrossZeroGetAZeroLineAndLabelsBothWays) {
  SeriesInfo series = ranged(0, 99, -3, 5);
  PlotFrame frame = pageFrame(340, 226);
  PostScriptFile file;
  writeDataFrame(file, series, frame);
  const std::vector<std::string> lines = linesOf(file.text());
  // Nine lines are skipped: two for the font, five for the box, then its stroke and newpath. The
  // labels are written upwards from zero and then downwards from zero, which is why 0 appears
  // twice.
  const std::vector<std::string> axes(lines.begin() + 9, lines.end());
  EXPECT_EQ(axes, (std::vector<std::string>{
                      " 0.00  87.63  moveto",
                      "340.00  87.63  lineto",
                      " 0.00  87.63  (0) showyhatch",
                      " 0.00  133.76  (2) showyhatch",
                      " 0.00  179.88  (4) showyhatch",
                      " 0.00  226.00  (6) showyhatch",
                      " 0.00  87.63  (0) showyhatch",
                      " 0.00  41.51  (-2) showyhatch",
                      "stroke",
                      "newpath",
                      " 0.00   0.00  (0) showxhatch",
                      "68.69   0.00  (20) showxhatch",
                      "137.37   0.00  (40) showxhatch",
                      "206.06   0.00  (60) showxhatch",
                      "274.75   0.00  (80) showxhatch",
                      "stroke",
                      "newpath",
                  }));
  // The ticks use the exact zero level 87.63, while the frame stores it as a whole number.
  EXPECT_EQ(frame.originY, 88);
  EXPECT_DOUBLE_EQ(series.axisValueTop, 6.0);
  EXPECT_DOUBLE_EQ(series.axisValueBottom, -3.8);
}

TEST(WriteDataFrame, NegativeValuesFarFromZeroPutTheZeroLevelAboveTheFrame) {
  SeriesInfo series = ranged(-43, -3, -110, -100);
  series.n = 2;
  PlotFrame frame = pageFrame(340, 226);
  PostScriptFile file;
  writeDataFrame(file, series, frame);
  const std::vector<std::string> lines = linesOf(file.text());
  const std::vector<std::string> values(lines.begin() + 9, lines.begin() + 15);
  EXPECT_EQ(values, (std::vector<std::string>{
                        " 0.00  226.00  (-97.5) showyhatch",
                        " 0.00  187.03  (-100) showyhatch",
                        " 0.00  148.07  (-102.5) showyhatch",
                        " 0.00  109.10  (-105) showyhatch",
                        " 0.00  70.14  (-107.5) showyhatch",
                        " 0.00  31.17  (-110) showyhatch",
                    }));
  // 0 lies 226 * 97.5 / 14.5 points above the upper edge, so the curve of the
  // values -100 and -110 runs inside the frame beside its labels
  EXPECT_EQ(frame.originY, 1746);
  // The labels are placed exactly, but this curve is measured from the stored origin, 1745.66
  // rounded to 1746. It therefore runs 0.35 above its labels: -110 is labelled at 31.17 and drawn
  // at 31.52.
  PostScriptFile curve;
  writeSeriesCurve(curve, series, frame, std::vector<double>{-100.0, -110.0});
  EXPECT_EQ(curve.text(), "340.00 31.52 moveto\n0.00 187.38\n  1 {lineto} repeat\nstroke\n");
  // index -43..-3 walks left from the near end -3: labels -10, -20, -30, -40
  const std::vector<std::string> index(lines.begin() + 17, lines.end() - 2);
  EXPECT_EQ(index, (std::vector<std::string>{
                       "280.50   0.00  (-10) showxhatch",
                       "195.50   0.00  (-20) showxhatch",
                       "110.50   0.00  (-30) showxhatch",
                       "25.50   0.00  (-40) showxhatch",
                   }));
}

TEST(WriteFrequencyFrame, BoxInWholeNumbersAndValuesFromZero) {
  SeriesInfo record;
  record.valueMax = 2.0;
  record.indexMin = 0.0;
  record.indexMax = 3.14159;
  PlotFrame frame = pageFrame(340, 226);
  PostScriptFile file;
  writeFrequencyFrame(file, record, frame);
  // The scale takes no record: its five labels stand at quarters of the frame's width whatever the
  // index range is. They are set in the Symbol font, where "p" prints as the Greek letter pi.
  writeFrequencyScale(file, frame);
  EXPECT_EQ(file.text(),
            "/Symbol findfont\n"
            "10 scalefont  setfont\n"
            " 0   0  moveto\n"
            " 0  226  lineto\n"
            "340  226  lineto\n"
            "340    0  lineto\n"
            "closepath\n"
            "stroke\n"
            "newpath\n"
            " 0.00   0.00  (0) showyhatch\n"
            " 0.00  47.08  (0.5) showyhatch\n"
            " 0.00  94.17  (1) showyhatch\n"
            " 0.00  141.25  (1.5) showyhatch\n"
            " 0.00  188.33  (2) showyhatch\n"
            "stroke\n"
            "newpath\n"
            " 0.00   0.00  (0) showxhatch\n"
            "85.00   0.00  (p/4) showxhatch\n"
            "170.00   0.00  (p/2) showxhatch\n"
            "255.00   0.00  (3p/4) showxhatch\n"
            "340.00   0.00  (p) showxhatch\n"
            "stroke\n"
            "newpath\n");
  EXPECT_DOUBLE_EQ(record.axisValueTop, 2.4);
  EXPECT_EQ(record.axisValueBottom, 0.0);
  EXPECT_EQ(record.axisIndexLast, 3.14159);
}

// Labels in exponent form are set in Times-Roman, the Symbol font back after each:
// the Symbol font's 'e' is an epsilon ("1.0e+6" would read "1.0ε+6").
TEST(WriteFrequencyFrame, LabelsInExponentFormAreSetInTimesRoman) {
  SeriesInfo record;
  record.valueMax = 1.1e6;
  record.indexMin = 0.0;
  record.indexMax = 3.14159;
  PlotFrame frame = pageFrame(340, 226);
  PostScriptFile file;
  writeFrequencyFrame(file, record, frame);
  const std::string text = file.text();
  const std::string roman = "/Times-Roman findfont\n10 scalefont  setfont\n";
  const std::string symbol = "/Symbol findfont\n10 scalefont  setfont\n";
  // The plain label 0 stays in Symbol. Two exponent labels in a row still switch back and forth
  // between them, so whatever follows, such as the "p" of the frequency labels, finds the Symbol
  // font in force.
  EXPECT_NE(text.find(" 0.00   0.00  (0) showyhatch\n" + roman +
                      " 0.00  42.80  (2.5e+5) showyhatch\n" + symbol + roman +
                      " 0.00  85.61  (5.0e+5) showyhatch\n" + symbol),
            std::string::npos)
      << text;
}

}  // namespace
