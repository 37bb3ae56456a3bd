/*
 * Replaces the current ARMA model through a dialogue and shows its poles and zeros. modelCommand
 * runs specifyModel when there is no model or the old one is to be discarded, clears the mark of a
 * simulated series and hands on to poleZeroCommand. That command makes sure of the page parameters
 * and of a model before it draws. Both work on state.model in place, so the diagram shows what the
 * dialogue has just stored.
 */
#include "shell/commands/model_command.h"

#include "captions/captions.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "postscript/pole_zero_document.h"
#include "screen/generating_roots.h"
#include "screen/pole_zero.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/commands/model_dialogue.h"
#include "shell/base/page_parameters.h"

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

void modelCommand(ProgramState& state) {
  ArmaModel& model = state.model;
  clearScreen();
  writeLine();
  writeLine("    SPECIFY THE ARMA PARAMETERS");
  writeLine();
  bool specify = true;
  if (!model.unspecified) {
    soundAlert();
    specify = askYesNo("    You have already specified the model. Do you want to discard it");
  }
  if (specify) specifyModel(model);
  model.unspecified = false;
  // a series simulated from the old model no longer belongs to the current one
  state.series.simulated = false;
  poleZeroCommand(state);
}

void poleZeroCommand(ProgramState& state) {
  ArmaModel& model = state.model;
  ensurePageParameters(state);
  // specifyModel sets this flag, so a model typed a moment ago in modelCommand meets neither the
  // explanation nor a second dialogue.
  if (!model.specified) {
    explainMissingModel();
    specifyModel(model);
  }

  // a fitted model made current beside the model that generated its series
  const bool generated = generatorIsKnown(state.estimation, model);
  // Bound even when the generator is not known; it is read only where generated is true.
  const ArmaModel& generator = state.estimation.generator;
  showGraph(state, Figure{generated ? generatedPoleZeroCaption(model) : poleZeroCaption(model)},
            [&] {
              drawPoleZeroDiagram(state.screenFrame, model);
              if (generated) drawGeneratingRoots(state.screenFrame, generator);
            });
  // the pole-zero diagram has no caption in its file and takes no figure number
  writeFigureFile(
      state.outputOptions, "",
      [&] {
        return generated ? describePoleZeroDiagram(model, generator)
                         : describePoleZeroDiagram(model);
      },
      [&] { return generated ? poleZeroTable(model, generator) : poleZeroTable(model); });
}
