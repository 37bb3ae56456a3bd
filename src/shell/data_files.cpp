/*
 * Carries the dialogue for reading a series from a file and for saving one. readDataSeries gets
 * the values through readDataFile, which leaves the parsing to readSeriesFile and passes it a
 * listener; the listener shows each decision of the reader and brings back the user's answer on
 * joining lines. The interval, the name and the flags of the record are settled after the read,
 * because an empty result skips the naming. Saving works in the opposite direction: the lines are
 * checked first, and only then is a name asked and a file opened.
 */
#include "shell/data_files.h"

#include "console/input.h"
#include "console/number_format.h"
#include "platform/files/output_file.h"
#include "platform/terminal/terminal.h"
#include "series/data_file_reader.h"
#include "series/data_file_writer.h"
#include "shell/file_names.h"

namespace {

// Positions count from 0, so a limit of kMaxPoints values has kMaxPoints - 1 as its last index;
// readDataSeries passes this on as lastIndex.
constexpr std::int16_t kLastIndex = kMaxPoints - 1;
constexpr int kPauseBlanks = 64;
constexpr int kNoDataPause = 50;

void showTitleAlert() {
  soundAlert();
  writeLine();
  writeLine("     ALERT!");
  writeLine();
  writeLine("     This file  contains non-numeric symbols. Unless these  are confined");
  writeLine("     to the top of the file, the attempt to read it will be discontinued");
  writeLine();
  waitForReturn(kPauseBlanks);
}

// The count is told from 2 points up, where the plural wording fits; for 0 or 1 the message goes
// straight to the pause.
void showNonNumericAbort(int pointsStored) {
  soundAlert();
  writeLine();
  writeLine("     ABORT!");
  writeLine();
  writeLine("     This  file contains non-numeric symbols which are  not confined to");
  writeLine("     the top of the file. The attempt to read it has been discontinued.");
  writeLine();
  if (pointsStored >= 2) {
    Text line = "     A total of ";
    line += intToText(static_cast<std::int16_t>(pointsStored));
    line += " data points have been read.";
    writeLine(line);
  }
  waitForReturn(kPauseBlanks);
}

void explainSingleColumn() {
  writeLine();
  writeLine("     The line which  has just been read contains a single number. This");
  writeLine("     will be regarded as an observation  on a univariate  series which");
  writeLine("     will be  associated with  an index  sequence starting at zero and");
  writeLine("     increasing by one with each new observation.");
  writeLine();
  waitForReturn(kPauseBlanks);
}

void explainIndexAndObservation() {
  writeLine();
  writeLine("     The line which  has been read contains two numbers. The requirement");
  writeLine("     is for a univariate series  which may be accompanied by a serial or");
  writeLine("     index  number which must precede the observation. The first  number");
  writeLine("     will be regarded as the index. It will be  checked for consistency.");
  writeLine();
  waitForReturn(kPauseBlanks);
}

// The DECIDE question for a first line of k >= 3 numbers; true when the user agrees
// to join the lines, otherwise the ABORT message has been shown.
bool agreeToJoin(int k) {
  soundAlert();
  writeLine();
  writeLine("     DECIDE!");
  writeLine();
  Text line = "     The line which has been read contains ";
  line += intToText(static_cast<std::int16_t>(k));
  line += " numbers. The requirement";
  writeLine(line);
  writeLine("     is for a univariate series  which may be accompanied by a serial");
  writeLine("     or index  number which must precede the observation. Do you wish");
  // A yes returns at once without a pause. Only a no goes on to the ABORT message and the false
  // that joinLines hands to the reader.
  if (askYesNo("     to construct a univariate series by joining the lines.")) return true;
  writeLine();
  soundAlert();
  writeLine();
  writeLine("     ABORT!");
  writeLine();
  writeLine("     The attempt to read the file has been discontinued .");
  writeLine();
  waitForReturn(kPauseBlanks);
  return false;
}

// Nothing is returned to the reader, so a non-monotonic index is only warned about here, not
// refused.
void reportIndexShape(IndexShape shape) {
  switch (shape) {
    case IndexShape::linear:
      writeLine("     The index which accompanies the series is linear");
      writeLine("     (i.e. it has a constant increment). ");
      break;
    case IndexShape::monotonic:
      writeLine("     The index which accompanies the series is monotonic");
      writeLine("     (i.e. it  increases  with each observation), but it");
      writeLine("     is nonlinear i.e. it  contains unequal increments).");
      break;
    case IndexShape::nonMonotonic:
      writeLine("     The index which accompanies  the series is non-monotonic");
      writeLine("     (i.e. it both increases and decreases.) This will cause");
      writeLine("     problems in plotting the series.");
      break;
  }
  waitForReturn(kPauseBlanks);
}

// The reader's decisions as the console dialogue says them.
class ConsoleReadingListener : public ReadingListener {
 public:
  void nonNumericAtTop() override { showTitleAlert(); }
  void nonNumericBelowTop(int pointsRead) override { showNonNumericAbort(pointsRead); }
  void singleColumn() override { explainSingleColumn(); }
  void indexAndObservation() override { explainIndexAndObservation(); }
  // The one callback whose result the reader gets back; the others only inform the user.
  bool joinLines(int numbers) override { return agreeToJoin(numbers); }
  void indexShape(IndexShape shape) override { reportIndexShape(shape); }
};

void showReadTitle() {
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    READ A DATA FILE");
  writeLine();
}

// The interval question; the first character of the answer, either case, chooses.
std::int16_t askFrequency() {
  // An answer outside the four letters shows the whole list again, without an alert.
  for (;;) {
    writeLine();
    writeLine("    (a)   Annual");
    writeLine();
    writeLine("    (q)   Quarterly");
    writeLine();
    writeLine("    (m)   Monthly");
    writeLine();
    writeLine("    (n)   Other");
    switch (toLowerAscii(terminal().readFirstCharacter())) {
      // The first three answers give the observations in a year: 1, 4 or 12. The 9 for "Other" is
      // only a mark, so a frequency must not be taken for a yearly count without ruling it out.
      case 'a': return 1;
      case 'q': return 4;
      case 'm': return 12;
      case 'n': return 9;
      default: break;
    }
  }
}

// The default goes in first, so a no needs no further step; a yes replaces it with the line as
// typed. The default is also written out in the screen text below, and the two must be changed
// together.
void nameSeries(SeriesInfo& series) {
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
    writeLine("    Name the data series without referring to its frequency");
    write("    The name of the data = ");
    series.name = terminal().readLine();
  }
}

}  // namespace

void readDataFile(SeriesInfo& series, SeriesValues& values, std::int16_t lastIndex) {
  write("    Name the new data file = ");
  const Text name = terminal().readLine();
  if (!fileExists(name)) {
    writeLine();
    writeLine("    There is no such file in the directory ");
    writeLine();
    waitForReturn(kPauseBlanks);
    // A missing file is reported through n = 0 alone: values, name and the empty flag are left as
    // they were. A caller has to look at n afterwards, as readDataSeries does.
    series.n = 0;
    return;
  }
  // The listener lives only as long as this call, so the reader must not keep a reference to it.
  ConsoleReadingListener listener;
  readSeriesFile(name, series, values, lastIndex, listener);
}

void readDataSeries(SeriesInfo& series, SeriesValues& values) {
  showReadTitle();
  readDataFile(series, values, kLastIndex);
  // The questions and messages of the read have been written below the first title, so the screen
  // is started afresh for the count.
  showReadTitle();
  Text count = "    There are ";
  count += formatInteger(series.n, 3);
  count += " data points";
  writeLine(count);
  writeLine();
  writeLine("    What is the interval between observations?");
  series.frequency = askFrequency();
  // n = 0 covers both a missing file and a read that stored nothing. The naming is skipped then,
  // and this function leaves the earlier name in place.
  if (series.n == 0) {
    series.empty = true;
  } else {
    series.empty = false;
    nameSeries(series);
  }
  // Set whether or not values arrived. Flags left from an earlier series would describe the new
  // one as simulated, logged or differenced.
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
  // Checked before a name is asked and before OutputFile exists, so a refusal touches no file. The
  // same serialNumbers answer goes to writeDataLines below, which keeps the lines checked and the
  // lines written alike.
  if (!linesCanBeReadBack(series, values, serialNumbers)) {
    soundAlert();
    writeLine("     Some values need more than the 255 characters a line of a data file");
    writeLine("     can hold, so the data cannot be saved.");
    writeLine();
    waitForReturn(kNoDataPause);
    return;
  }
  writeLine();
  const Text name = askFileName("    Name the Data File = ");
  // An empty name ends the command with nothing written.
  if (name.empty()) return;

  OutputFile file(name);
  writeDataLines(file.stream(), series, values, serialNumbers);
  // Comes after the last line is in the stream; a further step that writes to the file belongs
  // above it.
  file.commit();
}
