// The dialogues of the data files: reading a series from a file, naming it, and
// saving the current series as a data file (the file format is stated in
// series/data_file_reader.h).
#pragma once

#include <cstdint>

#include "core/records.h"

// Asks for the file name ("    Name the new data file = ") and reads the file into
// values[0..n-1] and series (readSeriesFile), saying on the console how it reads:
// the layout it chose, the question before joining lines, the question whether the
// comma of lines such as "1,5" is a decimal mark, an ALERT for titles, an ABORT where
// the reading ends early with the line and the text at fault, that the file holds
// more than was read, the missing values dropped at the ends and the choice for
// those within (MISSING VALUES!), how the first three data lines were read, and in
// the index-and-observation layout whether the index is linear, monotonic or neither. When no such file exists (a directory
// does not count), or the name is a device, a pipe or a socket, it says so and sets
// only n = 0.
void readDataFile(SeriesInfo& series, SeriesValues& values, std::int16_t lastIndex);

// The READ A DATA FILE dialogue: runs readDataFile (at most kMaxPoints, 10,000, points), shows the
// count (and that the file holds more) with how the first lines were read, asks the interval between observations (frequency 1, 4, 12 or 9) and lets
// the user rename the series (by default it goes by the name of its file,
// seriesNameOfFile). A reading
// without points leaves the series empty. Ends with empirical = true,
// simulated = false, logsTaken = false, differences = 0.
void readDataSeries(SeriesInfo& series, SeriesValues& values);

// Asks whether to write serial numbers and for a file name, then writes the data
// lines (writeDataLines). "    You have no data to save!" when the series is empty;
// an empty name writes nothing. Values the reader would not take back (beyond 1e255)
// are refused after the serial-number question, and nothing is written. A file that
// cannot be written ends the run (status 3) and leaves an older file of that name as
// it was.
void saveDataSeries(const SeriesInfo& series, const SeriesValues& values);
