// The data file reader: a text file of numbers into the current series.
//
// File format (also what writeDataLines writes):
//   - lines end at CR, LF or CR LF; the last line needs no end; only the first 255
//     characters of a line are read, the rest of a longer line is skipped; a UTF-8
//     byte-order mark at the start of the file is skipped;
//   - the tokens of a line are separated by blanks, tabs and commas; a token between
//     double quotes is its content ("1" is 1, "time" a word);
//   - a number is an optional sign, digits with at most one point, and an optional
//     decimal exponent: 12, -0.615, +5, .5, 1e5, -2.5E-3, 1.2e+3; numbers beyond
//     1e255 in magnitude (the largest that 255 digits write) are not taken, so every
//     computation on a series stays inside the range of doubles;
//   - a line is numeric when it holds at least one token and every token is a number;
//     a first token in quotes followed by two or more numbers is a row name, as R's
//     write.table and write.csv write them, and is dropped;
//   - non-numeric lines among the first five (titles, headings such as "time","value")
//     are skipped; one from the sixth line on ends the reading (ABORT), keeping the
//     points read; lines of nothing but blanks and tabs at the end of the file (from
//     the second line on) are no content and end the reading as the end of the file does;
//   - the first numeric line fixes the layout: 1 number - single column, index 0, 1, ...;
//     2 numbers - index and observation (a later line with one number ends the reading
//     with ABORT); 3 to 50 numbers - every number an observation, if the user agrees
//     to join the lines; numbers after the 50th of a line are ignored;
//   - at most lastIndex + 1 (501) observations; in the joined layout a line that would
//     pass that limit is dropped whole; more numbers in the file are reported.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records.h"

// How the index of an index-and-observation file runs.
enum class IndexShape {
  linear,        // every step equals the first (a single point counts as linear)
  monotonic,     // no step is negative, but the steps differ
  nonMonotonic,  // it both increases and decreases
};

// What is wrong with the line that ends a reading.
enum class LineFault {
  noNumber,                 // the line is empty or holds only separators
  notANumber,               // `text` is its first token that is not a number
  tooLarge,                 // `text` is a number beyond 1e255 in magnitude
  indexWithoutObservation,  // one number in the index-and-observation layout
};

struct LineProblem {
  int line = 0;  // counted from 1, every line of the file
  LineFault fault = LineFault::noNumber;
  Text text;     // the token as written, without its quotes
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
  virtual void nonNumericBelowTop(int pointsRead, const LineProblem& problem) = 0;
  // The first numeric line holds one number: a single column.
  virtual void singleColumn() = 0;
  // The first numeric line holds two numbers: index and observation.
  virtual void indexAndObservation() = 0;
  // The first numeric line holds `numbers` >= 3 numbers: whether to join the lines
  // into one series; false ends the reading with no points.
  virtual bool joinLines(int numbers) = 0;
  // The reading stopped at its capacity, and the file holds more numbers.
  virtual void moreObservations(int pointsRead) = 0;
  // After an index-and-observation reading: how its index runs.
  virtual void indexShape(IndexShape shape) = 0;
};

// Whether a named file was read.
enum class FileOpening {
  read,            // the file was read (whatever it held)
  noSuchFile,      // nothing of that name, or a directory: nothing read, nothing changed
  notRegularFile,  // a device, a pipe or a socket: refused unopened, nothing changed
};

// Reads the file of that name into values[0..n-1] and describes it in series: n, the
// index and value ranges, the mean and the index axis (these only when n > 0),
// empty = false, empirical = true, simulated = false, and, as for any new series,
// logsTaken = false, differences = 0, name "an unnamed series". At most
// lastIndex + 1 points (501). Only a regular file is opened, so a pipe without a
// writer or a device cannot hold the program. A file that cannot be opened or read
// ends the run (status 3).
FileOpening readSeriesFile(const Text& name, SeriesInfo& series, SeriesValues& values,
                           std::int16_t lastIndex, ReadingListener& listener);

// A number of a data file, as above.
enum class DataNumber { number, tooLarge, notANumber };

// Reads token (without quotes) as a number of a data file into value: correctly
// rounded, a value too small for a double is zero.
DataNumber readDataNumber(std::string_view token, double& value);

// Numbers beyond 1e255 in magnitude are not taken from a data file.
inline constexpr double kLargestDataMagnitude = 1e255;
