// The cloud of roots fitted to many samples, on the scale of the pole-zero diagram
// (108 pixels to one unit around centreX, centreY); window pixels, y downwards,
// rounded to the nearest integer. Call only while the window is open.
#pragma once

#include <span>

#include "core/records.h"

// Each fitted root, pole or zero, a dot: a small upright cross of arms 1 pixel,
// in the colour of the moment; no radii. A root whose
// mark would leave the window is an arrowhead at its edge pointing the root's way
// (drawRootBeyond, without the radius).
void drawRootCloud(const PlotFrame& frame, std::span<const Complex> poles,
                   std::span<const Complex> zeros);

// The colours of the cloud's diagram on the window's blue: the unit circle and
// axes yellow as every graph's, the fitted roots light cyan, the model's light red.
inline constexpr int kDiagramColour = 14;
inline constexpr int kCloudColour = 11;
inline constexpr int kModelRootColour = 12;

// The whole diagram of a cloud: the unit circle and the axes, the cloud
// (drawRootCloud) in light cyan, then the model's roots over it, larger, in light
// red (drawModelRootsOverCloud); the colour left yellow.
void drawRootCloudDiagram(const PlotFrame& frame, const ArmaModel& model,
                          std::span<const Complex> poles, std::span<const Complex> zeros);
