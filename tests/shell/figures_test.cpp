/*
 * Drives the figure-file question and the graph writers with scripted answers and scratch folders,
 * then reads back the files and the figure number. The first group follows one number in the
 * program state from file to file, since a written graph takes the current number into its caption
 * and leaves a higher one for the next. The second group looks at the file object alone: the
 * answer names it, out() fills it, and close() is the step that puts the text under the chosen
 * name or reports failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "document_test_support.h"
#include "postscript/axes_and_curves.h"
#include "postscript/graph_document.h"
#include "postscript/postscript_file.h"
#include "postscript/trend_documents.h"
#include "support/console_fixture.h"

namespace {

using postscript_test::linesOf;
using postscript_test::pageFrame;
using postscript_test::readFile;
using postscript_test::ScratchDirectory;

// The fields are filled by hand and have to agree with kValues: three values at indices 0 to 2,
// with 0.37 the smallest and 1.5 the largest. kTrend runs from 0.45 to 1.3, so it fits the same
// vertical range.
SeriesInfo threePointSeries() {
  SeriesInfo series;
  series.empty = false;
  series.n = 3;
  series.indexMin = 0;
  series.indexMax = 2;
  series.valueMin = 0.37;
  series.valueMax = 1.5;
  return series;
}

const std::vector<double> kValues{0.37, 1.5, 0.8};
const std::vector<double> kTrend{0.45, 0.9, 1.3};

// The data-graph sequence of a graph command: ask, and when named, write and close.
void writeDataGraph(SeriesInfo& series, PlotFrame& frame, const char* caption) {
  // An empty answer gives a null pointer and the whole block is skipped, so a declined graph
  // reaches neither the writers nor the figure number.
  if (auto file = askPostScriptFile()) {
    const bool tex = programState().outputOptions.wantTeXtures;
    beginGraphDocument(*file, frame, tex, false);
    writeDataFrame(*file, series, frame);
    writeSeriesCurve(*file, series, frame, kValues);
    endGraphDocument(*file, frame, caption, tex);
    file->close();
  }
}

std::string lastLine(const std::filesystem::path& path) {
  const std::vector<std::string> lines = linesOf(readFile(path));
  return lines.empty() ? "" : lines.back();
}

TEST(FigureNumbers, FilesInARowCountUpAndADeclinedFileLeavesTheNumber) {
  ScratchDirectory dir;
  // Four graphs take four answers in order: a.ps, b.ps, an empty line that declines the third, and
  // c.ps.
  ScriptedConsole console((dir / "a.ps").string() + "\n" + (dir / "b.ps").string() + "\n\n" +
                          (dir / "c.ps").string() + "\n");
  console.state().outputOptions.figureNumber = 5;
  SeriesInfo series = threePointSeries();
  PlotFrame frame = pageFrame(340, 226);
  writeDataGraph(series, frame, " first");
  writeDataGraph(series, frame, " second");
  writeDataGraph(series, frame, " declined");
  writeDataGraph(series, frame, " third");
  // The writer puts one space after the number and the caption passed here starts with another,
  // hence the two spaces.
  EXPECT_EQ(lastLine(dir / "a.ps"), "%% Figure 5.  first");
  EXPECT_EQ(lastLine(dir / "b.ps"), "%% Figure 6.  second");
  EXPECT_EQ(lastLine(dir / "c.ps"), "%% Figure 7.  third");
  // Three files written from 5 on used 5, 6 and 7; the declined one used none.
  EXPECT_EQ(console.state().outputOptions.figureNumber, 8);
}

TEST(FigureNumbers, TrendAndResidualFilesAdvanceOneMoreEachWrittenOrNot) {
  ScratchDirectory dir;
  ScriptedConsole console((dir / "trend.tex").string() + "\n\n" + (dir / "next.tex").string() +
                          "\n");
  console.state().outputOptions.wantPostScript = true;
  console.state().outputOptions.wantTeXtures = true;
  console.state().outputOptions.figureNumber = 2;
  SeriesInfo series = threePointSeries();
  PlotFrame frame = pageFrame(142, 86);
  writeTrendPostScript(series, frame, kValues, "A polynomial of degree 1 interpolated", kTrend);
  // The number goes from 2 to 4 for one file: one step for the written document and one more that
  // the trend writer adds itself.
  EXPECT_EQ(console.state().outputOptions.figureNumber, 4);
  SeriesInfo residuals = threePointSeries();
  writeResidualPostScript(residuals, frame, kValues, "The residual sequence");
  // The residual file is declined by the empty second answer, yet the extra step still happens, so
  // 4 becomes 5 and the next graph is Figure 5.
  EXPECT_EQ(console.state().outputOptions.figureNumber, 5);
  writeDataGraph(series, frame, " The graph of 3 observations on x");

  const std::vector<std::string> trend = linesOf(readFile(dir / "trend.tex"));
  // Guards the index below: in the TeX form the caption is the last line but one.
  ASSERT_GE(trend.size(), 2u);
  EXPECT_EQ(trend[trend.size() - 2],
            "{\\par\\noindent{\\bf Figure 2.} A polynomial of degree 1 interpolated\\par}");
  // the trend file holds the data curve and the trend curve on the data's scale
  int repeats = 0;
  // A curve of three points is a move to the first and two lines, so each curve ends in this line
  // with a count of 2. The comparison adds 1 for a match.
  for (const std::string& line : trend) repeats += line == "  2 {lineto} repeat";
  EXPECT_EQ(repeats, 2);
  const std::vector<std::string> next = linesOf(readFile(dir / "next.tex"));
  EXPECT_EQ(next[next.size() - 2],
            "{\\par\\noindent{\\bf Figure 5.}  The graph of 3 observations on x\\par}");
  EXPECT_EQ(console.state().outputOptions.figureNumber, 6);
  EXPECT_EQ(console.transcript(), "    Name the PostScript File = "
                                  "    Name the PostScript File = "
                                  "    Name the PostScript File = ");
}

}  // namespace

// moved from the PostScript file tests: the question that names a figure file
namespace {

TEST(AskPostScriptFile, EmptyNameWritesNoFile) {
  ScriptedConsole console("\nnext answer\n");
  EXPECT_EQ(askPostScriptFile(), nullptr);
  EXPECT_EQ(console.transcript(), "    Name the PostScript File = ");
  // Only the empty line is consumed; the next answer stays for whichever dialogue asks next.
  EXPECT_EQ(console.unreadInput(), "next answer\n");
}

TEST(AskPostScriptFile, NamedFileReplacesAnOlderOneOnlyWhenClosed) {
  ScratchDirectory dir;
  const auto target = dir / "figure 1.ps";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the question is asked.
  std::ofstream(target) << "older figure\n";
  ScriptedConsole console(target.string() + "\n");
  const auto file = askPostScriptFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(console.transcript(), "    Name the PostScript File = ");
  file->out() << "%!PS-Adobe-2.0" << '\n';
  // Text sent to out() must not show under the target name before close().
  EXPECT_EQ(readFile(target), "older figure\n");
  file->close();
  // A second close() must do nothing: the content checked below is still the single line.
  file->close();
  EXPECT_EQ(readFile(target), "%!PS-Adobe-2.0\n");
}

TEST(AskPostScriptFile, UnclosedFileLeavesTheOlderOneAndNoTemporaryFile) {
  ScratchDirectory dir;
  const auto target = dir / "a.ps";
  std::ofstream(target) << "older figure\n";
  {
    ScriptedConsole console(target.string() + "\n");
    const auto file = askPostScriptFile();
    ASSERT_NE(file, nullptr);
    // The file goes out of scope here without close(), which has to discard what was written.
    file->out() << "half a figure" << '\n';
  }
  EXPECT_EQ(readFile(target), "older figure\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
  }
  // The one entry is the older a.ps; a temporary file left behind would make it two.
  EXPECT_EQ(entries, 1);
}

TEST(AskPostScriptFile, FileThatCannotBeCreatedOrWrittenEndsTheRunNamingIt) {
  ScratchDirectory dir;
  const std::string missing = (dir / "no such folder" / "a.ps").string();
  {
    ScriptedConsole console(missing + "\n");
    try {
      // With the parent folder absent the failure comes from the question itself, before there is
      // a file object to write to.
      askPostScriptFile();
      FAIL() << "the run goes on";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status(), kExitFileFailure);
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
  }
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScriptedConsole console("/dev/full\n");
  const auto file = askPostScriptFile();
  ASSERT_NE(file, nullptr);
  // About 34,000 bytes, enough to overflow a small stream buffer before close(). The loop stands
  // outside the try block, so a failure during these writes has to wait and be reported by
  // close().
  for (int i = 0; i < 2000; ++i) file->out() << "0.5 setlinewidth" << '\n';
  try {
    file->close();
    FAIL() << "a failed write is reported as success";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), kExitFileFailure);
    EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
  }
}

}  // namespace
