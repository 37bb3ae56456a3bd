// How far the radius of a root reaches inside a diagram's frame: the pole-zero
// diagram on the screen and on the page, the panel of the four views and the
// clouds of fitted roots all keep their drawing inside a rectangle, and a root
// whose mark would leave it is shown by its radius cut at the rectangle's edge
// with a short arrowhead there pointing the root's way. Pure geometry in the
// device's own units (window pixels with y downwards, or page points with y
// upwards), so the screen and every page form cut a root at the same place.
#pragma once

#include "core/records.h"

// A rectangle of the device: x from left to right, y from low to high (left <
// right, low < high, whichever way the device's y grows).
struct ReachArea {
  double left, low, right, high;
};

// Which way the imaginary axis runs in the device's y: up on the page, down on
// the screen.
enum class ImaginaryAxis { up, down };

// Where the radius of a root ends. Inside: the root's own point, computed as
// (cx + scale re, cy +- scale im) the way the diagrams have always placed it.
// Beyond: the point where the ray from the centre towards the root leaves the
// area, on its edge.
struct RadiusEnd {
  double x, y;
  bool beyond;
};

// The end of the radius of `root` drawn from (cx, cy), `scale` device units to one
// unit of modulus, kept in `area` (which must hold the centre). A root whose point
// lies in the area (edges included) is inside. Infinite parts point along their
// sign; a root with a part that is not a number is taken as inside, drawn as it
// always was, since it has no direction to point.
RadiusEnd radiusEnd(double cx, double cy, double scale, Complex root, ImaginaryAxis axis,
                    const ReachArea& area);

// The arrowhead of a root beyond the area: its tip at the end of the cut radius
// and two barbs `length` units long, 30 degrees either side of the radius, back
// towards the centre.
struct Arrowhead {
  double tipX, tipY;
  double leftX, leftY;
  double rightX, rightY;
};
Arrowhead beyondArrowhead(double cx, double cy, const RadiusEnd& end, double length);

// The area `inset` units inside the rectangle, for marks of that reach.
ReachArea insetArea(const ReachArea& area, double inset);
