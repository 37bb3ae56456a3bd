/*
 * Keeps a pointer to the current state, which must be installed before programState dereferences
 * it.
 */
#include "shell/base/program_state.h"

namespace {
ProgramState* installed = nullptr;
}

ProgramState& programState() { return *installed; }

ProgramState* installProgramState(ProgramState* s) {
  ProgramState* old = installed;
  installed = s;
  return old;
}
