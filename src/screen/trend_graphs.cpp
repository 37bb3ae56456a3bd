// The two graph displays of the polynomial trend dialogue (declared in curves.h).
#include <string>

#include "console/graph_window.h"
#include "console/input.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/terminal.h"
#include "screen/curves.h"
#include "screen/frames.h"

namespace {

constexpr int kReturnIndent = 60;

// One display: the console hint, the window, the data frame and the curves drawn
// by drawCurves, the wrapped caption and the closing prompt; then one console
// line, the window closed and the console cleared.
template <typename DrawCurves>
void showDataGraph(SeriesInfo& series, PlotFrame& frame, const Text& caption,
                   DrawCurves drawCurves) {
  clearScreen();
  writeLine();
  writeLine(std::string(kReturnIndent, ' ') + "<RETURN>");
  openGraphWindow(frame);
  drawDataFrame(series, frame);
  drawCurves();
  drawWrappedCaption(caption);
  showClosePrompt();
  terminal().readLine();
  CloseGraph();
  RestoreCrtMode();
  clearScreen();
}

}  // namespace

void showTrendGraph(SeriesInfo& series, PlotFrame& frame, std::span<const double> data,
                    const Text& caption, std::span<const double> trend) {
  showDataGraph(series, frame, caption, [&] {
    drawSeriesCurve(series, frame, data);
    drawSeriesCurve(series, frame, trend);  // on the data's scale
  });
}

void showResidualGraph(SeriesInfo& series, PlotFrame& frame, std::span<const double> residuals,
                       const Text& caption) {
  showDataGraph(series, frame, caption, [&] { drawSeriesCurve(series, frame, residuals); });
}
