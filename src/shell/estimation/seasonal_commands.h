// The seasonal entries of the estimation entry (11 to 13 of its menu): a seasonal
// ARIMA fit by exact maximum likelihood, the forecasts of the last fit on the
// data's own scale, and the table of seasonal orders by AIC, AICc and BIC.
//
// A seasonal model takes its differences inside: where the current series ends in
// differences of its chain, the fit is made to the series before them (rebuilt
// from the values they dropped), and says so; the differences d and D it asks are
// offered as those of the chain.
#pragma once

#include "shell/base/program_state.h"

// 11: asks p, d, q, P, D, Q (each order 0 to 5, each difference 0 to 2) and, with a
// seasonal part, s (RETURN takes the index's period, 12 or 4, where it has one);
// shows the estimates with their standard errors, sigma^2, the log-likelihood,
// AIC, AICc and BIC and the inverse roots of the four operators, and keeps the fit
// for the residual check, the diagnostics, the forecasts and the results.
void fitSeasonalArimaCommand(ProgramState& state);

// 12: 1 to 100 steps of the last fit (ARMA or seasonal) integrated back through the
// differences of its series and back-transformed through its power transform: the
// median, the bias-adjusted mean and the 80% and 95% intervals, then the graph of
// the data as read with the median and its 95% band. Refuses without a fit, and for
// a series whose chain cannot be undone (a trend removed, more than one power
// transform, a transform after a difference).
void dataScaleForecastCommand(ProgramState& state);

// 13: asks d, D and s as entry 11, fits every p, q <= 3 and P, Q <= 1 at them and
// shows AIC, AICc and BIC of each, the smallest of each column marked.
void compareSeasonalOrdersCommand(ProgramState& state);
