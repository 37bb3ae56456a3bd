/*
 * Pins the drawing calls of the pole-zero diagram pixel by pixel. A test draws roots into a
 * RecordedWindow and compares its record, either as whole text or as segments picked out of it, so
 * the order of the calls counts too. In the expected numbers one unit of the plane is 108 pixels,
 * the radius of the circle, and the centre is (319,219). rotateAbout is checked on its own,
 * without a window.
 */
#include "screen/pole_zero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "recorded_drawing.h"

namespace {

PlotFrame centredFrame() {
  PlotFrame frame;
  frame.centreX = 319;
  frame.centreY = 219;
  return frame;
}

// The part of the record that comes before the marks of a diagram: both axes reach 135 pixels from
// the centre, 1.25 times the radius.
const char kCircleAndAxes[] =
    "Circle(319,219,108)\nMoveTo(184,219)\nLineTo(454,219)\nMoveTo(319,354)\nLineTo(319,84)\n";

// Roots are stored from index 1, so slot 0 keeps its default and k starts at 1 for both lists.
ArmaModel modelWith(std::initializer_list<Complex> poles, std::initializer_list<Complex> zeros) {
  ArmaModel model;
  model.p = static_cast<std::int16_t>(poles.size());
  model.q = static_cast<std::int16_t>(zeros.size());
  int k = 1;
  for (Complex z : poles) model.poles[k++] = z;
  k = 1;
  for (Complex z : zeros) model.zeros[k++] = z;
  return model;
}

TEST(DrawPoleZeroDiagram, NoRootsShowTheCircleAndAxesOnly) {
  RecordedWindow window;
  drawPoleZeroDiagram(centredFrame(), modelWith({}, {}));
  EXPECT_EQ(window.drawing(), kCircleAndAxes);
}

TEST(DrawPoleZeroDiagram, RealPolesAreUprightCrossesOnTheRealAxis) {
  const struct {
    Complex pole;
    const char* mark;
  } cases[] = {
      {{0.5, 0},
       "MoveTo(319,219)\nLineTo(373,219)\n"  // 54 pixels right
       "MoveTo(378,224)\nLineTo(368,214)\n"
       "MoveTo(378,214)\nLineTo(368,224)\n"
       "MarkPoint(373,219,\"x\")\n"},  // what the terminal view shows
      {{-0.5, 0},
       "MoveTo(319,219)\nLineTo(265,219)\n"  // 54 pixels left
       "MoveTo(260,214)\nLineTo(270,224)\n"
       "MoveTo(260,224)\nLineTo(270,214)\n"
       "MarkPoint(265,219,\"x\")\n"},
  };
  RecordedWindow window;
  for (const auto& c : cases) {
    window.restart();
    drawPoleZeroDiagram(centredFrame(), modelWith({c.pole}, {}));
    EXPECT_EQ(window.drawing(), std::string(kCircleAndAxes) + c.mark) << c.pole.re;
  }
}

TEST(DrawPoleZeroDiagram, ZerosAreSmallCirclesAtTheEndOfTheirRadius) {
  RecordedWindow window;
  // In pixels, -1.5 is 162 left of the centre, giving x 157, and -0.25 is 27 below it, giving y
  // 246.
  drawPoleZeroDiagram(centredFrame(), modelWith({}, {{0, 1}, {-1.5, -0.25}}));
  EXPECT_EQ(window.drawing(), std::string(kCircleAndAxes) +
                                  "MoveTo(319,219)\nLineTo(319,111)\nCircle(319,111,4)\n"
                                  "MarkPoint(319,111,\"o\")\n"  // what the terminal view shows
                                  // outside the unit circle, beyond the axis' end
                                  "MoveTo(319,219)\nLineTo(157,246)\nCircle(157,246,4)\n"
                                  "MarkPoint(157,246,\"o\")\n");
}

TEST(DrawPoleCross, ConjugatePairGivesMirroredMarks) {
  RecordedWindow window;
  drawPoleCross(centredFrame(), {0.5, 0.5});
  drawPoleCross(centredFrame(), {0.5, -0.5});
  const std::vector<DrawnSegment> s = drawnSegments(window.drawing());
  // A cross gives three segments, the radius first and then its two arms, so the second cross
  // starts at s[3].
  ASSERT_EQ(s.size(), 6u);
  // radius 108 sqrt(0.5) = 76.4 at 45 degrees: 54 pixels across and 54 down or up
  EXPECT_EQ(s[0], (DrawnSegment{319, 219, 373, 273}));
  EXPECT_EQ(s[3], (DrawnSegment{319, 219, 373, 165}));
  // the arms at 45 degrees to the radius: one diagonal along y, one along x
  EXPECT_EQ(s[1].x1, s[1].x2);
  EXPECT_EQ(std::abs(s[1].y1 - s[1].y2), 14);
  EXPECT_EQ(s[2].y1, s[2].y2);
  EXPECT_EQ(std::abs(s[2].x1 - s[2].x2), 14);
}

TEST(RotateAbout, TurnsAboutTheCentre) {
  // The offset from the centre is (1,0); a quarter turn makes it (0,1), which lands on (1,2).
  const Complex r = rotateAbout({2, 1}, {1, 1}, std::numbers::pi / 2);
  EXPECT_NEAR(r.re, 1, 1e-12);
  EXPECT_NEAR(r.im, 2, 1e-12);
  const Complex same = rotateAbout({-0.37, 0.615}, {-0.37, 0.615}, 1.0);
  EXPECT_NEAR(same.re, -0.37, 1e-12);
  EXPECT_NEAR(same.im, 0.615, 1e-12);
}

}  // namespace
