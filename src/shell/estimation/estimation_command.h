// Main-menu entry 9, "Estimate, Check and Forecast a Model": autoregressions by
// Yule-Walker and by Burg, ARMA models by exact maximum likelihood, a table of
// model orders by AIC and BIC, the residual check and the forecasts. The menu
// returns after each command until its entry 7 is chosen. Without a series the
// entry first acquires one (the alert, then the data acquisition command).
//
// After a fit: "    Make the fitted model the current model Y/N?". Yes stores it
// as the model dialogue stores a model (coefficients, Cartesian and polar roots,
// noise variance 1), clears series.simulated (the series came from another
// model) and keeps the model it replaced when the series had been simulated
// from it, for the pole-zero diagram.
#pragma once

#include "shell/commands/commands.h"

// The screens that show fits, shared by the commands of the entry.
namespace estimation {

// "     There is no model fitted yet: fit one first (entries 1 to 3)." with the
// alert and a pause; false when there is a fit.
bool refuseWithoutFit(const EstimationRecord& record);

// The wait at the end of each screen of the entry.
void pause();

}  // namespace estimation

// 5: the residuals of the last fit: their correlogram with its band, then the
// Ljung-Box statistics at lags 10 and 20.
void checkResiduals(ProgramState& state);

// 6: forecasts of the last fit, 1 to 100 steps: a table and a graph.
void forecastCommand(ProgramState& state);
