// The current series as a data file the reader reads back.
#pragma once

#include <ostream>

#include "core/records.h"

// Whether the reader takes every value back: the data file reader refuses values
// beyond 1e255 in magnitude (a second difference of values near that bound).
bool linesCanBeReadBack(const SeriesInfo& series, const SeriesValues& values, bool serialNumbers);

// The text of a value in a data line: real:10:5 where those five decimals read back
// as the same double and the line stays within the 255 characters the reader reads;
// otherwise the shortest text that reads back as the same double (the exponent form
// where it is shorter: 6.5e-06, 1.2345678901234567e+250), right-aligned in 10.
Text dataValueText(double x, bool serialNumbers);

// values[0..n-1] one per line ending in CR LF: the serial number 0, 1, ... as int:5
// and two blanks, or two blanks alone, then dataValueText. The reader reads such a
// file back in the index-and-observation or the single-column layout, value for value.
void writeDataLines(std::ostream& out, const SeriesInfo& series, const SeriesValues& values,
                    bool serialNumbers);
