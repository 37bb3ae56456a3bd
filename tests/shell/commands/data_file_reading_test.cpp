/*
 * Runs readDataFile against scripted keyboard input and checks the whole conversation it prints,
 * what it leaves unread, and the series it fills. The helpers build expected text from the same
 * pieces the reader prints, so a test's expectation is a sum of message constants in the order
 * they appear. A test writes a file or names a fixture, readFile feeds the path and the answers to
 * a console and returns copies of the results, and the test compares them. The number of answers
 * matters as much as the text: one too many shows up as unread input.
 */
#include "shell/commands/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "support/console_fixture.h"

namespace {

// A message ending in this text waits for one line of input, so a transcript with two of them
// needs pauses(2) in the answers. It stands above the other constants because those append it
// while they are being initialized, and initialization within a file runs from top to bottom.
const std::string kPause = std::string(64, ' ') + "<RETURN>\n";
const std::string kPrompt = "    Name the new data file = ";

// Printed once for a run of unreadable lines near the top, however many there are, so it costs one
// pause and not one for each line.
const std::string kAlert =
    "\a\n"
    "     ALERT!\n"
    "\n"
    "     This file  contains non-numeric symbols. Unless these  are confined\n"
    "     to the top of the file, the attempt to read it will be discontinued\n"
    "\n" +
    kPause;

// The ABORT message for a reading that ends at the line described by `problem`
// ("Line 31 holds \"NA\", which is not a number.") after `points` points.
std::string abortMessage(int points, const std::string& problem) {
  // The problem sentence already carries its line number and final full stop; only the indentation
  // and line end are added here.
  std::string s =
      "\a\n"
      "     ABORT!\n"
      "\n"
      "     This  file contains non-numeric symbols which are  not confined to\n"
      "     the top of the file. The attempt to read it has been discontinued.\n"
      "     " + problem + "\n"
      "\n";
  // The count is left out for 0 and 1 points, which keeps the plural wording true: 1 gives no
  // sentence, 100 gives "A total of 100 data points have been read."
  if (points >= 2)
    s += "     A total of " + std::to_string(points) + " data points have been read.\n";
  return s + kPause;
}

// Shown when the first line that decides the layout holds one number. The layout then stays fixed
// for the whole file, and the index is made up by the reader, so no report on its shape follows.
const std::string kSingleColumn =
    "\n"
    "     The line which  has just been read contains a single number. This\n"
    "     will be regarded as an observation  on a univariate  series which\n"
    "     will be  associated with  an index  sequence starting at zero and\n"
    "     increasing by one with each new observation.\n"
    "\n" +
    kPause;

// Shown when the deciding line holds two numbers. The consistency check it promises is the linear,
// monotonic or non-monotonic report at the end, which adds a second pause to a reading in this
// layout.
const std::string kIndexAndObservation =
    "\n"
    "     The line which  has been read contains two numbers. The requirement\n"
    "     is for a univariate series  which may be accompanied by a serial or\n"
    "     index  number which must precede the observation. The first  number\n"
    "     will be regarded as the index. It will be  checked for consistency.\n"
    "\n" +
    kPause;

// k is the count the reader states, which is the count it will use: a line of 60 numbers is
// announced as 50. The text has no pause at its end because the Y/N answer takes a line of its
// own, and after an unusable answer only the last line of the question is printed again.
std::string decideQuestion(int k) {
  return "\a\n"
         "     DECIDE!\n"
         "\n"
         "     The line which has been read contains " +
         std::to_string(k) +
         " numbers. The requirement\n"
         "     is for a univariate series  which may be accompanied by a serial\n"
         "     or index  number which must precede the observation. Do you wish\n"
         "     to construct a univariate series by joining the lines. Y/N?\n";
}

// The three index reports come last in a transcript, after the first lines have been shown, and
// each ends in a pause.
const std::string kLinear =
    "     The index which accompanies the series is linear\n"
    "     (i.e. it has a constant increment). \n" +
    kPause;
const std::string kMonotonic =
    "     The index which accompanies the series is monotonic\n"
    "     (i.e. it  increases  with each observation), but it\n"
    "     is nonlinear i.e. it  contains unequal increments).\n" +
    kPause;
const std::string kNonMonotonic =
    "     The index which accompanies  the series is non-monotonic\n"
    "     (i.e. it both increases and decreases.) This will cause\n"
    "     problems in plotting the series.\n" +
    kPause;

// Only the heading: the sentences after it depend on where the gaps lie, and the tests append
// those together with the pause or the list of choices.
const std::string kMissingValues = "\a\n     MISSING VALUES!\n\n";
// Printed again as a whole after an answer that is none of the three. It has no pause, since the
// choice itself is the input awaited.
const std::string kMissingChoices =
    "\n"
    "     (r)   Read the series up to the first missing value\n"
    "\n"
    "     (f)   Fill each gap by linear interpolation\n"
    "\n"
    "     (s)   Stop, and read nothing\n";

// The question for a file of lines such as "1,5", naming its first data line.
std::string decimalCommaQuestion(int line, const std::string& text) {
  // As with decideQuestion, an unusable answer repeats only the last line, the one with Y/N. The
  // text argument is the data line as it stands in the file, for example 580,38.
  return "\a\n"
         "     DECIDE!\n"
         "\n"
         "     Every line of numbers in this file is two whole numbers joined by a\n"
         "     comma, as line " +
         std::to_string(line) + " is: " + text +
         ". The comma may separate an index from\n"
         "     an observation, or it may be a decimal mark.\n"
         "     Is the comma a decimal mark (1,5 = 1.5) Y/N?\n";
}

// The data files of the reader's own tests.
std::string fixture(const std::string& name) {
  // VARELO_SOURCE_DIR has to expand to the directory that contains tests/. The name may include a
  // subdirectory, as r/nile_write_table.txt does.
  return std::string(VARELO_SOURCE_DIR) + "/tests/series/data/" + name;
}

// Lines to answer n pauses.
std::string pauses(int n) { return std::string(n, '\n'); }

// What one reading leaves behind, copied out of the console so that it can be examined after the
// console is gone.
struct Reading {
  std::string transcript;
  // Empty when the reader took exactly the answers given. A test that supplies a pause too many
  // fails here even though its transcript matches.
  std::string unreadInput;
  SeriesInfo series;
  std::vector<double> values;  // values[0..n-1]
};

// Runs readDataFile on the file with the given answers after the file name; the
// series starts as `before`.
Reading readFile(const std::string& path, const std::string& answers,
                 const SeriesInfo& before = SeriesInfo{}) {
  // The path goes in as the first line of input because the reader asks for the file name itself;
  // the answers follow in the order the questions and pauses come.
  ScriptedConsole console(path + "\n" + answers);
  SeriesInfo& series = console.state().series;
  // Assigned before the call so that a test can plant values and see afterwards which fields the
  // reader sets and which it leaves alone.
  series = before;
  // 500 is the highest position in the values, not their number: positions 0 to 500 hold 501
  // points, which is why the limit in the tests is 501.
  readDataFile(series, console.state().values, 500);
  Reading r{console.transcript(), console.unreadInput(), series, {}};
  // Only the first n values belong to the series. With n at 0 the vector stays empty, so front()
  // and back() may be used only once n is known to be positive.
  for (int i = 0; i < series.n; ++i) r.values.push_back(console.state().values[i]);
  return r;
}

// Observation i of the generated files: values with some entropy, exact in 5 decimals.
std::string observationText(int i) {
  // For i = 1 the sum is 0.37 - 61.5 + 0.015 = -61.115, written as -61.11500. The i % 7 term makes
  // the steps uneven, so a value shifted by one place cannot pass for its neighbour plus a
  // constant.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5f", 0.37 * i - 61.5 + (i % 7) * 0.015);
  return buffer;
}
// Parsed back from the written text instead of calculated, so the expected double is the one the
// decimal text stands for and can be compared with EXPECT_EQ without a tolerance.
double observation(int i) { return std::stod(observationText(i)); }

// A short observation (0.0 to 9.9), so that 60 of them fit in a line of 255 characters.
std::string shortText(int i) {
  // The text is three characters for any i from 0 up and repeats after 100: 7 gives 0.7 and 123
  // gives 2.3. Sixty of them with 59 separators make 180 + 59 = 239 characters, within the 255
  // that are read of a line.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%d.%d", (i / 10) % 10, i % 10);
  return buffer;
}
double shortValue(int i) { return std::stod(shortText(i)); }

// Writes observations from to from + count - 1, one on a line. Two calls can continue the same
// numbering around something inserted between them, as with (0, 100) and (100, 5).
std::string singleColumnLines(int from, int count) {
  std::string s;
  for (int i = from; i < from + count; ++i) s += observationText(i) + "\n";
  return s;
}

// How the first lines were read, as the reading shows it at its end: "line 1:
// index 0, value 0.37" for each line given.
std::string firstLines(const std::vector<std::string>& lines) {
  // The heading changes to the singular when just one line was read. Callers pass at most three
  // lines, since the reader shows no more than the first three that gave data.
  std::string s = lines.size() == 1 ? "     How the first line was read:\n"
                                    : "     How the first lines were read:\n";
  for (const std::string& line : lines) s += "       " + line + "\n";
  return s + "\n";
}

// The first lines of the fixtures holding 0.37, -0.615 and 2.5 one a line.
std::string firstLinesOfThreeValues(int firstLine) {
  return firstLines({"line " + std::to_string(firstLine) + ": index 0, value 0.37",
                     "line " + std::to_string(firstLine + 1) + ": index 1, value -0.615",
                     "line " + std::to_string(firstLine + 2) + ": index 2, value 2.5"});
}

// The number is what was really kept, which is not always 501: a joined line that does not fit is
// left out whole, so 480 and 500 occur as well.
std::string moreObservations(int points) {
  return "     The file holds more observations; only the first " + std::to_string(points) +
         " have been read.\n";
}

TEST(ReadDataFile, SingleColumnStopsAt501PointsAndSaysTheFileHoldsMore) {
  ScratchDirectory dir;
  // 600 lines leave 99 beyond the limit, so the reader has to stop by itself and say so.
  const std::string path = dir.write("long.txt", singleColumnLines(0, 600));
  const Reading r = readFile(path, pauses(1));
  EXPECT_EQ(r.transcript, kPrompt + kSingleColumn + moreObservations(501) +
                              firstLines({"line 1: index 0, value -61.5",
                                          "line 2: index 1, value -61.115",
                                          "line 3: index 2, value -60.73"}));
  EXPECT_EQ(r.unreadInput, "");
  ASSERT_EQ(r.series.n, 501);
  // The comparison is exact, and ASSERT stops at the first wrong place, named by i, rather than
  // reporting hundreds of shifted values.
  for (int i = 0; i <= 500; ++i) ASSERT_EQ(r.values[i], observation(i)) << i;
  // The made-up index starts at zero, so its maximum is one less than the number of points: 501
  // points end at 500.
  EXPECT_EQ(r.series.indexMin, 0.0);
  EXPECT_EQ(r.series.indexMax, 500.0);
  EXPECT_EQ(r.series.axisIndexFirst, 0.0);
  EXPECT_EQ(r.series.axisIndexLast, 500.0);
  // The series rises throughout, so the extremes are its ends: a step adds 0.37 and the i % 7 term
  // takes back at most 0.09.
  EXPECT_EQ(r.series.valueMin, observation(0));
  EXPECT_EQ(r.series.valueMax, observation(500));
  long double sum = 0;
  for (int i = 0; i <= 500; ++i) sum += observation(i);
  // The mean is the one figure compared with a small tolerance, because the result depends on how
  // the additions are rounded.
  EXPECT_DOUBLE_EQ(r.series.mean, static_cast<double>(sum / 501));
  EXPECT_FALSE(r.series.empty);
  EXPECT_TRUE(r.series.empirical);
  EXPECT_FALSE(r.series.simulated);
}

TEST(ReadDataFile, TitleLinesAtTheTopGiveOneAlert) {
  // Two pauses, one for the alert and one for the layout message.
  const Reading one = readFile(fixture("one_title.txt"), pauses(2));
  EXPECT_EQ(one.transcript, kPrompt + kAlert + kSingleColumn + firstLinesOfThreeValues(2));
  EXPECT_EQ(one.unreadInput, "");
  EXPECT_EQ(one.values, (std::vector<double>{0.37, -0.615, 2.5}));

  // Three pauses although there is one more title: both titles share one alert, and the third
  // pause belongs to the index report that a two-column file adds.
  const Reading two = readFile(fixture("two_titles.txt"), pauses(3));
  EXPECT_EQ(two.transcript, kPrompt + kAlert + kIndexAndObservation +
                                firstLines({"line 3: index 1990, value 0.37",
                                            "line 4: index 1991, value -0.615",
                                            "line 5: index 1992, value 2.5"}) +
                                kLinear);
  EXPECT_EQ(two.unreadInput, "");
  EXPECT_EQ(two.values, (std::vector<double>{0.37, -0.615, 2.5}));
  EXPECT_EQ(two.series.indexMin, 1990.0);
  EXPECT_EQ(two.series.indexMax, 1992.0);
  EXPECT_EQ(two.series.valueMin, -0.615);
  EXPECT_EQ(two.series.valueMax, 2.5);
  // The mean is that of the observations; the index column does not enter it.
  EXPECT_DOUBLE_EQ(two.series.mean, (0.37 - 0.615 + 2.5) / 3);
}

TEST(ReadDataFile, NonNumericSixthLineAbortsAndKeepsThePointsRead) {
  // These values cannot come from the file, so finding them again after the abort proves that a
  // reading without points does not recalculate the statistics.
  SeriesInfo before;
  before.mean = 7.25;
  before.indexMax = 12.0;
  before.axisIndexLast = 12.0;
  before.simulated = true;
  // Unreadable lines are passed over only among the first five. The sixth ends the reading, so
  // both the alert and the abort appear, with a pause each.
  const Reading six = readFile(fixture("six_titles.txt"), pauses(2), before);
  EXPECT_EQ(six.transcript, kPrompt + kAlert + abortMessage(0, "Line 6 holds \"revised\", which is not a number."));
  EXPECT_EQ(six.unreadInput, "");
  EXPECT_EQ(six.series.n, 0);
  // The flag does not follow n: once a file has been opened and read, empty is false even with no
  // points, whereas a file that could not be opened leaves it true.
  EXPECT_FALSE(six.series.empty);
  EXPECT_TRUE(six.series.empirical);
  EXPECT_FALSE(six.series.simulated);
  EXPECT_EQ(six.series.mean, 7.25);
  EXPECT_EQ(six.series.indexMax, 12.0);
  EXPECT_EQ(six.series.axisIndexLast, 12.0);

  // A single point read before the abort: no count line either.
  const Reading one = readFile(fixture("one_point_then_text.txt"), pauses(3));
  // The abort comes before the display of the first lines, and that display still appears because
  // one point was kept. Its pauses are those of the alert, the layout and the abort.
  EXPECT_EQ(one.transcript, kPrompt + kAlert + kSingleColumn +
                                abortMessage(1, "Line 7 holds \"the\", which is not a number.") +
                                firstLines({"line 6: index 0, value 4.75"}));
  EXPECT_EQ(one.values, std::vector<double>{4.75});

  ScratchDirectory dir;
  // The blank line is number 101, far below the top, so it ends the reading and the five
  // observations after it must not be added.
  const std::string path =
      dir.write("gap.txt", singleColumnLines(0, 100) + "\n" + singleColumnLines(100, 5));
  const Reading gap = readFile(path, pauses(2));
  EXPECT_EQ(gap.transcript, kPrompt + kSingleColumn + abortMessage(100, "Line 101 holds no number.") +
                                firstLines({"line 1: index 0, value -61.5",
                                            "line 2: index 1, value -61.115",
                                            "line 3: index 2, value -60.73"}));
  // Spells the count sentence out in full, so this check does not depend on abortMessage deciding
  // when to include it.
  EXPECT_NE(gap.transcript.find("     A total of 100 data points have been read.\n"),
            std::string::npos);
  EXPECT_EQ(gap.unreadInput, "");
  ASSERT_EQ(gap.series.n, 100);
  EXPECT_EQ(gap.values.back(), observation(99));
  EXPECT_EQ(gap.series.indexMax, 99.0);
}

TEST(ReadDataFile, EmptyFileGivesTheAlertAndNoPoints) {
  // A file without any line gets the alert alone: no layout is ever decided, nothing is aborted
  // and there are no first lines to show.
  const Reading r = readFile(fixture("empty.txt"), pauses(1));
  EXPECT_EQ(r.transcript, kPrompt + kAlert);
  EXPECT_EQ(r.unreadInput, "");
  EXPECT_EQ(r.series.n, 0);
  EXPECT_FALSE(r.series.empty);
  EXPECT_TRUE(r.series.empirical);
}

TEST(ReadDataFile, IndexColumnIsReportedLinearMonotonicOrNonMonotonic) {
  // The limits are the smallest and largest index of the file, not those of its first and last
  // line: 10, 9, 8 gives 8 and 10. The report refers to one of the constants above, which outlive
  // the test.
  struct Case {
    const char* file;
    const std::string& report;
    double indexMin;
    double indexMax;
    std::vector<double> index;  // of the first three lines
  };
  // The report follows from the steps. 1, 2, 4 has steps 1 and 2, which are unequal but never
  // negative; 3, 1, 2 goes down and then up; 10, 9, 8 has the constant step -1, and constancy is
  // enough for linear whatever the sign.
  const Case cases[] = {
      {"index_1_2_4_8.txt", kMonotonic, 1, 8, {1, 2, 4}},
      {"index_1_1_2.txt", kMonotonic, 1, 2, {1, 1, 2}},  // equal neighbours are allowed
      {"index_3_1_2.txt", kNonMonotonic, 1, 3, {3, 1, 2}},
      {"index_10_9_8.txt", kLinear, 8, 10, {10, 9, 8}},  // a constant negative step is linear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Reading r = readFile(fixture(c.file), pauses(2));
    // The cast to int gives "10", the way the reader shows a whole index; to_string of the double
    // would give "10.000000".
    const auto index = [&](int i) { return std::to_string(static_cast<int>(c.index[i])); };
    EXPECT_EQ(r.transcript, kPrompt + kIndexAndObservation +
                                firstLines({"line 1: index " + index(0) + ", value 0.37",
                                            "line 2: index " + index(1) + ", value -0.615",
                                            "line 3: index " + index(2) + ", value 2.5"}) +
                                c.report);
    EXPECT_EQ(r.unreadInput, "");
    EXPECT_EQ(r.series.indexMin, c.indexMin);
    EXPECT_EQ(r.series.indexMax, c.indexMax);
    // The axis runs from the smallest to the largest index, so for 10, 9, 8 it starts at 8
    // although the first line holds 10.
    EXPECT_EQ(r.series.axisIndexFirst, c.indexMin);
    EXPECT_EQ(r.series.axisIndexLast, c.indexMax);
    EXPECT_EQ(r.values[0], 0.37);
    EXPECT_EQ(r.values[1], -0.615);
    EXPECT_EQ(r.values[2], 2.5);
    EXPECT_EQ(r.series.valueMin, -0.615);
    EXPECT_EQ(r.series.valueMax, 2.5);
  }
}

TEST(ReadDataFile, SixtyNumbersOnTheFirstLineAskToJoinFiftyOfEachLine) {
  ScratchDirectory dir;
  std::string contents;
  for (int line = 0; line < 3; ++line) {
    // Each line starts seven values further on than the one before it, so the lines overlap but
    // are not equal: the second starts at 0.7 and the third at 1.4.
    for (int j = 0; j < 60; ++j) contents += shortText(7 * line + j) + (j < 59 ? " " : "\n");
  }
  const std::string path = dir.write("wide.txt", contents);
  // The answer y is the only input. The joined layout prints no message with a pause and its
  // made-up index gets no report.
  const Reading r = readFile(path, "y\n");
  EXPECT_EQ(r.transcript,
            kPrompt + decideQuestion(50) +
                firstLines({"line 1: index 0 to 49, values 0, 0.1, 0.2, 0.3, 0.4, ...",
                            "line 2: index 50 to 99, values 0.7, 0.8, 0.9, 1, 1.1, ...",
                            "line 3: index 100 to 149, values 1.4, 1.5, 1.6, 1.7, 1.8, ..."}));
  EXPECT_EQ(r.unreadInput, "");
  ASSERT_EQ(r.series.n, 150);
  for (int line = 0; line < 3; ++line) {
    for (int j = 0; j < 50; ++j) ASSERT_EQ(r.values[50 * line + j], shortValue(7 * line + j));
  }
  EXPECT_EQ(r.series.indexMin, 0.0);
  EXPECT_EQ(r.series.indexMax, 149.0);
}

TEST(ReadDataFile, DecliningToJoinReadsNothing) {
  SeriesInfo before;
  before.mean = 3.5;
  // "maybe" is neither yes nor no and brings back the last line of the question; "n" is then
  // accepted, and the single pause answers the abort message.
  const Reading r = readFile(fixture("three_numbers.txt"), "maybe\nn\n" + pauses(1), before);
  EXPECT_EQ(r.transcript, kPrompt + decideQuestion(3) +
                              "     to construct a univariate series by joining the lines. Y/N?\n"
                              "\n\a\n"
                              "     ABORT!\n"
                              "\n"
                              "     The attempt to read the file has been discontinued .\n"
                              "\n" +
                              kPause);
  EXPECT_EQ(r.unreadInput, "");
  EXPECT_EQ(r.series.n, 0);
  // Refusing sets n to 0 and the flags but leaves the earlier mean, as an abort without points
  // does.
  EXPECT_EQ(r.series.mean, 3.5);
  EXPECT_TRUE(r.series.empirical);
  EXPECT_FALSE(r.series.empty);
}

TEST(ReadDataFile, JoinedLineThatWouldPass501PointsIsDroppedAndIsSaid) {
  struct Case {
    int lastLineNumbers;
    int expectedPoints;
  };
  // Sixteen lines of 30 give 480 points. Another 30 would make 510, past 501, so that line is
  // dropped whole and the count stays 480; another 21 make exactly 501 and are kept.
  for (const Case c : {Case{30, 480}, Case{21, 501}}) {
    SCOPED_TRACE(c.lastLineNumbers);
    ScratchDirectory dir;
    std::string contents;
    // Runs on across all lines, so the value at position p of the joined series is shortValue(p).
    int i = 0;
    for (int line = 0; line < 16; ++line) {
      for (int j = 0; j < 30; ++j) contents += shortText(i++) + (j < 29 ? "\t" : "\n");
    }
    for (int j = 0; j < c.lastLineNumbers; ++j) contents += shortText(i++) + " ";
    // In the second case this last number is what makes the file hold more than was read. In the
    // first it would still fit after the dropped line, but the reading has already ended, so the
    // count must stay 480.
    contents += "\n1.5\n";
    const Reading r = readFile(dir.write("joined.txt", contents), "y\n");
    EXPECT_EQ(r.transcript,
              kPrompt + decideQuestion(30) + moreObservations(c.expectedPoints) +
                  firstLines({"line 1: index 0 to 29, values 0, 0.1, 0.2, 0.3, 0.4, ...",
                              "line 2: index 30 to 59, values 3, 3.1, 3.2, 3.3, 3.4, ...",
                              "line 3: index 60 to 89, values 6, 6.1, 6.2, 6.3, 6.4, ..."}));
    ASSERT_EQ(r.series.n, c.expectedPoints);
    EXPECT_EQ(r.values.back(), shortValue(c.expectedPoints - 1));
    EXPECT_EQ(r.series.indexMax, c.expectedPoints - 1.0);
  }
}

TEST(ReadDataFile, JoinedLineShowsAsManyValuesAsTheLineHasRoomFor) {
  ScratchDirectory dir;
  const std::string path = dir.write(
      "long_values.txt",
      "0.0521857531705709 0.00112117298120705 -2.29895182246986e-06\n1 2 3\n1.5 -2 .\n");
  // The first line up to its first value takes 54 columns: 7 of indentation, 29 of text and 18 of
  // digits. A second value with its separator brings it to 75, and the closing ", ..." would bring
  // that to 80. The shorter second line shows all its values and needs no dots.
  const Reading r = readFile(path, "y\n" + pauses(1));
  EXPECT_EQ(r.transcript,
            kPrompt + decideQuestion(3) + kMissingValues +
                "     1 missing value after the last number is dropped.\n\n" + kPause +
                // a second value and ", ..." would pass the 79th column
                firstLines({"line 1: index 0 to 2, values 0.0521857531705709, ...",
                            "line 2: index 3 to 5, values 1, 2, 3",
                            "line 3: index 6 to 7, values 1.5, -2"}));
  EXPECT_EQ(r.unreadInput, "");
  // Three, three and two: the lone point at the end of the third line stands for a missing value
  // and is dropped.
  EXPECT_EQ(r.values.size(), 8u);
}

TEST(ReadDataFile, CommaSeparatesNumbersAsABlankDoes) {
  // The observations have decimals, so a comma here cannot be a decimal mark and the reader does
  // not ask about it; the conversation must equal that of the file with blanks.
  const Reading comma = readFile(fixture("comma_pair.txt"), pauses(2));
  const Reading blank = readFile(fixture("blank_pair.txt"), pauses(2));
  EXPECT_EQ(comma.transcript, kPrompt + kIndexAndObservation +
                                  firstLines({"line 1: index 1990, value 12.5",
                                              "line 2: index 1991, value 13.25"}) +
                                  kLinear);
  EXPECT_EQ(comma.transcript, blank.transcript);
  EXPECT_EQ(comma.values, (std::vector<double>{12.5, 13.25}));
  EXPECT_EQ(comma.values, blank.values);
  EXPECT_EQ(comma.series.indexMin, 1990.0);
  EXPECT_EQ(comma.series.indexMax, 1991.0);
}

TEST(ReadDataFile, LinesEndInCarriageReturnLineFeedOrBoth) {
  const Reading windows = readFile(fixture("windows.txt"), pauses(3));
  EXPECT_EQ(windows.transcript, kPrompt + kAlert + kIndexAndObservation +
                                    firstLines({"line 3: index 1990, value 12.5",
                                                "line 4: index 1991, value 13.25",
                                                "line 5: index 1992, value -0.75"}) +
                                    kLinear);
  EXPECT_EQ(windows.values, (std::vector<double>{12.5, 13.25, -0.75}));
  EXPECT_EQ(windows.series.indexMin, 1990.0);
  EXPECT_EQ(windows.series.indexMax, 1992.0);

  // With a carriage return not taken as a line end, the file would be one single line.
  const Reading cr = readFile(fixture("cr_only.txt"), pauses(1));
  EXPECT_EQ(cr.transcript, kPrompt + kSingleColumn + firstLinesOfThreeValues(1));
  EXPECT_EQ(cr.values, (std::vector<double>{0.37, -0.615, 2.5}));

  // A line feed followed by a carriage return ends two lines: the second is empty.
  const Reading mixed = readFile(fixture("mixed_ends.txt"), pauses(2));
  EXPECT_EQ(mixed.transcript, kPrompt + kSingleColumn + kAlert +
                                  firstLines({"line 1: index 0, value 0.37",
                                              "line 3: index 1, value -0.615",
                                              "line 4: index 2, value 2.5"}));
  EXPECT_EQ(mixed.values, (std::vector<double>{0.37, -0.615, 2.5}));
}

TEST(ReadDataFile, OnlyTheFirst255CharactersOfALineAreRead) {
  ScratchDirectory dir;
  // The text after the 255th character would make the line non-numeric.
  const std::string longLine = "0.37" + std::string(251, ' ') + "notes\r\n";
  const Reading r = readFile(dir.write("long_line.txt", longLine + "-0.615\n"), pauses(1));
  EXPECT_EQ(r.transcript, kPrompt + kSingleColumn +
                              firstLines({"line 1: index 0, value 0.37",
                                          "line 2: index 1, value -0.615"}));
  EXPECT_EQ(r.values, (std::vector<double>{0.37, -0.615}));
}

TEST(ReadDataFile, MissingFileOrDirectoryIsReportedAndLeavesTheSeries) {
  ScratchDirectory dir;
  // A directory can exist and yet not be read as data, so it gets the same answer as a name that
  // does not exist.
  for (const std::string& name :
       {dir.path("no_such_file.txt"), dir.root().string(), std::string()}) {
    SCOPED_TRACE(name);
    SeriesInfo before;
    // Planted so that the reset is visible: n must fall to 0 while the mean stays as it was.
    before.n = 42;
    before.mean = 7.25;
    const Reading r = readFile(name, pauses(1), before);
    EXPECT_EQ(r.transcript, kPrompt + "\n    There is no such file in the directory \n\n" + kPause);
    EXPECT_EQ(r.unreadInput, "");
    EXPECT_EQ(r.series.n, 0);
    // Unlike a file that was read and gave nothing, a file that could not be opened leaves the
    // series marked empty and not empirical.
    EXPECT_TRUE(r.series.empty);
    EXPECT_FALSE(r.series.empirical);
    EXPECT_EQ(r.series.mean, 7.25);
  }
}

TEST(ReadDataFile, DeviceOrPipeIsRefusedUnreadAndLeavesTheSeries) {
  ScratchDirectory dir;
  const std::string fifo = dir.path("fifo");
  // Opening a pipe for reading normally waits until something writes to it, and /dev/zero never
  // ends, so the reader has to refuse both by their kind before it reads. The assertion matters
  // because without the pipe the test would meet a missing file instead.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    SeriesInfo before;
    before.n = 42;
    before.mean = 7.25;
    const Reading r = readFile(name, pauses(1), before);
    EXPECT_EQ(r.transcript,
              kPrompt + "\n    That is a device, a pipe or a socket, not a file of data \n\n" + kPause);
    EXPECT_EQ(r.unreadInput, "");
    EXPECT_EQ(r.series.n, 0);
    EXPECT_TRUE(r.series.empty);
    EXPECT_EQ(r.series.mean, 7.25);
  }
}

// The messages of files as R writes them (tests/series/data/r/, whose own tests
// check the values read against R's).
TEST(ReadDataFile, FilesAsRWritesThemAreExplainedAsTheyAreRead) {
  // The messages leave out the prompt, which the loop puts in front, and the answers leave out the
  // file name, which readFile sends.
  struct Case {
    const char* file;
    std::string answers;
    std::string messages;
  };
  // Shared by three of the cases: the same observations must come out whether the file ends in
  // extra lines or writes them with a decimal comma.
  const std::string lakeHuron = firstLines({"line 1: index 0, value 580.38",
                                            "line 2: index 1, value 581.86",
                                            "line 3: index 2, value 580.97"});
  // Monthly indices such as 1949.08333333333 have steps of one twelfth, which no double holds
  // exactly, yet they must count as linear. The joined sunspots stop at 500 because another line
  // of five would make 505, past 501. With 580,38 the answer decides the layout: y gives one
  // column, n gives an index running 580, 581, 580, which rises and falls. Where semicolons
  // separate the fields, the comma is read as a decimal mark without asking.
  const Case cases[] = {
      {"r/nile_write_table.txt", pauses(3),
       kAlert + kIndexAndObservation +
           firstLines({"line 2: index 1, value 1120", "line 3: index 2, value 1160",
                       "line 4: index 3, value 963"}) +
           kLinear},
      {"r/air_write_csv.txt", pauses(3),
       kAlert + kIndexAndObservation +
           firstLines({"line 2: index 1949, value 112",
                       "line 3: index 1949.08333333333, value 118",
                       "line 4: index 1949.16666666667, value 132"}) +
           kLinear},
      {"r/air_write_csv_no_row_names.txt", pauses(3),
       kAlert + kIndexAndObservation +
           firstLines({"line 2: index 1949, value 112",
                       "line 3: index 1949.08333333333, value 118",
                       "line 4: index 1949.16666666667, value 132"}) +
           kLinear},
      {"r/sunspots_write.txt", "y\n",
       decideQuestion(5) + moreObservations(500) +
           firstLines({"line 1: index 0 to 4, values 58, 62.6, 70, 55.7, 85",
                       "line 2: index 5 to 9, values 83.5, 94.8, 66.3, 75.9, 75.5",
                       "line 3: index 10 to 14, values 158.6, 85.2, 73.3, 75.9, 89.2"})},
      {"r/small_as_character.txt", pauses(1),
       kSingleColumn + firstLines({"line 1: index 0, value 0.0521857531705709",
                                   "line 2: index 1, value 0.00112117298120705",
                                   "line 3: index 2, value -2.29895182246986e-06"})},
      {"r/lake_huron_trailing_lines.txt", pauses(1), kSingleColumn + lakeHuron},
      {"r/lynx_bom.txt", pauses(1),
       kSingleColumn + firstLines({"line 1: index 0, value 269", "line 2: index 1, value 321",
                                   "line 3: index 2, value 585"})},
      // a decimal-comma spreadsheet's column, read as decimals or as index and value
      {"r/lake_huron_decimal_comma.txt", "y\n" + pauses(1),
       decimalCommaQuestion(1, "580,38") + kSingleColumn + lakeHuron},
      {"r/lake_huron_decimal_comma.txt", "maybe\nn\n" + pauses(2),
       decimalCommaQuestion(1, "580,38") +
           "     Is the comma a decimal mark (1,5 = 1.5) Y/N?\n" + kIndexAndObservation +
           firstLines({"line 1: index 580, value 38", "line 2: index 581, value 86",
                       "line 3: index 580, value 97"}) +
           kNonMonotonic},
      // write.csv2: "1";1875;580,38
      {"r/lake_huron_write_csv2.txt", pauses(3),
       kAlert + kIndexAndObservation +
           firstLines({"line 2: index 1875, value 580.38", "line 3: index 1876, value 581.86",
                       "line 4: index 1877, value 580.97"}) +
           kLinear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Reading r = readFile(fixture(c.file), c.answers);
    EXPECT_EQ(r.transcript, kPrompt + c.messages);
    EXPECT_EQ(r.unreadInput, "");
  }
}

// R's write.table(presidents) and write.csv(presidents): the NA of row 1 is dropped
// and said; the first of the five within is named, and the user chooses.
TEST(ReadDataFile, MissingValuesWithinTheSeriesAreNamedAndTheUserChooses) {
  // The two pauses before this text are spent on the alert for the heading line and on the layout
  // message. The question itself takes no pause, only an answer.
  const std::string found =
      kMissingValues +
      "     1 line with a missing value before the first complete line is dropped.\n"
      "     Line 16 holds the first of 5 missing values within the series.\n" +
      kMissingChoices;
  const std::string firstThree = firstLines({"line 3: index 2, value 87",
                                             "line 4: index 3, value 82",
                                             "line 5: index 4, value 75"});
  struct Case {
    std::string answers;  // after the two pauses of the alert and the layout
    std::string messages;  // after the question
    int n;
    double indexMax;
  };
  const Case cases[] = {
      {"r\n" + pauses(2),
       "\n     The series has been read up to line 16.\n\n" + kPause + firstThree + kLinear, 13,
       14},
      {"fill\n" + pauses(2),
       "\n     5 missing values have been filled by linear interpolation.\n\n" + kPause +
           firstThree + kLinear,
       119, 120},
      // an answer that is none of the choices shows them again
      {"x\n\nS\n" + pauses(1),
       kMissingChoices + kMissingChoices + "\n     The attempt to read the file has been discontinued.\n\n" +
           kPause,
       0, 0},
  };
  // Both ways of writing the table must lead to the same conversation and the same series.
  for (const char* file : {"r/presidents_write_table.txt", "r/presidents_write_csv.txt"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(file);
      SCOPED_TRACE(c.answers);
      const Reading r = readFile(fixture(file), pauses(2) + c.answers);
      EXPECT_EQ(r.transcript, kPrompt + kAlert + kIndexAndObservation + found + c.messages);
      EXPECT_EQ(r.unreadInput, "");
      EXPECT_EQ(r.series.n, c.n);
      // After stopping there are no values, so front() would have nothing to return and the limits
      // of the index are not set from this file.
      if (c.n > 0) {
        EXPECT_EQ(r.values.front(), 87);
        EXPECT_EQ(r.series.indexMin, 2);
        EXPECT_EQ(r.series.indexMax, c.indexMax);
      }
    }
  }
}

// R's write(presidents): five a line, joined; a filled value is marked where the first
// lines are shown.
TEST(ReadDataFile, JoinedLinesWithMissingValuesAreFilledAndTheCountSaid) {
  // The y joins the lines, the f fills the gaps, and the pause follows the count of filled values.
  // There is no index report in this layout.
  const Reading r = readFile(fixture("r/presidents_write.txt"), "y\nf\n" + pauses(1));
  EXPECT_EQ(r.transcript,
            kPrompt + decideQuestion(5) + kMissingValues +
                "     1 missing value before the first number is dropped.\n"
                "     Line 3 holds the first of 5 missing values within the series.\n" +
                kMissingChoices +
                "\n     5 missing values have been filled by linear interpolation.\n\n" + kPause +
                firstLines({"line 1: index 1 to 4, values 87, 82, 75, 63",
                            "line 2: index 5 to 9, values 50, 43, 32, 35, 60",
                            "line 3: index 10 to 14, values 54, 55, 36, 39, 49 (filled)"}));
  EXPECT_EQ(r.unreadInput, "");
  EXPECT_EQ(r.series.n, 119);
  EXPECT_EQ(r.series.indexMin, 1);
  EXPECT_EQ(r.series.indexMax, 119);
}

TEST(ReadDataFile, MissingValuesOnlyAtTheEndsAreDroppedAndSaid) {
  struct Case {
    const char* contents;
    std::string answers;
    std::string messages;
    std::vector<double> values;
  };
  const Case cases[] = {
      {".\n1.5\n2.5\nNA\n", pauses(2),
       kSingleColumn + kMissingValues +
           "     1 missing value before the first number is dropped.\n"
           "     1 missing value after the last number is dropped.\n\n" +
           kPause +
           firstLines({"line 2: index 1, value 1.5", "line 3: index 2, value 2.5"}),
       {1.5, 2.5}},
      {"NA,NA\n1,NA\n2,5.5\n3,6.5\n,\n4,\n", pauses(3),
       kIndexAndObservation + kMissingValues +
           "     2 lines with missing values before the first complete line are dropped.\n"
           "     2 lines with missing values after the last complete line are dropped.\n\n" +
           kPause +
           firstLines({"line 3: index 2, value 5.5", "line 4: index 3, value 6.5"}) + kLinear,
       {5.5, 6.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    ScratchDirectory dir;
    const Reading r = readFile(dir.write("ends.txt", c.contents), c.answers);
    EXPECT_EQ(r.transcript, kPrompt + c.messages);
    EXPECT_EQ(r.unreadInput, "");
    EXPECT_EQ(r.values, c.values);
  }
}

TEST(ReadDataFile, FileOfNothingButMissingValuesReadsNothing) {
  struct Case {
    const char* contents;
    std::string messages;
  };
  // In the second case each line does hold a number, but one lacks its index and the other its
  // observation, so no line is complete. There is then no choice to offer, and the message ends in
  // a plain pause.
  const Case cases[] = {
      {"NA\n.\nNaN\n",
       kSingleColumn + kMissingValues +
           "     The file holds 3 missing values and no number, so there is nothing\n"
           "     to read.\n\n" +
           kPause},
      {"NA 1\n2 NA\n",
       kIndexAndObservation + kMissingValues +
           "     The file holds 2 missing values and no line of both an index and\n"
           "     an observation, so there is nothing to read.\n\n" +
           kPause},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    ScratchDirectory dir;
    // One pause for the layout, which the markers for missing values are enough to decide, and one
    // for the message that nothing can be read.
    const Reading r = readFile(dir.write("missing.txt", c.contents), pauses(2));
    EXPECT_EQ(r.transcript, kPrompt + c.messages);
    EXPECT_EQ(r.unreadInput, "");
    EXPECT_EQ(r.series.n, 0);
  }
}

TEST(ReadDataFile, LeadingPlusIsASign) {
  // The sign is accepted in front of a number, so these lines are data: there is no alert, and the
  // values are shown without the plus.
  const Reading r = readFile(fixture("plus_signs.txt"), pauses(1));
  EXPECT_EQ(r.transcript, kPrompt + kSingleColumn +
                              firstLines({"line 1: index 0, value 1.5",
                                          "line 2: index 1, value 0.25",
                                          "line 3: index 2, value -3"}));
  EXPECT_EQ(r.values, (std::vector<double>{1.5, 0.25, -3.0}));
}

TEST(ReadDataFile, LineWithAMalformedNumberOrNoNumberIsNonNumeric) {
  ScratchDirectory dir;
  // Five good lines put the tested line in sixth place, the first where an unreadable line ends
  // the reading instead of being skipped.
  const std::string fiveLines = singleColumnLines(0, 5);
  struct Case {
    const char* line;
    const char* problem;  // what the ABORT says of it as line 6
  };
  // The token named is the first bad one, not the whole line: "3.5 1-2" names 1-2. The semicolon
  // splits "1,5.5;2", while quotes keep "Jan 1949" together and are not shown. NA marks a missing
  // value only in exactly that form, so NA2 and na are errors. The 52 letters are cut to 40 before
  // the three dots.
  const Case cases[] = {
      {"1-2", "Line 6 holds \"1-2\", which is not a number."},
      {"1..2", "Line 6 holds \"1..2\", which is not a number."},
      {"-", "Line 6 holds \"-\", which is not a number."},
      {"+", "Line 6 holds \"+\", which is not a number."},
      {"+-5", "Line 6 holds \"+-5\", which is not a number."},
      {"--5", "Line 6 holds \"--5\", which is not a number."},
      {"3.5 1-2", "Line 6 holds \"1-2\", which is not a number."},
      {"e5", "Line 6 holds \"e5\", which is not a number."},
      {".e5", "Line 6 holds \".e5\", which is not a number."},
      {"1e", "Line 6 holds \"1e\", which is not a number."},
      {"1e+", "Line 6 holds \"1e+\", which is not a number."},
      {"1e5.5", "Line 6 holds \"1e5.5\", which is not a number."},
      {"inf", "Line 6 holds \"inf\", which is not a number."},
      {"NA2", "Line 6 holds \"NA2\", which is not a number."},
      {"na", "Line 6 holds \"na\", which is not a number."},
      {"..", "Line 6 holds \"..\", which is not a number."},
      {"1,5.5;2", "Line 6 holds \"1,5.5\", which is not a number."},  // a comma and a point
      {"0x10", "Line 6 holds \"0x10\", which is not a number."},
      {"1949\t\"Jan 1949\"", "Line 6 holds \"Jan 1949\", which is not a number."},
      {"1.0000000000000001e255", "Line 6 holds \"1.0000000000000001e255\", which is too large (beyond 1e255)."},
      {"-2e300", "Line 6 holds \"-2e300\", which is too large (beyond 1e255)."},
      {"1e999", "Line 6 holds \"1e999\", which is too large (beyond 1e255)."},
      // control characters are shown as '?', a long token is cut
      {"\x1b[2J", "Line 6 holds \"?[2J\", which is not a number."},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
       "Line 6 holds \"abcdefghijklmnopqrstuvwxyzabcdefghijklmn...\", which is not a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // At the top the line is skipped after the alert ...
    const Reading top =
        readFile(dir.write("top.txt", std::string(c.line) + "\n" + fiveLines), pauses(2));
    // The same observations are expected in both places; only the line numbers differ, starting at
    // 2 when the bad line stands at the top and at 1 when it comes later.
    const std::vector<std::string> firstThree = {"index 0, value -61.5", "index 1, value -61.115",
                                                 "index 2, value -60.73"};
    EXPECT_EQ(top.transcript, kPrompt + kAlert + kSingleColumn +
                                  firstLines({"line 2: " + firstThree[0], "line 3: " + firstThree[1],
                                              "line 4: " + firstThree[2]}));
    EXPECT_EQ(top.series.n, 5);
    // ... and from the sixth line on it ends the reading, naming the line.
    const Reading later =
        readFile(dir.write("later.txt", fiveLines + c.line + "\n1.5\n"), pauses(2));
    EXPECT_EQ(later.transcript, kPrompt + kSingleColumn + abortMessage(5, c.problem) +
                                    firstLines({"line 1: " + firstThree[0], "line 2: " + firstThree[1],
                                                "line 3: " + firstThree[2]}));
    EXPECT_EQ(later.series.n, 5);
  }
}

TEST(ReadDataFile, OneNumberLineInTheIndexLayoutEndsTheReading) {
  const Reading r = readFile(fixture("index_then_single.txt"), pauses(3));
  EXPECT_EQ(r.transcript, kPrompt + kIndexAndObservation + abortMessage(2, "Line 3 holds one number, not an index and an observation.") +
                              firstLines({"line 1: index 1, value 0.37",
                                          "line 2: index 2, value -0.615"}) +
                              kLinear);
  EXPECT_EQ(r.unreadInput, "");
  EXPECT_EQ(r.values, (std::vector<double>{0.37, -0.615}));
  EXPECT_EQ(r.series.indexMax, 2.0);
}

TEST(ReadDataFile, ExtraNumbersNearTheLimitDoNotCostTheLastPoint) {
  // In the single-column layout a line gives one point however many numbers it holds.
  ScratchDirectory dir;
  // The 500th line holds three numbers. Counted as three points after the 499 before it, they
  // would make 502 and the line would be dropped, as in the joined layout. Here it gives only 7.5,
  // at position 499, and the next line still fills position 500.
  const std::string contents = singleColumnLines(0, 499) + "7.5 8 9\n" + singleColumnLines(500, 3);
  const Reading r = readFile(dir.write("extra.txt", contents), pauses(1));
  ASSERT_EQ(r.series.n, 501);
  EXPECT_EQ(r.values[499], 7.5);
  EXPECT_EQ(r.values[500], observation(500));
}

}  // namespace
