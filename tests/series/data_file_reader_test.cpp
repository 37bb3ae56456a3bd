/*
 * Checks readSeriesFile by comparing what it tells a listener, and what it leaves in the series
 * record and the value array, with written expectations. RecordingListener turns the reader's
 * calls into short strings in one ordered list, so a test compares a whole conversation at once,
 * and it answers questions with replies fixed when it is built. Stored files are reached through
 * fixture, with the values for the R files loaded by readExpected. Short inputs go through the two
 * readContents functions, which write a scratch file, read it and hand back events and points
 * together. The table tests trace the file or contents of each case, so that a failure names its
 * row.
 */
#include "series/data_file_reader.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "support/scratch_directory.h"

namespace {

// Writes down what the reader tells, in order, and answers its questions: the join
// question, the decimal-comma question and the choice for missing values.
class RecordingListener : public ReadingListener {
 public:
  // The defaults join lines, fill gaps and refuse the decimal comma, so a test names just the
  // answers that matter to it.
  explicit RecordingListener(bool join = true, MissingChoice missing = MissingChoice::interpolate,
                             bool decimalComma = false)
      : join_(join), missing_(missing), decimalComma_(decimalComma) {}
  void nonNumericAtTop() override { events.push_back("titles"); }
  // Keeps the count of points read and the line number, but no other detail of the problem, so
  // tests do not pin down its kind.
  void nonNumericBelowTop(int pointsRead, const LineProblem& problem) override {
    events.push_back("abort after " + std::to_string(pointsRead) + " at line " +
                     std::to_string(problem.line));
  }
  // The text is recorded as it was passed, blanks and tabs included, which is why one expected
  // event reads "( 1,5\t)".
  bool commaIsDecimalMark(int line, const Text& text) override {
    events.push_back("decimal comma at line " + std::to_string(line) + " (" + text.str() + ")?");
    return decimalComma_;
  }
  void moreObservations(int pointsRead) override {
    events.push_back("more after " + std::to_string(pointsRead));
  }
  void singleColumn() override { events.push_back("single column"); }
  void indexAndObservation() override { events.push_back("index and observation"); }
  // The question is recorded whether the answer is yes or no, so a refused join shows in the
  // resulting points and not in the events.
  bool joinLines(int numbers) override {
    events.push_back("join " + std::to_string(numbers) + "?");
    return join_;
  }
  void allMissing(int missing, bool pairs) override {
    events.push_back("all " + std::to_string(missing) + " missing" + (pairs ? " in lines" : ""));
  }
  MissingChoice missingValues(const MissingValues& m) override {
    std::string event = std::string("missing") + (m.pairs ? " lines" : "") + ": " +
                        std::to_string(m.droppedAtStart) + " dropped at the start, " +
                        std::to_string(m.droppedAtEnd) + " at the end";
    // Gaps inside the series are mentioned only if there are some, so an event that ends in "at
    // the end" also asserts that there were none.
    if (m.within > 0) {
      event += ", " + std::to_string(m.within) + " within from line " + std::to_string(m.firstLine);
    }
    events.push_back(event);
    return missing_;
  }
  // "line: index value, ..." for each line, values in shortest form, "*" after a filled one
  void firstLinesRead(std::span<const LineReadAs> lines, bool joined) override {
    // Each call replaces the last one's lines. They stay out of events, so tests that do not care
    // about them need not list them.
    firstLines.clear();
    for (const LineReadAs& read : lines) {
      std::string text = std::to_string(read.line) + ":";
      // Limits the loop to the points a line record shows; points may be larger, and the rest are
      // given as a count such as " +2".
      for (int j = 0; j < std::min(read.points, kShownPerLine); ++j) {
        const auto i = static_cast<std::size_t>(j);
        text += " " + shortestNumberText(read.index[i]) + (read.indexFilled[i] ? "*" : "") + " " +
                shortestNumberText(read.value[i]) + (read.valueFilled[i] ? "*" : "");
      }
      if (read.points > kShownPerLine) text += " +" + std::to_string(read.points - kShownPerLine);
      firstLines.push_back(text);
    }
    firstLinesJoined = joined;
  }
  void indexShape(IndexShape shape) override {
    events.push_back(shape == IndexShape::linear      ? "linear"
                     : shape == IndexShape::monotonic ? "monotonic"
                                                      : "non-monotonic");
  }
  std::vector<std::string> events;
  std::vector<std::string> firstLines;  // as firstLinesRead told them
  bool firstLinesJoined = false;

 private:
  bool join_;
  MissingChoice missing_;
  bool decimalComma_;
};

// Puts the slash in itself, so names are given relative to the test data directory, as in
// "r/lynx_bom.txt".
Text fixture(const std::string& name) { return Text(std::string(VARELO_TEST_DATA) + "/" + name); }

struct ReadingCase {
  const char* file;
  bool join;
  std::vector<std::string> events;
  // The number of points expected, or -1 where the count is not checked.
  int n;
};

TEST(ReadSeriesFile, TellsEachDecisionInTheOrderItIsMade) {
  const ReadingCase cases[] = {
      {"index_1_2_4_8.txt", true, {"index and observation", "monotonic"}, 4},
      {"index_3_1_2.txt", true, {"index and observation", "non-monotonic"}, 3},
      {"index_1_1_2.txt", true, {"index and observation", "monotonic"}, 3},
      {"index_then_single.txt", true, {"index and observation", "abort after 2 at line 3", "linear"}, 2},
      {"one_title.txt", true, {"titles", "single column"}, -1},
      {"six_titles.txt", true, {"titles", "abort after 0 at line 6"}, 0},
      {"three_numbers.txt", true, {"join 3?"}, 6},
      {"three_numbers.txt", false, {"join 3?"}, 0},
      {"empty.txt", true, {"titles"}, 0},
  };
  for (const ReadingCase& c : cases) {
    // A new listener and record for each row, so neither events nor points carry over from the row
    // before.
    RecordingListener listener(c.join);
    SeriesInfo series;
    SeriesValues values{};
    readSeriesFile(fixture(c.file), series, values, kMaxPoints - 1, listener);
    EXPECT_EQ(listener.events, c.events) << c.file;
    if (c.n >= 0) {
      EXPECT_EQ(series.n, c.n) << c.file;
    }
    // Holds for the rows with 0 points too: a file that was opened marks the record as data and
    // not empty, unlike a file that could not be opened.
    EXPECT_TRUE(series.empirical) << c.file;
    EXPECT_FALSE(series.empty) << c.file;
  }
}

TEST(ReadSeriesFile, JoinedLinesAreOneSeriesIndexedFromZero) {
  RecordingListener listener;
  SeriesInfo series;
  SeriesValues values{};
  readSeriesFile(fixture("three_numbers.txt"), series, values, kMaxPoints - 1, listener);
  ASSERT_EQ(series.n, 6);
  EXPECT_EQ(values[0], 1.25);
  EXPECT_EQ(values[2], -2.0);
  EXPECT_EQ(values[5], 5.0);
  EXPECT_EQ(series.indexMin, 0.0);
  EXPECT_EQ(series.indexMax, 5.0);
  EXPECT_DOUBLE_EQ(series.mean, (1.25 + 0.5 - 2 + 3 + 4 + 5) / 6);
}


// Files written by R 4.2 (data/r/make_fixtures.R), each with the values R holds when
// it reads the file back, printed with 17 significant digits.
struct RExport {
  // The members stand in the order of the expected file: the count, the two ends of the index,
  // then the values.
  int n = 0;
  double indexMin = 0.0;
  double indexMax = 0.0;
  std::vector<double> values;
};

RExport readExpected(const std::string& name) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/r/" + name);
  RExport e;
  in >> e.n >> e.indexMin >> e.indexMax;
  // Stops at the end or at the first text that is not a number. Comparing the count with the
  // header then catches a list cut short or broken in the middle.
  for (double x; in >> x;) e.values.push_back(x);
  EXPECT_EQ(static_cast<int>(e.values.size()), e.n) << name;
  return e;
}

TEST(ReadSeriesFile, FilesAsRWritesThemGiveTheValuesRHolds) {
  struct Case {
    const char* file;
    const char* expected;
    std::vector<std::string> events;
    // Rows that leave out the last two members get these answers, the same as the listener's own
    // defaults.
    MissingChoice missing = MissingChoice::interpolate;
    bool decimalComma = false;
  };
  // presidents begins with an NA, and five more lie within it from row 15 on
  const std::vector<std::string> presidentsRows = {
      "titles", "index and observation",
      "missing lines: 1 dropped at the start, 0 at the end, 5 within from line 16", "linear"};
  // Some data files appear twice with different expected files: the choice for missing values
  // changes the points, while the events up to that choice and after it stay the same.
  const Case cases[] = {
      // a quoted header "x" and quoted row names "1" 1120: the row names are the index
      {"nile_write_table.txt", "nile_write_table.expected",
       {"titles", "index and observation", "linear"}},
      // "","time","value" and "1",1949,112: the row name is dropped, the times of 15
      // significant digits are a linear index
      {"air_write_csv.txt", "air_write_csv.expected",
       {"titles", "index and observation", "linear"}},
      {"air_write_csv_no_row_names.txt", "air_write_csv.expected",
       {"titles", "index and observation", "linear"}},
      // write(): 2,820 and 7,980 values, five a line, read whole
      {"sunspots_write.txt", "sunspots_write.expected", {"join 5?"}},
      {"treering_write.txt", "treering_write.expected", {"join 5?"}},
      // as.character's exponents, 5.2185753170571e-05
      {"small_as_character.txt", "small_as_character.expected", {"single column"}},
      // empty lines and blanks at the end are no content
      {"lake_huron_trailing_lines.txt", "lake_huron_trailing_lines.expected", {"single column"}},
      // NA at line 2 among the headings is a data line, dropped; the series up to row 15,
      // or every row with the gaps filled
      {"presidents_write_table.txt", "presidents_write_table.expected", presidentsRows,
       MissingChoice::readToFirst},
      {"presidents_write_table.txt", "presidents_rows_filled.expected", presidentsRows},
      {"presidents_write_csv.txt", "presidents_write_table.expected", presidentsRows,
       MissingChoice::readToFirst},
      {"presidents_write_csv.txt", "presidents_rows_filled.expected", presidentsRows},
      // write(): NA 87 82 75 63 is a line of five, joined; the first value is dropped
      {"presidents_write.txt", "presidents_write_to_first.expected",
       {"join 5?", "missing: 1 dropped at the start, 0 at the end, 5 within from line 3"},
       MissingChoice::readToFirst},
      {"presidents_write.txt", "presidents_write_filled.expected",
       {"join 5?", "missing: 1 dropped at the start, 0 at the end, 5 within from line 3"}},
      // a byte-order mark before the first value
      {"lynx_bom.txt", "lynx_bom.expected", {"single column"}},
      // one column of a decimal-comma spreadsheet, 580,38: the comma is a decimal mark
      {"lake_huron_decimal_comma.txt", "lake_huron_decimal_comma.expected",
       {"decimal comma at line 1 (580,38)?", "single column"}, MissingChoice::interpolate, true},
      // write.csv2: "1";1875;580,38
      {"lake_huron_write_csv2.txt", "lake_huron_write_csv2.expected",
       {"titles", "index and observation", "linear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The second trace is needed because the file name alone does not tell apart two rows that
    // read the same file.
    SCOPED_TRACE(c.expected);
    const RExport r = readExpected(c.expected);
    RecordingListener listener(true, c.missing, c.decimalComma);
    SeriesInfo series;
    SeriesValues values{};
    EXPECT_EQ(readSeriesFile(fixture(std::string("r/") + c.file), series, values,
                             kMaxPoints - 1, listener),
              FileOpening::read);
    EXPECT_EQ(listener.events, c.events);
    // Asserted, because the loop below uses this count to index both sets of values.
    ASSERT_EQ(series.n, r.n);
    // Compared exactly, without a tolerance: 17 significant digits are enough to identify a
    // double, so a difference in the last bit is an error in reading.
    for (int i = 0; i < r.n; ++i) ASSERT_EQ(values[i], r.values[i]) << i;
    EXPECT_EQ(series.indexMin, r.indexMin);
    EXPECT_EQ(series.indexMax, r.indexMax);
  }
}

// Reads contents as a data file, answering yes to the join question.
struct Contents {
  std::vector<std::string> events;
  SeriesInfo series;
  std::vector<double> values;
};

// Adds the listener's first lines, for tests that bring their own listener and want to see which
// values were filled in.
struct ContentsRead : Contents {
  std::vector<std::string> firstLines;
};

// Reads contents as a data file with the listener's answers.
ContentsRead readContents(const std::string& contents, RecordingListener& listener) {
  // Declared first, so the directory outlives the reading of the file inside it.
  ScratchDirectory dir;
  ContentsRead c;
  SeriesValues values{};
  readSeriesFile(Text(dir.write("data.txt", contents)), c.series, values, kMaxPoints - 1,
                 listener);
  c.events = listener.events;
  c.firstLines = listener.firstLines;
  // Copies just the points read out of the larger fixed array, so a test can compare vectors whole
  // and a file without points gives an empty one.
  c.values.assign(values.begin(), values.begin() + c.series.n);
  return c;
}

// Does the same with a default listener of its own, for tests that need no special answers and no
// first lines.
Contents readContents(const std::string& contents) {
  ScratchDirectory dir;
  RecordingListener listener;
  Contents c;
  SeriesValues values{};
  readSeriesFile(Text(dir.write("data.txt", contents)), c.series, values, kMaxPoints - 1,
                 listener);
  c.events = listener.events;
  c.values.assign(values.begin(), values.begin() + c.series.n);
  return c;
}

TEST(ReadSeriesFile, NumbersMayCarryExponentsAndQuotes) {
  const Contents c =
      readContents("1e5\n-2.5E-3\n1.2e+3\n+1e2\n\"0.37\"\n5.\n.5e1\n1e-400\n-1e-400\n");
  // The single event shows that the quotes and exponents made no line a title and that no line was
  // refused.
  EXPECT_EQ(c.events, std::vector<std::string>{"single column"});
  // The two numbers of exponent -400 are too small for a double and become 0 and -0. These compare
  // equal, so the sign is checked separately below.
  EXPECT_EQ(c.values, (std::vector<double>{1e5, -2.5e-3, 1.2e3, 100, 0.37, 5, 5, 0, -0.0}));
  EXPECT_TRUE(std::signbit(c.values[8]));
  // the largest number 255 digits write is the largest a series takes
  const Contents largest = readContents(std::string(255, '9') + "\n-1e255\n");
  // 255 nines are 1e255 less 1, far closer than neighbouring doubles lie at that size, so they
  // read as exactly 1e255.
  EXPECT_EQ(largest.values, (std::vector<double>{1e255, -1e255}));
}

TEST(ReadSeriesFile, QuotedFirstTokenBeforeTwoNumbersIsARowName) {
  struct Case {
    const char* contents;
    std::vector<std::string> events;
    std::vector<double> values;
    // Tells the readings apart: 1990 if the row name was dropped, 1 if it served as the index, 0
    // if the lines were joined.
    double indexMin;
  };
  const Case cases[] = {
      {"\"1\",1990,0.37\n\"2\",1991,-0.615\n", {"index and observation", "linear"},
       {0.37, -0.615}, 1990},
      {"\"1\" 1120\n\"2\" 1160\n", {"index and observation", "linear"}, {1120, 1160}, 1},
      {"1 1990 0.37\n", {"join 3?"}, {1, 1990, 0.37}, 0},
      {"\"1\",\"2\",3,4\n", {"join 3?"}, {2, 3, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    const Contents r = readContents(c.contents);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(r.values, c.values);
    EXPECT_EQ(r.series.indexMin, c.indexMin);
  }
}

TEST(ReadSeriesFile, BlankLinesAtTheEndAreNoContent) {
  struct Case {
    const char* contents;
    std::vector<std::string> events;
    int n;
  };
  const Case cases[] = {
      {"1\n2\n\n", {"single column"}, 2},
      {"1\n2\n \t\n\r\n\n", {"single column"}, 2},
      {"1 5\n2 6\n3 7\n4 8\n5 9\n6 10\n\n\n", {"index and observation", "linear"}, 6},
      {"\"x\"\n1\n\n", {"titles", "single column"}, 1},
      // a blank line with content after it is a non-numeric line as before
      {"1\n\n2\n", {"single column", "titles"}, 2},
      {"1\n2\n3\n4\n5\n6\n\n7\n", {"single column", "abort after 6 at line 7"}, 6},
      // a file whose first line is empty is reported as before
      {"", {"titles"}, 0},
      {"\n\n", {"titles"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    const Contents r = readContents(c.contents);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(r.series.n, c.n);
  }
}

TEST(ReadSeriesFile, ByteOrderMarkIsSkippedOnlyAtTheStart) {
  // The literal is split after the mark because a hexadecimal escape takes in as many digits as
  // follow, and the 2 of 2.5 would become part of it.
  EXPECT_EQ(readContents("\xEF\xBB\xBF" "2.5\n3.5\n").values, (std::vector<double>{2.5, 3.5}));
  const Contents inner = readContents("2.5\n\xEF\xBB\xBF" "3.5\n");
  EXPECT_EQ(inner.events, (std::vector<std::string>{"single column", "titles"}));
  EXPECT_EQ(inner.values, std::vector<double>{2.5});
}

TEST(ReadSeriesFile, IndexStepsAreComparedWithinTheRoundingOfTheWrittenNumbers) {
  struct Case {
    const char* indices;
    const char* shape;
  };
  // Steps are judged by the precision of the written numbers. With 6 decimals, 1949.083333 to
  // 1949.166667 is 0.083334 and the next step 0.083333, which passes as equal; with 4 decimals the
  // steps are 0.0834 and 0.0833, which does not. Equal indices count as linear with step 0, and
  // steps of 60 and 61 seconds are merely monotonic.
  const Case cases[] = {
      {"0.1 0.2 0.3 0.4 0.5 0.6 0.7", "linear"},
      {"1949 1949.08333333333 1949.16666666667 1949.25", "linear"},
      {"1949.083333 1949.166667 1949.250000 1949.333333", "linear"},  // 6 decimals
      {"-0.3 -0.2 -0.1 0 0.1", "linear"},
      {"5 5 5", "linear"},
      {"1.7e9 1700000060 1700000120", "linear"},
      {"1.7e9 1700000060 1700000121", "monotonic"},  // a clock in seconds
      {"0.1 0.2 0.35", "monotonic"},
      {"1949.0833 1949.1667 1949.25", "monotonic"},  // 4 decimals are not that close
      {"0.1 0.3 0.2", "non-monotonic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indices);
    std::string contents;
    std::istringstream in(c.indices);
    // Gives each index a line of its own with the same observation, so the cases differ in their
    // index alone.
    for (std::string index; in >> index;) contents += index + " 2.5\n";
    const Contents r = readContents(contents);
    // Asserted, since the next line reads the second event; the first is the notice of index and
    // observation.
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1], c.shape);
  }
}

TEST(ReadSeriesFile, LongLinesAreSkippedToTheirEndInBoundedTime) {
  // 16 MiB without a line end, then a line; only the first 255 characters are read.
  const Contents r = readContents("3" + std::string(16 << 20, '0') + "\n2.5\n");
  // The 255 characters kept are a 3 and 254 zeros, hence 3e254. That 2.5 is the second value shows
  // that the rest of the long line was skipped and not read as further lines.
  EXPECT_EQ(r.values, (std::vector<double>{3e254, 2.5}));
  const Contents none = readContents(std::string(16 << 20, '.'));
  // A single dot is a missing value, but a long run of dots is plain text, so the line is reported
  // as a title.
  EXPECT_EQ(none.events, (std::vector<std::string>{"titles"}));
}

TEST(ReadSeriesFile, OnlyARegularFileIsOpened) {
  ScratchDirectory dir;
  const std::string fifo = dir.path("fifo");
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a reader
  // that did so would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = dir.path("socket");
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and the copy leaves the last byte alone, so the path stays
  // terminated.
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  // Binding is what creates the socket's entry in the directory; nothing needs to listen on it.
  ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct Case {
    std::string name;
    FileOpening opening;
  };
  // /dev/zero has no end and /dev/null no content, yet both are refused for their kind before any
  // reading. A directory and an empty name count as files that do not exist.
  const Case cases[] = {
      {fifo, FileOpening::notRegularFile},
      {socketPath, FileOpening::notRegularFile},
      {"/dev/zero", FileOpening::notRegularFile},
      {"/dev/null", FileOpening::notRegularFile},
      {dir.path(""), FileOpening::noSuchFile},
      {dir.path("missing.txt"), FileOpening::noSuchFile},
      {"", FileOpening::noSuchFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingListener listener;
    SeriesInfo series;
    // Values that a new record would not have, so the checks below can tell an untouched record
    // from one that was reset.
    series.n = 42;
    series.logsTaken = true;
    SeriesValues values{};
    EXPECT_EQ(readSeriesFile(Text(c.name), series, values, kMaxPoints - 1, listener), c.opening);
    // A file that is not opened is reported through the return value alone; the listener hears
    // nothing.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(series.n, 42);
    EXPECT_TRUE(series.logsTaken);
    EXPECT_TRUE(series.empty);
  }
  close(s);
}

TEST(ReadSeriesFile, MissingValuesAreDroppedAtTheEndsAndHandledWithinAsChosen) {
  using enum MissingChoice;
  // A refused reading leaves values and firstLines empty, and its index ends are not compared.
  struct Case {
    const char* contents;
    MissingChoice choice;
    std::vector<std::string> events;
    std::vector<double> values;
    double indexMin;
    double indexMax;
    std::vector<std::string> firstLines;  // index and value, "*" after a filled one
  };
  // A gap is filled on the straight line between its neighbours: 1 and 5 around three missing
  // values give steps of 4 / 4 = 1, so 2, 3 and 4; 10 and -2 around two give 6 and 2. Dropped
  // values still count towards the index, so after two at the start the first value kept has index
  // 2. In ",8,9," the field before the first comma is missing and filled with 7, while the one
  // after the last comma is dropped.
  const Case cases[] = {
      // a gap of three, filled on the line; read up to it; refused
      {"1\nNA\nNA\nNA\n5\n", interpolate,
       {"single column", "missing: 0 dropped at the start, 0 at the end, 3 within from line 2"},
       {1, 2, 3, 4, 5}, 0, 4, {"1: 0 1", "2: 1 2*", "3: 2 3*"}},
      {"1\nNA\nNA\nNA\n5\n", readToFirst,
       {"single column", "missing: 0 dropped at the start, 0 at the end, 3 within from line 2"},
       {1}, 0, 0, {"1: 0 1"}},
      {"1\nNA\nNA\nNA\n5\n", stop,
       {"single column", "missing: 0 dropped at the start, 0 at the end, 3 within from line 2"},
       {}, 0, 0, {}},
      // uneven neighbours, and gaps of one and two
      {"-1.5\n.\n2.5\n10\nNaN\n\"NA\"\n-2\n", interpolate,
       {"single column", "missing: 0 dropped at the start, 0 at the end, 3 within from line 2"},
       {-1.5, 0.5, 2.5, 10, 6, 2, -2}, 0, 6, {"1: 0 -1.5", "2: 1 0.5*", "3: 2 2.5"}},
      // at the start and the end: dropped, the values keep their index
      {".\nNA\n2\n3\nNaN\n\"NA\"\n", interpolate,
       {"single column", "missing: 2 dropped at the start, 2 at the end"}, {2, 3}, 2, 3,
       {"3: 2 2", "4: 3 3"}},
      // a missing index is filled as an observation is
      {"1 5\nNA 6\n3 NA\n4 8\n", interpolate,
       {"index and observation",
        "missing lines: 0 dropped at the start, 0 at the end, 2 within from line 2", "linear"},
       {5, 6, 7, 8}, 1, 4, {"1: 1 5", "2: 2* 6", "3: 3 7*"}},
      {"1 5\nNA 6\n3 NA\n4 8\n", readToFirst,
       {"index and observation",
        "missing lines: 0 dropped at the start, 0 at the end, 2 within from line 2", "linear"},
       {5}, 1, 1, {"1: 1 5"}},
      // lines missing either number at the ends are dropped whole
      {"NA,1\n2,NA\n3,4\n4,5\n5,\n", interpolate,
       {"index and observation", "missing lines: 2 dropped at the start, 1 at the end", "linear"},
       {4, 5}, 3, 4, {"3: 3 4", "4: 4 5"}},
      // empty fields between, before and after commas, joined
      {"1,2,3\n4,,6\n,8,9,\n", interpolate,
       {"join 3?", "missing: 0 dropped at the start, 1 at the end, 2 within from line 2"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 8, {"1: 0 1 1 2 2 3", "2: 3 4 4 5* 5 6", "3: 6 7* 7 8 8 9"}},
      // a joined line's leading missing values are dropped, its others kept
      {"NA NA 3\n4 NA 6\n", readToFirst,
       {"join 3?", "missing: 2 dropped at the start, 0 at the end, 1 within from line 2"},
       {3, 4}, 2, 3, {"1: 2 3", "2: 3 4"}},
      // semicolons: the empty field after one is missing
      {"1;2,5\n2;\n3;4,5\n", interpolate,
       {"index and observation",
        "missing lines: 0 dropped at the start, 0 at the end, 1 within from line 2", "linear"},
       {2.5, 3.5, 4.5}, 1, 3, {"1: 1 2.5", "2: 2 3.5*", "3: 3 4.5"}},
      // lines of missing values among the first five are data lines, not titles
      {"NA\n\"NA\"\n1\n2\n", interpolate,
       {"single column", "missing: 2 dropped at the start, 0 at the end"}, {1, 2}, 2, 3,
       {"3: 2 1", "4: 3 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    // Shown as a number, because the same contents appear with several choices and the contents
    // alone would not name the row.
    SCOPED_TRACE(static_cast<int>(c.choice));
    RecordingListener listener(true, c.choice);
    const ContentsRead r = readContents(c.contents, listener);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(r.values, c.values);
    EXPECT_EQ(r.firstLines, c.firstLines);
    // Without points there are no extremes to compare with, and the smallest element of an empty
    // vector must not be dereferenced.
    if (!c.values.empty()) {
      EXPECT_EQ(r.series.indexMin, c.indexMin);
      EXPECT_EQ(r.series.indexMax, c.indexMax);
      // The extremes must cover the filled values and leave out the dropped ones, so they are
      // worked out from the expected points.
      EXPECT_EQ(r.series.valueMin, *std::min_element(c.values.begin(), c.values.end()));
      EXPECT_EQ(r.series.valueMax, *std::max_element(c.values.begin(), c.values.end()));
    }
  }
}

TEST(ReadSeriesFile, FileOfNothingButMissingValuesGivesNoPoints) {
  struct Case {
    const char* contents;
    std::vector<std::string> events;
  };
  // In the pairs "NA 1" and "2 NA" two numbers are present, but neither line is complete, so both
  // lines count as missing and no point remains. In the row of two commas the three empty fields
  // are three missing values.
  const Case cases[] = {
      {"NA\n.\n", {"single column", "all 2 missing"}},
      {"x\n,,\n", {"titles", "join 3?", "all 3 missing"}},
      {"NA 1\n2 NA\n", {"index and observation", "all 2 missing in lines"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    RecordingListener listener;
    const ContentsRead r = readContents(c.contents, listener);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(r.series.n, 0);
    EXPECT_TRUE(r.firstLines.empty());
  }
}

TEST(ReadSeriesFile, MissingValuesTakeTheirPlacesWithinTheCapacity) {
  // 10,100 values, the one at index `missing` an NA
  const auto file = [](int missing) {
    std::string s;
    // Each value is its place plus one half, so a value read back tells which line it came from.
    // With -1 no place matches and the file has no missing value.
    for (int i = 0; i < 10100; ++i) s += i == missing ? "NA\n" : std::to_string(i) + ".5\n";
    return s;
  };
  struct Case {
    std::string contents;
    std::vector<std::string> events;
    int n;
    double indexMin;
    // 9999.5 is the 10,000th number of the file, so it shows that the series was filled to its
    // capacity and from the right lines.
    double last;  // the last value read
  };
  // A gap inside takes up room, and so does a missing value in the last place: it is dropped
  // afterwards, which leaves 9,999 points and not a later value moved up. One before the first
  // number takes no room but still moves the index, which then starts at 1.
  const Case cases[] = {
      {file(250),
       {"single column", "more after 10000",
        "missing: 0 dropped at the start, 0 at the end, 1 within from line 251"},
       10000, 0, 9999.5},
      // the 10,000th is missing: dropped, and the file still holds more
      {file(9999),
       {"single column", "more after 10000", "missing: 0 dropped at the start, 1 at the end"},
       9999, 0, 9998.5},
      // missing values before the first number take no room
      {"NA\n" + file(-1),
       {"single column", "more after 10000", "missing: 1 dropped at the start, 0 at the end"},
       10000, 1, 9999.5},
  };
  for (const Case& c : cases) {
    // Traces the last event, as the contents run to more than ten thousand lines.
    SCOPED_TRACE(c.events.back());
    RecordingListener listener;
    const ContentsRead r = readContents(c.contents, listener);
    EXPECT_EQ(r.events, c.events);
    ASSERT_EQ(r.series.n, c.n);
    EXPECT_EQ(r.values.back(), c.last);
    EXPECT_EQ(r.series.indexMin, c.indexMin);
    // For the series that starts at index 1 this is 1 + 10000 - 1 = 10000; the index has no holes.
    EXPECT_EQ(r.series.indexMax, c.indexMin + c.n - 1);
  }
  // the missing value filled between its neighbours
  RecordingListener listener;
  // The neighbours are 249.5 and 251.5, whose middle is 250.5.
  EXPECT_EQ(readContents(file(250), listener).values[250], 250.5);
}

TEST(ReadSeriesFile, CommaBetweenTwoWholeNumbersOnEveryLineIsAsked) {
  struct Case {
    const char* contents;
    bool decimal;  // the answer, when asked
    std::vector<std::string> events;
    std::vector<double> values;
  };
  // The rows that expect no question still carry the answer yes. If the reader asked after all,
  // the question would appear among the events and 1,5 would be read as 1.5 instead of index 1 and
  // observation 5. One line that breaks the pattern, such as 2,5.5 or -2,5, settles it for the
  // whole file, and so does a blank after the comma.
  const Case cases[] = {
      {"1,5\n2,25\n3,75\n", true, {"decimal comma at line 1 (1,5)?", "single column"},
       {1.5, 2.25, 3.75}},
      {"1,5\n2,25\n3,75\n", false,
       {"decimal comma at line 1 (1,5)?", "index and observation", "linear"}, {5, 25, 75}},
      // under a title, a one-column heading, blank lines at the end
      {"x\n 1,5\t\n2,25\n\n", true, {"titles", "decimal comma at line 2 ( 1,5\t)?", "single column"},
       {1.5, 2.25}},
      {"Nile flow, 1871 to 1970\n1871,1120\n", false,
       {"titles", "decimal comma at line 2 (1871,1120)?", "index and observation", "linear"},
       {1120}},
      // not asked: a heading names two columns, or a line is not two whole numbers
      {"year,count\n1,5\n2,6\n", true, {"titles", "index and observation", "linear"}, {5, 6}},
      {"\"time\", \"value\"\n1,5\n", true, {"titles", "index and observation", "linear"}, {5}},
      {"1,5\n2,5.5\n", true, {"index and observation", "linear"}, {5, 5.5}},
      {"1,5\n-2,5\n", true, {"index and observation", "linear"}, {5, 5}},  // a sign
      {"1,5,2\n", true, {"join 3?"}, {1, 5, 2}},
      {"1, 5\n2, 6\n", true, {"index and observation", "linear"}, {5, 6}},
      // a comma in quotes, or in a line of semicolons, is a decimal mark
      {"\"1,5\"\n\"2,25\"\n", true, {"single column"}, {1.5, 2.25}},
      {"1;2,5;-0,75\n", true, {"join 3?"}, {1, 2.5, -0.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    RecordingListener listener(true, MissingChoice::interpolate, c.decimal);
    const ContentsRead r = readContents(c.contents, listener);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(r.values, c.values);
  }
}

// The title holds the numbers 1871 and 1970, and its words must keep them from being joined or
// read as a point.
TEST(ReadSeriesFile, TitleOfWordsAndNumbersStaysATitle) {
  const Contents r = readContents("Nile flow, 1871 to 1970\n1871 1120\n1872 1160\n");
  EXPECT_EQ(r.events, (std::vector<std::string>{"titles", "index and observation", "linear"}));
  EXPECT_EQ(r.values, (std::vector<double>{1120, 1160}));
}

TEST(ReadSeriesFile, ANewSeriesStartsUntransformedAndNamedAfterItsFile) {
  ScratchDirectory dir;
  RecordingListener listener;
  SeriesInfo series;
  // Leftovers of an earlier series, in the same record that is passed to the reader, which has to
  // clear them and replace the name.
  series.logsTaken = true;
  series.differences = 2;
  series.name = "the second differences of the logarithms of Beer sales";
  SeriesValues values{};
  readSeriesFile(Text(dir.write("data.txt", "1.5\n")), series, values, kMaxPoints - 1, listener);
  EXPECT_FALSE(series.logsTaken);
  EXPECT_EQ(series.differences, 0);
  // The scratch file is called data.txt, and the name drops both its folder and its extension.
  EXPECT_EQ(series.name.view(), "data");
}

TEST(SeriesNameOfFile, IsTheFilesNameWithoutItsFolderAndExtension) {
  struct Case {
    const char* file;
    const char* name;
  };
  // Just the last extension goes, so beer.sales.dat keeps beer.sales. A dot that begins the name
  // starts no extension, and a dot in a folder's name does not count. A path with nothing after
  // its last slash gets the stand-by name. Each entry spells out Case because the loop could not
  // deduce a type from bare braces.
  for (const Case& c : {Case{"lynx.csv", "lynx"}, Case{"data/lynx.csv", "lynx"},
                        Case{"/tmp/a.b/airpass.txt", "airpass"}, Case{"beer.sales.dat", "beer.sales"},
                        Case{"nile", "nile"}, Case{".profile", ".profile"},
                        Case{"dir/.hidden.txt", ".hidden"}, Case{"dir/", "an unnamed series"},
                        Case{"", "an unnamed series"}}) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(seriesNameOfFile(c.file).view(), c.name);
  }
}

}  // namespace
