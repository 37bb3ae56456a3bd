// Item 7 of the explore menu: the roots of the current model moved one key at a
// time, the four views of the model (ACF, PACF, spectral density, pole-zero diagram)
// drawn again at every key with the selected root marked and a status under them.
//
// On a real terminal (and on the page) the keys are read one at a time:
//   Tab / Shift-Tab     the next or previous pole or zero
//   Right / Left        its argument up or down by 1 degree (Shift: 10)
//   Up / Down           its modulus up or down by 0.01 (Shift: 0.1)
//   c                   a real root into a pair at its modulus and 30 degrees, a
//                       pair into one real root at its modulus
//   p / z               a real pole / zero at 0.5
//   x                   the selected root (or pair) removed
//   RETURN              the model kept; Escape: left as it was
// and on the page the pointer drags a root on the pole-zero panel. From a file or a
// pipe each character of a line is a key, the line's end none, an empty line
// RETURN: > < ^ v the arrows, ) ( A V the same with Shift, t T Tab and Shift-Tab,
// q Escape, and the letters above; the status is written after each line.
#pragma once

#include <cstdint>

#include "analysis/theoretical_correlations.h"
#include "model/root_editor.h"
#include "shell/base/program_state.h"
#include "shell/explore/four_views_panels.h"

// What one redraw works in, made once: no redraw allocates.
struct MovedRootsPicture {
  ArmaModel model;
  TheoreticalCorrelations correlations;
  FourViews views;
  bool correlationsHeld = false;
  bool densityHeld = false;
};

// The model of the editor's roots, its views of lags 0..lags and the window drawn
// anew: the four panels, the selected root marked, the status lines and `message`
// (empty for none) at the top. The window must be open.
void redrawMovedRoots(const RootEditor& editor, std::int16_t lags, const Conventions& conventions,
                      std::string_view message, MovedRootsPicture& picture);

void moveRootsCommand(ProgramState& state);
