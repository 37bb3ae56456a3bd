// The estimation entry through the built program: R's and statsmodels' golden
// numbers for real series as the program prints them, and a whole session from a
// simulated ARMA(2, 1) to its forecasts, every figure rendered inside its box.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

// The fixtures of tests/analysis (made by the R and Python scripts beside them).
std::string fixture(const std::string& name) {
  return readWholeFile(std::string(VARELO_SOURCE_DIR) + "/tests/analysis/data/estimation/" + name);
}

// Estimates are printed with six decimals.
constexpr double kPrinted = 5.1e-7;

// The number printed after `label` (the first such line after position `from`).
double printedAfter(const std::string& out, const std::string& label, std::size_t from = 0) {
  const std::size_t at = out.find(label, from);
  EXPECT_NE(at, std::string::npos) << label << " missing from\n" << out;
  if (at == std::string::npos) return 0.0;
  return std::stod(out.substr(at + label.size()));
}

// The series read from its file through the read dialogue of the entry, then a
// fit, declined as the current model.
ProgramRun fitThroughTheProgram(const ScratchDirectory& dir, const std::string& series,
                                const std::string& fit) {
  dir.write("x.txt", fixture("series/" + series + ".txt"));
  // the page parameters without PostScript, then the entry, which reads the series
  // first (its pause and the data graph), then the fit and the return
  const std::string input = "\n1\nn\n10\n5\n9\n1\nx.txt\n\n\n" + fit + "n\n7\n8\n4\n";
  ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 60);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  return run;
}

TEST(EstimationThroughTheProgram, AutoregressionsAgreeWithR) {
  ScratchDirectory dir;
  // name method p var.pred coefficients (R's sign)
  for (const std::string& line : {std::string("nile yw 2"), std::string("huron burg 3")}) {
    std::istringstream words(line);
    std::string name, method;
    int p = 0;
    words >> name >> method >> p;
    SCOPED_TRACE(line);
    std::istringstream lines(fixture("r_ar_fits.txt"));
    std::vector<double> expected;
    for (std::string l; std::getline(lines, l);) {
      if (l.rfind(line + " ", 0) != 0) continue;
      std::istringstream numbers(l.substr(line.size()));
      for (double v; numbers >> v;) expected.push_back(v);
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(p + 1));
    const ProgramRun run =
        fitThroughTheProgram(dir, name, (method == "yw" ? "1\n" : "2\n") + std::to_string(p) + "\n");
    const double variance = printedAfter(run.out, "    sigma^2  = ");
    EXPECT_NEAR(variance, expected[0], kPrinted * std::max(1.0, expected[0]) * 10);
    for (int j = 1; j <= p; ++j) {
      EXPECT_NEAR(-printedAfter(run.out, "    alpha(" + std::to_string(j) + ") = "), expected[j],
                  kPrinted);
    }
  }
}

// log10(lynx) by ARMA(2, 1): R stops at 5.7476, statsmodels reaches 7.8059; the
// program reaches statsmodels' optimum and prints its estimates.
TEST(EstimationThroughTheProgram, MaximumLikelihoodPassesRWhereItStopsEarly) {
  ScratchDirectory dir;
  const ProgramRun run = fitThroughTheProgram(dir, "lynx", "3\n2\n1\n");
  EXPECT_NEAR(printedAfter(run.out, "    log-likelihood = "), 7.805930, 2e-6);
  // statsmodels' estimates: ar 1.4750, -0.8165, ma -0.2283, mean 2.9030
  EXPECT_NEAR(printedAfter(run.out, "    alpha(1) = "), -1.4750, 1e-3);
  EXPECT_NEAR(printedAfter(run.out, "    alpha(2) = "), 0.8165, 1e-3);
  EXPECT_NEAR(printedAfter(run.out, "    mu(1)    = "), -0.2283, 1e-3);
  EXPECT_NE(run.out.find("R's ar\n     coefficients are -alpha_j, its ma coefficients mu_j.\n"),
            std::string::npos);
}

// Ghostscript renders the figure with no error and draws inside its bounding box.
void expectRendersInsideItsBox(const std::string& path) {
  SCOPED_TRACE(path);
  std::string output;
  FILE* pipe = popen(("gs -q -dSAFER -dBATCH -dNOPAUSE -dDEVICEWIDTHPOINTS=1000 "
                      "-dDEVICEHEIGHTPOINTS=1200 -sDEVICE=bbox '" + path + "' 2>&1")
                         .c_str(),
                     "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  EXPECT_EQ(pclose(pipe), 0) << output;
  auto box = [](const std::string& text, const std::string& key, double (&b)[4]) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return false;
    std::istringstream in(text.substr(at + key.size()));
    return static_cast<bool>(in >> b[0] >> b[1] >> b[2] >> b[3]);
  };
  double declared[4];
  double drawn[4];
  ASSERT_TRUE(box(readWholeFile(path), "%%BoundingBox:", declared));
  ASSERT_TRUE(box(output, "%%HiResBoundingBox:", drawn)) << output;
  EXPECT_GE(drawn[0], declared[0]);
  EXPECT_GE(drawn[1], declared[1]);
  EXPECT_LE(drawn[2], declared[2]);
  EXPECT_LE(drawn[3], declared[3]);
}

// Simulate 500 values from alpha(L) = 1 - 1.2L + 0.72L^2, mu(L) = 1 + 0.4L, fit an
// ARMA(2, 1), make it current, see the comparison graph and the pole-zero diagram
// with both sets of roots, check the residuals and forecast 20 steps.
TEST(EstimationThroughTheProgram, SessionFromSimulationToForecast) {
  if (std::system("command -v gs >/dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript missing";
  ScratchDirectory dir;
  const std::string model =
      "2\ny\ny\n2\n1\n45\n0.848528137423857\n\n\ny\nn\ny\n1\n-0.4\n\n\n\n\n\ngiven.ps\n";
  const std::string input = "\n1\ny\nn\n10\n5\n" + model + "3\n2\n500\n\ndata.ps\n" +
                            "9\n3\n2\n1\ny\n5\n20\n\nresiduals.ps\n\n6\n20\n\n\nforecast.ps\n7\n" +
                            "5\n3\n20\n\ntacf.ps\n\ncomparison.ps\n" + "2\nn\n\nfitted.ps\n8\n4\n";
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 120);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  // the fitted operators near the generating ones
  EXPECT_NEAR(printedAfter(run.out, "    alpha(1) =    "), -1.2, 0.1);
  EXPECT_NEAR(printedAfter(run.out, "    alpha(2) =     "), 0.72, 0.1);
  EXPECT_NE(run.out.find("       lag     statistic    df      p-value\n        10"),
            std::string::npos);
  const std::string comparison = readWholeFile(dir.path("comparison.ps"));
  EXPECT_NE(comparison.find("of the fitted model and the sample function of the 500 observations"),
            std::string::npos);
  EXPECT_NE(comparison.find("blackbox"), std::string::npos);
  // the fitted diagram carries the generating roots in the second mark
  const std::string fitted = readWholeFile(dir.path("fitted.ps"));
  EXPECT_NE(fitted.find("0.60 units 0.60 units moveto\n-4 0 rmoveto 8 0 rlineto"), std::string::npos);
  EXPECT_NE(fitted.find("-0.40 units 0.00 units moveto\n-3 -3 rmoveto"), std::string::npos);
  EXPECT_EQ(readWholeFile(dir.path("given.ps")).find("-4 0 rmoveto 8 0 rlineto"), std::string::npos);
  for (const char* file : {"given.ps", "data.ps", "residuals.ps", "forecast.ps", "tacf.ps",
                           "comparison.ps", "fitted.ps"}) {
    expectRendersInsideItsBox(dir.path(file));
  }
}

}  // namespace
