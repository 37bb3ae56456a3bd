// Main-menu entry 6: the spectral density of the model over the frequencies 0 to
// pi (spectralDensityCommand is declared in shell/commands.h).
//
// With no model the alert and the model command come first, then the page
// parameters while pending (with the alert). One ordinate per pixel column of the
// screen frame, f[0..W]; the same ordinates make the PostScript curve. The graph
// is captioned spectrumCaption(model).
#pragma once

#include "shell/commands/commands.h"
