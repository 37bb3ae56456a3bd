#include "shell/base/frequency_figure.h"

#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"

void showFrequencyFigure(ProgramState& state, const Figure& figure, SeriesInfo& record,
                         std::span<const double> values, FrequencyCurve curve,
                         const std::function<FigureTable()>& table) {
  showGraph(state, figure, [&] {
    drawFrequencyFrame(record, state.screenFrame);
    drawFrequencyScale(state.screenFrame);
    if (curve == FrequencyCurve::perColumn) {
      drawDensityCurve(record, state.screenFrame, values);
    } else {
      drawSeriesCurve(record, state.screenFrame, values);
    }
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeFrequencyFrame(page, record, state.pageFrame);
        describeFrequencyScale(page, state.pageFrame);
        if (curve == FrequencyCurve::perColumn) {
          describeDensityCurve(page, record, state.pageFrame, values);
        } else {
          describeSeriesCurve(page, record, state.pageFrame, values);
        }
      },
      [&] { return table(); });
}
