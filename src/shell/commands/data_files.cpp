/*
 * Holds the console dialogues for reading a series from a data file and for saving one. The
 * parsing is left to readSeriesFile, which calls back into ConsoleReadingListener; each callback
 * prints an explanation or asks a question, and the answers go back as return values. readDataFile
 * shows the first lines as they are reported, while readDataSeries keeps them until it has redrawn
 * the screen and then asks for the interval and the name. Both judge the outcome by series.n,
 * which is 0 after a file that could not be opened. Saving settles every refusal before it creates
 * the output file.
 */
#include "shell/commands/data_files.h"

#include <array>
#include <span>
#include <string>

#include "console/input.h"
#include "core/number_text.h"
#include "console/number_format.h"
#include "platform/files/output_file.h"
#include "platform/terminal/terminal.h"
#include "series/data_file_reader.h"
#include "series/data_file_writer.h"
#include "shell/base/file_names.h"

namespace {

// The reader is given the last index it may fill, not a count. readDataSeries uses this bound,
// while readDataFile passes on the one its caller chose.
constexpr std::int16_t kLastIndex = kMaxPoints - 1;
constexpr int kPauseBlanks = 64;
constexpr int kNoDataPause = 50;

// A warning only: nothing is returned, so it cannot end the reading. Non-numeric text further down
// goes to showNonNumericAbort instead.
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
  // Counts the token's own characters; the dots come on top. A token of 45 characters is shown as
  // its first 40 and "...", 43 in all, while one of exactly 40 is shown whole.
  constexpr std::size_t kShownLength = 40;
  Text shown;
  for (std::size_t i = 0; i < token.size() && i < kShownLength; ++i) {
    const char c = token[i];
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there, compare
    // as below 0x20 and turn into '?'. As unsigned it is 233 and passes unchanged.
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

// Ends with the line at fault and, when there is something worth counting, how far the reading
// came.
void showNonNumericAbort(int pointsStored, const LineProblem& problem) {
  soundAlert();
  writeLine();
  writeLine("     ABORT!");
  writeLine();
  writeLine("     This  file contains non-numeric symbols which are  not confined to");
  writeLine("     the top of the file. The attempt to read it has been discontinued.");
  writeLine(lineProblemText(problem));
  writeLine();
  // With 0 or 1 point the count is left out: the plural would not fit a single point, and
  // plotDataSeries draws nothing for fewer than two.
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
  // Carries no margin of its own, because the listener puts five blanks before it and
  // readDataSeries four.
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

// The consistency check announced in this text is reported by reportIndexShape, which the reader
// reaches through the listener's indexShape.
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
  // This line of the text is also the question. Agreement returns at once without a pause; a
  // refusal goes on to the ABORT message, so the caller need not print one.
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

// The shape is only told to the user. Nothing goes back to the reader, so even a non-monotonic
// index draws a warning here and not a refusal.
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

// The DECIDE question for a file whose every data line is like "1,5".
bool askDecimalComma(int line, const Text& text) {
  soundAlert();
  writeLine();
  writeLine("     DECIDE!");
  writeLine();
  writeLine("     Every line of numbers in this file is two whole numbers joined by a");
  Text example = "     comma, as line ";
  example += formatInteger(line, 1);
  example += " is: ";
  // The text comes straight from the file, so it passes through shownToken, which keeps control
  // characters off the terminal and a long line short.
  example += shownToken(text);
  example += ". The comma may separate an index from";
  writeLine(example);
  writeLine("     an observation, or it may be a decimal mark.");
  // Yes makes "1,5" the single number 1.5; no leaves the comma a separator, with 1 as the index
  // and 5 as the observation.
  return askYesNo("     Is the comma a decimal mark (1,5 = 1.5)");
}

// "1 missing value" or "3 missing values"; in lines for the index-and-observation
// layout.
Text countOf(int count, bool pairs) {
  Text text = formatInteger(count, 1);
  if (pairs) {
    text += count == 1 ? " line with a missing value" : " lines with missing values";
  } else {
    text += count == 1 ? " missing value" : " missing values";
  }
  return text;
}

void showAllMissing(int missing, bool pairs) {
  soundAlert();
  writeLine();
  writeLine("     MISSING VALUES!");
  writeLine();
  Text line = "     The file holds ";
  line += formatInteger(missing, 1);
  line += missing == 1 ? " missing value" : " missing values";
  // With pairs the file may well hold numbers, but no line has both an index and an observation;
  // without pairs it holds no number at all. The two endings keep that difference.
  if (pairs) {
    line += " and no line of both an index and";
    writeLine(line);
    writeLine("     an observation, so there is nothing to read.");
  } else {
    line += " and no number, so there is nothing";
    writeLine(line);
    writeLine("     to read.");
  }
  writeLine();
  waitForReturn(kPauseBlanks);
}

// The choice for missing values within the series; the options are shown again
// until the first character of an answer, either case, is one of them.
MissingChoice askMissingChoice() {
  for (;;) {
    writeLine();
    writeLine("     (r)   Read the series up to the first missing value");
    writeLine();
    writeLine("     (f)   Fill each gap by linear interpolation");
    writeLine();
    writeLine("     (s)   Stop, and read nothing");
    // Case is folded first, so R and r are the same answer. The break under default leaves only
    // the switch, and the loop then prints the options again.
    switch (toLowerAscii(terminal().readFirstCharacter())) {
      case 'r': return MissingChoice::readToFirst;
      case 'f': return MissingChoice::interpolate;
      case 's': return MissingChoice::stop;
      default: break;
    }
  }
}

// Says which missing values are dropped and, when some lie within the series, asks
// what to do with them and says what was done.
MissingChoice reportMissingValues(const MissingValues& missing) {
  soundAlert();
  writeLine();
  writeLine("     MISSING VALUES!");
  writeLine();
  if (missing.droppedAtStart > 0) {
    Text line = "     ";
    line += countOf(missing.droppedAtStart, missing.pairs);
    line += missing.pairs ? " before the first complete line" : " before the first number";
    line += missing.droppedAtStart == 1 ? " is dropped." : " are dropped.";
    writeLine(line);
  }
  if (missing.droppedAtEnd > 0) {
    Text line = "     ";
    line += countOf(missing.droppedAtEnd, missing.pairs);
    line += missing.pairs ? " after the last complete line" : " after the last number";
    line += missing.droppedAtEnd == 1 ? " is dropped." : " are dropped.";
    writeLine(line);
  }
  // Missing values at the two ends are dropped without a question. When there are no others,
  // interpolate is returned as a choice with no gap to fill, and the user only has to press
  // RETURN.
  if (missing.within == 0) {
    writeLine();
    waitForReturn(kPauseBlanks);
    return MissingChoice::interpolate;
  }
  Text line = "     Line ";
  line += formatInteger(missing.firstLine, 1);
  if (missing.within == 1) {
    line += " holds a missing value within the series.";
  } else {
    line += " holds the first of ";
    line += formatInteger(missing.within, 1);
    line += " missing values within the series.";
  }
  writeLine(line);
  const MissingChoice choice = askMissingChoice();
  writeLine();
  // The user is told the outcome here, but the choice takes effect in the reader once it is
  // returned. A new MissingChoice needs a message here as well as an option in askMissingChoice.
  switch (choice) {
    case MissingChoice::readToFirst: {
      Text done = "     The series has been read up to line ";
      done += formatInteger(missing.firstLine, 1);
      done += ".";
      writeLine(done);
      break;
    }
    case MissingChoice::interpolate: {
      Text done = "     ";
      done += formatInteger(missing.within, 1);
      done += missing.within == 1 ? " missing value has" : " missing values have";
      done += " been filled by linear interpolation.";
      writeLine(done);
      break;
    }
    case MissingChoice::stop:
      writeLine("     The attempt to read the file has been discontinued.");
      break;
  }
  writeLine();
  waitForReturn(kPauseBlanks);
  return choice;
}

// A number of the series as shown: the shortest text that reads back as it, marked
// when it was filled.
std::string shownNumber(double x, bool filled) {
  std::string text = shortestNumberText(x);
  if (filled) text += " (filled)";
  return text;
}

// How the first lines of the file were read, each as "line 6: index 1871, value
// 1120"; a joined line as "line 1: index 0 to 4, values 87, 82, 75, 63, 50", with as
// many values as the line has room for. `indent` blanks before the heading.
void showFirstLines(std::span<const LineReadAs> lines, bool joined, int indent) {
  // Only the list of values of a joined line is held to this width. The first value goes in
  // whatever its length, and the form with one index and one value is not measured.
  constexpr std::size_t kWidth = 79;
  const std::string margin(static_cast<std::size_t>(indent), ' ');
  writeLine(Text(margin + (lines.size() == 1 ? "How the first line was read:"
                                             : "How the first lines were read:")));
  for (const LineReadAs& read : lines) {
    std::string line = margin + "  line " + std::string(formatInteger(read.line, 1).view()) + ": ";
    // A joined line that gave a single point takes the other branch and reads "index 0, value 87",
    // not "index 0 to 0".
    if (joined && read.points > 1) {
      // Joined values are numbered in steps of one, so the last index follows from the first: 5
      // points from index 0 end at 0 + (5 - 1) = 4.
      line += "index " + shortestNumberText(read.index[0]) + " to " +
              shortestNumberText(read.index[0] + (read.points - 1)) + ", values ";
      // read.points counts all the points of the line, which can be more than are listed, so the
      // loop stops at kShownPerLine at the latest.
      const int shown = std::min(read.points, kShownPerLine);
      for (int j = 0; j < shown; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const std::string value = shownNumber(read.value[i], read.valueFilled[i]);
        // Last of the line's points, not last of those shown: a list cut off at kShownPerLine must
        // still end in ", ...".
        const bool last = j + 1 == read.points;
        // room for this value, and for ", ..." after it unless it is the last
        if (j > 0 && line.size() + 2 + value.size() + (last ? 0 : 5) > kWidth) {
          line += ", ...";
          break;
        }
        if (j > 0) line += ", ";
        line += value;
        // Reached when the limit on shown values, not the width, ends the list while the line has
        // more points.
        if (j + 1 == shown && !last) line += ", ...";
      }
    } else {
      line += "index " + shownNumber(read.index[0], read.indexFilled[0]) + ", value " +
              shownNumber(read.value[0], read.valueFilled[0]);
    }
    writeLine(Text(line));
  }
}

// The reader's decisions as the console dialogue says them. The first lines read
// are shown at once, or kept for the dialogue to show with the count of points.
class ConsoleReadingListener : public ReadingListener {
 public:
  // readDataFile passes false and readDataSeries true. The latter clears the screen after the
  // reading, which would wipe out lines shown during it.
  explicit ConsoleReadingListener(bool keepFirstLines) : keepFirstLines_(keepFirstLines) {}

  void nonNumericAtTop() override { showTitleAlert(); }
  void nonNumericBelowTop(int pointsRead, const LineProblem& problem) override {
    showNonNumericAbort(pointsRead, problem);
  }
  bool commaIsDecimalMark(int line, const Text& text) override {
    return askDecimalComma(line, text);
  }
  void singleColumn() override { explainSingleColumn(); }
  void indexAndObservation() override { explainIndexAndObservation(); }
  bool joinLines(int numbers) override { return agreeToJoin(numbers); }
  // Told at once, and also remembered in `more`, so that readDataSeries can repeat it after
  // clearing the screen.
  void moreObservations(int pointsRead) override {
    writeLine(Text("     ") + moreObservationsText(pointsRead));
    more = true;
  }
  void allMissing(int missing, bool pairs) override { showAllMissing(missing, pairs); }
  MissingChoice missingValues(const MissingValues& missing) override {
    return reportMissingValues(missing);
  }
  void firstLinesRead(std::span<const LineReadAs> lines, bool joined) override {
    if (!keepFirstLines_) {
      showFirstLines(lines, joined, 5);
      writeLine();
      return;
    }
    // The array keeps three lines at most; if the reader reports more, the rest are left out and
    // the copy stays inside the array.
    firstLineCount = std::min(lines.size(), firstLines.size());
    // A span does not own what it points to, so the lines are copied to be usable after this call
    // has returned.
    std::copy_n(lines.begin(), firstLineCount, firstLines.begin());
    firstLinesJoined = joined;
  }
  void indexShape(IndexShape shape) override { reportIndexShape(shape); }

  bool more = false;  // the file holds more observations than were read
  // the first lines read, when kept
  std::array<LineReadAs, 3> firstLines{};
  // Stays 0 when no first lines were reported or they were shown at once; readDataSeries then
  // prints no heading for them.
  std::size_t firstLineCount = 0;
  bool firstLinesJoined = false;

 private:
  bool keepFirstLines_;
};

// readDataFile, telling the listener; true when the file was read.
bool readFileWith(SeriesInfo& series, SeriesValues& values, std::int16_t lastIndex,
                  ConsoleReadingListener& listener) {
  write("    Name the new data file = ");
  const Text name = terminal().readLine();
  // The result says how the opening of the file went. Trouble with its contents reaches the user
  // through the listener during this call.
  switch (readSeriesFile(name, series, values, lastIndex, listener)) {
    case FileOpening::read:
      return true;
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
  // Marks the series as having no points: plotDataSeries then draws nothing, and readDataSeries
  // turns the 0 into series.empty.
  series.n = 0;
  return false;
}

// readDataSeries calls this before the file is named and again after the reading, so that the
// summary starts on a cleared screen.
void showReadTitle() {
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    READ A DATA FILE");
  writeLine();
}

// The interval question; the first character of the answer, either case, chooses.
std::int16_t askFrequency() {
  // The result becomes series.frequency: 1 for annual, 4 for quarterly, 12 for monthly and 9 for
  // Other. Any other character brings the options up again.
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

// The series goes by the name of its file unless the user renames it.
void nameSeries(SeriesInfo& series) {
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    NAME THE DATA");
  writeLine();
  writeLine("    By default the data will described as");
  writeLine();
  write("    <<");
  write(series.name);
  writeLine(">>");
  writeLine();
  // A no keeps the name already in series.name. The new name should not mention the frequency,
  // which has been asked for separately and is held in series.frequency.
  if (askYesNo("    Do you wish to rename the data")) {
    writeLine("    Name the data series without referring to its frequency");
    write("    The name of the data = ");
    series.name = terminal().readLine();
  }
}

}  // namespace

void readDataFile(SeriesInfo& series, SeriesValues& values, std::int16_t lastIndex) {
  ConsoleReadingListener listener(false);
  // The returned bool is not used, since series.n already tells the caller whether there is
  // anything to plot. Neither the interval nor a name is asked for on this path.
  readFileWith(series, values, lastIndex, listener);
}

void readDataSeries(SeriesInfo& series, SeriesValues& values) {
  showReadTitle();
  ConsoleReadingListener listener(true);
  readFileWith(series, values, kLastIndex, listener);
  showReadTitle();
  Text count = "    There are ";
  count += formatInteger(series.n, 3);
  count += " data points";
  writeLine(count);
  if (listener.more) writeLine(Text("    ") + moreObservationsText(series.n));
  // Both conditions are needed: first lines may have been kept from a reading that ended with no
  // points, and points may come without any lines kept.
  if (series.n > 0 && listener.firstLineCount > 0) {
    writeLine();
    // The span covers only the entries filled during the reading, so the unused ones of the three
    // are not printed as lines.
    showFirstLines(std::span(listener.firstLines.data(), listener.firstLineCount),
                   listener.firstLinesJoined, 4);
  }
  writeLine();
  writeLine("    What is the interval between observations?");
  series.frequency = askFrequency();
  // The interval is asked for even when nothing was read; only the naming is skipped then. From
  // here on series.empty is what saveDataSeries and the acquisition menu go by.
  if (series.n == 0) {
    series.empty = true;
  } else {
    series.empty = false;
    nameSeries(series);
  }
  // dataGraphCaption picks the caption from these two flags, so both are set whatever the series
  // was before.
  series.empirical = true;
  series.simulated = false;
  // The logarithms, the differences and the transform chain describe what was done to the previous
  // values. They are cleared together, or the new series would carry a history that is not its
  // own.
  series.logsTaken = false;
  series.differences = 0;
  series.transforms = TransformChain{};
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
  // Asked before the check below because the answer is part of it: serial numbers change the lines
  // that would be written.
  const bool serialNumbers = askYesNo("    Do you want to have serial numbers");
  // Tested before a name is asked for, so a series that cannot be written leads to no file at all.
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
  // An empty name gives up the save quietly, before an OutputFile exists.
  if (name.empty()) return;

  OutputFile file(name);
  writeDataLines(file.stream(), series, values, serialNumbers);
  // Comes last, once all the lines have gone into the stream; anything written after it would not
  // be part of what is committed.
  file.commit();
}
