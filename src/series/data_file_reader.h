// The data file reader: a text file of numbers into the current series.
//
// File format (also what writeDataLines writes):
//   - lines end at CR, LF or CR LF; the last line needs no end; only the first 255
//     characters of a line are read, the rest of a longer line is skipped; a UTF-8
//     byte-order mark at the start of the file is skipped;
//   - the tokens of a line are separated by blanks, tabs and commas; a token between
//     double quotes is its content ("1" is 1, "time" a word); in a line that holds a
//     semicolon (outside quotes), as spreadsheets of decimal-comma locales write
//     them, the semicolon separates instead of the comma, and a comma in a number is
//     its decimal mark (1871;1120,5); so it is in a quoted token ("1,5" is 1.5);
//   - a number is an optional sign, digits with at most one point, and an optional
//     decimal exponent: 12, -0.615, +5, .5, 1e5, -2.5E-3, 1.2e+3; numbers beyond
//     1e255 in magnitude (the largest that 255 digits write) are not taken, so every
//     computation on a series stays inside the range of doubles;
//   - NA, NaN, a point alone and an empty field (nothing but blanks between two
//     commas or semicolons, before the first or after the last) are missing values;
//   - a line is numeric (a data line) when it holds at least one token and every
//     token is a number or a missing value; a first token in quotes that is a number
//     followed by two or more tokens is a row name, as R's write.table and write.csv
//     write them, and is dropped;
//   - non-numeric lines among the first five (titles, headings such as "time","value")
//     are skipped; one from the sixth line on ends the reading (ABORT), keeping the
//     points read; lines of nothing but blanks and tabs at the end of the file (from
//     the second line on) are no content and end the reading as the end of the file does;
//   - when every data line is two unsigned integers joined by one comma (1,5) and no
//     heading names two columns, the comma may be a decimal mark: the user is asked,
//     and a yes reads every such line as one number (1.5);
//   - the first numeric line fixes the layout: 1 number - single column, index 0, 1, ...;
//     2 numbers - index and observation (a later line with one number ends the reading
//     with ABORT); 3 to 50 numbers - every number an observation, if the user agrees
//     to join the lines; numbers after the 50th of a line are ignored; missing values
//     count as numbers here;
//   - at most lastIndex + 1 (10,000) observations; in the joined layout a line that would
//     pass that limit is dropped whole; more numbers in the file are reported;
//   - missing values before the first number and after the last (in the
//     index-and-observation layout: lines before the first complete line and after
//     the last) are dropped, and the series keeps the index the file gave its values;
//     for missing values between them the user chooses to read up to the first,
//     to fill each gap by linear interpolation between its neighbours, or to stop.
#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// What the user wants done with missing values that lie between numbers.
enum class MissingChoice {
  readToFirst,  // the series ends before the first of them
  interpolate,  // each gap is filled on the line between the numbers around it
  stop,         // the reading ends with no points
};

// The missing values of a reading. In the index-and-observation layout the dropped
// ones are counted in lines, and a line with a missing index or observation (or
// both) is not complete; otherwise every count is of values.
struct MissingValues {
  bool pairs = false;      // the index-and-observation layout
  int droppedAtStart = 0;  // before the first number (complete line): dropped
  int droppedAtEnd = 0;    // after the last number (complete line) read: dropped
  int within = 0;          // missing values between them
  int firstLine = 0;       // the line of the first of those (when within > 0)
};

// How one of the first data lines was read into the series: its points (several for
// a joined line), the first kShownPerLine of them given.
inline constexpr int kShownPerLine = 5;
struct LineReadAs {
  int line = 0;    // counted from 1, every line of the file
  int points = 0;  // points of the series that came from this line
  std::array<double, kShownPerLine> index{};
  std::array<double, kShownPerLine> value{};
  std::array<bool, kShownPerLine> indexFilled{};  // filled by interpolation
  std::array<bool, kShownPerLine> valueFilled{};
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
  // Every data line is two unsigned integers joined by a comma, as `text` (line
  // `line`, the first of them) is: whether the comma is a decimal mark. Asked at the
  // first data line, before the layout is told.
  virtual bool commaIsDecimalMark(int line, const Text& text) = 0;
  // The first numeric line holds one number: a single column.
  virtual void singleColumn() = 0;
  // The first numeric line holds two numbers: index and observation.
  virtual void indexAndObservation() = 0;
  // The first numeric line holds `numbers` >= 3 numbers: whether to join the lines
  // into one series; false ends the reading with no points.
  virtual bool joinLines(int numbers) = 0;
  // The reading stopped at its capacity, and the file holds more numbers.
  virtual void moreObservations(int pointsRead) = 0;
  // The data lines hold `missing` missing values and no number (in the
  // index-and-observation layout, no complete line): no points.
  virtual void allMissing(int missing, bool pairs) = 0;
  // The points read hold missing values: those dropped at the start and the end,
  // and when missing.within > 0 the choice of what to do with the others (the
  // answer is not used when within is 0).
  virtual MissingChoice missingValues(const MissingValues& missing) = 0;
  // The first (at most three) data lines that gave the series points, as read into
  // it; once the series is final, when it has points.
  virtual void firstLinesRead(std::span<const LineReadAs> lines, bool joined) = 0;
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
// logsTaken = false, differences = 0, and the name of the file without its folder
// and its extension (seriesNameOfFile: "lynx" for "data/lynx.csv"). At most
// lastIndex + 1 points (10,000). Only a regular file is opened, so a pipe without a
// writer or a device cannot hold the program. A file that cannot be opened or read
// ends the run (status 3).
// The name a series read from a file goes by: the file's base name, its folder
// and its last extension dropped ("lynx" for "data/lynx.csv", ".profile" stays);
// "an unnamed series" when nothing is left.
Text seriesNameOfFile(std::string_view fileName);

FileOpening readSeriesFile(const Text& name, SeriesInfo& series, SeriesValues& values,
                           std::int16_t lastIndex, ReadingListener& listener);

// A number of a data file, as above.
enum class DataNumber { number, tooLarge, notANumber };

// Reads token (without quotes) as a number of a data file into value: correctly
// rounded, a value too small for a double is zero.
// A point alone reads as zero here; on a data line it is a missing value, which the
// reader tells apart before reading a number.
DataNumber readDataNumber(std::string_view token, double& value);

// Numbers beyond 1e255 in magnitude are not taken from a data file.
inline constexpr double kLargestDataMagnitude = 1e255;
