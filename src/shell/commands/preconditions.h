// What a command needs before it starts, and how it is got when missing: the
// alert, then the command that provides it, as the described commands do.
#pragma once

#include "shell/base/program_state.h"

// With no model yet: the alert and the model command.
void ensureModel(ProgramState& state);

// With no series yet: the alert and the data acquisition command.
void ensureSeries(ProgramState& state);
