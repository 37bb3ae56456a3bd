// Naming a series read from a file, and saving the current series as a data file.
#pragma once

#include "core/records.h"

// The READ A DATA FILE dialogue: runs readDataFile (at most 501 points), shows the
// count, asks the interval between observations (frequency 1, 4, 12 or 9) and lets
// the user rename the series (default "an unidentified data series"). A reading
// without points leaves the series empty. Ends with empirical = true,
// simulated = false, logsTaken = false, differences = 0.
void readDataSeries(SeriesInfo& series, SeriesValues& values);

// Asks whether to write serial numbers and for a file name, then writes values[0..n-1]
// one per line ending in CR LF: the serial number 0, 1, ... as int:5 and two blanks,
// or two blanks alone, then the value as real:10:5. The reader reads such a file back
// in the index-and-observation or the single-column layout. "    You have no data to
// save!" when the series is empty; an empty name writes nothing. Values so large
// that a line would pass the 255 characters the reader reads (beyond about 1e240)
// are refused after the serial-number question, and nothing is written. A file that
// cannot be written ends the run (status 3) and leaves an older file of that name as
// it was.
void saveDataSeries(const SeriesInfo& series, const SeriesValues& values);
