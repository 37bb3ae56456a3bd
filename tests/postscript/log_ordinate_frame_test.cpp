/*
 * Checks the frame drawn for a graph whose value axis is logarithmic. Each test hands an empty
 * page, a record and a frame to describeLogFrequencyFrame with the lowest and highest exponents of
 * the axis, then looks at what was put on the page. The page's elements are variants, so ticksOf
 * picks out the ticks and turns them into values that compare with ==.
 */
#include "postscript/log_ordinate_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// The height decides how far apart the decades lie: 142 points over the two decades from 3 to 5
// give 71 each.
PlotFrame pageFrame(std::int16_t bottom) {
  PlotFrame frame;
  frame.left = 0;
  frame.top = 0;
  frame.right = 284;
  frame.bottom = bottom;
  return frame;
}

struct PageTick {
  double x, y;
  std::string label;
  bool operator==(const PageTick&) const = default;
};

std::vector<PageTick> ticksOf(const PageFigure& page) {
  std::vector<PageTick> ticks;
  for (const PageElement& element : page.elements) {
    if (const auto* tick = std::get_if<Tick>(&element)) {
      EXPECT_EQ(tick->direction, TickDirection::vertical);
      ticks.push_back({tick->x, tick->y, std::string(tick->label.view())});
    }
  }
  return ticks;
}

// The box stroked whole, a vertical tick at each decade from the lower edge up,
// then the stroke; the scale in decades above the lower edge.
TEST(DescribeLogFrequencyFrame, BoxAndATickAtEachDecade) {
  PageFigure page;
  SeriesInfo record;
  record.indexMin = 0.0;
  record.indexMax = 3.14159;
  PlotFrame frame = pageFrame(142);
  describeLogFrequencyFrame(page, record, frame, LogOrdinate{3, 5});
  ASSERT_EQ(page.elements.size(), 5u);
  const auto* box = std::get_if<FrameBox>(&page.elements.front());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->form, BoxForm::wholeStroked);
  EXPECT_EQ(box->bottom, 142);
  EXPECT_TRUE(std::holds_alternative<StrokeMark>(page.elements.back()));
  const std::vector<PageTick> ticks = {{0, 0, "1000"}, {0, 71, "10000"}, {0, 142, "100000"}};
  EXPECT_EQ(ticksOf(page), ticks);
  EXPECT_EQ(record.axisValueTop, 2);
  EXPECT_EQ(record.axisValueBottom, 0);
  EXPECT_EQ(frame.originX, 0);
  EXPECT_EQ(frame.originY, 0);
}

// Closer than 12 points, every second decade from the top is labelled.
TEST(DescribeLogFrequencyFrame, CrowdedDecadesAreLabelledEverySecondFromTheTop) {
  PageFigure page;
  SeriesInfo record;
  PlotFrame frame = pageFrame(40);
  // Four decades on 40 points lie 10 apart, under the limit; the ticks between stay, with empty
  // labels.
  describeLogFrequencyFrame(page, record, frame, LogOrdinate{-6, -2});
  std::vector<std::string> labels;
  for (const PageTick& t : ticksOf(page)) labels.push_back(t.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"1e-6", "", "1e-4", "", "1e-2"}));
}

}  // namespace
