// The model command (main-menu entry 2, also run by the commands that need a
// model) and the pole-zero command that shows the model's roots.
#pragma once

#include "shell/commands/commands.h"

// modelCommand (declared in shell/commands.h): the title "    SPECIFY THE ARMA
// PARAMETERS"; with a model already there, the alert and the question whether to
// discard it; the model dialogue when there was no model or the answer is
// yes. Then model.unspecified = false and series.simulated = false
// (whether the model was kept or not), and the pole-zero command.

// The pole-zero diagram: page parameters first while pending (with the alert);
// a model never specified gets an explanation, a pause and the model
// dialogue. Then the screen graph with poleZeroCaption and, when PostScript is
// wanted, the pole-zero document in the file the user names (no caption, no
// figure number).
void poleZeroCommand(ProgramState& state);
