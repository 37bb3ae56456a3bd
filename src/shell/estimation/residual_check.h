// Entry 5 of the estimation entry: the residuals of the last fit.
#pragma once

#include "shell/base/program_state.h"

// Their correlogram with its band, then the Ljung-Box statistics at lags 10 and 20
// with lag - p - q degrees of freedom. Without a fit: the refusal of
// estimation::refuseWithoutFit.
void checkResiduals(ProgramState& state);
