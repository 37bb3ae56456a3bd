// The two halves every graph command shares: the screen graph in the frame the
// first window anchors, with the caption laid as the figure asks, and the figure
// file with its number; the question that names the file; and the figure numbers
// the commands leave behind them.
#include "shell/base/figures.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/drawn_captions.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/program_exit.h"
#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/shared_dialogues.h"
#include "shell/commands/commands.h"
#include "shell/base/figure_tables.h"
#include "shell/commands/transform_command.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

using dialogue::kFileQuestion;

class FiguresTest : public HeadlessGraphTest {};

// The frame of a 15 cm x 10 cm page, laid out around (0, 0) before the first graph.
void layOutFrame(ProgramState& state) {
  PlotFrame& f = state.screenFrame;
  f.left = -213;
  f.right = 213;
  f.top = -145;
  f.bottom = 145;
  state.anchorScreenFrame = true;
}

SeriesInfo fourPoints() {
  SeriesInfo series;
  series.empty = false;
  series.n = 4;
  series.valueMin = 2;
  series.valueMax = 10;
  series.indexMin = 0;
  series.indexMax = 3;
  series.axisIndexFirst = 0;
  series.axisIndexLast = 3;
  return series;
}

SeriesInfo threePoints() {
  SeriesInfo series;
  series.empty = false;
  series.empirical = true;
  series.n = 3;
  series.name = "x";
  series.indexMin = 0;
  series.indexMax = 2;
  series.valueMin = 0.37;
  series.valueMax = 1.5;
  return series;
}

const std::array<double, 3> kThreeValues = {0.37, 1.5, 0.8};

// The file half of a data graph of the three values, in the page frame.
void writeThreePointFile(ProgramState& state, SeriesInfo& series, const Figure& figure) {
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeDataFrame(page, series, state.pageFrame);
        describeSeriesCurve(page, series, state.pageFrame, kThreeValues);
      },
      [&] { return seriesTable(series, kThreeValues); });
}

std::string lastLine(const std::filesystem::path& path) {
  const std::vector<std::string> lines = linesOf(readWholeFile(path));
  return lines.empty() ? "" : lines.back();
}

TEST_F(FiguresTest, ScreenHalfDrawsInTheAnchoredFrameThenWaitsAndCloses) {
  ScriptedConsole console("\n\n");
  ProgramState& state = console.state();
  layOutFrame(state);
  SeriesInfo series = fourPoints();
  const std::array<double, 4> data = {2, 10, 4, 6};
  const std::array<double, 4> trend = {3, 5, 7, 13};  // leaves the data's range
  const Figure figure{"A polynomial of degree 1", CaptionLayout::wrapped};
  const auto draw = [&] {
    drawDataFrame(series, state.screenFrame);
    drawSeriesCurve(series, state.screenFrame, data);
    drawSeriesCurve(series, state.screenFrame, trend);  // on the data's scale
  };
  startRecording();
  showGraph(state, figure, draw);

  EXPECT_EQ(console.transcript(), "\f");
  std::string calls = recordedCalls();
  EXPECT_NE(calls.find("Rectangle(106,74,532,364)\n"), std::string::npos);
  // scale 0 to 12 over 290 pixels, x every 142 pixels
  EXPECT_NE(calls.find("MoveTo(106,316)\nLineTo(248,122)\nLineTo(390,267)\nLineTo(532,219)\n"),
            std::string::npos);
  EXPECT_NE(calls.find("MoveTo(106,292)\nLineTo(248,243)\nLineTo(390,195)\nLineTo(532,50)\n"),
            std::string::npos);
  // caption centred under the graph, prompt at the top, then the window closes
  EXPECT_NE(calls.find("MoveTo(223,424)\nOutText(\"A polynomial of degree 1\")\n"),
            std::string::npos);
  EXPECT_NE(calls.find("OutText(\"" + dialogue::kClosePrompt + "\")\n"), std::string::npos);
  EXPECT_TRUE(calls.ends_with("CloseGraph()\nRestoreCrtMode()\n"));
  EXPECT_EQ(series.axisValueTop, 12);
  EXPECT_EQ(state.outputOptions.figureNumber, 1);

  // the frame stays where the first window anchored it
  EXPECT_FALSE(state.anchorScreenFrame);
  EXPECT_EQ(state.screenFrame.centreX, 319);
  EXPECT_EQ(state.screenFrame.centreY, 219);
  startRecording();
  showGraph(state, figure, draw);
  calls = recordedCalls();
  EXPECT_NE(calls.find("Rectangle(106,74,532,364)\n"), std::string::npos) << calls;
  EXPECT_EQ(console.unreadInput(), "");
}

// Both layouts split a caption of 92 characters after the blank nearest its
// middle; the wrapped one also begins its second line with that blank. One of 75
// characters is halved, and wrapped stays one line.
TEST_F(FiguresTest, CaptionIsLaidAsTheFigureAsks) {
  const std::string residual =
      "The residual sequence from fitting a polynomial of degree 2 to 4 points of an unnamed "
      "series";
  const std::string trend =
      "A polynomial of degree 1 interpolated through 4 points of an unnamed series";
  struct Case {
    CaptionLayout layout;
    std::string caption;
    std::vector<CaptionLine> lines;
  };
  const Case cases[] = {
      {CaptionLayout::halved, residual,
       {{127, 424, "The residual sequence from fitting a polynomial "},
        {143, 439, "of degree 2 to 4 points of an unnamed series"}}},
      {CaptionLayout::wrapped, residual,
       {{127, 424, "The residual sequence from fitting a polynomial "},
        {139, 439, " of degree 2 to 4 points of an unnamed series"}}},
      {CaptionLayout::halved, trend,
       {{167, 424, "A polynomial of degree 1 interpolated "},
        {171, 439, "through 4 points of an unnamed series"}}},
      {CaptionLayout::wrapped, trend, {{19, 424, trend}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + (c.layout == CaptionLayout::wrapped ? " wrapped" : " halved"));
    ScriptedConsole console("seen\n");
    ProgramState& state = console.state();
    layOutFrame(state);
    SeriesInfo series = fourPoints();
    series.valueMin = -3;
    series.valueMax = 5;
    const std::array<double, 4> residuals = {-3, 5, 0.37, -0.615};
    startRecording();
    showGraph(state, Figure{Text(c.caption), c.layout}, [&] {
      drawDataFrame(series, state.screenFrame);
      drawSeriesCurve(series, state.screenFrame, residuals);
    });
    EXPECT_EQ(captionLines(recordedCalls(), state.screenFrame.bottom), c.lines);
    EXPECT_EQ(series.axisValueBottom, -3.8);
    EXPECT_EQ(console.transcript(), "\f");
  }
}

// Every document written takes the next number; the screen graph takes one too
// when the figure says so, and the file question one more, whatever the answer.
// Without PostScript nothing is asked, and only the screen graph can count.
TEST_F(FiguresTest, FigureNumbersTheGraphTakes) {
  struct Case {
    Numbering numbering;
    bool postScript;
    bool named;
    int document;  // the number written in the file; 0 for no file
    int after;
  };
  const Case cases[] = {
      {Numbering::byDocument, true, true, 5, 6},
      {Numbering::byDocument, true, false, 0, 5},
      {Numbering::byDocument, false, false, 0, 5},
      {Numbering::alsoOnScreen, true, true, 6, 7},
      {Numbering::alsoOnScreen, true, false, 0, 6},
      {Numbering::alsoOnScreen, false, false, 0, 6},
      {Numbering::alsoWhenAsked, true, true, 5, 7},
      {Numbering::alsoWhenAsked, true, false, 0, 6},
      {Numbering::alsoWhenAsked, false, false, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.numbering) << " postScript "
                                      << c.postScript << " named " << c.named);
    ScratchDirectory dir;
    const std::string answer = c.named ? dir.path("figure.ps") : "";
    ScriptedConsole console("\n" + (c.postScript ? answer + "\n" : std::string()));
    ProgramState& state = console.state();
    givePageParameters(state, c.postScript);
    state.outputOptions.figureNumber = 5;
    SeriesInfo series = threePoints();
    const Figure figure{"The graph", CaptionLayout::halved, Definitions::single, c.numbering};
    showGraph(state, figure, [&] {
      drawDataFrame(series, state.screenFrame);
      drawSeriesCurve(series, state.screenFrame, kThreeValues);
    });
    writeThreePointFile(state, series, figure);

    EXPECT_EQ(console.transcript(), "\f" + (c.postScript ? kFileQuestion : std::string()));
    EXPECT_EQ(console.unreadInput(), "");
    EXPECT_EQ(state.outputOptions.figureNumber, c.after);
    if (c.document > 0) {
      EXPECT_EQ(lastLine(dir / "figure.ps"),
                "%% Figure " + std::to_string(c.document) + ". The graph");
    } else {
      EXPECT_TRUE(dir.entries().empty());
    }
  }
}

// Files in a row take numbers in a row whatever form their names ask for, and a
// declined file leaves the number: the PostScript after a .csv and a .png carries
// the number it carries after two PostScript files. The .csv holds the plotted values.
TEST_F(FiguresTest, FilesInARowCountUpWhateverTheirFormAndADeclinedFileLeavesTheNumber) {
  const struct {
    const char* first;
    const char* second;
  } cases[] = {{"a.ps", "b.ps"}, {"a.CSV", "b.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ScratchDirectory dir;
    ScriptedConsole console(dir.path(c.first) + "\n" + dir.path(c.second) + "\n\n" +
                            dir.path("c.ps") + "\n");
    ProgramState& state = console.state();
    state.outputOptions.wantPostScript = true;
    state.outputOptions.figureNumber = 5;
    state.pageFrame.right = 340;
    state.pageFrame.bottom = 226;
    SeriesInfo series = threePoints();
    for (const char* caption : {" first", " second", " declined", " third"}) {
      writeThreePointFile(state, series, Figure{caption});
    }
    if (figureFormOf(c.first) == FigureForm::postScript) {
      EXPECT_EQ(lastLine(dir / c.first), "%% Figure 5.  first");
      EXPECT_EQ(lastLine(dir / c.second), "%% Figure 6.  second");
    } else {
      EXPECT_EQ(readWholeFile(dir / c.first), "index,value\n0,0.37\n1,1.5\n2,0.8\n");
      EXPECT_TRUE(readWholeFile(dir / c.second).starts_with("\x89PNG"));
    }
    EXPECT_EQ(lastLine(dir / "c.ps"), "%% Figure 7.  third");
    EXPECT_EQ(state.outputOptions.figureNumber, 8);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{c.first, c.second, "c.ps"}));
  }
}

// From a file or a pipe (on a console it is asked again: file_names_test.cpp).
TEST(AskPostScriptFile, NameOfNothingButAnExtensionEndsTheRunLikeAnUnwritableName) {
  ScratchDirectory dir;
  ScriptedConsole console(dir.path(".pdf") + "\n");
  try {
    askPostScriptFile();
    FAIL() << "the run goes on";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), kExitFileFailure);
    EXPECT_EQ(std::string(e.what()), "varelo: cannot create " + dir.path(".pdf") + ": Invalid argument");
  }
  EXPECT_TRUE(dir.entries().empty());
}

// The trend dialogue's two figures advance the number once more each, written or
// declined, and the next command's figure follows on from there.
TEST_F(FiguresTest, TrendAndResidualFilesAdvanceOneMoreEachWrittenOrNot) {
  ScratchDirectory dir;
  // degree 1, the trend figure written, the residual figure declined, the series
  // kept; then the series plotted again into a file of its own
  ScriptedConsole console("1\n\n" + dir.path("trend.tex") + "\n\n\nn\n" + "3\n\n" +
                          dir.path("next.tex") + "\n");
  ProgramState& state = console.state();
  givePageParameters(state, true);
  state.outputOptions.wantTeXtures = true;
  state.outputOptions.figureNumber = 2;
  state.series = threePoints();
  std::copy(kThreeValues.begin(), kThreeValues.end(), state.values.begin());
  fitPolynomialTrend(state);
  acquireData(state);

  EXPECT_EQ(console.transcript(),
            dialogue::kTrendTitle + dialogue::kDegreeQuestion + dialogue::kTrendGraph +
                kFileQuestion + dialogue::kTrendGraph + kFileQuestion + dialogue::kTrendTitle +
                dialogue::kReplaceQuestion + dialogue::kAcquisitionMenuWithPlot + "\f" +
                kFileQuestion);
  EXPECT_EQ(console.unreadInput(), "");
  const std::vector<std::string> trend = linesOf(readWholeFile(dir / "trend.tex"));
  ASSERT_GE(trend.size(), 2u);
  EXPECT_EQ(trend[trend.size() - 2],
            "{\\par\\noindent{\\bf Figure 2.} A polynomial of degree 1 interpolated through 3 "
            "points of x\\par}");
  // the trend file holds the data curve and the trend curve on the data's scale
  int repeats = 0;
  for (const std::string& line : trend) repeats += line == "  2 {lineto} repeat";
  EXPECT_EQ(repeats, 2);
  const std::vector<std::string> next = linesOf(readWholeFile(dir / "next.tex"));
  ASSERT_GE(next.size(), 2u);
  EXPECT_EQ(next[next.size() - 2],
            "{\\par\\noindent{\\bf Figure 5.}  The graph of 3 observations on x\\par}");
  EXPECT_EQ(state.outputOptions.figureNumber, 6);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"next.tex", "trend.tex"}));
}

TEST(WrappingOf, ThePageParametersChooseTheFormOfTheFile) {
  OutputOptions options;
  EXPECT_EQ(wrappingOf(options), Wrapping::standAlone);
  options.wantTeXtures = true;
  EXPECT_EQ(wrappingOf(options), Wrapping::texTures);
}

TEST(AskPostScriptFile, EmptyNameWritesNoFile) {
  ScriptedConsole console("\nnext answer\n");
  EXPECT_EQ(askPostScriptFile(), nullptr);
  EXPECT_EQ(console.transcript(), kFileQuestion);
  EXPECT_EQ(console.unreadInput(), "next answer\n");
}

// A page figure of a frame of 340 x 226 points with `ticks` labelled ticks.
PageFigure tickedPage(int ticks) {
  PlotFrame frame;
  frame.right = 340;
  frame.bottom = 226;
  PageFigure page = graphFigure(frame, Definitions::single);
  for (int i = 0; i < ticks; ++i) page.add(Tick{TickDirection::vertical, 0.0, 1.0, "0.5"});
  return page;
}

TEST(AskPostScriptFile, NamedFileReplacesAnOlderOneOnlyWhenWritten) {
  ScratchDirectory dir;
  const std::string target = dir.write("figure 1.ps", "older figure\n");
  ScriptedConsole console(target + "\n");
  const auto file = askPostScriptFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(console.transcript(), kFileQuestion);
  EXPECT_EQ(file->form(), FigureForm::postScript);
  EXPECT_EQ(readWholeFile(target), "older figure\n");
  file->writePage(tickedPage(1), Wrapping::standAlone, "A tick", 7);
  const std::vector<std::string> lines = linesOf(readWholeFile(target));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(lines.back(), "%% Figure 7. A tick");
}

TEST(AskPostScriptFile, UnclosedFileLeavesTheOlderOneAndNoTemporaryFile) {
  ScratchDirectory dir;
  const std::string target = dir.write("a.ps", "older figure\n");
  {
    ScriptedConsole console(target + "\n");
    const auto file = askPostScriptFile();
    ASSERT_NE(file, nullptr);
  }
  EXPECT_EQ(readWholeFile(target), "older figure\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.ps"});
}

TEST(AskPostScriptFile, FileThatCannotBeCreatedOrWrittenEndsTheRunNamingIt) {
  ScratchDirectory dir;
  const std::string missing = (dir / "no such folder" / "a.ps").string();
  {
    ScriptedConsole console(missing + "\n");
    try {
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
  try {
    file->writePage(tickedPage(2000), Wrapping::standAlone, "", 1);
    FAIL() << "a failed write is reported as success";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), kExitFileFailure);
    EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
  }
}

}  // namespace
