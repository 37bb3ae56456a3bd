// The labels of an axis' ticks, chosen once for the whole axis and drawn alike on
// the screen and the page.
//
// Each label names its tick's value, start + k step of its run: read back, it lies
// within half of its last digit of that value, and no two ticks of different value
// read alike. One notation holds for the whole axis:
//   - the short texts (realToShortText) when every one of them names its tick
//     exactly and none has an exponent unless all have: 0, 0.25, 0.5, ...; 100, 200;
//     1.0e+4, 1.25e+4; 9.5e-6, 1.0e-5 (these are the labels the graphs have always had);
//   - otherwise the fixed form, every label with the same number of decimals
//     (1950.0, 1952.5, 1955.0; 6.3525, 6.3550; 99999999, 100000000), or the
//     exponent form, every mantissa with the same number of decimals (0, 5.0e-5,
//     1.0e-4, 1.5e-4), whichever has the shorter longest label (fixed on a tie).
// The number of decimals is the fewest with which every label names its value
// exactly (within a millionth of a step); where the values carry more digits than
// that (a spread in the fifteenth digit), 17 significant digits, rounded. Zero is
// always "0".
#pragma once

#include "core/text.h"
#include "plot/ticks.h"

enum class LabelNotation { shortText, fixed, exponent };

// How the labels of one axis are written: the notation and, for the fixed and the
// exponent forms, the decimals (of the number, or of the mantissa).
struct LabelForm {
  LabelNotation notation;
  int decimals;
};

// The form of the labels of every tick of the plan's runs.
LabelForm chooseLabelForm(const AxisPlan& plan);

// The label of tick k of a run whose walk reached the value `walked` (the short
// texts are those of the walked value, as they have always been).
Text tickLabel(const LabelForm& form, const TickRun& run, int k, double walked);

// Hands tick(label, coordinate) each tick of the plan's runs in order, the labels
// in the form chosen for the whole axis (walkTicks gives the coordinates).
template <class Tick>
void walkLabelledTicks(const AxisMeasure& axis, const AxisPlan& plan, Tick tick) {
  const LabelForm form = chooseLabelForm(plan);
  for (int i = 0; i < plan.runs; ++i) {
    const TickRun& run = plan.run[i];
    int k = 0;
    walkTicks(axis, run, [&](double v, double coordinate) {
      tick(tickLabel(form, run, k++, v), coordinate);
    });
  }
}
