// The pole-zero diagram on screen: the unit circle (108 pixels to one unit of
// modulus) around the screen frame's centre (centreX, centreY), the real and
// imaginary axes reaching 135 pixels from it, a cross for every pole and a small
// circle for every zero, each joined to the centre by a radial line; each pole and
// zero is also marked (MarkPoint) 'x' and 'o' at its point, which is what the
// terminal view shows of them (the window is unchanged). Window pixels,
// y downwards; positions rounded to the nearest integer, halves to even. Call only
// while the graphics window is open.
#pragma once

#include "core/records.h"
#include "plot/root_reach.h"

inline constexpr int kUnitCircleRadius = 108;
inline constexpr int kPoleZeroAxisReach = 135;  // round(108 * 1.25)

// The whole diagram of model.poles[1..p] and model.zeros[1..q]; no labels, no box.
// A zero at z is a circle of radius 4 at (cx + round(108 re z), cy - round(108 im z)).
// A root whose mark would leave the window is drawn as its radius cut at the
// window's edge (less the mark's reach) with an arrowhead there (drawRootBeyond).
void drawPoleZeroDiagram(const PlotFrame& frame, const ArmaModel& model);

// The mark of one pole z = r e^(i theta): the mark built on the positive real axis at
// A = (cx + 108 r, cy), an X of half-diagonals 5 sqrt 2 around A, then the radius
// C-A and both diagonals turned about C by theta in window coordinates (clockwise on
// the screen; the conjugate pairs make the set of marks the same either way).
void drawPoleCross(const PlotFrame& frame, Complex pole);

// The same diagram at any size: the unit circle of `radius` pixels around
// (cx, cy), the axes reaching round(1.25 radius) from it, the marks as above with
// 108 replaced by radius (the crosses and zero circles keep their size), each kept
// inside `frame` (window pixels) as the whole diagram is kept inside the window.
void drawPoleZeroDiagramAt(int cx, int cy, int radius, const ArmaModel& model,
                           const ReachArea& frame);

// The unit circle of `radius` pixels around (cx, cy) and the axes reaching
// round(1.25 radius) from it, as drawPoleZeroDiagramAt draws them.
void drawPoleZeroAxes(int cx, int cy, int radius);

// The model's roots as they are drawn over a cloud of fitted ones, larger than the
// diagram's own marks so that the cloud cannot hide them: each radius, then at a
// pole an X of half-side 7 pixels 3 pixels thick, at a zero circles of radius 6
// and 7; marked 'x' and 'o' for the terminal view; in the colour of the moment.
void drawModelRootsOverCloud(const PlotFrame& frame, const ArmaModel& model);

// The window, 0..639 by 0..479, as the area the whole diagram keeps to.
ReachArea windowArea();

// A root beyond the frame: its radius from (cx, cy) to the end's point on the
// frame's edge when `radius`, and an open arrowhead there, two barbs 6 pixels
// long 30 degrees either side of the radius (MoveTo the left barb's end, LineTo
// the tip, LineTo the right barb's end), every point rounded to the pixel.
void drawRootBeyond(double cx, double cy, const RadiusEnd& end, bool radius);

// point turned about centre by angle radians (counter-clockwise in a y-up plane).
Complex rotateAbout(Complex point, Complex centre, double angle);
