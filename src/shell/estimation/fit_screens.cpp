#include "shell/estimation/fit_screens.h"

#include "analysis/fitted_model.h"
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
  if (operators.q == 0 && operators.p > 0) return joinText("AR(", p, ")");
  return joinText("ARMA(", p, ", ", intToText(static_cast<std::int16_t>(operators.q)), ")");
}

Text fitName(const EstimationRecord& record) {
  if (!record.seasonal.active) return fitName(record.fit.operators);
  const SeasonalArimaOrder& o = record.seasonal.fit.model.order;
  const auto number = [](int k) { return intToText(static_cast<std::int16_t>(k)); };
  Text name = joinText("ARIMA(", number(o.p), ", ", number(o.d), ", ", number(o.q), ")");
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

bool refuseWithoutFit(const EstimationRecord& record) {
  if (record.haveFit) return false;
  soundAlert();
  writeLine("     There is no model fitted yet: fit one first (entries 1 to 3).");
  pause();
  return true;
}

}  // namespace estimation
