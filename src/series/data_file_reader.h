// The data file reader: a text file of numbers into the current series.
//
// File format (also what saveDataSeries writes):
//   - lines end at CR, LF or CR LF; the last line needs no end; only the first 255
//     characters of a line are read;
//   - a line is numeric when it is not empty, holds only digits, '+', ',', '-', '.',
//     blanks and tabs, has at least one number, and each of its numbers (commas count
//     as blanks) is a plain decimal number with an optional leading sign;
//   - non-numeric lines among the first five (titles, headings) are skipped; one from
//     the sixth line on ends the reading (ABORT), keeping the points read;
//   - the first numeric line fixes the layout: 1 number - single column, index 0, 1, ...;
//     2 numbers - index and observation (a later line with one number ends the reading
//     with ABORT); 3 to 50 numbers - every number an observation, if the user agrees
//     to join the lines; numbers after the 50th of a line are ignored;
//   - at most lastIndex + 1 (501) observations; reading stops quietly at that limit,
//     and in the joined layout a line that would pass it is dropped whole.
#pragma once

#include <cstdint>

#include "core/records.h"

// Asks for the file name ("    Name the new data file = "), reads the file into
// values[0..n-1] and describes it in series: n, the index and value ranges, the mean
// and the index axis (these only when n > 0), empty = false, empirical = true,
// simulated = false. Explains the layout it chose, asks before joining lines, and in
// the index-and-observation layout reports whether the index is linear, monotonic or
// neither. When no such file exists (a directory does not count) it says so and sets
// only n = 0. A file that cannot be opened or read ends the run (status 3).
void readDataFile(SeriesInfo& series, SeriesValues& values, std::int16_t lastIndex);
