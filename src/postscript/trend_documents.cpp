/*
 * Puts a data graph into a PostScript file of its own. Both public functions hand their values to
 * one helper, which writes the frame first and then the curves, all from the same series and
 * frame, so data and trend share one scale. The residual graph passes an empty second span and so
 * gets a single curve.
 */
#include "postscript/trend_documents.h"

#include "postscript/axes_and_curves.h"
#include "postscript/graph_document.h"
#include "postscript/postscript_file.h"

namespace {

// One data graph file with one or two curves; then the extra advance of the
// figure number that these two files make.
void writeDataGraphFile(SeriesInfo& series, PlotFrame& frame, std::span<const double> values,
                        std::string_view caption, std::span<const double> second) {
  OutputOptions& options = programState().outputOptions;
  // An empty result skips the whole document, and control still reaches the figure count below.
  if (auto file = askPostScriptFile()) {
    beginGraphDocument(*file, frame, options.wantTeXtures, false);
    writeDataFrame(*file, series, frame);
    writeSeriesCurve(*file, series, frame, values);
    if (!second.empty()) writeSeriesCurve(*file, series, frame, second);
    endGraphDocument(*file, frame, caption, options.wantTeXtures);
    file->close();
  }
  options.figureNumber = static_cast<std::int16_t>(options.figureNumber + 1);
}

}  // namespace

void writeTrendPostScript(SeriesInfo& series, PlotFrame& frame, std::span<const double> data,
                          std::string_view caption, std::span<const double> trend) {
  writeDataGraphFile(series, frame, data, caption, trend);
}

void writeResidualPostScript(SeriesInfo& series, PlotFrame& frame,
                             std::span<const double> residuals, std::string_view caption) {
  writeDataGraphFile(series, frame, residuals, caption, {});
}
