#include "screen/pole_zero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "recorded_drawing.h"
#include "screen/generating_roots.h"
#include "screen/root_cloud.h"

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

// Every point a recorded drawing reaches: the ends of its segments, the corners of
// its rectangles and of the squares around its circles.
std::vector<std::pair<int, int>> reachedPoints(const std::string& drawing) {
  std::vector<std::pair<int, int>> points;
  for (const DrawnSegment& s : drawnSegments(drawing)) {
    points.emplace_back(s.x1, s.y1);
    points.emplace_back(s.x2, s.y2);
  }
  std::istringstream in(drawing);
  for (std::string line; std::getline(in, line);) {
    const std::vector<int> a = callArguments(line);
    if (line.starts_with("Rectangle(")) {
      points.emplace_back(a[0], a[1]);
      points.emplace_back(a[2], a[3]);
    } else if (line.starts_with("Circle(")) {
      points.emplace_back(a[0] - a[2], a[1] - a[2]);
      points.emplace_back(a[0] + a[2], a[1] + a[2]);
    }
  }
  return points;
}

// Zeros far outside the circle, off the axes: the whole diagram inside the window,
// the four views' panel inside its frame, the clouds' and the generating model's
// marks inside the window; each radius cut on the way to its root, and every
// arrowhead on the root's side of the centre.
TEST(DrawPoleZeroDiagram, ZerosFarOutsideStayInTheirFrameAndPointTheirWay) {
  const auto polar = [](double modulus, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return Complex{modulus * std::cos(a), modulus * std::sin(a)};
  };
  const struct {
    const char* name;
    std::vector<Complex> zeros;
  } cases[] = {
      {"10", {polar(10.0, 200.0)}},
      {"a pair at 1000", {polar(1000.0, 60.0), polar(1000.0, -60.0)}},
      {"1e5", {polar(1e5, 135.0)}},
      {"1e10", {polar(1e10, -30.0)}},
  };
  const ReachArea window{0.0, 0.0, 639.0, 479.0};
  const ReachArea panel{384.0, 244.0, 616.0, 384.0};  // the four views' fourth panel
  RecordedWindow recorded;
  for (const auto& c : cases) {
    ArmaModel model;
    model.q = static_cast<std::int16_t>(c.zeros.size());
    for (std::size_t k = 0; k < c.zeros.size(); ++k) model.zeros[k + 1] = c.zeros[k];
    const struct {
      const char* name;
      std::function<void()> draw;
      int cx, cy;
      ReachArea area;
      bool radii;
      double pastTheAxes;  // farther from the centre than the axes reach
    } drawings[] = {
        {"diagram", [&] { drawPoleZeroDiagram(centredFrame(), model); }, 319, 219, window, true,
         136.0},
        {"four views' panel", [&] { drawPoleZeroDiagramAt(500, 314, 56, model, panel); }, 500,
         314, panel, true, 71.0},
        {"cloud", [&] { drawRootCloud(centredFrame(), c.zeros, c.zeros); }, 319, 219, window,
         false, 0.0},
        {"generating roots", [&] { drawGeneratingRoots(centredFrame(), model); }, 319, 219,
         window, false, 0.0},
    };
    for (const auto& d : drawings) {
      SCOPED_TRACE(std::string(c.name) + ", " + d.name);
      recorded.restart();
      d.draw();
      const std::string drawing = recorded.drawing();
      for (const auto& [x, y] : reachedPoints(drawing)) {
        EXPECT_GE(x, d.area.left);
        EXPECT_LE(x, d.area.right);
        EXPECT_GE(y, d.area.low);
        EXPECT_LE(y, d.area.high);
      }
      const std::vector<DrawnSegment> segments = drawnSegments(drawing);
      for (const Complex& z : c.zeros) {
        const double m = std::hypot(z.re, z.im), ux = z.re / m, uy = -z.im / m;  // y down
        // the root's radius from the centre, within a degree or two of its way
        bool radius = false;
        for (const DrawnSegment& s : segments) {
          if (s.x1 != d.cx || s.y1 != d.cy) continue;
          const double dx = s.x2 - d.cx, dy = s.y2 - d.cy, length = std::hypot(dx, dy);
          radius = radius || (length > 40.0 && (dx * ux + dy * uy) / length > 0.999);
        }
        EXPECT_EQ(radius, d.radii) << z.re << " " << z.im;
      }
      // no ink on the side away from every root: past the circle only the radii and
      // their arrowheads are drawn
      for (const DrawnSegment& s : segments) {
        for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
          const double dx = x - d.cx, dy = y - d.cy;
          if (std::hypot(dx, dy) < d.pastTheAxes) continue;
          bool towardsOne = false;
          for (const Complex& z : c.zeros) {
            const double m = std::hypot(z.re, z.im);
            towardsOne = towardsOne || (dx * z.re / m - dy * z.im / m) > 0.0;
          }
          EXPECT_TRUE(towardsOne) << x << "," << y;
        }
      }
    }
  }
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
