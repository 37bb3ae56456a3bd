// The data file reader: a text file of numbers into the current series.
//
// File format (also what writeDataLines writes):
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

// How the index of an index-and-observation file runs.
enum class IndexShape {
  linear,        // every step equals the first (a single point counts as linear)
  monotonic,     // no step is negative, but the steps differ
  nonMonotonic,  // it both increases and decreases
};

// What the reader says and asks while it reads, in the order it meets them; the
// dialogue that runs the reader puts each on the console.
class ReadingListener {
 public:
  virtual ~ReadingListener() = default;
  // The first non-numeric line among the first five: the reading goes on.
  virtual void nonNumericAtTop() = 0;
  // A non-numeric line from the sixth on, or a line of one number in the
  // index-and-observation layout: the reading ends with the points read so far.
  virtual void nonNumericBelowTop(int pointsRead) = 0;
  // The first numeric line holds one number: a single column.
  virtual void singleColumn() = 0;
  // The first numeric line holds two numbers: index and observation.
  virtual void indexAndObservation() = 0;
  // The first numeric line holds `numbers` >= 3 numbers: whether to join the lines
  // into one series; false ends the reading with no points.
  virtual bool joinLines(int numbers) = 0;
  // After an index-and-observation reading: how its index runs.
  virtual void indexShape(IndexShape shape) = 0;
};

// Reads the file of that name (which must exist) into values[0..n-1] and describes it
// in series: n, the index and value ranges, the mean and the index axis (these only
// when n > 0), empty = false, empirical = true, simulated = false. At most
// lastIndex + 1 points (501). A file that cannot be opened or read ends the run
// (status 3).
void readSeriesFile(const Text& name, SeriesInfo& series, SeriesValues& values,
                    std::int16_t lastIndex, ReadingListener& listener);
