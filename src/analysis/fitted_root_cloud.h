// The roots fitted by maximum likelihood to many samples drawn from one model: how
// far they stray from the model's own roots.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"

// The roots of every fit, in the order of the samples.
struct FittedRootCloud {
  std::vector<Complex> poles;
  std::vector<Complex> zeros;
  std::int32_t tried = 0;   // samples drawn and fitted or refused
  std::int32_t fitted = 0;  // samples fitted
  std::int32_t failed = 0;  // samples whose fit was refused, left out
  std::int64_t work = 0;    // the fits' work so far, in the units of kCloudWork
};

// The work the fits of one cloud may take, counted per likelihood as
// (n + 160) (r + 1) (p + q + 1), with r = max(p, q + 1) the filter's state
// dimension: on a current machine a likelihood costs 0.8 to 2.5 ns for each such
// unit, so a cloud takes at most about 4 seconds. 1000 fits of an ARMA(2, 1) to
// 500 values take 70% of it (under a second); fits of an ARMA(5, 5) to 500
// values, 150 ms each, stop after about 20 samples.
inline constexpr std::int64_t kCloudWork = 1'600'000'000;

// K series of n values (n 16..500) simulated from the model with `random`, each
// fitted by exact maximum likelihood with the model's orders p and q (p + q at
// most 10, each at least 0), without standard errors and from the fit's first
// starts only (SearchStarts::few); the auxiliary roots of each
// fit's operators are added to the cloud. A refused fit is counted in failed. No
// further sample is drawn once the work reaches `workLimit`, so `tried` may end
// below K.
void sampleFittedRoots(const ArmaModel& model, std::int16_t n, std::int16_t samples,
                       RandomState& random, FittedRootCloud& cloud,
                       std::int64_t workLimit = kCloudWork);
