/*
 * Marks a model's poles with crosses and its zeros with squares on the unit circle's scale. Each
 * root is first tested against the window shrunk by its mark's reach; one that fails gets an
 * arrowhead instead and its mark is skipped.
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
  // The imaginary part is subtracted because rows grow downwards: at 108 pixels to the unit, 0.5 +
  // 0.5i lies 54 right of the centre and 54 above it.
  return frame.centreY - roundToPixel(kUnitCircleRadius * z.im);
}

// Whether the root's mark, of that reach (its rounding included), stays in the
// window; else its arrowhead is drawn at the window's edge.
bool drawnInside(const PlotFrame& frame, Complex z, double reach) {
  // Not a pure test: when the answer is false, the arrowhead has already been drawn.
  const double cx = frame.centreX, cy = frame.centreY;
  const RadiusEnd end = radiusEnd(cx, cy, kUnitCircleRadius, z, ImaginaryAxis::down,
                                  insetArea(windowArea(), reach));
  if (end.beyond) drawRootBeyond(cx, cy, end, false);
  return !end.beyond;
}

}  // namespace

void drawGeneratingRoots(const PlotFrame& frame, const ArmaModel& model) {
  // Roots are stored from index 1, and kMaxRoots bounds the loop whatever order the model states.
  for (int k = 1; k <= model.p && k <= kMaxRoots; ++k) {
    if (!drawnInside(frame, model.poles[k], kCrossArm + 1.0)) continue;
    const int x = column(frame, model.poles[k]);
    const int y = row(frame, model.poles[k]);
    Line(x - kCrossArm, y, x + kCrossArm, y);
    Line(x, y - kCrossArm, x, y + kCrossArm);
  }
  for (int k = 1; k <= model.q && k <= kMaxRoots; ++k) {
    if (!drawnInside(frame, model.zeros[k], kHalfSquare + 1.0)) continue;
    const int x = column(frame, model.zeros[k]);
    const int y = row(frame, model.zeros[k]);
    Rectangle(x - kHalfSquare, y - kHalfSquare, x + kHalfSquare, y + kHalfSquare);
  }
}
