// Entry 5 of the estimation entry: the residuals of the last fit.
#pragma once

#include <cstddef>

#include "captions/fit_captions.h"
#include "shell/base/program_state.h"

// Which residuals of the fit are to be tested: after an autoregression by
// Yule-Walker or Burg the question (RETURN: those of R's ar()); after a fit by
// maximum likelihood the innovations, said so.
ResidualKind askResidualKind(const FitStatistics& statistics);

// The residuals of the last fit of that kind in residuals[0..count-1]: R's ar()
// residuals of t = p..n-1, or the n innovations. False when one is not finite.
bool residualsOfFit(const EstimationRecord& record, ResidualKind kind, SeriesValues& residuals,
                    std::size_t& count);

// Their correlogram with its band, then the Ljung-Box statistics at lags 10 and 20
// with lag - p - q degrees of freedom. Without a fit: the refusal of
// estimation::refuseWithoutFit.
void checkResiduals(ProgramState& state);
