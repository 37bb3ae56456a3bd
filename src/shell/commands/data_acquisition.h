// Main-menu entry 3: read or simulate a series, and the data graph that shows it.
//
// acquireData itself is declared in shell/commands.h with the other handlers.
#pragma once

#include "core/text.h"
#include "shell/commands/commands.h"

// The caption of the data graph: the data file's series by name, a series
// simulated from the model as it stands with the model's description, and a
// series simulated before the model last changed without one.
Text dataGraphCaption(const SeriesInfo& series, const ArmaModel& model);

// The data graph of the session's values[0..n-1], when the series has at least two values:
// the page parameters first while they are pending (with the alert); then the
// screen graph (frame, curve, caption, closing prompt, one console line); then,
// when PostScript is wanted, the same graph in the file the user names (none for
// an empty name). Updates the series' axis fields and both frames' origins.
void plotDataSeries(ProgramState& state, const Text& caption);
