/*
 * Runs the dialogue that sets the ARMA model and the display of its pole-zero diagram. The first
 * command ends by calling the second, which can also be entered directly and then asks for a model
 * itself if none is there. The diagram goes to the screen first and, if PostScript output is
 * wanted, to a file afterwards.
 */
#include "screen/model_command.h"

#include "captions/captions.h"
#include "console/graph_window.h"
#include "console/input.h"
#include "model/model_specification.h"
#include "postscript/pole_zero_document.h"
#include "postscript/postscript_file.h"
#include "screen/pole_zero.h"
#include "shell/page_parameters.h"

namespace {

constexpr int kExplanationPause = 59;

void explainMissingModel() {
  clearScreen();
  writeLine();
  writeLine("    PLOT THE POLE-ZERO DIAGRAM");
  writeLine();
  writeLine("    You have not specified an ARMA model and you have not estimated");
  writeLine("    any parameters. You are asked to specify an ARMA model of which");
  writeLine("    the pole-zero diagram will be displayed.");
  writeLine();
  waitForReturn(kExplanationPause);
}

}  // namespace

void modelCommand(PlotFrame& screenFrame, PlotFrame& pageFrame, ArmaModel& model) {
  clearScreen();
  writeLine();
  writeLine("    SPECIFY THE ARMA PARAMETERS");
  writeLine();
  // Stays true for a model not yet specified, so the question is put only when there is something
  // to discard.
  bool specify = true;
  if (!model.unspecified) {
    soundAlert();
    specify = askYesNo("    You have already specified the model. Do you want to discard it");
  }
  if (specify) specifyModel(model);
  model.unspecified = false;
  // a series simulated from the old model no longer belongs to the current one
  programState().series.simulated = false;
  // The diagram is shown even when the user kept the old model.
  poleZeroCommand(screenFrame, pageFrame, model);
}

void poleZeroCommand(PlotFrame& screenFrame, PlotFrame& /*pageFrame*/, ArmaModel& model) {
  ensurePageParameters();
  if (!model.specified) {
    explainMissingModel();
    specifyModel(model);
  }

  openGraphWindow(screenFrame);
  drawPoleZeroDiagram(screenFrame, model);
  drawCaption(poleZeroCaption(model));
  finishScreenGraph();

  const OutputOptions& options = programState().outputOptions;
  if (!options.wantPostScript) return;
  // No file means that only the screen graph is produced.
  if (auto file = askPostScriptFile()) {
    writePoleZeroDocument(*file, model, options.wantTeXtures);
    file->close();
  }
}
