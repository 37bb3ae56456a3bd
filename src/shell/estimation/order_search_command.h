// The automatic order search of the estimation entry: auto.arima's choice of an
// ARIMA(p, d, q)(P, D, Q)s model for the current series (analysis/auto_arima.h),
// with the path the search took.
//
// The search considers a mean where d + D = 0 and a drift where d + D = 1
// (auto.arima's defaults, allowdrift = TRUE). The screen says the differences and
// why (nsdiffs' seasonal strength at the index's period, ndiffs' KPSS test) and
// which constant is considered, then every model fitted in the order
// fitted, with its AICc or "set aside" (auto.arima's rule), the best so far
// marked "<", in screens of at most 24 lines with a pause between; then the
// model chosen.
// The results log keeps the path ("AICc ARIMA(2,1,2)(0,1,1)[12]") and the chosen
// orders. The fits are the caller's: `fit` fits one model to the series as it is
// (its differences inside the model).
#pragma once

#include "analysis/auto_arima.h"
#include "shell/base/program_state.h"

void searchOrdersAutomatically(ProgramState& state, const CandidateFitter& fit);

// The estimation entry "Search the Orders Automatically": the search above with
// each model fitted by exact maximum likelihood (analysis/auto_arima_fit.h) to the
// current series as it is (the estimation menu has made sure there is one).
void searchOrdersCommand(ProgramState& state);

// R's name of a model, as auto.arima's trace writes it: "ARIMA(2,1,2)(0,1,1)[12]",
// "ARIMA(1,0,0) with non-zero mean", "... with zero mean" (d + D = 0 without
// the constant), "... with drift" (d + D = 1 with it).
Text arimaName(const ArimaOrder& order);
