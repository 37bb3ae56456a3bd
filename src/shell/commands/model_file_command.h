// "Read a Model from a File", a choice of the estimation menu: the model file
// that "SAVE ARMA Parameters" writes beside its results (analysis/model_file.h)
// read back as the current model.
#pragma once

#include "shell/base/program_state.h"

// Asks "    Name the model file = " and reads it. A model file whose coefficients
// pass the checks of typed coefficients (a leading coefficient other than 0, a
// stable autoregressive operator, roots that are numbers) becomes the current
// model as if typed by its coefficients, with the file's mean and sigma^2 (0 and
// 1 when it gives none); series.simulated is cleared, as for a model typed anew.
// A missing file, one that is no model file or one whose model is refused is
// said so, with the line at fault, and the model is unchanged. An empty name
// reads nothing.
void readModelCommand(ProgramState& state);
