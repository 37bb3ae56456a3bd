// Entry 6 of the estimation entry: forecasts of the last fit.
#pragma once

#include "shell/base/program_state.h"

// 1 to 100 steps ahead: a table of the forecasts, their standard errors and 95%
// band, then a graph of the last observations and the forecasts with their band.
// Without a fit: the refusal of estimation::refuseWithoutFit.
void forecastCommand(ProgramState& state);
