// A whole session of the diagnostics through the built program, with spectra on a
// logarithmic ordinate (--log-spectra): lynx read, an autoregression fitted, its
// residuals and the series tested, the residual panel, the spectral estimates and
// the cumulative periodogram each written in every figure form, the results saved,
// then the spectral density and the periodogram in every form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/render_check.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

const std::vector<std::string> kForms = {"ps", "pdf", "svg", "png", "csv", "tex"};

// stem.ext, but a LaTeX figure stem-latex.tex beside its stem-latex.eps and .pdf.
std::string nameIn(const std::string& stem, const std::string& form) {
  return form == "tex" ? stem + "-latex.tex" : stem + "." + form;
}

// The answers that show a graph once for each form, each followed by its file's name.
std::string eachForm(const std::string& show, const std::string& stem) {
  std::string answers;
  for (const std::string& form : kForms) answers += show + nameIn(stem, form) + "\n";
  return answers;
}

std::string sessionAnswers() {
  return "\n1\ny\nn\n18\n12\n"                // the page parameters, figure files wanted
         "9\n1\nlynx.txt\n\n\n\n"             // the estimation entry reads the series
         "1\n2\ny\n"                          // AR(2) by Yule-Walker, made current
         "10\n"                               // the diagnostics
         "1\n\n\n\n"                          // the residuals' tests, lag 20
         "2\n\n\n" +                          // the series' tests
         eachForm("3\n\n\n\n", "panel") +     // the residual panel, 20 lags
         eachForm("4\n\n\n\n\n", "estimates") +  // spans 3 5, the ordinate by RETURN
         eachForm("6\n1\n\n\n\n", "cumulative") +  // of the residuals
         "5\n8\nres.txt\n\n7\n" +             // the results saved
         eachForm("6\n\n", "density") + eachForm("7\n\n\n", "periodogram") + "8\n4\n";
}

struct Graph {
  std::string stem;
  std::string heading;  // of its .csv, empty where another test knows it
  bool logarithmic;
};

const std::vector<Graph> kGraphs = {
    {"panel", "panel,x,value", false},
    {"estimates", "frequency,periodogram,smoothed,autoregression,fitted", true},
    {"cumulative", "frequency,cumulative,diagonal,lower,upper", false},
    {"density", "", true},
    {"periodogram", "", true},
};

class DiagnosticsSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDirectory;
    dir_->write("lynx.txt", readWholeFile(std::string(VARELO_SOURCE_DIR) +
                                          "/tests/analysis/data/estimation/series/lynx.txt"));
    RunOptions options;
    options.arguments = {"--seed", "2026", "--log-spectra"};
    run_ = new ProgramRun(runProgram(VARELO_BINARY, sessionAnswers(), dir_->path(""), 120, options));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static std::string file(const std::string& name) { return readWholeFile(dir_->path(name)); }

  static ScratchDirectory* dir_;
  static ProgramRun* run_;
};
ScratchDirectory* DiagnosticsSession::dir_ = nullptr;
ProgramRun* DiagnosticsSession::run_ = nullptr;

TEST_F(DiagnosticsSession, EndsAfterTheExitEntry) {
  ASSERT_FALSE(run_->timedOut);
  EXPECT_EQ(run_->status, 0) << run_->err;
  EXPECT_EQ(run_->err, "");
}

// Each graph in each form: the PostScript, the EPS and PDF of the LaTeX figure and
// the PDF inside their boxes, the PNG and SVG what they say they are, the CSV its
// numbers under its heading; the spectra on a logarithmic ordinate.
TEST_F(DiagnosticsSession, EveryGraphIsWrittenInEveryFormInsideItsBox) {
  for (const Graph& graph : kGraphs) {
    SCOPED_TRACE(graph.stem);
    expectRendersInsideItsBox(dir_->path(graph.stem + ".ps"));
    expectRendersInsideItsBox(dir_->path(graph.stem + ".pdf"));
    expectRendersInsideItsBox(dir_->path(graph.stem + "-latex.eps"));
    expectRendersInsideItsBox(dir_->path(graph.stem + "-latex.pdf"));
    EXPECT_TRUE(file(graph.stem + ".png").starts_with("\x89PNG\r\n"));
    EXPECT_NE(file(graph.stem + ".svg").find("<svg"), std::string::npos);
    const std::string latex = file(graph.stem + "-latex.tex");
    EXPECT_NE(latex.find("\\includegraphics"), std::string::npos) << latex;
    const std::string csv = file(graph.stem + ".csv");
    const std::string heading = csv.substr(0, csv.find('\n'));
    if (!graph.heading.empty()) {
      EXPECT_EQ(heading, graph.heading);
    }
    EXPECT_GT(csv.size(), heading.size() + 100);
    // the caption says the scale, and the value axis is labelled at decades
    const std::string postscript = file(graph.stem + ".ps");
    EXPECT_EQ(postscript.find(", on a log scale") != std::string::npos, graph.logarithmic);
    EXPECT_EQ(postscript.find("(1) showyhatch") != std::string::npos &&
                  postscript.find("(10) showyhatch") != std::string::npos,
              graph.logarithmic);
  }
}

// The tables of the tests and of the cumulative periodogram join the results, as
// shown, with their numbers in the CSV beside them.
TEST_F(DiagnosticsSession, TheTestsAreInTheResults) {
  const std::string text = file("res.txt");
  for (const char* heading :
       {"1. AR(2) fit by the Yule-Walker equations\n",
        "2. tests of randomness of the residuals of the AR(2) fit\n",
        "3. tests of randomness of lynx\n",
        "4. cumulative periodogram and Fisher's test of the residuals of the AR(2) fit\n"}) {
    EXPECT_NE(text.find(heading), std::string::npos) << heading << text;
  }
  const std::size_t tests = text.find("2. tests of randomness");
  const std::size_t table = text.find("     test ", tests);
  ASSERT_NE(table, std::string::npos);
  const std::string rows = text.substr(table, text.find("\n\n", table) - table);
  EXPECT_NE(run_->out.find(rows), std::string::npos) << rows;
  const std::string csv = file("res.txt.csv");
  for (const char* row :
       {"2. tests of randomness of the residuals of the AR(2) fit,Ljung-Box (lag 20) p-value,",
        "3. tests of randomness of lynx,Jarque-Bera statistic,",
        "4. cumulative periodogram and Fisher's test of the residuals of the AR(2) fit,"
        "Kolmogorov p-value,"}) {
    EXPECT_NE(csv.find(row), std::string::npos) << row;
  }
}

}  // namespace
