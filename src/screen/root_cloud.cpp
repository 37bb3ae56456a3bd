/*
 * Plots many fitted roots as tiny marks on the pole-zero diagram's scale. Each root becomes a
 * pixel through column and row, and the poles are drawn before the zeros, so a zero's square lands
 * over any cross it meets.
 */
#include "screen/root_cloud.h"

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "screen/pole_zero.h"

namespace {

int column(const PlotFrame& frame, Complex z) {
  return frame.centreX + roundToPixel(kUnitCircleRadius * z.re);
}
int row(const PlotFrame& frame, Complex z) {
  // Subtracted because window y grows downwards: an imaginary part of 0.5 gives centreY - 54,
  // above the centre.
  return frame.centreY - roundToPixel(kUnitCircleRadius * z.im);
}

}  // namespace

void drawRootCloud(const PlotFrame& frame, std::span<const Complex> poles,
                   std::span<const Complex> zeros) {
  for (const Complex& z : poles) {
    const int x = column(frame, z), y = row(frame, z);
    Line(x - 1, y, x + 1, y);
    Line(x, y - 1, x, y + 1);
  }
  for (const Complex& z : zeros) {
    const int x = column(frame, z), y = row(frame, z);
    Rectangle(x - 1, y - 1, x + 1, y + 1);
  }
}
