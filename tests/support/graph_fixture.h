// Shared set-up of the graph-command tests: graphs drawn headless (never a real
// window, whatever display is there), the page parameters as the dialogue leaves
// them, and a specified model.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/graphics.h"
#include "shell/base/program_state.h"

// Every graph is drawn headless; recording stops and an open window closes at the end.
class HeadlessGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { forceHeadless(true); }
  void TearDown() override {
    stopRecording();
    CloseGraph();
    forceHeadless(false);
  }
};

// The frames as the page parameters leave them for a graph whose screen frame
// reaches halfWidth pixels either side of the centre and 72 above and below (a
// 10 cm by 5 cm frame by default), PostScript as asked.
inline void givePageParameters(ProgramState& state, bool postScript,
                               std::int16_t halfWidth = 142) {
  state.outputOptions.pageParametersPending = false;
  state.outputOptions.wantPostScript = postScript;
  state.screenFrame.left = static_cast<std::int16_t>(-halfWidth);
  state.screenFrame.right = halfWidth;
  state.screenFrame.top = -72;
  state.screenFrame.bottom = 72;
  state.pageFrame.right = static_cast<std::int16_t>(2 * halfWidth);
  state.pageFrame.bottom = 142;
}

// alpha(L) y(t) = mu(L) e(t), specified, without its roots.
inline void giveModel(ProgramState& state, const std::vector<double>& alpha,
                      const std::vector<double>& mu) {
  ArmaModel& model = state.model;
  model.unspecified = false;
  model.specified = true;
  model.p = static_cast<std::int16_t>(alpha.size() - 1);
  model.q = static_cast<std::int16_t>(mu.size() - 1);
  std::copy(alpha.begin(), alpha.end(), model.alpha.begin());
  std::copy(mu.begin(), mu.end(), model.mu.begin());
}
