// The program's own fit of each model of the automatic order search: the model
// fitted by exact maximum likelihood (seasonal_arima.h) to the series as it is,
// its differences inside the model, and what auto.arima judges it by.
#pragma once

#include <span>

#include "analysis/auto_arima.h"

// Fits `order` to x: with the constant, a mean where d + D = 0 and a drift where
// d + D = 1 (forecast::Arima's include.drift); without it, the model about zero
// (d + D = 0) or without a drift. The fit's AICc, the largest root moduli of the
// whole operators (a seasonal one's at the lags of its period) and whether the
// coefficients' variances are positive (a model of no coefficients has none to be
// negative); fitted false where the fit failed.
CandidateFit fitSearchCandidate(std::span<const double> x, const ArimaOrder& order);
