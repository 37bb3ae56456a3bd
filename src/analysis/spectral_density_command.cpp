/*
 * Takes the model to its spectral density curve, draws that on the screen and, if PostScript
 * output is wanted, in a file. The curve is computed once, over the screen frame; both drawings
 * share its ordinates and the record filled along with it. The ordinates are checked before any
 * window opens, so a refused curve leaves no half-drawn graph.
 */
#include "analysis/spectral_density_command.h"

#include <cmath>

#include "analysis/spectral_density.h"
#include "captions/captions.h"
#include "console/graph_window.h"
#include "console/input.h"
#include "postscript/axes_and_curves.h"
#include "postscript/graph_document.h"
#include "postscript/postscript_file.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/page_parameters.h"

namespace {

constexpr int kRefusalPause = 66;

// Whether the ordinates f[0..W] of the curve are all numbers.
bool allNumbers(const SpectralOrdinates& f, const PlotFrame& frame) {
  // The last index is the frame's width: edges 100 and 500 give ordinates 0..400. The size test
  // below keeps a wider frame inside the array.
  const int last = frame.right - frame.left;
  for (int i = 0; i <= last && i < static_cast<int>(f.size()); ++i) {
    if (!std::isfinite(f[i])) return false;
  }
  return true;
}

}  // namespace

void spectralDensityCommand(PlotFrame& screenFrame, PlotFrame& pageFrame, ArmaModel& model) {
  clearScreen();
  // This must come before the autocovariances below, which read the model's coefficients and
  // orders.
  if (model.unspecified) {
    soundAlert();
    modelCommand(screenFrame, pageFrame, model);
  }
  ensurePageParameters();

  CoefficientVector smu{};
  CoefficientVector salpha{};
  coefficientAutocovariances(model.mu, smu, model.q);
  coefficientAutocovariances(model.alpha, salpha, model.p);
  SpectralOrdinates f{};
  SeriesInfo record;
  spectralDensityCurve(salpha, smu, model.p, f, screenFrame, record, model.q);
  if (!allNumbers(f, screenFrame)) {
    // |mu|^2 past the largest double, or |alpha|^2 below the smallest
    soundAlert();
    writeLine();
    writeLine("     The spectral density of this model is too large to be represented,");
    writeLine("     and no graph of it can be drawn.");
    writeLine();
    waitForReturn(kRefusalPause);
    return;
  }
  const Text caption = spectrumCaption(model);

  openGraphWindow(screenFrame);
  drawFrequencyFrame(record, screenFrame);
  drawFrequencyScale(screenFrame);
  drawDensityCurve(record, screenFrame, f);
  drawCaption(caption);
  finishScreenGraph();

  const OutputOptions& options = programState().outputOptions;
  // From here on the screen graph is finished, so declining a file loses only the PostScript copy.
  if (!options.wantPostScript) return;
  if (auto file = askPostScriptFile()) {
    beginGraphDocument(*file, pageFrame, options.wantTeXtures, false);
    writeFrequencyFrame(*file, record, pageFrame);
    writeFrequencyScale(*file, pageFrame);
    writeDensityCurve(*file, record, pageFrame, f);
    endGraphDocument(*file, pageFrame, caption, options.wantTeXtures);
    file->close();
  }
}
