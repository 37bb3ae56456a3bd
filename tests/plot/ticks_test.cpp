#include "plot/ticks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tick {
  double value;
  double position;
  bool operator==(const Tick&) const = default;
};

std::vector<Tick> ticksOf(const AxisMeasure& axis, const TickRun& run) {
  std::vector<Tick> ticks;
  walkTicks(axis, run, [&](double v, double p) { ticks.push_back({v, p}); });
  return ticks;
}

PlotFrame frame(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
  PlotFrame f;
  f.left = left;
  f.top = top;
  f.right = right;
  f.bottom = bottom;
  return f;
}

// A screen frame of 290 pixels height (y downwards) and the page frame of the same
// graph, 290 points high (y upwards from 0).
const PlotFrame kScreen = frame(106, 74, 532, 364);
const PlotFrame kPage = frame(0, 0, 426, 290);

TEST(WalkTicks, ScreenRoundsEachAccumulatedPositionThePageKeepsIt) {
  // 0 to 12 in steps of 2.5 over 290: 60.4166... a step
  const TickRun up{0.0, 2.5, 12.0, 0.0, 290.0 / 12.0 * 2.5};
  const AxisMeasure screen = screenValueAxis(kScreen);
  const AxisMeasure page = pageValueAxis(kPage);
  const std::vector<Tick> onScreen = ticksOf(screen, {0.0, 2.5, 12.0, 364.0, up.spacing});
  const std::vector<Tick> onPage = ticksOf(page, up);
  EXPECT_EQ(onScreen, (std::vector<Tick>{{0, 364}, {2.5, 304}, {5, 243}, {7.5, 183}, {10, 122}}));
  ASSERT_EQ(onPage.size(), 5u);
  double y = 0.0;
  for (const Tick& t : onPage) {
    EXPECT_EQ(t.position, y) << t.value;
    y = y + up.spacing;
  }
}

TEST(WalkTicks, NegativeStepsWalkTowardsNegativeValuesAndAStepLostInRoundingEndsTheWalk) {
  const AxisMeasure page = pageValueAxis(kPage);
  EXPECT_EQ(ticksOf(page, {0.0, -0.5, -1.2, 100.0, -40.0}),
            (std::vector<Tick>{{0, 100}, {-0.5, 60}, {-1, 20}}));
  // 1e20 + 5000 is 1e20 again: one tick, then no further one
  EXPECT_EQ(ticksOf(page, {1e20, 5000.0, 1.0001e20, 0.0, 10.0}), (std::vector<Tick>{{1e20, 0}}));
}

TEST(PlanValueAxis, EachCaseOnBothDevices) {
  struct Case {
    const char* name;
    double low, high;  // the data's value range
    double screenZero, pageZero;
    int runs;
    double firstStart, firstFrom;  // screen
  };
  const Case cases[] = {
      // 2..10: 0 to 12, zero on the lower edge
      {"at or above zero", 2, 10, 364, 0, 1, 0, 364},
      // -3..5: lo -3.8, hi 6; zero 290 * 3.8 / 9.8 = 112.45 above the lower edge
      {"across zero", -3, 5, 252, 290.0 * 3.8 / 9.8, 2, 0, 252},
      // -10..-2: 0 down to -12, zero on the upper edge
      {"at or below zero", -10, -2, 74, 290, 1, 0, 74},
  };
  for (const Case& c : cases) {
    const ValueScale scale = chooseValueScale(c.low, c.high);
    const AxisPlan screen = planValueAxis(scale, screenValueAxis(kScreen));
    const AxisPlan page = planValueAxis(scale, pageValueAxis(kPage));
    EXPECT_EQ(screen.zero, c.screenZero) << c.name;
    EXPECT_DOUBLE_EQ(page.zero, c.pageZero) << c.name;
    EXPECT_EQ(screen.runs, c.runs) << c.name;
    EXPECT_EQ(page.runs, c.runs) << c.name;
    EXPECT_EQ(screen.zeroLine, c.runs == 2) << c.name;
    EXPECT_EQ(screen.run[0].start, c.firstStart) << c.name;
    EXPECT_EQ(screen.run[0].from, c.firstFrom) << c.name;
  }
}

TEST(PlanValueAxis, FarFromZeroPutsZeroOutsideTheFrame) {
  // 100..110: lo 97.5, hi 112; zero (290 / 14.5) 97.5 = 1950 below the lower edge
  const ValueScale scale = chooseValueScale(100, 110);
  const AxisPlan screen = planValueAxis(scale, screenValueAxis(kScreen));
  const AxisPlan page = planValueAxis(scale, pageValueAxis(kPage));
  EXPECT_EQ(screen.zero, 364 + 1950);
  EXPECT_DOUBLE_EQ(page.zero, -1950);
  EXPECT_EQ(screen.run[0].start, 97.5);
  EXPECT_FALSE(screen.zeroLine);
}

TEST(PlanIndexAxis, OneSignedAxesDifferOnlyInTheirFirstLabel) {
  // 1950..1990, step 10: the screen labels from 1960, the page from 1950
  const IndexScale scale = chooseIndexScale(1950, 1990);
  const AxisPlan screen = planIndexAxis(scale, screenIndexAxis(kScreen), FirstIndexLabel::screen);
  const AxisPlan page = planIndexAxis(scale, pageIndexAxis(kPage), FirstIndexLabel::page);
  ASSERT_EQ(screen.runs, 1);
  ASSERT_EQ(page.runs, 1);
  EXPECT_EQ(screen.run[0].start, 1960);
  EXPECT_EQ(screen.run[0].from, 106 + 106);  // 10 / 40 of 426 = 106.5, halves to even
  EXPECT_EQ(page.run[0].start, 1950);
  EXPECT_EQ(page.run[0].from, 0);
  EXPECT_EQ(screen.zero, 106);
  EXPECT_EQ(page.zero, 0);
}

TEST(PlanIndexAxis, AcrossZeroRunsOutwardsFromTheZeroColumn) {
  // -10..30: zero a quarter of the way across
  const IndexScale scale = chooseIndexScale(-10, 30);
  const AxisPlan screen = planIndexAxis(scale, screenIndexAxis(kScreen), FirstIndexLabel::screen);
  ASSERT_EQ(screen.runs, 2);
  EXPECT_TRUE(screen.zeroLine);
  EXPECT_EQ(screen.zero, 106 + 106);  // 426 / 4 = 106.5, halves to even
  EXPECT_GT(screen.run[0].spacing, 0);
  EXPECT_LT(screen.run[1].spacing, 0);
  EXPECT_EQ(screen.run[1].end, -10);
  // 0..30 crosses zero at the left edge: no line, one run
  const AxisPlan fromZero =
      planIndexAxis(chooseIndexScale(0, 30), pageIndexAxis(kPage), FirstIndexLabel::page);
  EXPECT_FALSE(fromZero.zeroLine);
  EXPECT_EQ(fromZero.runs, 1);
  EXPECT_EQ(fromZero.zero, 0);
}

}  // namespace
