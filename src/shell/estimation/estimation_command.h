// Main-menu entry 9, "Estimate, Check and Forecast a Model": autoregressions by
// Yule-Walker and by Burg, ARMA models by exact maximum likelihood, a table of
// model orders by AIC and BIC (fit_commands.h), the residual check
// (residual_check.h) and the forecasts (forecast_command.h).
#pragma once

#include "shell/base/program_state.h"

// The entry's menu, shown again after each command until its entry 7 is chosen.
// Without a series the entry first acquires one (the alert, then the data
// acquisition command).
void estimateCheckForecast(ProgramState& state);
