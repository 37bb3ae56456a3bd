// Reading, simulating, plotting, transforming and saving a series through the
// built program, headless, with its answers on standard input.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/input.h"
#include "console/number_format.h"
#include "series/data_file_reader.h"
#include "series/transforms.h"
#include "series/trend.h"
#include "support/console_fixture.h"
#include "support/render_check.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/tool_run.h"

namespace {

const std::string kPause = std::string(64, ' ') + "<RETURN>\n";
const std::string kTwoEntryMenu =
    "\n"
    "       ACQUIRE A DATA SERIES\n"
    "\n"
    "          1.  Read Empirical Data\n"
    "\n"
    "          2.  Generate Simulated Data\n"
    "\n"
    "       Select a number and press RETURN\n";
const std::string kThreeEntryMenu =
    "\n"
    "       ACQUIRE A DATA SERIES\n"
    "\n"
    "          1.  Read Empirical Data\n"
    "\n"
    "          2.  Generate Simulated Data\n"
    "\n"
    "          3.  Plot the Existing  Data Sequence\n"
    "\n"
    "       Select a number and press RETURN\n";
const std::string kTransformMenu =
    "\n\n"
    "    TRANSFORM THE DATA\n"
    "\n\n"
    "         1.  Take Natural Logarithms\n"
    "\n"
    "         2.  Take Differences\n"
    "\n"
    "         3.  Estimate a Polynomial Regression\n"
    "\n"
    "         4.  Return to Main Menu\n"
    "\n"
    "         5.  Take Seasonal Differences\n"
    "\n"
    "         6.  Take Square Roots\n"
    "\n"
    "         7.  Take a Box-Cox Transform\n"
    "\n"
    "         8.  Test for a Unit Root\n"
    "\n"
    "                      Select a number and press RETURN\n";
const std::string kMainMenuEnd = "                      Select a number and press RETURN\n";
const std::string kTrendGraph = "\n" + std::string(60, ' ') + "<RETURN>\n";
const std::string kPostScriptPrompt = "    Name the PostScript File = ";
const std::string kTrendTitle = "\n     FIT A POLYNOMIAL TREND\n\n";

// Each fragment must occur in `text` after the previous one.
void expectInOrder(const std::string& text, const std::vector<std::string>& fragments) {
  std::size_t at = 0;
  for (const std::string& fragment : fragments) {
    const std::size_t found = text.find(fragment, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order:\n"
                                        << fragment << "\nafter position " << at << " of\n"
                                        << text;
    at = found + fragment.size();
  }
}

// The last line of a file, without its line end.
std::string lastLine(const std::string& text) {
  std::string body = text.substr(0, text.find_last_not_of('\n') + 1);
  return body.substr(body.find_last_of('\n') + 1);
}

// The yearly series of the data file: a title, then "year,value" lines ending in CR LF.
std::vector<std::string> observationTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.5f",
                  100.0 * std::exp(0.021 * i + 0.0037 * i * i / 10 + 0.05 * std::sin(1.3 * i)));
    texts.push_back(buffer);
  }
  return texts;
}

// What the program should have saved: the data, as read, with logarithms, second
// differences and the residuals of a trend of degree 12.
std::vector<double> expectedResiduals() {
  ScriptedConsole console;  // the transforms' refusals would write here
  SeriesInfo series;
  series.empty = false;
  SeriesValues values{};
  const std::vector<std::string> texts = observationTexts();
  series.n = static_cast<std::int16_t>(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) values[i] = realTextValue(texts[i]);
  takeLogarithms(series, values);
  takeDifferences(series, values);
  takeDifferences(series, values);
  SeriesInfo trendInfo, residInfo;
  SeriesValues trend{}, residuals{};
  computeTrend(12, series, trendInfo, residInfo, values, trend, residuals);
  return std::vector<double>(residuals.begin(), residuals.begin() + series.n);
}

// The values of a saved data file, line by line: with serial numbers 0, 1, ... as
// int:5 and two blanks, or two blanks alone, then the value in at least 10
// characters; each line ends in CR LF.
std::vector<double> savedValues(const std::string& text, bool serialNumbers) {
  std::vector<double> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.ends_with("\r")) << line;
    line.pop_back();
    const std::string serial = serialNumbers ? formatInteger(static_cast<long>(values.size()), 5).str() : "";
    EXPECT_EQ(line.substr(0, serial.size() + 2), serial + "  ") << line;
    std::string field = line.substr(serial.size() + 2);
    EXPECT_GE(field.size(), 10u) << line;
    field.erase(0, field.find_first_not_of(' '));
    double value = 0.0;
    EXPECT_EQ(readDataNumber(field, value), DataNumber::number) << line;
    values.push_back(value);
  }
  return values;
}

TEST(DataCommands, ReadPlotTransformFitATrendAndSave) {
  ScratchDirectory dir;
  std::string data = "Output of the Varelo works, 1960 to 1999\r\n";
  const std::vector<std::string> texts = observationTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    data += std::to_string(1960 + i) + "," + texts[i] + "\r\n";
  }
  dir.write("works.txt", data);

  const std::string input =
      "\n"
      // read the file (a title, two columns, a linear index), the page parameters
      // with PostScript, the graph and its file
      "3\n1\nworks.txt\n\n\n\n" "y\nn\n10\n5\n" "\n" "data.ps\n"
      // logarithms twice, differences three times
      "4\n1\n\n" "4\n1\n\n" "4\n2\n\n" "4\n2\ny\n\n" "4\n2\n\n"
      // a trend of degree 13 (refused) and 12, both graphs and files, the residuals kept
      "4\n3\n13\n12\n" "\n" "trend.ps\n" "\n" "residuals.ps\n" "y\n"
      // the data plotted again without a file; the transform menu left at once
      "3\n3\n\n\n" "4\n4\n"
      // the data saved, the save menu left and entered again, the data saved again,
      // no parameters to save; the saved file read back (two columns, a linear index,
      // the graph, no figure file) and saved once more; the end
      "8\n2\ny\nsaved.txt\n" "8\n3\n" "8\n2\ny\nagain.txt\n" "8\n1\n\n"
      "3\n1\nsaved.txt\n\n\n\n\n" "8\n2\ny\nback.txt\n" "8\n4\n";
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(run.err, "");

  expectInOrder(
      run.out,
      {kTwoEntryMenu + "    Name the new data file = ", "     ALERT!\n",
       "     The index which accompanies the series is linear\n"
       "     (i.e. it has a constant increment). \n" +
           kPause + "\n    SPECIFY THE PAGE PARAMETERS\n",
       "              Specify the height \n" + kPostScriptPrompt,
       kTransformMenu + "     The  original data has been replaced by its logarithms.\n" + kPause,
       kTransformMenu + "     You have already taken logarithms of the data.\n\n" + kPause,
       kTransformMenu + "     The original data has been replaced by its first differences. \n\n" +
           kPause,
       kTransformMenu +
           "     You have already taken first differences of the data.\n"
           "     Do you wish to take second differences Y/N?\n"
           "     The 1st differences have been replaced by 2nd differences.\n\n" +
           kPause,
       kTransformMenu + "     You have already taken second differences of the data.\n\n" + kPause,
       kTransformMenu + kTrendTitle + "    What is the degree of the polynomial?\n" +
           "    This integer exceeds 12! (Try again).\n" + kTrendGraph + kPostScriptPrompt +
           kTrendGraph + kPostScriptPrompt + kTrendTitle +
           "    Do you wish to replace the data series by the residual series Y/N?\n",
       kThreeEntryMenu + kPostScriptPrompt, kTransformMenu + "\n\n       TIME-SERIES ANALYSIS\n",
       "    SAVE AND EXIT\n", "    SAVE AND EXIT\n", "\n\n       TIME-SERIES ANALYSIS\n",
       "    SAVE AND EXIT\n", "    There are no parameters to save!\n"});

  // the data figure, the trend figure and the residual figure; nothing for the
  // empty name, and no temporary file left behind
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"again.txt", "back.txt", "data.ps",
                                                      "residuals.ps", "saved.txt", "trend.ps",
                                                      "works.txt"}));
  EXPECT_EQ(lastLine(readWholeFile(dir.path("data.ps"))),
            "%% Figure 1.  The graph of 40 observations on works");
  EXPECT_EQ(lastLine(readWholeFile(dir.path("trend.ps"))),
            "%% Figure 2. A polynomial of degree 12 interpolated through 38 points of the second "
            "differences of the logarithms of works");
  EXPECT_EQ(lastLine(readWholeFile(dir.path("residuals.ps"))),
            "%% Figure 4. The residual sequence from fitting a polynomial of degree 12 to 38 "
            "points of the second differences of the logarithms of works");

  // the residuals exactly, and read back as the same doubles
  const std::string saved = readWholeFile(dir.path("saved.txt"));
  EXPECT_EQ(savedValues(saved, true), expectedResiduals());
  EXPECT_EQ(readWholeFile(dir.path("again.txt")), saved) << "the save menu changed the series";
  EXPECT_EQ(readWholeFile(dir.path("back.txt")), saved) << "reading the file back changed it";

  for (const char* figure : {"data.ps", "trend.ps", "residuals.ps"}) {
    expectRendersInsideItsBox(dir.path(figure));
  }
}

// The model dialogue for an AR(1) with its pole at -0.5, in polar form.
const char kModelAnswers[] = "y\ny\n1\n-0.5\n\n\nn\n\n";

TEST(DataCommands, SimulateFromTheModelAskedForFirstAndSave) {
  ScratchDirectory dir;
  const std::string input =
      std::string("\n") +
      // no model: the model dialogue, the page parameters before its diagram
      "3\n2\n" + kModelAnswers + "y\nn\n10\n5\n" + "\n" + "\n" +
      // sample sizes 15 and 501 refused, 16 taken; the graph and its file
      "15\n501\n16\n" + "\n" + "sim16.ps\n" +
      // 500 values
      "3\n2\n500\n" + "\n" + "sim500.ps\n" +
      // the parameters and the data saved; the data read back (one column, the
      // graph, no figure file) and saved again; the end
      "8\n1\nmodel.txt\n" + "8\n2\nn\nsim.txt\n" + "3\n1\nsim.txt\n\n\n\n" +
      "8\n2\nn\nback.txt\n" + "8\n4\n";
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""));
  ASSERT_FALSE(run.timedOut);
  EXPECT_NE(run.out.find("    SPECIFY THE ARMA PARAMETERS\n"), std::string::npos);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(run.err, "");

  expectInOrder(run.out,
                {kTwoEntryMenu + "\n    SPECIFY THE ARMA PARAMETERS\n",
                 "\n    What is size n of the data sample?\n"
                 "    This integer is less than 16! (Try again).\n"
                 "    This integer exceeds 500! (Try again).\n" +
                     kPostScriptPrompt,
                 kThreeEntryMenu + "\n    What is size n of the data sample?\n" +
                     kPostScriptPrompt,
                 "    SAVE AND EXIT\n", "    SAVE AND EXIT\n"});

  EXPECT_EQ(lastLine(readWholeFile(dir.path("sim16.ps"))),
            "%% Figure 1.  The graph of 16 observations on a simulated series generated by an "
            "AR(1) process (1 +0.5L )y(t) = e(t)");
  EXPECT_EQ(lastLine(readWholeFile(dir.path("sim500.ps"))),
            "%% Figure 2.  The graph of 500 observations on a simulated series generated by an "
            "AR(1) process (1 +0.5L )y(t) = e(t)");
  EXPECT_TRUE(std::filesystem::exists(dir.path("model.txt")));

  // 500 values, without serial numbers, all finite; read back as the same doubles
  const std::string saved = readWholeFile(dir.path("sim.txt"));
  const std::vector<double> values = savedValues(saved, false);
  EXPECT_EQ(values.size(), 500u);
  for (const double x : values) EXPECT_TRUE(std::isfinite(x));
  EXPECT_EQ(readWholeFile(dir.path("back.txt")), saved) << "reading the file back changed it";

  for (const char* figure : {"sim16.ps", "sim500.ps"}) expectRendersInsideItsBox(dir.path(figure));
}

TEST(DataCommands, TeXturesFiguresOfTheDataTrendAndResidualsAreTypesetByPlainTeX) {
  ScratchDirectory dir;
  dir.write("kew.txt", "31.5\n28.25\n35.75\n30\n26.5\n33.25\n29.75\n34\n");
  const std::string input =
      "\n3\n1\nkew.txt\n\n" "y\ny\n12\n8\n" "\n" "data.tex\n"
      "4\n3\n2\n" "\n" "trend.tex\n" "\n" "residuals.tex\n" "n\n" "8\n4\n";
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  std::string document;
  for (const char* figure : {"data", "trend", "residuals"}) {
    const std::string text = readWholeFile(dir.path(std::string(figure) + ".tex"));
    EXPECT_TRUE(text.starts_with("\\special{postscript\n")) << figure << "\n" << text;
    document += std::string("\\input ") + figure + "\n";
  }
  EXPECT_NE(readWholeFile(dir.path("data.tex"))
                .find("{\\par\\noindent{\\bf Figure 1.}  The graph of 8 observations on "
                      "kew\\par}\n"),
            std::string::npos);

  if (!haveCommand("tex")) GTEST_SKIP() << "plain TeX missing: apt-get install texlive-base";
  dir.write("figures.tex", document + "\\bye\n");
  const ToolRun tex =
      runTool("cd '" + dir.path("") + "' && tex -interaction=nonstopmode -halt-on-error figures.tex");
  EXPECT_EQ(tex.status, 0) << tex.output;
  EXPECT_NE(tex.output.find("Output written"), std::string::npos) << tex.output;
}

// Names that are no regular file are refused before anything is opened: a pipe
// without a writer and a device that never ends would otherwise hold the program.
TEST(DataCommands, DataFileThatIsNoRegularFileIsRefusedAndTheMenuComesBack) {
  ScratchDirectory dir;
  ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  dir.path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::string notAFile =
      "\n    That is a device, a pipe or a socket, not a file of data \n\n" + kPause;
  const std::string noSuchFile = "\n    There is no such file in the directory \n\n" + kPause;
  struct Case {
    std::string name;
    const std::string& message;
  };
  const Case cases[] = {{"fifo", notAFile},
                        {"socket", notAFile},
                        {"/dev/zero", notAFile},
                        {dir.path(""), noSuchFile}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runProgram(VARELO_BINARY, "\n3\n1\n" + c.name + "\n\n8\n4\n", dir.path(""), 5);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    expectInOrder(run.out, {"    Name the new data file = " + c.message + "\n\n       TIME-SERIES ANALYSIS\n"});
  }
  close(s);
}

TEST(DataCommands, DataFileWithOneValueIsReadButNotPlotted) {
  ScratchDirectory dir;
  dir.write("one.txt", "42.5\r\n");
  // were it plotted, the page parameters would be asked first
  const ProgramRun run = runProgram(VARELO_BINARY, "\n3\n1\none.txt\n\n8\n4\n", dir.path(""));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("SPECIFY THE PAGE PARAMETERS"), std::string::npos) << run.out;
  expectInOrder(run.out, {"    Name the new data file = ",
                          "     increasing by one with each new observation.\n\n" + kPause +
                              "     How the first line was read:\n"
                              "       line 1: index 0, value 42.5\n"
                              "\n\n\n       TIME-SERIES ANALYSIS\n"});
}

}  // namespace
