// Main-menu entry 4: logarithms, differences and the polynomial trend; seasonal
// differences, square roots, the Box-Cox transform and the tests for a unit root.
//
// transformData itself is declared in shell/commands.h with the other handlers.
#pragma once

#include "shell/commands/commands.h"

// The trend dialogue: the page parameters while pending, a series read and named
// when there is none, the degree (0 to 12, and at most n - 1), the data with the
// fitted trend and then the residuals, each on screen and, when PostScript is
// wanted, in a file the user names; last the question whether the residuals
// replace the series (keeping its name and flags). A series of no values gets a
// message and a pause instead of the degree question.
void fitPolynomialTrend(ProgramState& state);
