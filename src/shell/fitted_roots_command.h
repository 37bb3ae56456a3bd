// Item 4 of the explore menu: how far the roots fitted by maximum likelihood to
// samples drawn from the model stray from the model's own roots.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "shell/program_state.h"

// The roots of every fit, in the order of the samples.
struct FittedRootCloud {
  std::vector<Complex> poles;
  std::vector<Complex> zeros;
  std::int32_t fitted = 0;  // samples fitted
  std::int32_t failed = 0;  // samples whose fit was refused, left out
};

// K series of n values (n 16..500) simulated from the model with `random`, each
// fitted by exact maximum likelihood with the model's orders p and q (p + q at
// most 10, each at least 0), without standard errors; the auxiliary roots of
// each fit's operators are added to the cloud. A refused fit is counted in failed.
void sampleFittedRoots(const ArmaModel& model, std::int16_t n, std::int16_t samples,
                       RandomState& random, FittedRootCloud& cloud);

// Asks n and K as items 2 and 3 do, fits the samples and says how many were
// fitted and how many left out; then the pole-zero diagram of the model with the
// cloud of fitted roots, on the screen and in a figure file (no caption and no
// figure number in the file, as the pole-zero diagram has none). White noise, with
// no root to fit, and models of more than 10 coefficients are refused with a pause.
void fittedRootsVariabilityCommand(ProgramState& state);
