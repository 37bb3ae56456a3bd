#include "screen/pole_zero.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/graphics.h"
#include "screen/axis_scale.h"

namespace {

constexpr int kZeroRadius = 4;
constexpr double kCrossHalf = 5.0;  // half the side of the square the X spans

// The conventions of the model's complex helpers: sign(0) = +1, the argument lies
// in (-pi, pi], arg 0 = pi/2 and the argument of a negative real is +pi.
double signOf(double x) { return x < 0.0 ? -1.0 : 1.0; }

double argumentOf(Complex z) {
  if (z.re == 0.0) return signOf(z.im) * std::numbers::pi / 2.0;
  double a = std::atan(z.im / z.re);
  if (z.re < 0.0) a += signOf(z.im) * std::numbers::pi;
  return a;
}

double modulusOf(Complex z) {
  const long double re = z.re;
  const long double im = z.im;
  return static_cast<double>(std::sqrt(re * re + im * im));
}

// argument in radians
Complex fromPolar(double modulus, double argument) {
  return Complex{std::cos(argument) * modulus, modulus * std::sin(argument)};
}

void moveTo(Complex p) { MoveTo(roundToPixel(p.re), roundToPixel(p.im)); }
void lineTo(Complex p) { LineTo(roundToPixel(p.re), roundToPixel(p.im)); }

}  // namespace

Complex rotateAbout(Complex point, Complex centre, double angle) {
  const Complex d{point.re - centre.re, point.im - centre.im};
  const Complex turned = fromPolar(modulusOf(d), argumentOf(d) + angle);
  return Complex{turned.re + centre.re, turned.im + centre.im};
}

void drawPoleCross(const PlotFrame& frame, Complex pole) {
  const double r = modulusOf(pole);
  const double theta = argumentOf(pole);
  const Complex c{static_cast<double>(frame.centreX), static_cast<double>(frame.centreY)};
  // the mark on the positive real axis, then turned into place
  const Complex a{c.re + kUnitCircleRadius * r, c.im};
  const Complex b{a.re + kCrossHalf, a.im + kCrossHalf};
  const Complex d{a.re - kCrossHalf, a.im - kCrossHalf};
  const Complex e{a.re + kCrossHalf, a.im - kCrossHalf};
  const Complex f{a.re - kCrossHalf, a.im + kCrossHalf};
  moveTo(c);
  lineTo(rotateAbout(a, c, theta));
  moveTo(rotateAbout(b, c, theta));
  lineTo(rotateAbout(d, c, theta));
  moveTo(rotateAbout(e, c, theta));
  lineTo(rotateAbout(f, c, theta));
}

void drawPoleZeroDiagram(const PlotFrame& frame, const ArmaModel& model) {
  const int cx = frame.centreX;
  const int cy = frame.centreY;
  Circle(cx, cy, kUnitCircleRadius);
  MoveTo(cx - kPoleZeroAxisReach, cy);
  LineTo(cx + kPoleZeroAxisReach, cy);
  MoveTo(cx, cy + kPoleZeroAxisReach);
  LineTo(cx, cy - kPoleZeroAxisReach);
  const int p = std::clamp<int>(model.p, 0, kMaxRoots);
  const int q = std::clamp<int>(model.q, 0, kMaxRoots);
  for (int k = 1; k <= p; ++k) drawPoleCross(frame, model.poles[static_cast<std::size_t>(k)]);
  for (int k = 1; k <= q; ++k) {
    const Complex z = model.zeros[static_cast<std::size_t>(k)];
    const int x = cx + roundToPixel(kUnitCircleRadius * z.re);
    const int y = cy - roundToPixel(kUnitCircleRadius * z.im);
    MoveTo(cx, cy);
    LineTo(x, y);
    Circle(x, y, kZeroRadius);
  }
}
