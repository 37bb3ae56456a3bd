// Saving parameters and data, and the end of the run: main-menu entry 8.
#pragma once

#include "shell/base/program_state.h"

// Writes the results file of the specified model under a name the user types,
// and beside it, under the same name with ".csv" added, the model file
// (analysis/model_file.h) with the coefficients at full precision and, for a fit
// (`fit`, may be null), its mean, sigma^2, standard errors and log-likelihood.
// Refuses with "    There are no parameters to save!" when no model is
// specified, and does nothing for an empty name.
void saveParameters(const ArmaModel& model, const FitStatistics* fit = nullptr);
