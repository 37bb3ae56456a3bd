// The explore entry of the main menu: what the model's roots mean, how far
// samples drawn from it stray from its theory, and four views of it at once.
//
// Its menu repeats until "Return to the Main Menu" is chosen. Every item that needs
// a model and finds none sounds the alert and runs the model command first; every
// graph is shown in the window and, when figure files are wanted, written to one.
#pragma once

#include "shell/base/program_state.h"

// The menu: "    EXPLORE THE MODEL" and its entries, read in 1..their count; the
// choices after "Return to the Main Menu" (entry 6) follow the described ones so
// that recorded sessions keep choosing by the same numbers.
void exploreModel(ProgramState& state);

// 1: per root of each operator its modulus, argument, half-life, and sign
// changes or period; the peaks of the autoregressive part's spectral density;
// then the stability test of the autoregressive operator row by row; then how
// R and statsmodels write the same model, correlations, density and periodogram.
// Three screens, each ended by a pause.
void showRootsAndCycles(ProgramState& state);

// 2 and 3: shell/explore/sampling_variability_command.h. 4:
// shell/explore/fitted_roots_command.h. 5: shell/explore/four_views_command.h.
// "Save the Results": shell/commands/results_command.h. The root card (the
// roots, their cycles and the peaks) and the stability card join the results.
