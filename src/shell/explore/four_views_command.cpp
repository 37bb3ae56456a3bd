/*
 * Computes one model's correlations and spectral density, then lays them out twice: as four panels
 * in the window and as one page figure. The correlations and the density are all computed before
 * the window opens, so a refusal leaves no half-drawn graph. Both outputs share the correlations
 * in FourViews, but each has its own density and record, because the ordinates belong to the
 * columns of one frame: 0..232 on the screen, 0..140 on the page.
 */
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
#include "shell/explore/four_views_panels.h"

namespace {

// Puts the origin at the left end of the bottom edge. The edges are narrowed to 16 bits, so
// coordinates must fit that range.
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

// The page figure, 12 cm (340 points) wide and 270 high, y upwards: each panel
// 140 by 95 points in a frame of its own from (0, 0), placed by a translate.
struct PageArrangement {
  // On the page y grows upwards, so a panel's bottom value of 95 is its upper edge.
  PlotFrame figure = boxOf(0, 0, 340, 270);
  PlotFrame panel = boxOf(0, 0, 140, 95);
  // The right panels end at 195 + 140 = 335, inside the 340 of the figure. These members must stay
  // declared before poleZeroFrame, whose initialiser reads them.
  double leftX = 0.0, rightX = 195.0, upperY = 160.0, lowerY = 25.0;
  double titleRise = 6.0;
  // Centred across the fourth panel, 195 + 70 = 265; the unit circle spans 34 to 110 in height,
  // within the panel's 25 to 120.
  double poleZeroX = 265.0, poleZeroY = 72.0, poleZeroRadius = 38.0;
  // the pole-zero panel's frame, where the fourth panel stands
  ReachArea poleZeroFrame{rightX, lowerY, rightX + 140.0, lowerY + 95.0};
};

void showOnScreen(ProgramState& state, const Figure& figure, const FourViews& views) {
  openGraphWindow(state.screenFrame, state.anchorScreenFrame);
  drawFourViewPanels(views, state.model);
  captionGraph(FourViewsScreen{}.caption, figure);
  finishScreenGraph();
}

// f and record must come from the same densityFor call, made for the page panel's width; the pair
// in views fits the screen's frame instead.
void writeOnPage(ProgramState& state, const Figure& figure, const FourViews& views,
                 const SpectralOrdinates& f, SeriesInfo record) {
  const PageArrangement at;
  const auto describe = [&] {
    PageFigure page = graphFigure(at.figure, Definitions::single);
    double extent = 0.0;
    PlotFrame panel = at.panel;
    const double titleY = at.panel.bottom + at.titleRise;
    // Titles are placed in page coordinates, here at y = 160 + 95 + 6 = 261, so they come before
    // beginPanel moves the origin.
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
    // Has no beginPanel around it: its centre and frame are already page coordinates, and a
    // translate would shift them a second time.
    describePoleZeroPanel(page, at.poleZeroX, at.poleZeroY, at.poleZeroRadius, state.model,
                          at.poleZeroFrame);
    return page;
  };
  // one table for the four panels (figure_tables.h)
  const auto tabulate = [&] {
    return fourViewsTable(views.lags, views.acf, views.pacf, at.panel.right - at.panel.left, f,
                          state.model);
  };
  // The figure number moves on only when writeFigureFile returns true.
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
  FourViews views;
  views.lags = askLagCount();
  TheoreticalCorrelations theory;
  // The kind asked for is the autocorrelation, yet theory supplies both rho and pc below.
  if (!modelCorrelations(model, views.lags, CorrelationKind::autocorrelation, theory)) return;
  views.acf = theory.rho;
  views.acfDepth = theory.rhoDepth;
  views.pacf = theory.pc;
  views.pacfDepth = theory.pcDepth;
  // Works on the copies in views before either output is made, so the window, the page and the
  // table agree on the sign.
  inShownSign(CorrelationKind::partial, state.conventions, views.lags, views.pacf, views.pacfDepth);

  SpectralOrdinates pageDensity{};
  SeriesInfo pageRecord;
  // Both densities must be representable; if just the page's fails, the window is not opened
  // either.
  if (!densityFor(model, FourViewsScreen{}.density, views.density, views.record) ||
      !densityFor(model, PageArrangement{}.panel, pageDensity, pageRecord)) {
    refuseDensityWithoutGraph();
    return;
  }

  const Figure figure{fourViewsCaption(model, state.conventions), CaptionLayout::wrapped};
  showOnScreen(state, figure, views);
  writeOnPage(state, figure, views, pageDensity, pageRecord);
}
