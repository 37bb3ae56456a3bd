// Page parameters: main-menu entry 1.
#pragma once

#include "shell/base/program_state.h"

// The whole dialogue: PostScript wanted?, TeXtures wanted? (asked only when
// PostScript is), then the frame size. Clears options.pageParametersPending.
// When PostScript is declined, wantTeXtures keeps its former value.
void setPageParameters(PlotFrame& screenFrame, PlotFrame& pageFrame, OutputOptions& options);

// Reads the frame's width (5..18 cm) and height (3..12 cm), out-of-range values
// clamped silently, and lays out both frames: the screen frame around its centre
// at 72 pixels per inch across and 29 per centimetre down, the page frame from
// (0, 0) in points. Halves round to the even neighbour.
void specifyFrame(PlotFrame& screenFrame, PlotFrame& pageFrame);

// Before a command draws a graph: while the page parameters are still pending,
// sounds the alert and runs the page-parameters dialogue on the session's frames
// and output options.
void ensurePageParameters(ProgramState& state);
