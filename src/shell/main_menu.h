// The start of the run and the main loop.
#pragma once

#include <cstdint>

#include "shell/base/program_state.h"

// Blue background, cleared console, the introduction, one line read and discarded.
void showIntroduction();

// Shows the main menu, reads a choice from 1 to 8 and runs its handler on state,
// until state.quitRequested is set.
void runMainLoop(ProgramState& state);

// The whole run on the installed terminal: introduction, a fresh state (its two
// generators drawing from chosenSeed when that is 0 or more, otherwise from the
// clock; its results shown in the given conventions), the loop, then the console
// restored and cleared. Returns the exit
// status (0); the other ends of the run leave by ProgramExit.
int runProgram(std::int32_t chosenSeed = -1, Conventions conventions = {});
