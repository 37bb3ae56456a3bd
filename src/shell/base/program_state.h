// The state that lives for the whole run.
//
// runProgram owns the one ProgramState of a run; the main loop hands it to each
// command, and each command hands the computations below only the records they use.
#pragma once

#include "core/records.h"
#include "shell/base/estimation_record.h"
#include "shell/base/results_log.h"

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
  Conventions conventions;
  ResultsLog results;  // the tables shown since the last save
};
