// A page figure of several graphs side by side: each panel drawn by the usual
// writers (axes_and_curves.h) in a frame of its own from (0, 0), moved into place
// by a translate of its own, with a title above it; and the pole-zero diagram as a
// panel of such a figure.
#pragma once

#include <string_view>

#include "core/records.h"
#include "postscript/postscript_file.h"

// "gsave" and "x y translate" (real:3:2 each): the drawing until endPanel has its
// origin at (x, y) of the figure.
void beginPanel(PostScriptFile& file, double x, double y);
// "grestore": back to the figure's coordinates.
void endPanel(PostScriptFile& file, double x, double y);

// The title in 10-point Times-Roman with its left end at (x, y), its baseline there.
void writePanelTitle(PostScriptFile& file, double x, double y, std::string_view title);

// The unit circle of `radius` points around (cx, cy), both axes reaching 1.25
// radius from it, per pole the radius to it and an X of half-size 3 points, per zero
// the radius to it and a circle of 2 points, at 0.5 points of line.
void writePoleZeroPanel(PostScriptFile& file, double cx, double cy, double radius,
                        const ArmaModel& model);
