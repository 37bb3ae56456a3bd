#include "plot/tick_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/short_text.h"

namespace {

// Digits that tell any two doubles apart: no label carries more.
constexpr int kSignificantLimit = 17;
// A label names its value exactly when it reads back within this share of a step.
constexpr double kExactShare = 1e-6;
// The fixed form is not tried beyond these: an exponent is shorter long before.
constexpr long double kFixedLargest = 1e17L;
constexpr int kFixedDecimalsLimit = 40;

// The value a label names: start + k step, where a value within a billionth of a
// step of zero is zero.
long double labelledValue(const TickRun& run, int k) {
  const long double value = exactTickValue(run, k);
  return std::fabs(value) <= 1e-9L * std::fabs(static_cast<long double>(run.step)) ? 0.0L : value;
}

// Calls visit(run, walked, value) for every tick of the plan.
template <class Visit>
void forEachTick(const AxisPlan& plan, Visit visit) {
  for (int i = 0; i < plan.runs; ++i) {
    const TickRun& run = plan.run[i];
    forEachTickValue(run, [&](int k, double walked) { visit(run, walked, labelledValue(run, k)); });
  }
}

// The label reads back as the value: within a millionth of a step, or within the
// few units of the last binary digit a scale's value carries (lo = trunc(lo / step)
// step, far from zero, is a multiple of the step only to the rounding of a double).
bool namesExactly(const Text& label, long double value, double step) {
  const long double read = std::strtold(label.c_str(), nullptr);
  const long double noise = 4.0L * std::fabs(value) * std::numeric_limits<double>::epsilon();
  return std::fabs(read - value) <= kExactShare * std::fabs(static_cast<long double>(step)) + noise;
}

// x with `decimals` decimals, rounded; "-0.00" loses its sign.
Text fixedText(long double x, int decimals) {
  if (x == 0.0L) return Text("0");
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, x);
  const std::string_view s(buffer);
  if (s.front() == '-' && s.find_first_not_of("0.", 1) == std::string_view::npos) {
    return Text(s.substr(1));
  }
  return Text(s);
}

// x as a mantissa with `decimals` decimals and the exponent as the short texts write
// it, without leading zeros: 1.50e-4, 1.0e+8.
Text exponentText(long double x, int decimals) {
  if (x == 0.0L) return Text("0");
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.*Le", decimals, x);
  const std::string_view s(buffer);
  const std::size_t e = s.find('e');
  const int exponent = std::atoi(buffer + e + 1);
  Text text(s.substr(0, e));
  char tail[16];
  std::snprintf(tail, sizeof tail, exponent >= 0 ? "e+%d" : "e%d", exponent);
  text += tail;
  return text;
}

Text formatted(const LabelForm& form, long double value) {
  return form.notation == LabelNotation::fixed ? fixedText(value, form.decimals)
                                               : exponentText(value, form.decimals);
}

// The short texts serve when each names its tick exactly and they do not mix the
// plain and the exponent form (zero, "0", belongs to both).
bool shortTextsServe(const AxisPlan& plan) {
  bool exact = true, plain = false, exponent = false;
  forEachTick(plan, [&](const TickRun& run, double walked, long double value) {
    const Text label = realToShortText(walked);
    exact = exact && namesExactly(label, value, run.step);
    if (value != 0.0L) (label.view().find('e') == std::string_view::npos ? plain : exponent) = true;
  });
  return exact && !(plain && exponent);
}

// The fewest decimals from `least` to `most` with which every label of the notation
// names its value exactly and differs from its neighbour; `most` when none does.
int fewestDecimals(const AxisPlan& plan, LabelNotation notation, int least, int most) {
  for (int d = least; d < most; ++d) {
    bool exact = true;
    const TickRun* previousRun = nullptr;
    Text previous;
    forEachTick(plan, [&](const TickRun& run, double, long double value) {
      const Text label = formatted({notation, d}, value);
      exact = exact && namesExactly(label, value, run.step);
      // neighbours never read alike
      exact = exact && !(previousRun == &run && label.view() == previous.view());
      previousRun = &run;
      previous = label;
    });
    if (exact) return d;
  }
  return most;
}

std::size_t longestLabel(const AxisPlan& plan, const LabelForm& form) {
  std::size_t longest = 0;
  forEachTick(plan, [&](const TickRun&, double, long double value) {
    longest = std::max(longest, formatted(form, value).size());
  });
  return longest;
}

}  // namespace

LabelForm chooseLabelForm(const AxisPlan& plan) {
  if (shortTextsServe(plan)) return {LabelNotation::shortText, 0};
  long double largest = 0.0L;
  forEachTick(plan, [&](const TickRun&, double, long double value) {
    largest = std::max(largest, std::fabs(value));
  });
  // the exponent form: every mantissa with the same decimals, 16 at most
  const LabelForm exponent{LabelNotation::exponent,
                           fewestDecimals(plan, LabelNotation::exponent, 1, kSignificantLimit - 1)};
  if (!(largest < kFixedLargest)) return exponent;
  // the fixed form: as many decimals as 17 significant digits of the largest value allow
  const int magnitude = largest > 0.0L ? static_cast<int>(std::floor(std::log10(largest))) : 0;
  const int most = std::clamp(kSignificantLimit - 1 - magnitude, 0, kFixedDecimalsLimit);
  const LabelForm fixed{LabelNotation::fixed, fewestDecimals(plan, LabelNotation::fixed, 0, most)};
  return longestLabel(plan, exponent) < longestLabel(plan, fixed) ? exponent : fixed;
}

Text tickLabel(const LabelForm& form, const TickRun& run, int k, double walked) {
  if (form.notation == LabelNotation::shortText) return realToShortText(walked);
  return formatted(form, labelledValue(run, k));
}
