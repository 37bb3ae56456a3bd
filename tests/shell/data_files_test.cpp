/*
 * Drives readDataSeries and saveDataSeries through a console whose answers are all given in
 * advance, then compares the transcript, the series record and the bytes of the file with literal
 * text. The answers form one queue: a file name, a menu choice and the RETURN at a pause each take
 * a line from it, so an empty unreadInput() shows that the code asked as often as expected. The
 * save tests write into a scratch directory and list it afterwards to catch files that should not
 * be there. One test feeds a saved file to readDataFile, which ties the two formats together.
 */
#include "shell/data_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/program_exit.h"
#include "shell/data_files.h"
#include "support/scratch_directory.h"
#include "support/console_fixture.h"

namespace {

// The reader's pauses are indented by 64 spaces; the refusals when saving use 50, so they spell
// out their own line.
const std::string kPause64 = std::string(64, ' ') + "<RETURN>\n";
const std::string kReadTitle = "\f\n\n    READ A DATA FILE\n\n";
const std::string kChoices =
    "\n    (a)   Annual\n"
    "\n    (q)   Quarterly\n"
    "\n    (m)   Monthly\n"
    "\n    (n)   Other\n";
const std::string kSingleColumn =
    "\n"
    "     The line which  has just been read contains a single number. This\n"
    "     will be regarded as an observation  on a univariate  series which\n"
    "     will be  associated with  an index  sequence starting at zero and\n"
    "     increasing by one with each new observation.\n"
    "\n" +
    kPause64;
const std::string kNameTheData =
    "\f\n\n    NAME THE DATA\n"
    "\n"
    "    By default the data will described as\n"
    "\n"
    "    <<an unidentified data series>>\n"
    "\n"
    "    Do you wish to rename the data Y/N?\n";

// The data files are shared with the reader's own tests.
std::string fixture(const std::string& name) {
  return std::string(VARELO_SOURCE_DIR) + "/tests/series/data/" + name;
}

TEST(ReadDataSeries, CountsThePointsAsksTheIntervalAndNamesTheSeries) {
  // After the file name come two empty lines, one for the pause after the alert and one for the
  // pause after the single-column text. The interval is then answered three times: "x" and the
  // empty line are turned down and the choices printed again, hence three kChoices in the
  // transcript, and "Q" is accepted.
  ScriptedConsole console(fixture("one_title.txt") + "\n\n\n" + "x\n\nQ\n" + "y\nBeer sales\n");
  SeriesInfo& series = console.state().series;
  // These start at values that a fresh reading must clear; the checks at the end would prove
  // nothing if the fields already held their expected values.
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
                                      "    What is the interval between observations?\n" +
                                      kChoices + kChoices + kChoices + kNameTheData +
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
  for (const Case c : {Case{"annual", 1}, Case{"A", 1}, Case{"q", 4}, Case{"Monthly", 12},
                       Case{"M", 12}, Case{"n", 9}, Case{"Nothing", 9}}) {
    SCOPED_TRACE(c.answer);
    // This file causes one pause, so one empty line follows its name. The closing "n" declines the
    // renaming, which is why the default name is expected for every case.
    ScriptedConsole console(fixture("plus_signs.txt") + "\n\n" + c.answer + "\nn\n");
    readDataSeries(console.state().series, console.state().values);
    EXPECT_EQ(console.state().series.frequency, c.frequency);
    EXPECT_EQ(console.state().series.name.str(), "an unidentified data series");
    EXPECT_EQ(console.unreadInput(), "");
  }
}

TEST(ReadDataSeries, RenamingWithAnEmptyLineGivesAnEmptyName) {
  // "yes" counts as y, and the empty line after it is taken as the name itself, not as a wish to
  // keep the default.
  ScriptedConsole console(fixture("plus_signs.txt") + "\n\na\nyes\n\n");
  readDataSeries(console.state().series, console.state().values);
  EXPECT_EQ(console.state().series.name.str(), "");
  EXPECT_EQ(console.unreadInput(), "");
}

TEST(ReadDataSeries, NoPointsStillAskTheIntervalAndLeaveTheSeriesEmpty) {
  for (const std::string& file : {fixture("no_such_file.txt"), fixture("empty.txt")}) {
    SCOPED_TRACE(file);
    // No answer is given for the name: with no points the renaming question is not asked, so the
    // name set below survives while the frequency still changes to 12.
    ScriptedConsole console(file + "\n\nm\n");
    SeriesInfo& series = console.state().series;
    series.empty = false;
    series.name = "Beer sales";
    readDataSeries(series, console.state().values);
    const std::string transcript = console.transcript();
    // Only the last screen is compared, from its form feed on. Since it must end with the choices,
    // this also shows that the naming screen does not follow.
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
    EXPECT_EQ(series.name.str(), "Beer sales");
  }
}

// Saves the series with the given answers; returns the transcript.
std::string save(const SeriesInfo& series, const SeriesValues& values, const std::string& answers) {
  ScriptedConsole console(answers);
  saveDataSeries(series, values);
  // Checked here for every save made through this helper, so the answers must hold exactly the
  // lines that are asked for, pauses included.
  EXPECT_EQ(console.unreadInput(), "");
  return console.transcript();
}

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
  values[3] = -0.000006;   // rounded to 5 decimals
  const SeriesInfo series = seriesOf(4);

  const std::string with = dir.path("with.dat");
  EXPECT_EQ(save(series, values, "y\n" + with + "\n"),
            "\f\n    Do you want to have serial numbers Y/N?\n\n    Name the Data File = ");
  // A row is the serial number in 5 columns, two spaces, and the value with 5 decimals in at least
  // 10 columns. 123456.78900 needs 12, so its row grows by two characters and no digit is lost.
  EXPECT_EQ(readWholeFile(with),
            "    0     3.14159\r\n"
            "    1   -12.50000\r\n"
            "    2  123456.78900\r\n"
            "    3    -0.00001\r\n");

  const std::string without = dir.path("without.dat");
  save(series, values, "n\n" + without + "\n");
  EXPECT_EQ(readWholeFile(without),
            "     3.14159\r\n"
            "   -12.50000\r\n"
            "  123456.78900\r\n"
            "    -0.00001\r\n");

  // Saving again under the same name replaces the file.
  save(seriesOf(1), values, "y\n" + with + "\n");
  // The first save left four rows here; a single row now shows that nothing of the longer file
  // remains.
  EXPECT_EQ(readWholeFile(with), "    0     3.14159\r\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"with.dat", "without.dat"}));
}

TEST(SaveDataSeries, EmptySeriesIsRefusedAndAnEmptyNameWritesNothing) {
  ScratchDirectory dir;
  SeriesValues values{};
  // An empty series is refused before any question, so the only answer is the RETURN at the pause.
  EXPECT_EQ(save(SeriesInfo{}, values, "\n"),
            "\f\n\a    You have no data to save!\n\n" + std::string(50, ' ') + "<RETURN>\n");
  EXPECT_EQ(save(seriesOf(3), values, "y\n\n"),
            "\f\n    Do you want to have serial numbers Y/N?\n\n    Name the Data File = ");
  EXPECT_TRUE(dir.entries().empty());
}

// A line of the saved file must fit in the 255 characters the reader reads, or it
// would be read back as another number: 1e242 takes 243 digits and 5 decimals, a
// line of 251 characters without the serial number and of 256 with it.
TEST(SaveDataSeries, ValuesTooLargeForALineAreRefusedAndNothingIsWritten) {
  ScratchDirectory dir;
  SeriesValues values{};
  values[0] = 0.37;
  values[1] = 1e242;
  const std::string name = dir.path("large.dat");
  const std::string refusal =
      "\f\n    Do you want to have serial numbers Y/N?\n"
      "\a     Some values need more than the 255 characters a line of a data file\n"
      "     can hold, so the data cannot be saved.\n\n" +
      std::string(50, ' ') + "<RETURN>\n";
  // The refusal comes between the two questions: the second line answers its pause, and no file
  // name is asked for.
  EXPECT_EQ(save(seriesOf(2), values, "y\n\n"), refusal);
  EXPECT_TRUE(dir.entries().empty());

  save(seriesOf(2), values, "n\n" + name + "\n");
  const std::string saved = readWholeFile(name);
  const std::size_t second = saved.find("\r\n") + 2;
  // The row is two spaces, 243 digits, the point and 5 decimals, 251 in all, followed by the two
  // characters of the line end.
  EXPECT_EQ(saved.size() - second, 251u + 2u);

  values[1] = -std::stod("9" + std::string(254, '9'));  // the largest a data file holds
  // Some 255 digits with a sign, a point and 5 decimals exceed the line even without serial
  // numbers, so "n" does not help here.
  EXPECT_EQ(save(seriesOf(2), values, "n\n\n"), refusal);
  EXPECT_EQ(readWholeFile(name), saved) << "the older file is left as it was";
}

// 501 values with some entropy, of both signs and several magnitudes.
SeriesValues sampleValues() {
  SeriesValues v{};
  // The amplitude climbs from 37 to about 60 over each 50 points and then drops back. The formula
  // has no random part, so every run saves the same values.
  for (int i = 0; i < kMaxPoints; ++i)
    v[i] = 37.0 * std::sin(0.615 * i) * std::exp(0.01 * (i % 50)) - 2.5;
  return v;
}

// Passes the value through the same 5-decimal text as the file, so that the round trip can be
// compared for exact equality. The buffer suits the sample values; a number of some 60 digits
// would be cut short.
double roundedTo5Decimals(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", x);
  return std::stod(buffer);
}

TEST(SaveDataSeries, SavedSeriesReadsBackInEitherLayout) {
  ScratchDirectory dir;
  const SeriesValues original = sampleValues();
  const SeriesInfo series = seriesOf(kMaxPoints);
  struct Case {
    const char* serialAnswer;
    const char* file;
    int pauses;
    const char* lastMessage;
  };
  const Case cases[] = {
      {"y", "with.dat", 2, "     (i.e. it has a constant increment). \n"},
      {"n", "without.dat", 1, "     increasing by one with each new observation.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = dir.path(c.file);
    // The path is given twice, first to the question of saveDataSeries and then to that of
    // readDataFile, followed by one empty line for each pause of the reader.
    ScriptedConsole console(std::string(c.serialAnswer) + "\n" + path + "\n" + path + "\n" +
                            std::string(c.pauses, '\n'));
    saveDataSeries(series, original);
    console.takeTranscript();
    SeriesInfo& back = console.state().series;
    readDataFile(back, console.state().values, 500);
    EXPECT_EQ(console.unreadInput(), "");
    const std::string transcript = console.transcript();
    const std::string ending = std::string(c.lastMessage) + kPause64;
    // Guards the substr below, whose unsigned start would wrap round if the transcript were
    // shorter than the ending.
    ASSERT_GE(transcript.size(), ending.size());
    EXPECT_EQ(transcript.substr(transcript.size() - ending.size()), ending);
    ASSERT_EQ(back.n, kMaxPoints);
    for (int i = 0; i < kMaxPoints; ++i) {
      ASSERT_EQ(console.state().values[i], roundedTo5Decimals(original[i])) << i;
    }
    // Both layouts must give the same index: read from the serial numbers in one, counted from
    // zero by the reader in the other.
    EXPECT_EQ(back.indexMin, 0.0);
    EXPECT_EQ(back.indexMax, 500.0);
  }

  // With serial numbers: 501 lines numbered 0 to 500.
  const std::string text = readWholeFile(dir.path("with.dat"));
  int lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", start);
    // Has to stop the test: npos + 2 wraps to 1, and the loop would start over without end.
    ASSERT_NE(end, std::string::npos);
    char serial[8];
    std::snprintf(serial, sizeof serial, "%5d", lines);
    EXPECT_EQ(text.substr(start, 7), std::string(serial) + "  ");
    start = end + 2;
  }
  EXPECT_EQ(lines, 501);
}

TEST(SaveDataSeries, FileThatCannotBeWrittenEndsTheRunNamingIt) {
  ScratchDirectory dir;
  const SeriesValues values = sampleValues();
  // Two kinds of failure: a path whose directory does not exist, and the Linux device that can be
  // opened but reports a full disk on writing.
  for (const std::string& target :
       {dir.path("no/such/directory/data.dat"), std::string("/dev/full")}) {
    SCOPED_TRACE(target);
    ScriptedConsole console("y\n" + target + "\n");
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
    // The limit has its own block so that it ends before the checks below. The 501 rows of 19
    // bytes come to 9519, so 100 bytes are exceeded early in the save.
    const FileSizeLimit limit(100);
    try {
      saveDataSeries(seriesOf(kMaxPoints), sampleValues());
      ADD_FAILURE() << "saving did not fail";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status(), kExitFileFailure);
      EXPECT_NE(std::string(end.what()).find(target), std::string::npos) << end.what();
    }
  }
  EXPECT_EQ(readWholeFile(target), "    0     1.00000\r\n");
  // The directory must hold the old file alone, with no partly written one beside it.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"data.dat"});
}

}  // namespace
