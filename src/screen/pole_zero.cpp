#include "screen/pole_zero.h"

#include <algorithm>
#include <cmath>

#include "core/complex_arithmetic.h"
#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"

namespace {

constexpr int kZeroRadius = 4;
constexpr double kCrossHalf = 5.0;  // half the side of the square the X spans
// How far a mark reaches from its root's point, rounding included: the X's
// half-diagonal 5 sqrt 2, the zero's circle.
constexpr double kPoleReach = 8.0;
constexpr double kZeroReach = kZeroRadius + 1.0;
constexpr double kBarb = 6.0;  // the barbs of a root beyond the frame
// what the terminal view shows for a pole and a zero (graphics.h, MarkPoint)
constexpr char kPoleSymbol = 'x';
constexpr char kZeroSymbol = 'o';

void moveTo(Complex p) { MoveTo(roundToPixel(p.re), roundToPixel(p.im)); }
void lineTo(Complex p) { LineTo(roundToPixel(p.re), roundToPixel(p.im)); }

// The mark of one pole about the centre c, `radius` pixels to one unit of modulus,
// or its radius cut at the frame's edge.
void drawPoleCrossAbout(Complex c, double radius, Complex pole, const ReachArea& frame) {
  const RadiusEnd end = radiusEnd(c.re, c.im, radius, pole, ImaginaryAxis::down,
                                  insetArea(frame, kPoleReach));
  if (end.beyond) {
    drawRootBeyond(c.re, c.im, end, true);
    return;
  }
  const double r = complexModulus(pole);
  const double theta = complexArgument(pole);
  // the mark on the positive real axis, then turned into place
  const Complex a{c.re + radius * r, c.im};
  const Complex b{a.re + kCrossHalf, a.im + kCrossHalf};
  const Complex d{a.re - kCrossHalf, a.im - kCrossHalf};
  const Complex e{a.re + kCrossHalf, a.im - kCrossHalf};
  const Complex f{a.re - kCrossHalf, a.im + kCrossHalf};
  const Complex at = rotateAbout(a, c, theta);
  moveTo(c);
  lineTo(at);
  moveTo(rotateAbout(b, c, theta));
  lineTo(rotateAbout(d, c, theta));
  moveTo(rotateAbout(e, c, theta));
  lineTo(rotateAbout(f, c, theta));
  // in the terminal view's coarse cells a cross and a small circle look alike
  MarkPoint(roundToPixel(at.re), roundToPixel(at.im), kPoleSymbol);
}

}  // namespace

ReachArea windowArea() {
  return ReachArea{0.0, 0.0, kCanvasWidth - 1.0, kCanvasHeight - 1.0};
}

void drawRootBeyond(double cx, double cy, const RadiusEnd& end, bool radius) {
  const Arrowhead head = beyondArrowhead(cx, cy, end, kBarb);
  const Complex tip{head.tipX, head.tipY};
  if (radius) {
    moveTo({cx, cy});
    lineTo(tip);
  }
  moveTo({head.leftX, head.leftY});
  lineTo(tip);
  lineTo({head.rightX, head.rightY});
}

Complex rotateAbout(Complex point, Complex centre, double angle) {
  const Complex d{point.re - centre.re, point.im - centre.im};
  Complex turned;
  polarToCartesian(PolarRoot{complexArgument(d) + angle, complexModulus(d)}, turned);
  return Complex{turned.re + centre.re, turned.im + centre.im};
}

void drawPoleCross(const PlotFrame& frame, Complex pole) {
  const Complex c{static_cast<double>(frame.centreX), static_cast<double>(frame.centreY)};
  drawPoleCrossAbout(c, kUnitCircleRadius, pole, windowArea());
}

void drawPoleZeroDiagram(const PlotFrame& frame, const ArmaModel& model) {
  drawPoleZeroDiagramAt(frame.centreX, frame.centreY, kUnitCircleRadius, model, windowArea());
}

void drawPoleZeroDiagramAt(int cx, int cy, int radius, const ArmaModel& model,
                           const ReachArea& frame) {
  const int reach = roundToPixel(1.25 * radius);
  Circle(cx, cy, radius);
  MoveTo(cx - reach, cy);
  LineTo(cx + reach, cy);
  MoveTo(cx, cy + reach);
  LineTo(cx, cy - reach);
  const int p = std::clamp<int>(model.p, 0, kMaxRoots);
  const int q = std::clamp<int>(model.q, 0, kMaxRoots);
  const Complex c{static_cast<double>(cx), static_cast<double>(cy)};
  for (int k = 1; k <= p; ++k) {
    drawPoleCrossAbout(c, radius, model.poles[static_cast<std::size_t>(k)], frame);
  }
  const ReachArea zeroArea = insetArea(frame, kZeroReach);
  for (int k = 1; k <= q; ++k) {
    const Complex z = model.zeros[static_cast<std::size_t>(k)];
    const RadiusEnd end = radiusEnd(c.re, c.im, radius, z, ImaginaryAxis::down, zeroArea);
    if (end.beyond) {
      drawRootBeyond(c.re, c.im, end, true);
      continue;
    }
    const int x = cx + roundToPixel(radius * z.re);
    const int y = cy - roundToPixel(radius * z.im);
    MoveTo(cx, cy);
    LineTo(x, y);
    Circle(x, y, kZeroRadius);
    MarkPoint(x, y, kZeroSymbol);
  }
}
