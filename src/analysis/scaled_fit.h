// The fits of a series of any magnitude: Yule-Walker, Burg and exact maximum
// likelihood on the series brought to a standard deviation near 1 when its own
// magnitude would take its sums of squares or its likelihood out of the range of
// a double, their results then scaled back.
//
// The scale is a power of two, so scaling the values and the results back is
// exact; a series whose largest magnitude and standard deviation lie within
// 2^-400..2^400 is fitted as it is, and its fit is the fit's own, bit for bit.
// Values whose squares pass the largest double (magnitudes above about 1.3e154)
// cannot be scaled into a fit: such a series is refused (outOfRange), as it is
// where a variance scaled back leaves the range.
#pragma once

#include <span>

#include "analysis/arma_fit.h"
#include "analysis/fit_outcome.h"
#include "analysis/fitted_model.h"

// Fits the model of the method to x: an autoregression of order p (q unused) or
// ARMA(p, q) by maximum likelihood with `options`. The refusals are the fit's
// own, outOfRange as above, and noOptimiser for a maximum-likelihood fit that
// needs the optimiser (p + q > 0) where it cannot be loaded (nloptFailure() says
// why). The mean, sigma^2 and the mean's standard error are those of x, the
// log-likelihood that of x (shifted by -n log(scale)) and the criteria from it.
FitOutcome fitAtAnyScale(FitMethod method, std::span<const double> x, int p, int q,
                         FittedModel& fit, const FitOptions& options = FitOptions{});
