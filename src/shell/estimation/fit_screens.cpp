#include "shell/estimation/fit_screens.h"

#include "console/input.h"

namespace estimation {

namespace {
constexpr int kPauseBlanks = 64;
}  // namespace

void pause() {
  writeLine();
  waitForReturn(kPauseBlanks);
}

bool refuseWithoutFit(const EstimationRecord& record) {
  if (record.haveFit) return false;
  soundAlert();
  writeLine("     There is no model fitted yet: fit one first (entries 1 to 3).");
  pause();
  return true;
}

}  // namespace estimation
