/*
 * Draws one function of frequency twice from the same record and values: on the screen through
 * showGraph, then in the figure file through writeGraphFile. The run's conventions choose between
 * the linear ordinate, drawn in showFrequencyFigure itself, and the logarithmic one, where the
 * values are first turned into decades and the caption gets a note. In both forms the frame and
 * the scale come before the curve.
 */
#include "shell/base/frequency_figure.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "postscript/axes_and_curves.h"
#include "postscript/log_ordinate_frame.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/log_ordinate_frame.h"
#include "shell/base/log_spectra.h"

namespace {

// The values the screen graph shows: one per column of its width, or record.n.
std::span<const double> shownValues(const ProgramState& state, const SeriesInfo& record,
                                    std::span<const double> values, FrequencyCurve curve) {
  // Both edge columns count, hence the 1: a frame from 100 to 300 shows 201 values.
  const long count = curve == FrequencyCurve::perColumn
                         ? state.screenFrame.right - state.screenFrame.left + 1L
                         : static_cast<long>(record.n);
  // The clamp keeps first() within the span: a count above values.size() gives all the values, a
  // negative one gives none.
  return values.first(static_cast<std::size_t>(
      std::clamp<long>(count, 0, static_cast<long>(values.size()))));
}

// The graph on the logarithmic ordinate: the frames of log_ordinate_frame.h, the
// curve by its decades above the lower edge.
void showOnLogOrdinate(ProgramState& state, const Figure& linear, SeriesInfo& record,
                       std::span<const double> values, FrequencyCurve curve,
                       const std::function<FigureTable()>& table) {
  // The axis is fitted to the shown values only, so values past the last screen column do not
  // stretch it.
  const LogSpectra log = logSpectraOf({shownValues(state, record, values, curve)});
  // All the values are converted, not only the shown ones, because the page curve is described
  // from the same vector with its own frame.
  const std::vector<double> decades = inDecades(log, values);
  // A copy, so that the caller's figure keeps its caption without the note.
  Figure figure = linear;
  figure.caption = logCaption(log, linear.caption);
  showGraph(state, figure, [&] {
    drawLogFrequencyFrame(record, state.screenFrame, log.axis);
    drawFrequencyScale(state.screenFrame);
    if (curve == FrequencyCurve::perColumn) {
      drawDensityCurve(record, state.screenFrame, decades);
    } else {
      drawSeriesCurve(record, state.screenFrame, decades);
    }
  });
  // The page gets the same log.axis as the screen, so both halves have the same lower edge and
  // decades. The table comes from the caller and is not turned into decades here.
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeLogFrequencyFrame(page, record, state.pageFrame, log.axis);
        describeFrequencyScale(page, state.pageFrame);
        if (curve == FrequencyCurve::perColumn) {
          describeDensityCurve(page, record, state.pageFrame, decades);
        } else {
          describeSeriesCurve(page, record, state.pageFrame, decades);
        }
      },
      [&] { return table(); });
}

}  // namespace

void showFrequencyFigure(ProgramState& state, const Figure& figure, SeriesInfo& record,
                         std::span<const double> values, FrequencyCurve curve,
                         const std::function<FigureTable()>& table) {
  if (state.conventions.logSpectra) {
    showOnLogOrdinate(state, figure, record, values, curve, table);
    return;
  }
  // The frame goes first: the record's axis fields are set during the drawing, and the curve is
  // then given the same record.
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
