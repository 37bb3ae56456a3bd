// The pieces the screens of the estimation entry share.
#pragma once

#include "core/text.h"
#include "shell/base/estimation_record.h"

namespace estimation {

// "     There is no model fitted yet: fit one first (entries 1 to 3)." with the
// alert and a pause; false when there is a fit.
bool refuseWithoutFit(const EstimationRecord& record);

// "AR(2)" for an autoregression, "ARMA(2, 1)" for any other fit.
Text fitName(const ArmaOperators& operators);

// The wait at the end of each screen of the entry: an empty line and the pause.
void pause();

}  // namespace estimation
