// Item 5 of the explore menu: the theoretical ACF, the theoretical PACF, the
// spectral density and the pole-zero diagram of the model in one window (four
// panels) and one page figure.
#pragma once

#include "shell/base/program_state.h"

// Asks the lags, then shows the four panels with the caption
// " The autocorrelations, partial autocorrelations, spectral density, poles and
// zeros of " + the model's description, and writes them as one figure.
void fourViewsCommand(ProgramState& state);
