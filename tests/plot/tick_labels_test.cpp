#include "plot/tick_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The labels of a plan's ticks in walk order, on a page axis 300 points long.
std::vector<std::string> labelsOf(const AxisPlan& plan) {
  PlotFrame frame;
  frame.right = 300;
  frame.bottom = 300;
  std::vector<std::string> labels;
  walkLabelledTicks(pageValueAxis(frame), plan, [&](const Text& label, double) {
    labels.push_back(label.str());
  });
  return labels;
}

AxisPlan oneRun(double start, double step, double end) {
  return AxisPlan{0.0, false, 1, {TickRun{start, step, end, 0.0, 50.0}, TickRun{}}};
}

TEST(TickLabels, EachAxisNamesItsTicksInOneNotation) {
  struct Case {
    const char* name;
    AxisPlan plan;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      // the short texts name these exactly and stay as they are
      {"quarters", oneRun(0.0, 0.25, 1.2), {"0", "0.25", "0.5", "0.75", "1"}},
      {"hundreds", oneRun(100.0, 100.0, 500.0), {"100", "200", "300", "400", "500"}},
      {"small, all with an exponent", oneRun(9.5e-6, 5e-7, 1.12e-5),
       {"9.5e-6", "1.0e-5", "1.05e-5", "1.1e-5"}},
      {"tenths, accumulated", oneRun(0.0, 0.1, 0.55), {"0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
      // four digits cannot name these: every label gets the decimals the step needs
      {"years by 2.5", oneRun(1950.0, 2.5, 1960.9),
       {"1950.0", "1952.5", "1955.0", "1957.5", "1960.0"}},
      {"log LakeHuron", oneRun(6.3525, 0.0025, 6.3651),
       {"6.3525", "6.3550", "6.3575", "6.3600", "6.3625", "6.3650"}},
      {"near 1e8", oneRun(99999999.0, 1.0, 100000004.8),
       {"99999999", "100000000", "100000001", "100000002", "100000003", "100000004"}},
      // one notation: the short texts would mix 0.0001 with 5.0e-5, 5000 with 1.0e+4
      {"a periodogram's small values", oneRun(0.0, 5e-5, 1.8e-4),
       {"0", "5.0e-5", "1.0e-4", "1.5e-4"}},
      {"thousands", oneRun(0.0, 5000.0, 22000.0), {"0", "5000", "10000", "15000", "20000"}},
      {"large, the exponent shorter", oneRun(2.5e19, 2.5e19, 1.1e20),
       {"2.5e+19", "5.0e+19", "7.5e+19", "1.0e+20"}},
      // a spread in the 15th digit: the digits a double tells apart, rounded (the
      // double nearest 0.9999999999999975 lies below it)
      {"near 1, spread 1e-14", oneRun(0.9999999999999975, 2.5e-15, 1.000000000000008),
       {"0.999999999999997", "1.000000000000000", "1.000000000000002", "1.000000000000005",
        "1.000000000000007"}},
      // across zero: both runs share the notation, "0" drawn twice in one place
      {"across zero", AxisPlan{0.0, true, 2, {TickRun{0.0, 2.5, 10.5, 0.0, 50.0},
                                              TickRun{0.0, -2.5, -5.2, 0.0, -50.0}}},
       {"0", "2.5", "5", "7.5", "10", "0", "-2.5", "-5"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(labelsOf(c.plan), c.labels) << c.name;
  }
}

TEST(TickLabels, ValuesFarBeyondTheirDifferencesKeepOnlyTheDigitsTheyCarry) {
  // lo = trunc(lo / step) step near 1e254 is a multiple of the step only to a
  // double's rounding: the labels carry the digits that tell the ticks apart
  const double step = 5e241;
  const double lo = std::trunc(9.99999999998501e253 / step) * step;
  EXPECT_EQ(labelsOf(oneRun(lo, step, 1.0000000000012e254)),
            (std::vector<std::string>{"9.9999999999850e+253", "9.9999999999900e+253",
                                      "9.9999999999950e+253", "1.0000000000000e+254",
                                      "1.0000000000005e+254", "1.0000000000010e+254"}));
}

TEST(TickLabels, ChosenFormIsTheAxisOwn) {
  EXPECT_EQ(chooseLabelForm(oneRun(0.0, 0.25, 1.2)).notation, LabelNotation::shortText);
  const LabelForm years = chooseLabelForm(oneRun(1950.0, 2.5, 1960.9));
  EXPECT_EQ(years.notation, LabelNotation::fixed);
  EXPECT_EQ(years.decimals, 1);
  const LabelForm small = chooseLabelForm(oneRun(0.0, 5e-5, 1.8e-4));
  EXPECT_EQ(small.notation, LabelNotation::exponent);
  EXPECT_EQ(small.decimals, 1);
  // an axis of no ticks
  EXPECT_EQ(chooseLabelForm(AxisPlan{0.0, false, 0, {}}).notation, LabelNotation::shortText);
}

}  // namespace
