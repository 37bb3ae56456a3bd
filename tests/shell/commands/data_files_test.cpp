/*
 * Checks the dialogues that read a data file into a series and save a series to one. A scripted
 * console supplies the answers and gathers the screens, and the tests compare that transcript, the
 * series fields and the bytes of the written file. Answers are taken in order and pauses use up an
 * input line too, so a script has to match the exact sequence of prompts; an empty unreadInput()
 * shows that nothing was asked less often than expected. The later tests join both directions:
 * what is saved must read back as the same doubles, and a refused or failed save must leave the
 * directory as it was.
 */
#include "shell/commands/data_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/program_exit.h"
#include "shell/commands/data_files.h"
#include "support/scratch_directory.h"
#include "support/console_fixture.h"

namespace {

const std::string kPause64 = std::string(64, ' ') + "<RETURN>\n";
// The form feed opens a new screen. A test below relies on it to cut the last screen out of a
// transcript.
const std::string kReadTitle = "\f\n\n    READ A DATA FILE\n\n";
// Printed again for each answer that is not accepted, so the number of copies in a transcript is
// the number of times the question was put.
const std::string kChoices =
    "\n    (a)   Annual\n"
    "\n    (q)   Quarterly\n"
    "\n    (m)   Monthly\n"
    "\n    (n)   Other\n";
// Ends with a pause, so a script that reads a file with one number per line needs an empty line
// right after the file name.
const std::string kSingleColumn =
    "\n"
    "     The line which  has just been read contains a single number. This\n"
    "     will be regarded as an observation  on a univariate  series which\n"
    "     will be  associated with  an index  sequence starting at zero and\n"
    "     increasing by one with each new observation.\n"
    "\n" +
    kPause64;
// The naming screen of a series read from a file: by default it goes by the
// file's name.
std::string nameTheData(const std::string& name) {
  return "\f\n\n    NAME THE DATA\n"
         "\n"
         "    By default the data will described as\n"
         "\n"
         "    <<" + name + ">>\n"
         "\n"
         "    Do you wish to rename the data Y/N?\n";
}

// The data files are shared with the reader's own tests.
std::string fixture(const std::string& name) {
  // The result goes into the script as the typed answer to the file name prompt, so the directory
  // part must not show up in the default series name.
  return std::string(VARELO_SOURCE_DIR) + "/tests/series/data/" + name;
}

TEST(ReadDataSeries, CountsThePointsAsksTheIntervalAndNamesTheSeries) {
  // The two empty lines after the file name answer the pauses of the alert and of the
  // single-column notice. Then "x" and an empty line are rejected as intervals before "Q" is
  // accepted, and "y" leads to the prompt for the new name.
  ScriptedConsole console(fixture("one_title.txt") + "\n\n\n" + "x\n\nQ\n" + "y\nBeer sales\n");
  SeriesInfo& series = console.state().series;
  // These fields start out different from what a fresh reading should leave, so the checks at the
  // end prove that they are reset and not merely at their defaults.
  series.logsTaken = true;
  series.differences = 2;
  series.simulated = true;
  readDataSeries(series, console.state().values);
  const std::string alert =
      "\a\n     ALERT!\n\n"
      "     This file  contains non-numeric symbols. Unless these  are confined\n"
      "     to the top of the file, the attempt to read it will be discontinued\n\n" +
      kPause64;
  EXPECT_EQ(console.transcript(), kReadTitle + "    Name the new data file = " + alert +
                                      kSingleColumn + kReadTitle +
                                      "    There are   3 data points\n"
                                      "\n"
                                      "    How the first lines were read:\n"
                                      "      line 2: index 0, value 0.37\n"
                                      "      line 3: index 1, value -0.615\n"
                                      "      line 4: index 2, value 2.5\n"
                                      "\n"
                                      "    What is the interval between observations?\n" +
                                      kChoices + kChoices + kChoices + nameTheData("one_title") +
                                      "    Name the data series without referring to its frequency\n"
                                      "    The name of the data = ");
  EXPECT_EQ(console.unreadInput(), "");
  EXPECT_EQ(series.frequency, 4);
  EXPECT_EQ(series.name.str(), "Beer sales");
  EXPECT_EQ(series.n, 3);
  EXPECT_FALSE(series.empty);
  EXPECT_TRUE(series.empirical);
  EXPECT_FALSE(series.simulated);
  EXPECT_FALSE(series.logsTaken);
  EXPECT_EQ(series.differences, 0);
}

TEST(ReadDataSeries, IntervalIsTakenFromTheFirstCharacterInEitherCase) {
  struct Case {
    const char* answer;
    int frequency;
  };
  // Whole words and single letters are mixed so that the rest of the word is shown not to matter:
  // "Nothing" gives 9 just as "n" does.
  for (const Case c : {Case{"annual", 1}, Case{"A", 1}, Case{"q", 4}, Case{"Monthly", 12},
                       Case{"M", 12}, Case{"n", 9}, Case{"Nothing", 9}}) {
    SCOPED_TRACE(c.answer);
    // One empty line is enough here, because this file brings up the single-column pause but no
    // alert. The final "n" declines renaming, so the name comes from the file name without its
    // directory and extension.
    ScriptedConsole console(fixture("plus_signs.txt") + "\n\n" + c.answer + "\nn\n");
    readDataSeries(console.state().series, console.state().values);
    EXPECT_EQ(console.state().series.frequency, c.frequency);
    EXPECT_EQ(console.state().series.name.str(), "plus_signs");
    EXPECT_EQ(console.unreadInput(), "");
  }
}

TEST(ReadDataSeries, RenamingWithAnEmptyLineGivesAnEmptyName) {
  // The last empty line is the new name itself. Having said yes, the user gets an empty name and
  // does not fall back to "plus_signs".
  ScriptedConsole console(fixture("plus_signs.txt") + "\n\na\nyes\n\n");
  readDataSeries(console.state().series, console.state().values);
  EXPECT_EQ(console.state().series.name.str(), "");
  EXPECT_EQ(console.unreadInput(), "");
}

TEST(ReadDataSeries, NoPointsStillAskTheIntervalAndLeaveTheSeriesEmpty) {
  struct Case {
    std::string file;
    const char* name;  // no file changes nothing; a file read is a new series
  };
  // Both files give zero points but differ in the name: a file that cannot be found keeps "Beer
  // sales", while an empty one is read and renames the series to "empty".
  for (const Case& c : {Case{fixture("no_such_file.txt"), "Beer sales"},
                        Case{fixture("empty.txt"), "empty"}}) {
    SCOPED_TRACE(c.file);
    // The script has no answer for a naming question, since none is put when there are no points.
    // The empty line passes a pause before the count screen.
    ScriptedConsole console(c.file + "\n\nm\n");
    SeriesInfo& series = console.state().series;
    // Set to false first, so that the later check shows the reading itself marks the series empty.
    series.empty = false;
    series.name = "Beer sales";
    readDataSeries(series, console.state().values);
    const std::string transcript = console.transcript();
    // Everything before the last form feed differs between the two files, so just the final screen
    // is compared. It has no section on the first lines, as no line gave a value.
    EXPECT_EQ(transcript.substr(transcript.rfind('\f')),
              "\f\n\n    READ A DATA FILE\n\n"
              "    There are   0 data points\n"
              "\n"
              "    What is the interval between observations?\n" +
                  kChoices);
    EXPECT_EQ(console.unreadInput(), "");
    EXPECT_TRUE(series.empty);
    EXPECT_TRUE(series.empirical);
    EXPECT_EQ(series.frequency, 12);
    EXPECT_EQ(series.name.str(), c.name);
  }
}

TEST(ReadDataSeries, CountScreenSaysTheFileHoldsMoreObservations) {
  ScratchDirectory dir;
  std::string lines;
  for (int i = 0; i < kMaxPoints + 5; ++i) lines += std::to_string(i % 17) + ".25\n";
  ScriptedConsole console(dir.write("long.txt", lines) + "\n\na\nn\n");
  readDataSeries(console.state().series, console.state().values);
  const std::string more =
      "The file holds more observations; only the first 10000 have been read.\n";
  const std::string transcript = console.transcript();
  // The notice is expected twice: after the single-column pause, indented by five spaces, and
  // again under the count, indented by four. A search is used because the screens before and after
  // this stretch are not under test here.
  EXPECT_NE(transcript.find(kSingleColumn + "     " + more + kReadTitle +
                            "    There are 10000 data points\n"
                            "    " +
                            more +
                            "\n"
                            "    How the first lines were read:\n"
                            "      line 1: index 0, value 0.25\n"
                            "      line 2: index 1, value 1.25\n"
                            "      line 3: index 2, value 2.25\n"
                            "\n    What is the interval between observations?\n"),
            std::string::npos)
      << transcript;
  EXPECT_EQ(console.unreadInput(), "");
  EXPECT_EQ(console.state().series.n, 10000);
}

// Saves the series with the given answers; returns the transcript.
std::string save(const SeriesInfo& series, const SeriesValues& values, const std::string& answers) {
  // saveDataSeries is not handed a console, so the scripted one has to exist before the call.
  // Checking the unread input here means every caller must pass exactly as many answers as the
  // dialogue takes.
  ScriptedConsole console(answers);
  saveDataSeries(series, values);
  EXPECT_EQ(console.unreadInput(), "");
  return console.transcript();
}

// A default SeriesInfo is refused as having no data, so empty must be cleared as well as n set.
// The count is narrowed to 16 bits, which the 10,000 points used at most here fit.
SeriesInfo seriesOf(int n) {
  SeriesInfo s;
  s.empty = false;
  s.n = static_cast<std::int16_t>(n);
  return s;
}

TEST(SaveDataSeries, WritesFixedFieldsWithOrWithoutSerialNumbers) {
  ScratchDirectory dir;
  SeriesValues values{};
  values[0] = 3.14159;
  values[1] = -12.5;
  values[2] = 123456.789;  // widens its field
  values[3] = -0.000006;   // not exact in 5 decimals: the shortest text that is
  const SeriesInfo series = seriesOf(4);

  const std::string with = dir.path("with.dat");
  EXPECT_EQ(save(series, values, "y\n" + with + "\n"),
            "\f\n    Do you want to have serial numbers Y/N?\n\n    Name the Data File = ");
  // A line is the serial number in five columns, two spaces, the value right-aligned in at least
  // ten columns, and a carriage return with line feed. So 123456.78900, with twelve characters,
  // pushes the line out by two, while -6e-06 is padded with four spaces. In five decimals the last
  // value would become -0.00001.
  EXPECT_EQ(readWholeFile(with),
            "    0     3.14159\r\n"
            "    1   -12.50000\r\n"
            "    2  123456.78900\r\n"
            "    3      -6e-06\r\n");

  const std::string without = dir.path("without.dat");
  save(series, values, "n\n" + without + "\n");
  EXPECT_EQ(readWholeFile(without),
            "     3.14159\r\n"
            "   -12.50000\r\n"
            "  123456.78900\r\n"
            "      -6e-06\r\n");

  // Saving again under the same name replaces the file.
  save(seriesOf(1), values, "y\n" + with + "\n");
  EXPECT_EQ(readWholeFile(with), "    0     3.14159\r\n");
  // The exact list also shows that saving leaves no helper file behind.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"with.dat", "without.dat"}));
}

TEST(SaveDataSeries, EmptySeriesIsRefusedAndAnEmptyNameWritesNothing) {
  ScratchDirectory dir;
  SeriesValues values{};
  // The refusal comes before any question, so the single empty line answers its pause.
  EXPECT_EQ(save(SeriesInfo{}, values, "\n"),
            "\f\n\a    You have no data to save!\n\n" + std::string(50, ' ') + "<RETURN>\n");
  EXPECT_EQ(save(seriesOf(3), values, "y\n\n"),
            "\f\n    Do you want to have serial numbers Y/N?\n\n    Name the Data File = ");
  EXPECT_TRUE(dir.entries().empty());
}

// The reader refuses values beyond 1e255 (a second difference of values near that
// bound reaches them): such a series is not saved, and an older file is kept.
TEST(SaveDataSeries, ValuesTheReaderRefusesAreRefusedAndNothingIsWritten) {
  ScratchDirectory dir;
  SeriesValues values{};
  values[0] = 0.37;
  values[1] = -1e255;  // the largest the reader takes: saved
  const std::string name = dir.path("large.dat");
  save(seriesOf(2), values, "n\n" + name + "\n");
  const std::string saved = readWholeFile(name);
  // In five decimals -1e255 would take 263 characters: the sign, 256 digits, the point and five
  // decimals. That is more than the 255 the reader takes from a line, so the exponent form is
  // expected although the value is a whole number.
  EXPECT_EQ(saved, "     0.37000\r\n     -1e+255\r\n");

  // The values are refused after the question about serial numbers but before a file name is asked
  // for. The second line of the script therefore answers the pause.
  const std::string refusal =
      "\f\n    Do you want to have serial numbers Y/N?\n"
      "\a     Some values are too large (beyond 1e255) for a data file to hold,\n"
      "     so the data cannot be saved.\n\n" +
      std::string(50, ' ') + "<RETURN>\n";
  // Both signs are covered, along with infinity and NaN. NaN compares false with everything, so a
  // plain "greater than the limit" test would let it through.
  for (const double large : {2e255, -1.0000000000000001e255, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(large);
    values[1] = large;
    EXPECT_EQ(save(seriesOf(2), values, "y\n\n"), refusal);
    EXPECT_EQ(readWholeFile(name), saved) << "the older file is left as it was";
  }
}

// 10,000 values with some entropy, of both signs and several magnitudes.
SeriesValues sampleValues() {
  // The first value is -2.5 because the sine of 0 is 0. The first three values are spelled out in
  // the read-back test, so changing this formula means changing the expected lines there.
  SeriesValues v{};
  for (int i = 0; i < kMaxPoints; ++i)
    v[i] = 37.0 * std::sin(0.615 * i) * std::exp(0.01 * (i % 50)) - 2.5;
  return v;
}

// Saves v (at most 10,000 values) with or without serial numbers as path and reads
// the file back with readDataFile; returns the values read, and in `reading` the
// transcript of the reading.
std::vector<double> savedAndReadBack(const std::vector<double>& v, bool serialNumbers,
                                     const std::string& path, std::string& reading) {
  const SeriesInfo series = seriesOf(static_cast<int>(v.size()));
  SeriesValues values{};
  std::copy(v.begin(), v.end(), values.begin());
  // The path appears twice, first as the name to save under and then as the name to read. After it
  // come the pauses of the reading: two when the file has an index column, one when it has a
  // single column.
  ScriptedConsole console(std::string(serialNumbers ? "y" : "n") + "\n" + path + "\n" + path +
                          "\n" + std::string(serialNumbers ? 2 : 1, '\n'));
  saveDataSeries(series, values);
  // Drops the screens of the saving, so that the transcript returned holds the reading alone.
  console.takeTranscript();
  SeriesInfo& back = console.state().series;
  // The last argument is the highest index to fill, not a count: with kMaxPoints - 1 all 10,000
  // values still come back.
  readDataFile(back, console.state().values, kMaxPoints - 1);
  EXPECT_EQ(console.unreadInput(), "");
  reading = console.transcript();
  // Cut to the count the reader reports, so a lost or extra value shows up as a difference in
  // length.
  return std::vector<double>(console.state().values.begin(),
                             console.state().values.begin() + back.n);
}

TEST(SaveDataSeries, SavedSeriesReadsBackInEitherLayoutAsTheSameDoubles) {
  ScratchDirectory dir;
  const SeriesValues sample = sampleValues();
  const std::vector<double> original(sample.begin(), sample.end());
  struct Case {
    bool serialNumbers;
    const char* file;
    std::string ending;  // of the reading's transcript
  };
  // the first lines as read, and after them the shape of the index with its pause
  const std::string firstLines =
      "     How the first lines were read:\n"
      "       line 1: index 0, value -2.5\n"
      "       line 2: index 1, value 19.062010917894987\n"
      "       line 3: index 2, value 33.07654853156439\n"
      "\n";
  // The order of the messages depends on the layout. With serial numbers the remark on the index
  // closes the reading, while a single column has its notice and pause first and the lines last.
  const Case cases[] = {
      {true, "with.dat",
       firstLines + "     The index which accompanies the series is linear\n"
                    "     (i.e. it has a constant increment). \n" + kPause64},
      {false, "without.dat",
       "     increasing by one with each new observation.\n\n" + kPause64 + firstLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string reading;
    // The vectors are compared with exact equality and no tolerance, which is the point of falling
    // back to the shortest exact text.
    EXPECT_EQ(savedAndReadBack(original, c.serialNumbers, dir.path(c.file), reading), original);
    EXPECT_TRUE(reading.ends_with(c.ending)) << reading;
  }

  // With serial numbers: 10,000 lines numbered 0 to 9999.
  const std::string text = readWholeFile(dir.path("with.dat"));
  int lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", start);
    // This must stop the test and not just record a failure: adding 2 to npos wraps round to 1,
    // and the loop would start over without end.
    ASSERT_NE(end, std::string::npos);
    char serial[8];
    std::snprintf(serial, sizeof serial, "%5d", lines);
    // Seven characters are the five-column serial number and the two-space gap. The largest, 9999,
    // still fits its column, so the prefix has the same length on every line.
    EXPECT_EQ(text.substr(start, 7), std::string(serial) + "  ");
    start = end + 2;
  }
  EXPECT_EQ(lines, kMaxPoints);
}

// Values from 1e-300 to 1e250 and the smallest doubles, of both signs, with 17
// significant digits and with few: each reads back as the very same double, and
// every line fits in the 255 characters the reader reads.
TEST(SaveDataSeries, ValuesOfEveryMagnitudeReadBackAsTheSameDoubles) {
  std::vector<double> v;
  // The exponent runs from -300 to 249 in steps of 3, giving 184 scales with two values each. With
  // the ten below that makes 378 values.
  for (int e = -300; e <= 250; e += 3) {
    const double scale = std::pow(10.0, e);
    v.push_back(1.2345678901234567 * scale);
    v.push_back(-0.37 * scale);
  }
  for (const double x : {5e-324, -2.2250738585072014e-308, 1.0 / 3, -2.0 / 3, 0.1, 1e22,
                         123456789012345678.0, 9.999999999999999e249, -1e250, 1e200}) {
    v.push_back(x);
  }
  ASSERT_LE(v.size(), static_cast<std::size_t>(kMaxPoints));
  ScratchDirectory dir;
  for (const bool serialNumbers : {true, false}) {
    SCOPED_TRACE(serialNumbers);
    const std::string path = dir.path("magnitudes.dat");
    std::string ending;
    const std::vector<double> back = savedAndReadBack(v, serialNumbers, path, ending);
    // Ends the test on a wrong count, since the loop after it indexes both vectors by the size of
    // the original.
    ASSERT_EQ(back.size(), v.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(back[i], v[i]) << i;
    const std::string text = readWholeFile(path);
    std::size_t longest = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      // The length is measured without the line ending. The risk lies with large whole numbers:
      // 1e250 in five decimals alone would need 257 characters.
      longest = std::max(longest, end - start);
      start = end + 2;
    }
    EXPECT_LE(longest, 255u);
  }
}

// The described example lines, and what the field holds for values that five
// decimals do not hold exactly.
TEST(SaveDataSeries, ExactFiveDecimalsKeepTheFieldOthersTakeTheShortestText) {
  struct Case {
    double value;
    const char* withSerial;  // line 0
  };
  // Five decimals are kept when they read back as the same double, even for 1e22 with its 23
  // digits. Negative zero loses its sign, which equality does not notice. The logarithm would
  // become 4.71850, so it is written out in full, and the shortest text may be plain or exponent
  // form, as -0.00123456 and 1e-300 show.
  const Case cases[] = {
      {3.14159, "    0     3.14159"},
      {-12.5, "    0   -12.50000"},
      {0.0, "    0     0.00000"},
      {-0.0, "    0     0.00000"},
      {1949.5, "    0  1949.50000"},
      {5.2185753170571e-05, "    0  5.2185753170571e-05"},
      {-0.00123456, "    0  -0.00123456"},
      {std::log(112.0), "    0  4.718498871295094"},
      {1e-300, "    0      1e-300"},
      {1e22, "    0  10000000000000000000000.00000"},
  };
  ScratchDirectory dir;
  const std::string path = dir.path("one.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withSerial);
    SeriesValues values{};
    values[0] = c.value;
    save(seriesOf(1), values, "y\n" + path + "\n");
    EXPECT_EQ(readWholeFile(path), std::string(c.withSerial) + "\r\n");
    save(seriesOf(1), values, "n\n" + path + "\n");
    // Cutting seven characters removes the serial number and its gap, and the two spaces put the
    // margin back. For 3.14159 that leaves five spaces before the number.
    EXPECT_EQ(readWholeFile(path), "  " + std::string(c.withSerial).substr(7) + "\r\n");
  }
}

TEST(SaveDataSeries, FileThatCannotBeWrittenEndsTheRunNamingIt) {
  ScratchDirectory dir;
  const SeriesValues values = sampleValues();
  // Two different failures: the first path has no directory to create the file in, while /dev/full
  // is a Linux device that can be opened but reports a full disk on writing.
  for (const std::string& target :
       {dir.path("no/such/directory/data.dat"), std::string("/dev/full")}) {
    SCOPED_TRACE(target);
    ScriptedConsole console("y\n" + target + "\n");
    // The failure arrives as an exception carrying the exit status and message, so the test can
    // inspect both without the process ending.
    try {
      saveDataSeries(seriesOf(kMaxPoints), values);
      ADD_FAILURE() << "saving did not fail";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status(), kExitFileFailure);
      EXPECT_NE(std::string(end.what()).find(target), std::string::npos) << end.what();
    }
  }
  EXPECT_TRUE(dir.entries().empty());
}

TEST(SaveDataSeries, FailedSaveLeavesTheOlderFileAsItWas) {
  ScratchDirectory dir;
  const std::string target = dir.write("data.dat", "    0     1.00000\r\n");
  ScriptedConsole console("y\n" + target + "\n");
  {
    // The limit lasts just for this inner block, so it is gone before the file is read back below.
    // The series needs at least 19 characters for each of its 10,000 lines, far beyond 100, so the
    // save is bound to fail partway.
    const FileSizeLimit limit(100);
    try {
      saveDataSeries(seriesOf(kMaxPoints), sampleValues());
      ADD_FAILURE() << "saving did not fail";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status(), kExitFileFailure);
      EXPECT_NE(std::string(end.what()).find(target), std::string::npos) << end.what();
    }
  }
  // The old content survives although the new data could not be completed, so the target must not
  // be truncated or overwritten before the new text is fully written.
  EXPECT_EQ(readWholeFile(target), "    0     1.00000\r\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"data.dat"});
}

}  // namespace
