// The current series as a data file the reader reads back.
#pragma once

#include <ostream>

#include "core/records.h"

// Whether every line of the file fits in the 255 characters the reader reads of a
// line: a value beyond about 1e240 in fixed notation does not, and would be read
// back as another number.
bool linesCanBeReadBack(const SeriesInfo& series, const SeriesValues& values, bool serialNumbers);

// values[0..n-1] one per line ending in CR LF: the serial number 0, 1, ... as int:5
// and two blanks, or two blanks alone, then the value as real:10:5. The reader reads
// such a file back in the index-and-observation or the single-column layout.
void writeDataLines(std::ostream& out, const SeriesInfo& series, const SeriesValues& values,
                    bool serialNumbers);
