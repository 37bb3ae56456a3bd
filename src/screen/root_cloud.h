// The cloud of roots fitted to many samples, on the scale of the pole-zero diagram
// (108 pixels to one unit around centreX, centreY); window pixels, y downwards,
// rounded to the nearest integer. Call only while the window is open.
#pragma once

#include <span>

#include "core/records.h"

// Each fitted pole a small upright cross of arms 1 pixel, each fitted zero the
// outline of a square of side 3 pixels around its point; no radii. A root whose
// mark would leave the window is an arrowhead at its edge pointing the root's way
// (drawRootBeyond, without the radius).
void drawRootCloud(const PlotFrame& frame, std::span<const Complex> poles,
                   std::span<const Complex> zeros);
