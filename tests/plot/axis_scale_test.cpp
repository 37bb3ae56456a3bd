/*
 * Checks the arithmetic that turns a data range into an axis: its ends, its step and, for an index
 * axis, its direction and first label. The steps expected of the value, index, frequency and lag
 * scales are those axisStep gives for a length of the axis, such as the larger side when it
 * crosses zero. A change to axisStep therefore shows in the scale tests too. The tests share no
 * state.
 */
#include "plot/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The range is scaled to two leading digits, a step is chosen for them, and the decade is put
// back. Here 10 and 12 step by 2.5, 15 and 25 by 5, 50 by 10, and 60, 95 and 99 by 20. So 250,
// read as 25 tens, gives 5 * 10 = 50, and 0.15 gives 0.05.
TEST(AxisStep, ChoosesByTheTwoLeadingDigits) {
  const struct {
    double range;
    double step;
  } cases[] = {
      {1, 0.25}, {6, 2},     {12, 2.5},  {25, 5},     {99, 20},    {100, 25},
      {250, 50}, {1000, 250}, {0.5, 0.1}, {0.15, 0.05}, {0.95, 0.2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(axisStep(c.range), c.step) << "r = " << c.range;
}

// Leading digits are rounded, not cut: 9.96 scales to 99.6, becomes 100 and steps by 2.5, as 10
// does, while 9.9 would still step by 2.
TEST(AxisStep, LeadingDigitsNear100UseNextDecade) {
  EXPECT_DOUBLE_EQ(axisStep(99.7), 25);   // a rounds to 100 -> 2.5 * 10
  EXPECT_DOUBLE_EQ(axisStep(0.1), 0.025);
  EXPECT_DOUBLE_EQ(axisStep(0.01), 0.0025);
  EXPECT_DOUBLE_EQ(axisStep(9.96), 2.5);
}

// A step of 1 keeps the result positive and finite, so a walk that adds it can advance.
TEST(AxisStep, RangeThatIsNoPositiveNumberGivesOne) {
  EXPECT_EQ(axisStep(0.0), 1.0);
  EXPECT_EQ(axisStep(-3.0), 1.0);
  EXPECT_EQ(axisStep(std::numeric_limits<double>::infinity()), 1.0);
  EXPECT_EQ(axisStep(std::nan("")), 1.0);
}

// The bounds of a thousand million either way keep the result within a 32-bit int; converting a
// double outside the integer's range is undefined in C++.
TEST(RoundToPixel, HalvesGoToEvenAndNothingOverflows) {
  EXPECT_EQ(roundToPixel(36.36), 36);
  EXPECT_EQ(roundToPixel(72.5), 72);
  EXPECT_EQ(roundToPixel(73.5), 74);
  EXPECT_EQ(roundToPixel(-2.5), -2);
  EXPECT_EQ(roundToPixel(std::nan("")), 0);
  EXPECT_EQ(roundToPixel(1e300), 1000000000);
  EXPECT_EQ(roundToPixel(-1e300), -1000000000);
}

// A fifth of the width 10 is added at each end: 112 above, 98 below. The low end is then cut to a
// multiple of the step, 39 * 2.5 = 97.5, so that the ticks start on it.
TEST(ChooseValueScale, ValuesFarAboveZero) {
  const ValueScale s = chooseValueScale(100, 110);
  EXPECT_EQ(s.axisCase, ValueAxisCase::atOrAboveZero);
  EXPECT_TRUE(s.farFromZero);
  EXPECT_DOUBLE_EQ(s.step, 2.5);
  EXPECT_DOUBLE_EQ(s.lo, 97.5);
  EXPECT_DOUBLE_EQ(s.hi, 112);
  EXPECT_DOUBLE_EQ(s.range, 14.5);
}

TEST(ChooseValueScale, ValuesNearZeroStartAtZero) {
  const ValueScale s = chooseValueScale(2, 10);
  EXPECT_EQ(s.axisCase, ValueAxisCase::atOrAboveZero);
  EXPECT_FALSE(s.farFromZero);
  EXPECT_DOUBLE_EQ(s.lo, 0);
  EXPECT_DOUBLE_EQ(s.hi, 12);
  EXPECT_DOUBLE_EQ(s.step, 2.5);
}

// The larger side grows to 1.2 times its value, 5 to 6, and sets the step. The other side gains a
// tenth of the data's width: -3 - 0.8 = -3.8.
TEST(ChooseValueScale, ValuesAcrossZero) {
  const ValueScale s = chooseValueScale(-3, 5);
  EXPECT_EQ(s.axisCase, ValueAxisCase::acrossZero);
  EXPECT_DOUBLE_EQ(s.hi, 6);
  EXPECT_DOUBLE_EQ(s.lo, -3.8);
  EXPECT_DOUBLE_EQ(s.step, 2);
  // deeper below zero than above: lo = 1.2 min, step from |lo|
  const ValueScale d = chooseValueScale(-5, 3);
  EXPECT_DOUBLE_EQ(d.lo, -6);
  EXPECT_DOUBLE_EQ(d.hi, 3.8);
  EXPECT_DOUBLE_EQ(d.step, 2);
}

TEST(ChooseValueScale, ValuesBelowZero) {
  const ValueScale near = chooseValueScale(-10, -2);
  EXPECT_EQ(near.axisCase, ValueAxisCase::atOrBelowZero);
  EXPECT_FALSE(near.farFromZero);
  EXPECT_DOUBLE_EQ(near.hi, 0);
  EXPECT_DOUBLE_EQ(near.lo, -12);
  EXPECT_DOUBLE_EQ(near.step, 2.5);
  // mirror of 100..110: hi = -98 truncated to the step, -97.5
  const ValueScale far = chooseValueScale(-110, -100);
  EXPECT_TRUE(far.farFromZero);
  EXPECT_DOUBLE_EQ(far.step, 2.5);
  EXPECT_DOUBLE_EQ(far.hi, -97.5);
  EXPECT_DOUBLE_EQ(far.lo, -112);
}

TEST(ChooseValueScale, RangesOfNoWidthGetOneUnitAroundTheValue) {
  const ValueScale zero = chooseValueScale(0, 0);
  EXPECT_EQ(zero.axisCase, ValueAxisCase::acrossZero);
  EXPECT_DOUBLE_EQ(zero.lo, -1.2);
  EXPECT_DOUBLE_EQ(zero.hi, 1.2);
  EXPECT_DOUBLE_EQ(zero.step, 0.25);

  const ValueScale five = chooseValueScale(5, 5);  // as 4..6
  EXPECT_DOUBLE_EQ(five.lo, 0);
  EXPECT_DOUBLE_EQ(five.hi, 7.2);

  // At 1e20 one unit is lost in a double's rounding, and NaN or infinity has no neighbours at all.
  // Whatever the value, the scale must still be finite, with lo below hi and a positive step,
  // since positions are found by dividing by the range.
  for (double v : {-580.25, 1e20, -1e20, std::nan(""), std::numeric_limits<double>::infinity()}) {
    const ValueScale s = chooseValueScale(v, v);
    EXPECT_TRUE(std::isfinite(s.lo) && std::isfinite(s.hi) && std::isfinite(s.step)) << v;
    EXPECT_LT(s.lo, s.hi) << v;
    EXPECT_GT(s.step, 0) << v;
    EXPECT_GT(s.range, 0) << v;
  }
}

// The length of the longer side is shared out over its values: 120 * 2 / 6 = 40 for one step,
// whether that side lies above zero or below it.
TEST(ZeroCrossingSpacing, FitsTheLongerSide) {
  EXPECT_DOUBLE_EQ(zeroCrossingSpacing(6, -3.8, 2, 120, 80), 40);
  EXPECT_DOUBLE_EQ(zeroCrossingSpacing(3.8, -6, 2, 80, 120), 40);
}

// The step comes from the range 99, not from the end 100, which would give 25. For 1950 to 1990
// the near end is itself a multiple of the step 10: the page labels it, the screen starts one step
// further on.
TEST(ChooseIndexScale, OneSignedIndexLeavesTheNearEndUnlabelledOnScreen) {
  const IndexScale s = chooseIndexScale(1, 100);
  EXPECT_FALSE(s.crossesZero);
  EXPECT_EQ(s.direction, 1);
  EXPECT_DOUBLE_EQ(s.step, 20);
  EXPECT_DOUBLE_EQ(s.range, 99);
  EXPECT_DOUBLE_EQ(firstScreenIndexLabel(s), 20);
  EXPECT_DOUBLE_EQ(firstPageIndexLabel(s), 20);

  const IndexScale years = chooseIndexScale(1950, 1990);
  EXPECT_DOUBLE_EQ(years.step, 10);
  EXPECT_DOUBLE_EQ(firstScreenIndexLabel(years), 1960);
  EXPECT_DOUBLE_EQ(firstPageIndexLabel(years), 1950);
}

TEST(FirstPageIndexLabel, ANearEndOffTheStepByMoreThanAThousandthOfItIsNotLabelled) {
  // monthly from 1949: 1947.5 lies 1.5 left of the frame, within a thousandth of
  // 1949 but not of the step 2.5; the first label is 1950
  const IndexScale months = chooseIndexScale(1949.0, 1949.0 + 143.0 / 12.0);
  // The range is about 11.9, hence the step 2.5 and a tolerance of 0.0025. The near end 1950.002
  // below also has the step 2.5 and lies 0.002 off a multiple, just within it.
  EXPECT_DOUBLE_EQ(months.step, 2.5);
  EXPECT_DOUBLE_EQ(firstPageIndexLabel(months), 1950);
  // within a thousandth of the step the near end is a multiple and is labelled
  EXPECT_DOUBLE_EQ(firstPageIndexLabel(chooseIndexScale(1950.002, 1960.0)), 1950);
  // the same walking left from a negative near end
  EXPECT_DOUBLE_EQ(firstPageIndexLabel(chooseIndexScale(-1960.0, -1949.0)), -1950);
  EXPECT_DOUBLE_EQ(firstPageIndexLabel(chooseIndexScale(-100.0, -1.0)), -20);
}

// The near end is the one closer to zero, here the largest index, so the labels walk from -20
// towards -100.
TEST(ChooseIndexScale, NegativeIndexWalksLeftFromTheNearEnd) {
  const IndexScale s = chooseIndexScale(-100, -1);
  EXPECT_EQ(s.direction, -1);
  EXPECT_DOUBLE_EQ(s.nearEnd, -1);
  EXPECT_DOUBLE_EQ(s.farEnd, -100);
  EXPECT_DOUBLE_EQ(firstScreenIndexLabel(s), -20);
}

// An end at exactly zero counts as crossing. Unlike a value axis, the ends stay those of the data,
// with no margin added.
TEST(ChooseIndexScale, IndexAcrossZero) {
  const IndexScale s = chooseIndexScale(0, 499);
  EXPECT_TRUE(s.crossesZero);
  EXPECT_DOUBLE_EQ(s.lo, 0);
  EXPECT_DOUBLE_EQ(s.hi, 499);
  EXPECT_DOUBLE_EQ(s.step, 100);
  const IndexScale both = chooseIndexScale(-60, 20);
  EXPECT_DOUBLE_EQ(both.lo, -60);
  EXPECT_DOUBLE_EQ(both.step, 20);  // from |lo| = 60
}

TEST(ChooseIndexScale, RangeOfNoWidthGetsOneUnitAroundTheIndex) {
  const IndexScale zero = chooseIndexScale(0, 0);
  EXPECT_TRUE(zero.crossesZero);
  EXPECT_DOUBLE_EQ(zero.first, -1);
  EXPECT_DOUBLE_EQ(zero.last, 1);
  const IndexScale five = chooseIndexScale(5, 5);
  EXPECT_DOUBLE_EQ(five.first, 4);
  EXPECT_DOUBLE_EQ(five.last, 6);
  EXPECT_DOUBLE_EQ(five.step, 0.5);
}

TEST(ApplyRememberedIndexRange, KeepsARangeThatEnclosesTheNewOneStrictly) {
  SeriesInfo series;
  series.axisIndexFirst = 0;
  series.axisIndexLast = 499;
  series.indexMin = 1;
  series.indexMax = 498;
  applyRememberedIndexRange(series);
  EXPECT_EQ(series.indexMin, 0);
  EXPECT_EQ(series.indexMax, 499);
  EXPECT_EQ(series.axisIndexFirst, 0);
  EXPECT_EQ(series.axisIndexLast, 499);

  // Now the new range wins and is remembered in place of 0 to 499; above, the remembered range
  // replaced the series' own.
  series.indexMin = 0;  // shares an end: not strictly inside
  series.indexMax = 200;
  applyRememberedIndexRange(series);
  EXPECT_EQ(series.indexMin, 0);
  EXPECT_EQ(series.indexMax, 200);
  EXPECT_EQ(series.axisIndexFirst, 0);
  EXPECT_EQ(series.axisIndexLast, 200);
}

TEST(ChooseFrequencyScale, TopIsTwelveTenthsOfTheMaximum) {
  const FrequencyScale s = chooseFrequencyScale(5);
  EXPECT_DOUBLE_EQ(s.hi, 6);
  EXPECT_DOUBLE_EQ(s.step, 2);
  const FrequencyScale flat = chooseFrequencyScale(0);
  EXPECT_DOUBLE_EQ(flat.hi, 1.2);
  EXPECT_DOUBLE_EQ(flat.step, 0.25);
}

// A positive depth goes to the next quarter strictly above it, so 0.25 gives 0.5, and the extent
// is 1.3 more than the result. Depth 0 stays 0 with an extent of 1.15, which NaN gets too.
TEST(ChooseCorrelogramScale, DepthRoundsUpToAQuarter) {
  const struct {
    double d, n, extent;
  } cases[] = {{0, 0, 1.15}, {0.3, 0.5, 1.8}, {0.25, 0.5, 1.8}, {0.2, 0.25, 1.55}, {0.9, 1, 2.3}};
  for (const auto& c : cases) {
    const CorrelogramScale s = chooseCorrelogramScale(c.d);
    EXPECT_DOUBLE_EQ(s.depth, c.n) << c.d;
    EXPECT_DOUBLE_EQ(s.extent, c.extent) << c.d;
  }
  EXPECT_DOUBLE_EQ(chooseCorrelogramScale(std::nan("")).extent, 1.15);
}

TEST(ChooseLagScale, LagsAreSpreadOverMPlusOneUnits) {
  const LagScale s = chooseLagScale(10, 400);
  EXPECT_DOUBLE_EQ(s.end, 11);
  EXPECT_DOUBLE_EQ(s.step, 2.5);
  EXPECT_DOUBLE_EQ(s.spacing, 400 * 2.5 / 11);
}

}  // namespace
