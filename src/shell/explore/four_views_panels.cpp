/*
 * Fixes where the four panels stand in the window and draws them from values computed beforehand.
 * densityFor fills the ordinates for one frame's width, so the density in FourViews must have been
 * made for the density frame of FourViewsScreen. The drawing only reads the views, so a caller may
 * refill them and draw again.
 */
#include "shell/explore/four_views_panels.h"

#include <cmath>

#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/panels.h"
#include "screen/pole_zero.h"

namespace {

PlotFrame boxOf(int left, int top, int right, int bottom) {
  PlotFrame frame;
  frame.left = static_cast<std::int16_t>(left);
  frame.top = static_cast<std::int16_t>(top);
  frame.right = static_cast<std::int16_t>(right);
  frame.bottom = static_cast<std::int16_t>(bottom);
  frame.originX = left;
  frame.originY = bottom;
  return frame;
}

}  // namespace

// The caption's first line 60 pixels below the caption frame's lower edge.
FourViewsScreen::FourViewsScreen()
    : acf(boxOf(64, 44, 296, 184)),
      pacf(boxOf(384, 44, 616, 184)),
      density(boxOf(64, 244, 296, 384)),
      caption(boxOf(0, 0, 639, 360)) {}

bool densityFor(const ArmaModel& model, const PlotFrame& frame, SpectralOrdinates& f,
                SeriesInfo& record) {
  spectralDensityCurve(spectralModelOf(model), f, frame, record);
  // Both edges count, so a frame from 64 to 296 has 233 ordinates to check; a single infinity or
  // NaN rejects the density.
  for (int i = 0; i <= frame.right - frame.left; ++i) {
    if (!std::isfinite(f[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

void drawFourViewPanels(const FourViews& views, const ArmaModel& model, bool correlations,
                        bool density) {
  FourViewsScreen at;
  double extent = 0.0;
  drawPanelTitle(at.acf, "ACF");
  // labels 0.5 apart: a terminal of 24 rows gives the panel's 140 pixels 7 rows
  drawCorrelogramFrame(views.lags, at.acf, extent, correlations ? views.acfDepth : 0.0,
                       ValueLabels::halves);
  if (correlations) drawBars(views.lags, at.acf, extent, views.acf);
  drawPanelTitle(at.pacf, "PACF");
  drawCorrelogramFrame(views.lags, at.pacf, extent, correlations ? views.pacfDepth : 0.0,
                       ValueLabels::halves);
  if (correlations) drawBars(views.lags, at.pacf, extent, views.pacf);
  drawPanelTitle(at.density, "Spectral density");
  SeriesInfo record = views.record;
  // The record of a rejected density may hold no usable maximum; fixed values let the empty frame
  // still be drawn.
  if (!density) {
    record.valueMax = 1.0;
    record.indexMin = 0.0;
  }
  drawFrequencyFrame(record, at.density);
  drawFrequencyScale(at.density);
  if (density) drawDensityCurve(record, at.density, views.density);
  // Only the left and top edges are set: 500 - 70 = 430, and the density panel's top of 244, which
  // puts the two lower titles level.
  PlotFrame poleZeroTitle = boxOf(at.poleZeroX - 70, at.density.top, 0, 0);
  drawPanelTitle(poleZeroTitle, "Poles x, zeros o");
  drawPoleZeroDiagramAt(at.poleZeroX, at.poleZeroY, at.poleZeroRadius, model, at.poleZeroFrame);
}
