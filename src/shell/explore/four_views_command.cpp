#include "shell/explore/four_views_command.h"

#include <cmath>
#include <cstdint>

#include "analysis/autocovariances.h"
#include "analysis/spectral_density.h"
#include "captions/explore_captions.h"
#include "console/graph_window.h"
#include "console/input.h"
#include "postscript/axes_and_curves.h"
#include "postscript/panels.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/panels.h"
#include "screen/pole_zero.h"
#include "shell/commands/autocovariance_plots.h"
#include "shell/base/correlogram_questions.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/dialogue.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"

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

// The window of 640 x 480 pixels: two panels above, two below, the caption under
// them (its first line 60 pixels below the caption frame's lower edge).
struct ScreenLayout {
  PlotFrame acf = boxOf(64, 44, 296, 184);
  PlotFrame pacf = boxOf(384, 44, 616, 184);
  PlotFrame density = boxOf(64, 244, 296, 384);
  int poleZeroX = 500;
  int poleZeroY = 314;
  int poleZeroRadius = 56;
  ReachArea poleZeroFrame{384, 244, 616, 384};  // the density's frame, mirrored
  PlotFrame caption = boxOf(0, 0, 639, 360);
};

// The page figure, 12 cm (340 points) wide and 270 high, y upwards: each panel
// 140 by 95 points in a frame of its own from (0, 0), placed by a translate.
struct PageArrangement {
  PlotFrame figure = boxOf(0, 0, 340, 270);
  PlotFrame panel = boxOf(0, 0, 140, 95);
  double leftX = 0.0, rightX = 195.0, upperY = 160.0, lowerY = 25.0;
  double titleRise = 6.0;
  double poleZeroX = 265.0, poleZeroY = 72.0, poleZeroRadius = 38.0;
  // the pole-zero panel's frame, where the fourth panel stands
  ReachArea poleZeroFrame{rightX, lowerY, rightX + 140.0, lowerY + 95.0};
};

struct Views {
  std::int16_t lags;
  CoefficientVector acf{};
  double acfDepth = 0.0;
  CoefficientVector pacf{};
  double pacfDepth = 0.0;
};

// The density for a frame's width, with its record; false when it cannot be represented.
bool densityFor(const ArmaModel& model, const PlotFrame& frame, SpectralOrdinates& f,
                SeriesInfo& record) {
  spectralDensityCurve(spectralModelOf(model), f, frame, record);
  for (int i = 0; i <= frame.right - frame.left; ++i) {
    if (!std::isfinite(f[i])) return false;
  }
  return true;
}

void showOnScreen(ProgramState& state, const Figure& figure, const Views& views,
                  const SpectralOrdinates& f, SeriesInfo record) {
  ScreenLayout at;
  openGraphWindow(state.screenFrame, state.anchorScreenFrame);
  double extent = 0.0;
  drawPanelTitle(at.acf, "ACF");
  drawCorrelogramFrame(views.lags, at.acf, extent, views.acfDepth);
  drawBars(views.lags, at.acf, extent, views.acf);
  drawPanelTitle(at.pacf, "PACF");
  drawCorrelogramFrame(views.lags, at.pacf, extent, views.pacfDepth);
  drawBars(views.lags, at.pacf, extent, views.pacf);
  drawPanelTitle(at.density, "Spectral density");
  drawFrequencyFrame(record, at.density);
  drawFrequencyScale(at.density);
  drawDensityCurve(record, at.density, f);
  PlotFrame poleZeroTitle = boxOf(at.poleZeroX - 70, at.density.top, 0, 0);
  drawPanelTitle(poleZeroTitle, "Poles x, zeros o");
  drawPoleZeroDiagramAt(at.poleZeroX, at.poleZeroY, at.poleZeroRadius, state.model,
                        at.poleZeroFrame);
  captionGraph(at.caption, figure);
  finishScreenGraph();
}

void writeOnPage(ProgramState& state, const Figure& figure, const Views& views,
                 const SpectralOrdinates& f, SeriesInfo record) {
  const PageArrangement at;
  const auto describe = [&] {
    PageFigure page = graphFigure(at.figure, Definitions::single);
    double extent = 0.0;
    PlotFrame panel = at.panel;
    const double titleY = at.panel.bottom + at.titleRise;
    describePanelTitle(page, at.leftX, at.upperY + titleY, "ACF");
    beginPanel(page, at.leftX, at.upperY);
    describeCorrelogramFrame(page, views.lags, panel, extent, views.acfDepth);
    describeBars(page, views.lags, panel, extent, views.acf);
    endPanel(page);
    describePanelTitle(page, at.rightX, at.upperY + titleY, "PACF");
    beginPanel(page, at.rightX, at.upperY);
    describeCorrelogramFrame(page, views.lags, panel, extent, views.pacfDepth);
    describeBars(page, views.lags, panel, extent, views.pacf);
    endPanel(page);
    describePanelTitle(page, at.leftX, at.lowerY + titleY, "Spectral density");
    beginPanel(page, at.leftX, at.lowerY);
    describeFrequencyFrame(page, record, panel);
    describeFrequencyScale(page, panel);
    describeDensityCurve(page, record, panel, f);
    endPanel(page);
    describePanelTitle(page, at.rightX, at.lowerY + titleY, "Poles x, zeros o");
    describePoleZeroPanel(page, at.poleZeroX, at.poleZeroY, at.poleZeroRadius, state.model,
                          at.poleZeroFrame);
    return page;
  };
  // one table for the four panels (figure_tables.h)
  const auto tabulate = [&] {
    return fourViewsTable(views.lags, views.acf, views.pacf, at.panel.right - at.panel.left, f,
                          state.model);
  };
  if (writeFigureFile(state.outputOptions, figure.caption, describe, tabulate)) {
    nextFigure(state.outputOptions);
  }
}

}  // namespace

void fourViewsCommand(ProgramState& state) {
  ensureModel(state);
  ensurePageParameters(state);
  const ArmaModel& model = state.model;
  writeTitle("    FOUR VIEWS OF ONE MODEL");
  Views views;
  views.lags = askLagCount();
  TheoreticalCorrelations theory;
  if (!modelCorrelations(model, views.lags, CorrelationKind::autocorrelation, theory)) return;
  views.acf = theory.rho;
  views.acfDepth = theory.rhoDepth;
  views.pacf = theory.pc;
  views.pacfDepth = theory.pcDepth;
  inShownSign(CorrelationKind::partial, state.conventions, views.lags, views.pacf, views.pacfDepth);

  SpectralOrdinates screenDensity{}, pageDensity{};
  SeriesInfo screenRecord, pageRecord;
  if (!densityFor(model, ScreenLayout{}.density, screenDensity, screenRecord) ||
      !densityFor(model, PageArrangement{}.panel, pageDensity, pageRecord)) {
    refuseDensityWithoutGraph();
    return;
  }

  const Figure figure{fourViewsCaption(model, state.conventions), CaptionLayout::wrapped};
  showOnScreen(state, figure, views, screenDensity, screenRecord);
  writeOnPage(state, figure, views, pageDensity, pageRecord);
}
