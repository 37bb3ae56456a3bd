// The fits of the estimation entry (entries 1 to 4 of its menu). Each asks its
// orders, fits the current series, shows the estimates in the program's signs
// with R's beside them in words, and keeps the fit for the residual check and the
// forecasts.
//
// After a fit: "    Make the fitted model the current model Y/N?". Yes stores it
// as the model dialogue stores a model (coefficients, Cartesian and polar roots,
// noise variance 1), clears series.simulated (the series came from another
// model) and keeps the model it replaced when the series had been simulated
// from it, for the pole-zero diagram.
#pragma once

#include "shell/base/program_state.h"

// 1 and 2: an autoregression of order p (1..20) by the Yule-Walker equations, or by
// Burg's method.
void fitYuleWalkerCommand(ProgramState& state);
void fitBurgCommand(ProgramState& state);

// 3: an ARMA(p, q) model (p + q at most 10) by exact maximum likelihood, with the
// standard errors, the log-likelihood, AIC and BIC.
void fitArmaCommand(ProgramState& state);

// 4: AIC, AICc and BIC of every order up to (P, Q) (each at most 5), in a band of
// rows each, the smallest of each criterion marked.
void compareOrdersCommand(ProgramState& state);
