// The estimation entry's diagnostics of a fit and spectral estimates of its series:
// a menu of its own.
#pragma once

#include <string_view>

#include "shell/base/program_state.h"

// The menu: the tests of randomness of the residuals of the last fit or of the
// series, the residual panel of the last fit, the spectral estimates of the
// series, and, after the entry that leaves, the cumulative periodogram test.
void diagnosticsCommand(ProgramState& state);

// Its entries, each a command of its own.
void residualRandomnessCommand(ProgramState& state);
void seriesRandomnessCommand(ProgramState& state);
void residualPanelCommand(ProgramState& state);
void spectralEstimatesCommand(ProgramState& state);
void cumulativePeriodogramCommand(ProgramState& state);

// Writes the question with " (RETURN: fallback)" and reads an integer in lo..hi,
// RETURN giving `fallback`; anything else is refused with the alert and
// "    Type an integer from lo to hi." and asked again.
int askIntegerOrDefault(std::string_view question, int lo, int hi, int fallback);
