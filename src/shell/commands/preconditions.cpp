/*
 * Runs the supplying command at most once, without checking afterwards that a model or series now
 * exists.
 */
#include "shell/commands/preconditions.h"

#include "console/input.h"
#include "shell/commands/commands.h"

void ensureModel(ProgramState& state) {
  if (!state.model.unspecified) return;
  soundAlert();
  modelCommand(state);
}

void ensureSeries(ProgramState& state) {
  if (!state.series.empty) return;
  soundAlert();
  acquireData(state);
}
