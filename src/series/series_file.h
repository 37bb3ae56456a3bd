// Naming a series read from a file, and saving the current series as a data file.
#pragma once

#include "shell/program_state.h"

// Asks for a file name and writes the series, with or without serial numbers, in a
// form the data file reader reads back; "    You have no data to save!" when empty.
void saveDataSeries(const SeriesInfo& series, const SeriesValues& values);
