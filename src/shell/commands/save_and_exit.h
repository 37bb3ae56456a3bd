// Saving parameters and data, and the end of the run: main-menu entry 8.
#pragma once

#include "shell/base/program_state.h"

// Writes the results file of the specified model under a name the user types;
// refuses with "    There are no parameters to save!" when no model is specified,
// and does nothing for an empty name.
void saveParameters(const ArmaModel& model);
