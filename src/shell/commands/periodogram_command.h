// Main-menu entry 7: the periodogram of the current series over the frequencies
// 0 to pi (periodogramCommand is declared in shell/commands.h).
//
// With no series the alert and the data acquisition command come first, then the
// page parameters while pending (with the alert). The console explains why the
// series is shortened and shows the factors of its length before and after; a
// series of fewer than 16 values is refused there with a pause. An empirical
// series is centred on series.mean first, a simulated one is used as it is.
// Showing the screen graph advances the figure number by one, and a PostScript
// file, when written, by one more.
#pragma once

#include "shell/commands/commands.h"
