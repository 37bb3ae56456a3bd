// The roots fitted by maximum likelihood to many samples drawn from one model: how
// far they stray from the model's own roots.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"

// The roots of every fit, in the order of the samples.
struct FittedRootCloud {
  std::vector<Complex> poles;
  std::vector<Complex> zeros;
  std::int32_t tried = 0;    // samples drawn and fitted or refused
  std::int32_t fitted = 0;   // samples fitted
  std::int32_t failed = 0;   // samples whose fit was refused, left out
  bool noOptimiser = false;  // the draw ended because the optimiser could not be loaded
};

// The time the fits of one cloud may take, in seconds: 1000 fits of an
// ARMA(2, 1) to 500 values take well under it; fits of an MA(10) to 500 values
// with its zeros at modulus 0.999, about 0.3 s each, stop after a dozen samples.
inline constexpr double kCloudSeconds = 4.0;

// Seconds on a clock that never goes back; the cloud reads it before the first
// fit, between fits and, through the fit's stop, between the likelihoods of a fit.
using CloudClock = std::function<double()>;
// The steady clock of the machine (the page's too).
double steadySeconds();

// K series of n values (n 16..500) simulated from the model with the long-period
// stream of `random` (random_stream.h), each fitted by exact maximum likelihood
// with the model's orders p and q (p + q at most 10, each at least 0), without
// standard errors and from the fit's first starts only (SearchStarts::few); the
// auxiliary roots of each fit's operators are added to the
// cloud. A refused fit is counted in failed. No further sample is drawn once
// `seconds` have passed since the start, and a fit still running then is stopped
// and its sample not counted, so `tried` may end below K. A fit refused for want
// of the optimiser ends the draw at once, with noOptimiser set and the sample not
// counted.
void sampleFittedRoots(const ArmaModel& model, std::int16_t n, std::int16_t samples,
                       RandomState& random, FittedRootCloud& cloud,
                       const CloudClock& clock = steadySeconds, double seconds = kCloudSeconds);
