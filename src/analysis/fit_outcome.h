// What a fit of a model to a series found: a model, or why there is none.
#pragma once

enum class FitOutcome {
  fitted,
  tooShort,         // n <= p + q + 1
  orderOutOfRange,  // an order below its least, or more coefficients than the fit takes
  tooLong,          // more values than a series holds (kMaxPoints)
  constant,         // every value the same: no variance to fit
  notFinite,        // the values give no finite likelihood or sums
  notConverged,     // the optimiser found no optimum
  outOfRange,       // values whose squares, or the variance, leave the range of a double
  noOptimiser,      // the optimisation library could not be loaded (nloptFailure() says why)
};
