// The pieces the screens of the estimation entry share.
#pragma once

#include "shell/base/estimation_record.h"

namespace estimation {

// "     There is no model fitted yet: fit one first (entries 1 to 3)." with the
// alert and a pause; false when there is a fit.
bool refuseWithoutFit(const EstimationRecord& record);

// The wait at the end of each screen of the entry: an empty line and the pause.
void pause();

}  // namespace estimation
