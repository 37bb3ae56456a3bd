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

// A cloud mark reaches a pixel from its point, and its rounding half a pixel more.
constexpr double kCloudReach = 2.0;

// Whether the root's mark stays in the window; else its arrowhead is drawn at the
// window's edge.
bool drawnInside(const PlotFrame& frame, Complex z) {
  const double cx = frame.centreX, cy = frame.centreY;
  const RadiusEnd end = radiusEnd(cx, cy, kUnitCircleRadius, z, ImaginaryAxis::down,
                                  insetArea(windowArea(), kCloudReach));
  if (end.beyond) drawRootBeyond(cx, cy, end, false);
  return !end.beyond;
}

}  // namespace

void drawRootCloud(const PlotFrame& frame, std::span<const Complex> poles,
                   std::span<const Complex> zeros) {
  for (std::span<const Complex> roots : {poles, zeros}) {
    for (const Complex& z : roots) {
      if (!drawnInside(frame, z)) continue;
      const int x = column(frame, z), y = row(frame, z);
      Line(x - 1, y, x + 1, y);
      Line(x, y - 1, x, y + 1);
    }
  }
}

void drawRootCloudDiagram(const PlotFrame& frame, const ArmaModel& model,
                          std::span<const Complex> poles, std::span<const Complex> zeros) {
  drawPoleZeroAxes(frame.centreX, frame.centreY, kUnitCircleRadius);
  SetColor(kCloudColour);
  drawRootCloud(frame, poles, zeros);
  SetColor(kModelRootColour);
  drawModelRootsOverCloud(frame, model);
  SetColor(kDiagramColour);
}
