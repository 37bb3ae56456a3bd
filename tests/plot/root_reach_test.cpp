/*
 * Checks where the radius to a root ends when the root may lie outside the drawing area, and the
 * arrowhead that marks such a radius. radiusEnd yields the end point and whether the root lies
 * beyond; beyondArrowhead takes that end with the same centre. Both tests use the centre (100,
 * 50).
 */
#include "plot/root_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A frame 0..200 by 0..100 about (100, 50), 10 units to one unit of modulus.
constexpr ReachArea kFrame{0.0, 0.0, 200.0, 100.0};

TEST(RadiusEnd, InsideAtTheRootsPointBeyondOnTheEdgeTowardsIt) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    Complex root;
    ImaginaryAxis axis;
    double x, y;
    bool beyond;
  } cases[] = {
      {"inside, y up", {2.0, 1.5}, ImaginaryAxis::up, 120.0, 65.0, false},
      {"inside, y down", {2.0, 1.5}, ImaginaryAxis::down, 120.0, 35.0, false},
      {"on the edge is inside", {10.0, 0.0}, ImaginaryAxis::up, 200.0, 50.0, false},
      {"just past the right edge", {10.5, 0.0}, ImaginaryAxis::up, 200.0, 50.0, true},
      {"left, through the left edge", {-20.0, 1.0}, ImaginaryAxis::up, 0.0, 55.0, true},
      {"up the page: the top edge", {1e5, 1e5}, ImaginaryAxis::up, 150.0, 100.0, true},
      {"up on the screen: the low edge", {1e5, 1e5}, ImaginaryAxis::down, 150.0, 0.0, true},
      {"far out, y down", {1e10, -1e10}, ImaginaryAxis::down, 150.0, 100.0, true},
      {"past the range of a square", {-1e300, -1e300}, ImaginaryAxis::up, 50.0, 0.0, true},
      {"an infinite part points by its sign", {kInf, 2.0}, ImaginaryAxis::up, 200.0, 50.0, true},
  };
  // A root outside is cut back along its own direction, not clamped part by part. For (-20, 1) the
  // point would be 200 left and 10 up; halving both reaches the left edge at 0, 55. At 45 degrees
  // the top or low edge, 50 away, is met before the right one, hence x = 150.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RadiusEnd end = radiusEnd(100.0, 50.0, 10.0, c.root, c.axis, kFrame);
    EXPECT_DOUBLE_EQ(end.x, c.x);
    EXPECT_DOUBLE_EQ(end.y, c.y);
    EXPECT_EQ(end.beyond, c.beyond);
  }
}

// NaN gives no direction to follow to an edge, so the root does not count as beyond.
TEST(RadiusEnd, ARootThatIsNotANumberIsLeftAsItIs) {
  const RadiusEnd end = radiusEnd(100.0, 50.0, 10.0, {std::nan(""), 0.0}, ImaginaryAxis::up, kFrame);
  EXPECT_FALSE(end.beyond);
}

TEST(BeyondArrowhead, BarbsOfItsLengthBackTowardsTheCentreEitherSide) {
  const RadiusEnd end{200.0, 50.0, true};
  const Arrowhead head = beyondArrowhead(100.0, 50.0, end, 5.0);
  EXPECT_DOUBLE_EQ(head.tipX, 200.0);
  EXPECT_DOUBLE_EQ(head.tipY, 50.0);
  // 30 degrees either side of the radius, pointing back: 5 cos 30 left of the tip
  EXPECT_NEAR(head.leftX, 200.0 - 5.0 * std::sqrt(3.0) / 2.0, 1e-12);
  EXPECT_NEAR(head.rightX, head.leftX, 1e-12);
  // The barbs lie 5 sin 30 = 2.5 above and below the radius. fabs leaves open which of them is the
  // left one, and the sum of 100 makes them mirror images about y = 50.
  EXPECT_NEAR(std::fabs(head.leftY - 50.0), 2.5, 1e-12);
  EXPECT_NEAR(head.leftY + head.rightY, 100.0, 1e-12);
}

TEST(InsetArea, EverySideMovesIn) {
  const ReachArea a = insetArea(kFrame, 2.5);
  EXPECT_EQ(a.left, 2.5);
  EXPECT_EQ(a.low, 2.5);
  EXPECT_EQ(a.right, 197.5);
  EXPECT_EQ(a.high, 97.5);
}

}  // namespace
