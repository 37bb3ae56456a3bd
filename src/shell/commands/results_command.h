// "Save the Results", a choice of the estimation and explore menus: the tables
// shown since the last save, as a text file and a CSV file beside it.
#pragma once

#include "shell/base/program_state.h"

// Asks the file's name ("    Name the Results File = ", the usual file-name
// dialogue), writes the tables of state.results as the screen showed them
// (writeResultsText) and their numbers at full precision in the same name with
// ".csv" added (writeResultsCsv), says where they are, pauses and clears the log.
// An empty name writes nothing and keeps the log. With no table kept it says
// there is nothing to save.
void saveResultsCommand(ProgramState& state);
