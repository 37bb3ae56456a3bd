#include "analysis/spectral_density_command.h"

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

void spectralDensityCommand(PlotFrame& screenFrame, PlotFrame& pageFrame, ArmaModel& model) {
  clearScreen();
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
  const Text caption = spectrumCaption(model);

  openGraphWindow(screenFrame);
  drawFrequencyFrame(record, screenFrame);
  drawFrequencyScale(screenFrame);
  drawDensityCurve(record, screenFrame, f);
  drawCaption(caption);
  finishScreenGraph();

  const OutputOptions& options = programState().outputOptions;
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
