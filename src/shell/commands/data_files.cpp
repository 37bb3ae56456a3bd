#include "shell/commands/data_files.h"

#include "console/input.h"
#include "console/number_format.h"
#include "platform/files/output_file.h"
#include "platform/terminal/terminal.h"
#include "series/data_file_reader.h"
#include "series/data_file_writer.h"
#include "shell/base/file_names.h"

namespace {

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

// The token at fault as it is shown: control characters as '?', at most 40 characters.
Text shownToken(const Text& token) {
  constexpr std::size_t kShownLength = 40;
  Text shown;
  for (std::size_t i = 0; i < token.size() && i < kShownLength; ++i) {
    const char c = token[i];
    shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  }
  if (token.size() > kShownLength) shown += "...";
  return shown;
}

// The line that ends a reading, and what is wrong with it.
Text lineProblemText(const LineProblem& problem) {
  Text line = "     Line ";
  line += formatInteger(problem.line, 1);
  switch (problem.fault) {
    case LineFault::noNumber:
      line += " holds no number.";
      break;
    case LineFault::notANumber:
      line += " holds \"";
      line += shownToken(problem.text);
      line += "\", which is not a number.";
      break;
    case LineFault::tooLarge:
      line += " holds \"";
      line += shownToken(problem.text);
      line += "\", which is too large (beyond 1e255).";
      break;
    case LineFault::indexWithoutObservation:
      line += " holds one number, not an index and an observation.";
      break;
  }
  return line;
}

void showNonNumericAbort(int pointsStored, const LineProblem& problem) {
  soundAlert();
  writeLine();
  writeLine("     ABORT!");
  writeLine();
  writeLine("     This  file contains non-numeric symbols which are  not confined to");
  writeLine("     the top of the file. The attempt to read it has been discontinued.");
  writeLine(lineProblemText(problem));
  writeLine();
  if (pointsStored >= 2) {
    Text line = "     A total of ";
    line += intToText(static_cast<std::int16_t>(pointsStored));
    line += " data points have been read.";
    writeLine(line);
  }
  waitForReturn(kPauseBlanks);
}

// The reading stopped at its capacity with more numbers in the file.
Text moreObservationsText(int pointsStored) {
  Text line = "The file holds more observations; only the first ";
  line += intToText(static_cast<std::int16_t>(pointsStored));
  line += " have been read.";
  return line;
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
  void nonNumericBelowTop(int pointsRead, const LineProblem& problem) override {
    showNonNumericAbort(pointsRead, problem);
  }
  void singleColumn() override { explainSingleColumn(); }
  void indexAndObservation() override { explainIndexAndObservation(); }
  bool joinLines(int numbers) override { return agreeToJoin(numbers); }
  void moreObservations(int pointsRead) override {
    writeLine(Text("     ") + moreObservationsText(pointsRead));
    more = true;
  }
  void indexShape(IndexShape shape) override { reportIndexShape(shape); }

  bool more = false;  // the file holds more observations than were read
};

// readDataFile; true when the file holds more observations than were read.
bool readFileNotingMore(SeriesInfo& series, SeriesValues& values, std::int16_t lastIndex) {
  write("    Name the new data file = ");
  const Text name = terminal().readLine();
  ConsoleReadingListener listener;
  switch (readSeriesFile(name, series, values, lastIndex, listener)) {
    case FileOpening::read:
      return listener.more;
    case FileOpening::noSuchFile:
      writeLine();
      writeLine("    There is no such file in the directory ");
      break;
    case FileOpening::notRegularFile:
      writeLine();
      writeLine("    That is a device, a pipe or a socket, not a file of data ");
      break;
  }
  writeLine();
  waitForReturn(kPauseBlanks);
  series.n = 0;
  return false;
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
  readFileNotingMore(series, values, lastIndex);
}

void readDataSeries(SeriesInfo& series, SeriesValues& values) {
  showReadTitle();
  const bool more = readFileNotingMore(series, values, kLastIndex);
  showReadTitle();
  Text count = "    There are ";
  count += formatInteger(series.n, 3);
  count += " data points";
  writeLine(count);
  if (more) writeLine(Text("    ") + moreObservationsText(series.n));
  writeLine();
  writeLine("    What is the interval between observations?");
  series.frequency = askFrequency();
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
  if (!linesCanBeReadBack(series, values, serialNumbers)) {
    soundAlert();
    writeLine("     Some values are too large (beyond 1e255) for a data file to hold,");
    writeLine("     so the data cannot be saved.");
    writeLine();
    waitForReturn(kNoDataPause);
    return;
  }
  writeLine();
  const Text name = askFileName("    Name the Data File = ");
  if (name.empty()) return;

  OutputFile file(name);
  writeDataLines(file.stream(), series, values, serialNumbers);
  file.commit();
}
