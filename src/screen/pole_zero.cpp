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
// or its radius cut at the frame's edge; the X spans a square of half-side `half`
// and reaches `reach` from the pole's point, drawn `thickness` thick (the radius
// always thin).
void drawPoleCrossAbout(Complex c, double radius, Complex pole, const ReachArea& frame,
                        double half = kCrossHalf, double reach = kPoleReach,
                        int thickness = kNormalWidth) {
  const RadiusEnd end = radiusEnd(c.re, c.im, radius, pole, ImaginaryAxis::down,
                                  insetArea(frame, reach));
  if (end.beyond) {
    drawRootBeyond(c.re, c.im, end, true);
    return;
  }
  const double r = complexModulus(pole);
  const double theta = complexArgument(pole);
  // the mark on the positive real axis, then turned into place
  const Complex a{c.re + radius * r, c.im};
  const Complex b{a.re + half, a.im + half};
  const Complex d{a.re - half, a.im - half};
  const Complex e{a.re + half, a.im - half};
  const Complex f{a.re - half, a.im + half};
  const Complex at = rotateAbout(a, c, theta);
  moveTo(c);
  lineTo(at);
  if (thickness != kNormalWidth) SetLineStyle(kSolidLine, 0, thickness);
  moveTo(rotateAbout(b, c, theta));
  lineTo(rotateAbout(d, c, theta));
  moveTo(rotateAbout(e, c, theta));
  lineTo(rotateAbout(f, c, theta));
  if (thickness != kNormalWidth) SetLineStyle(kSolidLine, 0, kNormalWidth);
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

void drawPoleZeroAxes(int cx, int cy, int radius) {
  const int reach = roundToPixel(1.25 * radius);
  Circle(cx, cy, radius);
  MoveTo(cx - reach, cy);
  LineTo(cx + reach, cy);
  MoveTo(cx, cy + reach);
  LineTo(cx, cy - reach);
}

void drawModelRootsOverCloud(const PlotFrame& frame, const ArmaModel& model) {
  constexpr double kHalf = 7.0;                          // the X: 14 by 14 pixels
  constexpr double kReach = kHalf * 1.41421356 + 2.0;    // its thick diagonal, rounded
  constexpr int kRadius = 6;                             // the zero: circles of 6 and 7
  const Complex c{static_cast<double>(frame.centreX), static_cast<double>(frame.centreY)};
  const int p = std::clamp<int>(model.p, 0, kMaxRoots);
  const int q = std::clamp<int>(model.q, 0, kMaxRoots);
  for (int k = 1; k <= p; ++k) {
    drawPoleCrossAbout(c, kUnitCircleRadius, model.poles[static_cast<std::size_t>(k)],
                       windowArea(), kHalf, kReach, kThickWidth);
  }
  const ReachArea zeroArea = insetArea(windowArea(), kRadius + 2.0);
  for (int k = 1; k <= q; ++k) {
    const Complex z = model.zeros[static_cast<std::size_t>(k)];
    const RadiusEnd end =
        radiusEnd(c.re, c.im, kUnitCircleRadius, z, ImaginaryAxis::down, zeroArea);
    if (end.beyond) {
      drawRootBeyond(c.re, c.im, end, true);
      continue;
    }
    const int x = frame.centreX + roundToPixel(kUnitCircleRadius * z.re);
    const int y = frame.centreY - roundToPixel(kUnitCircleRadius * z.im);
    MoveTo(frame.centreX, frame.centreY);
    LineTo(x, y);
    Circle(x, y, kRadius);
    Circle(x, y, kRadius + 1);
    MarkPoint(x, y, kZeroSymbol);
  }
}

void drawPoleZeroDiagramAt(int cx, int cy, int radius, const ArmaModel& model,
                           const ReachArea& frame) {
  drawPoleZeroAxes(cx, cy, radius);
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
