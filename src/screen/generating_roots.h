// The second mark of the pole-zero diagram: the roots of the model that generated
// a series, beside the roots of the model fitted to it. On the scale of the
// diagram (108 pixels to one unit around centreX, centreY); window pixels, y
// downwards, rounded to the nearest integer. Call only while the window is open.
#pragma once

#include "core/records.h"

// Each pole an upright cross of arms 6 pixels at (cx + round(108 re), cy -
// round(108 im)), each zero a square of side 8 around its point; no radii. A root
// whose mark would leave the window is an arrowhead at its edge pointing the
// root's way (drawRootBeyond, without the radius).
void drawGeneratingRoots(const PlotFrame& frame, const ArmaModel& model);
