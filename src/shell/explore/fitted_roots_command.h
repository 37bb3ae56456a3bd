// Item 4 of the explore menu: how far the roots fitted by maximum likelihood to
// samples drawn from the model stray from the model's own roots.
#pragma once

#include "analysis/fitted_root_cloud.h"
#include "shell/base/program_state.h"

// Says how many of the K samples of n were fitted as ARMA(p, q) models, how many
// were left out, and, where the time ran out, after how many samples.
void writeCloudSummary(const FittedRootCloud& cloud, int samples, int n, int p, int q);

// The clock the item times its fits by (steadySeconds unless a test has set its
// own); returns the one it replaces.
CloudClock setCloudClock(CloudClock clock);

// Asks n and K as items 2 and 3 do, fits the samples for at most kCloudSeconds
// and says how many were fitted and how many left out (and, where the time ran
// out, after how many); then the pole-zero diagram of the model with the cloud of
// fitted roots, on the screen and in a figure file (no caption and no figure
// number in the file, as the pole-zero diagram has none). White noise, with no
// root to fit, and models of more than 10 coefficients are refused with a pause,
// and so is the draw where the optimiser cannot be loaded.
void fittedRootsVariabilityCommand(ProgramState& state);
