/*
 * Draws one correlogram in the graphics window and then describes it again for the figure file.
 * Both halves add the frame, the optional band lines and the bars in the same order, and the table
 * is built only for a .csv.
 */
#include "shell/base/correlogram_figure.h"

#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/base/figure_tables.h"

void showCorrelogram(ProgramState& state, const Figure& figure, std::int16_t lags, double depth,
                     const CoefficientVector& correlations, const SeriesInfo* bandOf) {
  // Shared by both halves: each hands it to its frame routine first, then to the band lines and
  // bars.
  double extent = 0.0;
  showGraph(state, figure, [&] {
    drawCorrelogramFrame(lags, state.screenFrame, extent, depth);
    if (bandOf != nullptr) drawBandLines(*bandOf, state.screenFrame, extent, depth);
    drawBars(lags, state.screenFrame, extent, correlations);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeCorrelogramFrame(page, lags, state.pageFrame, extent, depth);
        if (bandOf != nullptr) describeBandLines(page, *bandOf, state.pageFrame, extent, depth);
        describeBars(page, lags, state.pageFrame, extent, correlations);
      },
      [&] { return correlogramTable(lags, correlations); });
}
