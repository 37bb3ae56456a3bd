/*
 * Runs the console dialogues that read a data file into the current series and save it again.
 * Reading fills the series first, then asks for the interval and, if any points arrived, for a
 * name. Saving makes its refusals before it asks for a file name, so a refused save never reaches
 * the output file. Both work on the caller's series and values; nothing is kept here between
 * calls.
 */
#include "series/series_file.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "console/input.h"
#include "console/number_format.h"
#include "platform/terminal/terminal.h"
#include "platform/files/output_file.h"
#include "series/data_file_reader.h"

namespace {

// The last valid index, not a count: kMaxPoints values run from 0 to this.
constexpr std::int16_t kLastIndex = kMaxPoints - 1;
constexpr int kNoDataPause = 50;
constexpr int kSerialWidth = 5;
constexpr int kValueWidth = 10;
constexpr int kDecimals = 5;

// Whether every line of the saved file fits in the 255 characters the reader
// reads of a line: a value beyond about 1e240 in fixed notation does not, and
// would be read back as another number.
bool linesCanBeReadBack(const SeriesInfo& series, const SeriesValues& values, bool serialNumbers) {
  const int n = std::min<int>(series.n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    // With a null buffer of size 0 snprintf writes nothing and returns the length the text would
    // have.
    const int digits = std::snprintf(nullptr, 0, "%.*f", kDecimals, values[i]);
    // For 2e242 the text has 243 digits, a point and 5 decimals, 249 characters; with the two
    // blanks and the serial number that makes 256, one too many, while without serial numbers 251
    // still fits.
    const int length = (serialNumbers ? kSerialWidth : 0) + 2 + std::max(digits, kValueWidth);
    if (length > static_cast<int>(kMaxTextLength)) return false;
  }
  return true;
}

void showReadTitle() {
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    READ A DATA FILE");
  writeLine();
}

// The interval question; the first character of the answer, either case, chooses.
std::int16_t askFrequency() {
  for (;;) {
    writeLine();
    writeLine("    (a)   Annual");
    writeLine();
    writeLine("    (q)   Quarterly");
    writeLine();
    writeLine("    (m)   Monthly");
    writeLine();
    writeLine("    (n)   Other");
    // An answer outside the four letters shows the whole menu again; the loop ends only through a
    // return.
    switch (toLowerAscii(terminal().readFirstCharacter())) {
      case 'a': return 1;
      case 'q': return 4;
      case 'm': return 12;
      case 'n': return 9;
      default: break;
    }
  }
}

void nameSeries(SeriesInfo& series) {
  // Set before the question, so answering no keeps this name.
  series.name = "an unidentified data series";
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    NAME THE DATA");
  writeLine();
  writeLine("    By default the data will described as");
  writeLine();
  writeLine("    <<an unidentified data series>>");
  writeLine();
  if (askYesNo("    Do you wish to rename the data")) {
    writeLine("    Name the data series without refering to its frequency");
    write("    The name of the data = ");
    series.name = terminal().readLine();
  }
}

}  // namespace

void readDataSeries(SeriesInfo& series, SeriesValues& values) {
  showReadTitle();
  readDataFile(series, values, kLastIndex);
  showReadTitle();
  Text count = "    There are ";
  count += formatInteger(series.n, 3);
  count += " data points";
  writeLine(count);
  writeLine();
  writeLine("    What is the interval between observations?");
  series.frequency = askFrequency();
  // A reading without points marks the series empty, which saveDataSeries tests first, and skips
  // the naming; the interval has been asked by then all the same.
  if (series.n == 0) {
    series.empty = true;
  } else {
    series.empty = false;
    nameSeries(series);
  }
  series.empirical = true;
  series.simulated = false;
  series.logsTaken = false;
  series.differences = 0;
}

void saveDataSeries(const SeriesInfo& series, const SeriesValues& values) {
  clearScreen();
  writeLine();
  if (series.empty) {
    soundAlert();
    writeLine("    You have no data to save!");
    writeLine();
    waitForReturn(kNoDataPause);
    return;
  }
  const bool serialNumbers = askYesNo("    Do you want to have serial numbers");
  // Asked after the serial number question, because those 5 columns count towards the line length.
  if (!linesCanBeReadBack(series, values, serialNumbers)) {
    soundAlert();
    writeLine("     Some values need more than the 255 characters a line of a data file");
    writeLine("     can hold, so the data cannot be saved.");
    writeLine();
    waitForReturn(kNoDataPause);
    return;
  }
  writeLine();
  write("    Name the Data File = ");
  const Text name = terminal().readLine();
  // An empty name cancels the save before the output file object exists.
  if (name.empty()) return;

  OutputFile file(name);
  std::ostream& out = file.stream();
  const int n = std::min<int>(series.n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    if (serialNumbers) out << formatInteger(i, kSerialWidth);
    out << "  " << formatFixed(values[i], kValueWidth, kDecimals) << "\r\n";
  }
  // Must stay after the loop, once the last line has gone into the stream.
  file.commit();
}
