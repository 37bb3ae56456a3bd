/*
 * Computes the ordinates of the model's spectral density once, checks that they are finite, and
 * hands the same array to the figure and to its table. The model and the page parameters are
 * secured first, since the curve is computed from the model over the width of the screen frame.
 */
#include "shell/commands/spectral_density_command.h"

#include <algorithm>
#include <cmath>

#include "analysis/spectral_density.h"
#include "captions/axis_titles.h"
#include "captions/captions.h"
#include "console/input.h"
#include "shell/base/figure_tables.h"
#include "shell/base/frequency_figure.h"
#include "shell/base/dialogue.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"

namespace {

// Whether the ordinates f[0..W] of the curve are all numbers.
bool allNumbers(const SpectralOrdinates& f, const PlotFrame& frame) {
  const int last = frame.right - frame.left;
  // The frame may be wider than the array, so the loop stops at whichever ends first.
  for (int i = 0; i <= last && i < static_cast<int>(f.size()); ++i) {
    if (!std::isfinite(f[i])) return false;
  }
  return true;
}

}  // namespace

void spectralDensityCommand(ProgramState& state) {
  ArmaModel& model = state.model;
  clearScreen();
  ensureModel(state);
  ensurePageParameters(state);

  SpectralOrdinates f{};
  SeriesInfo record;
  spectralDensityCurve(spectralModelOf(model), f, state.screenFrame, record);
  if (!allNumbers(f, state.screenFrame)) {
    // |mu|^2 past the largest double, or |alpha|^2 below the smallest
    refuseDensityWithoutGraph(LeadingLine::empty);
    return;
  }

  // The width is the last index, not the count: a frame from 100 to 500 gives 400, for 401
  // ordinates, unless kMaxOrdinates - 1 is lower.
  const long width = std::clamp(state.screenFrame.right - state.screenFrame.left, 1,
                                kMaxOrdinates - 1);
  showFrequencyFigure(state,
                      Figure{.caption = spectrumCaption(model),
                             .valueTitle = kSpectralDensityTitle,
                             .indexTitle = kFrequencyAxisTitle},
                      record, f,
                      FrequencyCurve::perColumn, [&] { return densityTable(width, f); });
}
