// The pieces the screens of the estimation entry share.
#pragma once

#include <string_view>

#include "analysis/fit_outcome.h"
#include "core/records.h"
#include "core/text.h"
#include "shell/base/estimation_record.h"
#include "shell/base/results_log.h"

namespace estimation {

// "     There is no model fitted yet: fit one first (entries 1 to 3)." with the
// alert and a pause; false when there is a fit.
bool refuseWithoutFit(const EstimationRecord& record);

// "AR(2)" for an autoregression, "ARMA(2, 1)" for any other fit.
Text fitName(const ArmaOperators& operators);
// The last fit's: that, or "ARIMA(0, 1, 1)(0, 1, 1)12" for a seasonal fit.
Text fitName(const EstimationRecord& record);

// The last fit as the captions describe it: describeModel of its operators, or
// describeSeasonalFit.
Text fittedModelDescription(const EstimationRecord& record);

// The lines "    root(i) =  re + im i   modulus m   argument a" of roots[1..n] in
// the fit screens' widths, each root's four numbers to the table as
// "<label>(i) re", "im", "modulus" and "argument".
void writeRootLines(int n, const RootList& roots, const PolarRootList& polar,
                    std::string_view label, TableRecording& table);

// The lines that say why a fit of any kind was refused where the reason lies in the
// series or the optimiser (constant, notFinite, notConverged, noOptimiser); false,
// writing nothing, for any other outcome.
bool writeCommonRefusal(FitOutcome outcome);

// The wait at the end of each screen of the entry: an empty line and the pause.
void pause();

}  // namespace estimation
