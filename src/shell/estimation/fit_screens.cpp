#include "shell/estimation/fit_screens.h"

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

bool refuseWithoutFit(const EstimationRecord& record) {
  if (record.haveFit) return false;
  soundAlert();
  writeLine("     There is no model fitted yet: fit one first (entries 1 to 3).");
  pause();
  return true;
}

}  // namespace estimation
