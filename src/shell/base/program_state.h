// The state that lives for the whole run.
//
// main() owns one ProgramState through runProgram and installs it; the main loop
// hands each command the records it uses, and only the shell reaches the
// installed state through programState().
#pragma once

#include "core/records.h"
#include "shell/base/estimation_record.h"

struct ProgramState {
  PlotFrame screenFrame;
  PlotFrame pageFrame;
  bool anchorScreenFrame = true;
  ArmaModel model;
  bool quitRequested = false;
  OutputOptions outputOptions;
  SeriesInfo series;
  SeriesValues values{};
  RandomState random;
  EstimationRecord estimation;
};

// The installed state. Using it before one is installed is a fault.
ProgramState& programState();
// Installs s (nullptr uninstalls); returns the one it replaces.
ProgramState* installProgramState(ProgramState* s);
