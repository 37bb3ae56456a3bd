/*
 * Marks a second model's roots over a pole-zero diagram, using upright crosses and squares where
 * the diagram itself has turned crosses and circles, so the two sets stay distinguishable.
 */
#include "screen/generating_roots.h"

#include "platform/graphics/graphics.h"
#include "plot/axis_scale.h"
#include "screen/pole_zero.h"

namespace {

constexpr int kCrossArm = 6;
constexpr int kHalfSquare = 4;

int column(const PlotFrame& frame, Complex z) {
  return frame.centreX + roundToPixel(kUnitCircleRadius * z.re);
}
int row(const PlotFrame& frame, Complex z) {
  // Subtracted because rows grow downwards: im = 0.5 lies 54 pixels above the centre.
  return frame.centreY - roundToPixel(kUnitCircleRadius * z.im);
}

}  // namespace

void drawGeneratingRoots(const PlotFrame& frame, const ArmaModel& model) {
  // Roots are stored from index 1; kMaxRoots bounds the reads.
  for (int k = 1; k <= model.p && k <= kMaxRoots; ++k) {
    const int x = column(frame, model.poles[k]);
    const int y = row(frame, model.poles[k]);
    Line(x - kCrossArm, y, x + kCrossArm, y);
    Line(x, y - kCrossArm, x, y + kCrossArm);
  }
  for (int k = 1; k <= model.q && k <= kMaxRoots; ++k) {
    const int x = column(frame, model.zeros[k]);
    const int y = row(frame, model.zeros[k]);
    Rectangle(x - kHalfSquare, y - kHalfSquare, x + kHalfSquare, y + kHalfSquare);
  }
}
