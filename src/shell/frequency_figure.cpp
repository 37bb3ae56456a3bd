/*
 * Draws one frequency figure twice from the same record and values, first through showGraph in the
 * screen frame and then through writeGraphFile in the page frame. Each callback lays down the
 * frame, the scale and the curve in that order, and both test the same curve argument, so the two
 * pictures show the same kind of curve.
 */
#include "shell/frequency_figure.h"

#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"

void showFrequencyFigure(ProgramState& state, const Figure& figure, SeriesInfo& record,
                         std::span<const double> values, FrequencyCurve curve) {
  showGraph(state, figure, [&] {
    drawFrequencyFrame(record, state.screenFrame);
    drawFrequencyScale(state.screenFrame);
    if (curve == FrequencyCurve::perColumn) {
      drawDensityCurve(record, state.screenFrame, values);
    } else {
      drawSeriesCurve(record, state.screenFrame, values);
    }
  });
  writeGraphFile(state, figure, [&](PostScriptFile& file) {
    writeFrequencyFrame(file, record, state.pageFrame);
    writeFrequencyScale(file, state.pageFrame);
    if (curve == FrequencyCurve::perColumn) {
      writeDensityCurve(file, record, state.pageFrame, values);
    } else {
      writeSeriesCurve(file, record, state.pageFrame, values);
    }
  });
}
