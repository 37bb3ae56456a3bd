/*
 * Supplies the texts and small screen steps that the estimation commands share: the names of a
 * fit, its root lines, the refusals and the closing pause. What concerns the last fit is read from
 * the EstimationRecord, where seasonal.active decides whether the seasonal model or the plain
 * operators are described. The record itself is not changed here.
 */
#include "shell/estimation/fit_screens.h"

#include <cmath>
#include <string>

#include "analysis/fitted_model.h"
#include "analysis/nlopt_library.h"
#include "captions/captions.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "console/number_format.h"

namespace estimation {

namespace {
constexpr int kPauseBlanks = 64;
}  // namespace

void pause() {
  writeLine();
  waitForReturn(kPauseBlanks);
}

Text fitName(const ArmaOperators& operators) {
  const Text p = intToText(static_cast<std::int16_t>(operators.p));
  // Requiring p > 0 makes a fit without coefficients read ARMA(0, 0) and not AR(0).
  if (operators.q == 0 && operators.p > 0) return joinText("AR(", p, ")");
  return joinText("ARMA(", p, ", ", intToText(static_cast<std::int16_t>(operators.q)), ")");
}

Text fitName(const EstimationRecord& record) {
  if (!record.seasonal.active) return fitName(record.fit.operators);
  const SeasonalArimaOrder& o = record.seasonal.fit.model.order;
  const auto number = [](int k) { return intToText(static_cast<std::int16_t>(k)); };
  Text name = joinText("ARIMA(", number(o.p), ", ", number(o.d), ", ", number(o.q), ")");
  // The seasonal bracket and the period are left out together when P, D and Q are all zero: p = 1
  // alone gives ARIMA(1, 0, 0).
  if (o.P + o.D + o.Q > 0) {
    name = joinText(name, "(", number(o.P), ", ", number(o.D), ", ", number(o.Q), ")", number(o.s));
  }
  return name;
}

Text fittedModelDescription(const EstimationRecord& record) {
  if (!record.seasonal.active) return describeModel(modelOf(record.fit.operators));
  const SeasonalArimaOrder& o = record.seasonal.fit.model.order;
  return describeSeasonalFit(o.p, o.d, o.q, o.P, o.D, o.Q, o.s);
}

// True means the refusal has already been shown and the caller should return at once, as
// forecastCommand does.
bool refuseWithoutFit(const EstimationRecord& record) {
  if (record.haveFit) return false;
  soundAlert();
  writeLine("     There is no model fitted yet: fit one first (entries 1 to 3).");
  pause();
  return true;
}

// Both lists are read from index 1 and must hold the roots in the same order, since each line
// joins the Cartesian and polar forms found at one index.
void writeRootLines(int n, const RootList& roots, const PolarRootList& polar,
                    std::string_view label, TableRecording& table) {
  constexpr int kLongestNumber = 20;
  for (int i = 1; i <= n; ++i) {
    const std::string root(joinText(label, "(", formatInteger(i, 1), ")").view());
    table.number(root + " re", roots[i].re);
    table.number(root + " im", roots[i].im);
    table.number(root + " modulus", polar[i].modulus);
    table.number(root + " argument", polar[i].argument);
    Text line = indexedText("    root(", i, ") = ");
    line += formatFixedOrExponent(roots[i].re, 9, 4, kLongestNumber);
    // The sign is written apart from the size, so an imaginary part of -0.25 reads " - 0.2500i"; a
    // zero one takes the plus.
    line += roots[i].im < 0 ? " - " : " + ";
    line += formatFixedOrExponent(std::fabs(roots[i].im), 6, 4, kLongestNumber);
    line += "i   modulus ";
    line += formatFixedOrExponent(polar[i].modulus, 7, 4, kLongestNumber);
    line += "   argument ";
    line += formatFixed(polar[i].argument, 9, 4);
    writeLine(line);
  }
}

bool writeCommonRefusal(FitOutcome outcome) {
  switch (outcome) {
    case FitOutcome::constant:
      writeLine("     The series is constant: its variance is zero, and no model can be");
      writeLine("     fitted to it.");
      return true;
    case FitOutcome::notFinite:
      writeLine("     The values of the series give no finite likelihood, and no model");
      writeLine("     can be fitted to them.");
      return true;
    case FitOutcome::notConverged:
      writeLine("     The fit did not converge.");
      return true;
    case FitOutcome::noOptimiser:
      writeLine(Text("     the optimisation library could not be loaded: ") + nloptFailure());
      return true;
    // Outcomes that depend on the orders or the length are left to the caller, which has the
    // figures for them; so are the alert and the pause.
    default:
      return false;
  }
}

}  // namespace estimation
