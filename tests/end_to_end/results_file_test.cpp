// The results file and the model file through the built program: a session that
// fits, checks, forecasts and explores, then saves its results and its model, and
// reads the model back.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

// The explore menu's "Save the Results".
const std::string kExploreSave = "8";

struct CsvRow {
  std::string table, label, value;
};

// The fields of one CSV line, quoted fields unquoted.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<CsvRow> resultRows(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "table,label,value");
  std::vector<CsvRow> rows;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = fieldsOf(line);
    EXPECT_EQ(f.size(), 3u) << line;
    if (f.size() == 3) rows.push_back({f[0], f[1], f[2]});
  }
  return rows;
}

// The value of `label` in the rows of tables whose title starts with `table`.
std::string valueOf(const std::vector<CsvRow>& rows, const std::string& table,
                    const std::string& label) {
  for (const CsvRow& row : rows) {
    if (row.table.rfind(table, 0) == 0 && row.label == label) return row.value;
  }
  ADD_FAILURE() << table << " " << label << " missing";
  return "nan";
}

std::string fixed(double x, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

// lynx (log10) read from lynx.txt, ARMA(2, 1) made current, its residuals (10
// lags), 5 forecasts, then the explore entry's root card and a save of the
// results, the parameters saved and read back, and saved again.
const std::string kSession =
    "\n1\nn\n10\n5\n"                        // the page parameters, no figure files
    "9\n1\nlynx.txt\n\n\n"                   // the estimation entry reads the series
    "3\n2\n1\ny\n"                           // ARMA(2, 1), made current
    "5\n10\n\n\n\n"                          // the residual check, its lags 10 and 20
    "6\n5\n\n\n"                             // five forecasts
    "7\n10\n1\n\n\n\n" +                     // the root, stability and conventions cards
    kExploreSave + "\nres.txt\n\n6\n"        // the results saved
    "8\n1\nparams.txt\n"                     // the parameters saved
    "9\n9\nparams.txt.csv\n\n7\n"            // and read back as the current model
    "8\n1\nagain.txt\n"                      // and saved again
    "8\n4\n";

TEST(ResultsFile, HoldsTheTablesAsShownAndTheirNumbersAtFullPrecision) {
  ScratchDirectory dir;
  dir.write("lynx.txt",
            readWholeFile(std::string(VARELO_SOURCE_DIR) +
                          "/tests/analysis/data/estimation/series/lynx.txt"));
  const ProgramRun run = runProgram(VARELO_BINARY, kSession, dir.path(""), 60);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("     The tables are in res.txt\n     and their numbers in res.txt.csv\n"),
            std::string::npos)
      << run.out;

  // each table as the screen showed it, under its heading
  const std::string text = readWholeFile(dir.path("res.txt"));
  const std::vector<std::string> headings = {
      "1. ARMA(2, 1) fit by exact maximum likelihood", "2. residual tests of the ARMA(2, 1) fit",
      "3. forecasts of the ARMA(2, 1) fit", "4. roots and their cycles",
      "5. stability test of the autoregressive operator"};
  std::size_t from = 0;
  for (std::size_t k = 0; k < headings.size(); ++k) {
    SCOPED_TRACE(headings[k]);
    const std::size_t at = text.find(headings[k] + "\n\n", from);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t start = at + headings[k].size() + 2;
    const std::size_t end = k + 1 < headings.size() ? text.find(headings[k + 1], start) : text.size();
    const std::string lines = text.substr(start, end - start - 1);  // the empty line after it
    EXPECT_NE(run.out.find(lines), std::string::npos) << lines;
    from = start;
  }
  EXPECT_NE(text.find("     fitted to 114 observations on lynx\n"), std::string::npos);
  EXPECT_NE(text.find("    AICc           =    -5.056306\n"), std::string::npos) << text;
  EXPECT_NE(text.find("        10       16.8113     7     0.018655\n"), std::string::npos);

  // the CSV's numbers are the shown ones to their printed digits
  const std::vector<CsvRow> rows = resultRows(readWholeFile(dir.path("res.txt.csv")));
  const struct {
    const char* table;
    const char* label;
    int decimals;
    const char* shown;  // the text of the screen that holds the number
  } shown[] = {
      {"1. ARMA", "alpha(1)", 6, "    alpha(1) =    "},
      {"1. ARMA", "std. error alpha(1)", 6, "    alpha(1) =    -1.475066       "},
      {"1. ARMA", "mu(1)", 6, "    mu(1)    =    "},
      {"1. ARMA", "mean", 6, "    mean m   =     "},
      {"1. ARMA", "sigma^2", 6, "    sigma^2  =     "},
      {"1. ARMA", "log-likelihood", 6, "    log-likelihood =     "},
      {"1. ARMA", "AIC", 6, "    AIC            =    "},
      {"1. ARMA", "AICc", 6, "    AICc           =    "},
      {"1. ARMA", "BIC", 6, "    BIC            =     "},
      {"1. ARMA", "pole(2) modulus", 4, "   modulus  "},
      {"2. residual", "lag 20 statistic", 4, "        20       "},
      {"3. forecasts", "step 1 forecast", 6, "        1      "},
      {"3. forecasts", "step 5 upper 95%", 6, "      1.666377      "},
      {"4. roots", "pole 1 period", 2, "a cycle of period "},
      {"5. stability", "q(1)", 4, "     q(1) = "},
  };
  for (const auto& s : shown) {
    SCOPED_TRACE(s.label);
    const double value = std::stod(valueOf(rows, s.table, s.label));
    EXPECT_NE(text.find(s.shown + fixed(value, s.decimals)), std::string::npos)
        << s.shown << fixed(value, s.decimals);
  }
  EXPECT_EQ(valueOf(rows, "1. ARMA", "n"), "114");
  EXPECT_EQ(valueOf(rows, "2. residual", "lag 10 df"), "7");

  // the fit's full precision: the same texts as the model file of the fit made current
  const std::string model = readWholeFile(dir.path("params.txt.csv"));
  for (const char* label : {"alpha(1)", "alpha(2)", "mu(1)", "mean", "sigma^2", "log-likelihood",
                            "std. error mu(1)", "AICc"}) {
    SCOPED_TRACE(label);
    EXPECT_NE(model.find(std::string("\n") + label + "," + valueOf(rows, "1. ARMA", label) + "\n"),
              std::string::npos)
        << model;
  }
}

TEST(ModelFile, ASavedFitReadBackIsTheSameModel) {
  ScratchDirectory dir;
  dir.write("lynx.txt",
            readWholeFile(std::string(VARELO_SOURCE_DIR) +
                          "/tests/analysis/data/estimation/series/lynx.txt"));
  const ProgramRun run = runProgram(VARELO_BINARY, kSession, dir.path(""), 60);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const std::string saved = readWholeFile(dir.path("params.txt.csv"));
  EXPECT_TRUE(saved.starts_with("label,value\np,2\nq,1\nalpha(0),1\n")) << saved;
  EXPECT_NE(run.out.find("     The current model is now\n"
                         "       an ARMA(2, 1) process (1 -1.475L +0.8165L^2)y(t) = (1 -0.2283L )e(t)\n"
                         "     with mean m = "),
            std::string::npos)
      << run.out;
  // the model read back saves as the fit did: the same coefficients, mean and
  // sigma^2, to the last digit, and the same results layout
  EXPECT_EQ(readWholeFile(dir.path("again.txt.csv")), saved);
  EXPECT_EQ(readWholeFile(dir.path("again.txt")), readWholeFile(dir.path("params.txt")));
}

}  // namespace
