#include "plot/ticks.h"

namespace {

AxisPlan noRuns(double zero, bool zeroLine) { return AxisPlan{zero, zeroLine, 0, {}}; }

void addRun(AxisPlan& plan, const TickRun& run) { plan.run[plan.runs++] = run; }

}  // namespace

AxisMeasure screenValueAxis(const PlotFrame& frame) {
  return AxisMeasure{static_cast<double>(frame.bottom), static_cast<double>(frame.top), -1.0, true};
}

AxisMeasure screenIndexAxis(const PlotFrame& frame) {
  return AxisMeasure{static_cast<double>(frame.left), static_cast<double>(frame.right), 1.0, true};
}

AxisMeasure pageValueAxis(const PlotFrame& frame) {
  return AxisMeasure{static_cast<double>(frame.top), static_cast<double>(frame.bottom), 1.0, false};
}

AxisMeasure pageIndexAxis(const PlotFrame& frame) {
  return AxisMeasure{static_cast<double>(frame.left), static_cast<double>(frame.right), 1.0, false};
}

AxisPlan planValueAxis(const ValueScale& s, const AxisMeasure& axis) {
  const double h = axis.length();
  switch (s.axisCase) {
    case ValueAxisCase::atOrAboveZero: {
      // zero on the lower edge, or (H / range) lo below it when the values lie far from it
      AxisPlan plan = noRuns(axis.place(axis.low, -((h / s.range) * s.lo)), false);
      addRun(plan, {s.lo, s.step, s.hi, axis.low, (h / s.range) * s.step});
      return plan;
    }
    case ValueAxisCase::acrossZero: {
      // a zero line inside the frame; the spacing fits the longer value side
      AxisPlan plan = noRuns(axis.place(axis.low, -(h * s.lo / (s.hi - s.lo))), true);
      const double p = zeroCrossingSpacing(s.hi, s.lo, s.step, axis.extent(plan.zero, axis.high),
                                           axis.extent(axis.low, plan.zero));
      // upwards and downwards from the zero line; "0" is labelled twice in one place
      addRun(plan, {0.0, s.step, s.hi, plan.zero, p});
      addRun(plan, {0.0, -s.step, s.lo, plan.zero, -p});
      return plan;
    }
    case ValueAxisCase::atOrBelowZero:
    default: {
      // zero on the upper edge, or (H / range) |hi| above it when the values lie far from it
      AxisPlan plan = noRuns(axis.place(axis.high, -((h / s.range) * s.hi)), false);
      addRun(plan, {s.hi, -s.step, s.lo, axis.high, -((h / s.range) * s.step)});
      return plan;
    }
  }
}

AxisPlan planIndexAxis(const IndexScale& s, const AxisMeasure& axis, FirstIndexLabel first) {
  const double w = axis.length();
  if (s.crossesZero) {
    const bool negative = s.first < 0.0;
    AxisPlan plan =
        noRuns(negative ? axis.place(axis.low, -(w * s.lo / (s.hi - s.lo))) : axis.low, negative);
    const double p = zeroCrossingSpacing(s.hi, s.lo, s.step, axis.extent(plan.zero, axis.high),
                                         axis.extent(axis.low, plan.zero));
    if (s.last > 0.0) addRun(plan, {0.0, s.step, s.hi, plan.zero, p});
    if (negative) addRun(plan, {0.0, -s.step, s.lo, plan.zero, -p});
    return plan;
  }
  // one-signed: from the first label beyond the near end towards the far end
  // (1950..1990 with step 10 is labelled from 1960 on the screen, 1950 on the page)
  const double q = first == FirstIndexLabel::screen ? firstScreenIndexLabel(s)
                                                    : firstPageIndexLabel(s);
  const double p = (s.step / s.range) * w;
  const double from = s.direction == 1 ? axis.place(axis.low, (q - s.first) * w / s.range)
                                       : axis.place(axis.high, -((s.last - q) * w / s.range));
  AxisPlan plan = noRuns(axis.low, false);
  addRun(plan, {q, s.direction * s.step, s.farEnd, from, s.direction * p});
  return plan;
}

TickRun frequencyValueTicks(const FrequencyScale& s, const AxisMeasure& axis) {
  return TickRun{0.0, s.step, s.hi, axis.low, (axis.length() / s.hi) * s.step};
}

TickRun lagTicks(const LagScale& s, const AxisMeasure& axis) {
  return TickRun{0.0, s.step, s.end, axis.low, s.spacing};
}

AxisPlan singleRunPlan(const TickRun& run, const AxisMeasure& axis) {
  AxisPlan plan = noRuns(axis.low, false);
  addRun(plan, run);
  return plan;
}
