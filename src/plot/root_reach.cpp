#include "plot/root_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kBarbCos = 0.86602540378443865;  // cos 30 degrees
constexpr double kBarbSin = 0.5;                  // sin 30 degrees

bool holds(const ReachArea& area, double x, double y) {
  return x >= area.left && x <= area.right && y >= area.low && y <= area.high;
}

// A direction along a part of the root: its sign for an infinite part, else
// the part itself over the larger finite magnitude (so 1e300 parts do not
// overflow when squared later).
double directionPart(double part, double larger) {
  if (std::isinf(part)) return part > 0.0 ? 1.0 : -1.0;
  if (std::isinf(larger)) return 0.0;
  return part / larger;
}

// How far along (u, v) from the centre the ray meets the edge that it leaves by.
double exitDistance(double cx, double cy, double u, double v, const ReachArea& area) {
  double t = std::numeric_limits<double>::infinity();
  if (u > 0.0) t = std::min(t, (area.right - cx) / u);
  if (u < 0.0) t = std::min(t, (area.left - cx) / u);
  if (v > 0.0) t = std::min(t, (area.high - cy) / v);
  if (v < 0.0) t = std::min(t, (area.low - cy) / v);
  return std::max(t, 0.0);
}

}  // namespace

RadiusEnd radiusEnd(double cx, double cy, double scale, Complex root, ImaginaryAxis axis,
                    const ReachArea& area) {
  const double sign = axis == ImaginaryAxis::up ? 1.0 : -1.0;
  const double x = cx + scale * root.re;
  const double y = cy + sign * (scale * root.im);
  if (std::isnan(root.re) || std::isnan(root.im) || holds(area, x, y)) {
    return RadiusEnd{x, y, false};
  }
  const double larger = std::max(std::fabs(root.re), std::fabs(root.im));
  const double u = directionPart(root.re, larger);
  const double v = sign * directionPart(root.im, larger);
  const double t = exitDistance(cx, cy, u, v, area);
  // on the edge, whatever the rounding of the product
  return RadiusEnd{std::clamp(cx + t * u, area.left, area.right),
                   std::clamp(cy + t * v, area.low, area.high), true};
}

Arrowhead beyondArrowhead(double cx, double cy, const RadiusEnd& end, double length) {
  const double dx = end.x - cx, dy = end.y - cy;
  const double norm = std::hypot(dx, dy);
  // from the tip back towards the centre, turned either way by 30 degrees
  const double bx = norm > 0.0 ? -dx / norm : -1.0;
  const double by = norm > 0.0 ? -dy / norm : 0.0;
  Arrowhead head{end.x, end.y, 0.0, 0.0, 0.0, 0.0};
  head.leftX = end.x + length * (bx * kBarbCos - by * kBarbSin);
  head.leftY = end.y + length * (bx * kBarbSin + by * kBarbCos);
  head.rightX = end.x + length * (bx * kBarbCos + by * kBarbSin);
  head.rightY = end.y + length * (-bx * kBarbSin + by * kBarbCos);
  return head;
}

ReachArea insetArea(const ReachArea& area, double inset) {
  return ReachArea{area.left + inset, area.low + inset, area.right - inset, area.high - inset};
}
