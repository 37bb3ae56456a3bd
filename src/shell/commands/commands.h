// The handlers of the main menu's entries. Each works on the session's state and
// returns to the main loop.
#pragma once

#include "shell/base/program_state.h"

// 2: the model dialogue and the pole-zero diagram; clears series.simulated.
void modelCommand(ProgramState& state);
// 3: read or simulate a series and plot it.
void acquireData(ProgramState& state);
// 4: logarithms, differences, polynomial trend.
void transformData(ProgramState& state);
// 5: sample and theoretical autocorrelation and partial autocorrelation plots.
void plotAutocovariances(ProgramState& state);
// 6: the spectral density of the model.
void spectralDensityCommand(ProgramState& state);
// 7: the periodogram of the series.
void periodogramCommand(ProgramState& state);
// 8: save the parameters or the data, return to the menu, or end the run.
void saveAndExit(ProgramState& state);
// 9 and 10 are declared with their rooms: shell/estimation/estimation_command.h and
// shell/explore/explore_command.h.
