// The estimation entry through the built program: R's and statsmodels' golden
// numbers for real series as the program prints them, a whole session from a
// simulated ARMA(2, 1) to its forecasts, every figure rendered inside its box, and
// the forecast graph and the fitted pole-zero diagram in every form of figure file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/raster.h"
#include "support/same_ink.h"
#include "support/render_check.h"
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
// fit, declined as the current model, and the entries that follow it.
ProgramRun fitThroughTheProgram(const ScratchDirectory& dir, const std::string& series,
                                const std::string& fit, const std::string& after = "") {
  dir.write("x.txt", fixture("series/" + series + ".txt"));
  // the page parameters without PostScript, then the entry, which reads the series
  // first (its pause and the data graph), then the fit and the return
  const std::string input =
      "\n1\nn\n10\n5\n9\n1\nx.txt\n\n\n" + fit + "n\n" + after + "7\n8\n4\n";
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

// The residual check after Yule-Walker and Burg: the Ljung-Box rows of R's ar()
// residuals at lags typed are R's Box.test to the printed digits
// (make_r_residual_tests.R).
TEST(EstimationThroughTheProgram, LjungBoxOfAnAutoregressionAgreesWithR) {
  ScratchDirectory dir;
  for (const std::string& key : {std::string("nile yw 2"), std::string("sunspots burg 3")}) {
    SCOPED_TRACE(key);
    std::istringstream words(key);
    std::string name, method, p;
    words >> name >> method >> p;
    // the check: R's residuals (RETURN), 10 lags of the correlogram, its RETURN,
    // the lags, the pause
    const ProgramRun run = fitThroughTheProgram(dir, name, (method == "yw" ? "1\n" : "2\n") + p + "\n",
                                                "5\n\n10\n\n4 12 36\n\n");
    std::istringstream lines(fixture("r_ar_ljung_box.txt"));
    int rows = 0;
    for (std::string l; std::getline(lines, l);) {
      if (l.rfind(key + " ", 0) != 0) continue;
      std::istringstream numbers(l.substr(key.size()));
      int lag = 0, df = 0;
      double statistic = 0, pValue = 0;
      numbers >> lag >> df >> statistic >> pValue;
      if (lag != 4 && lag != 12 && lag != 36) continue;
      char row[96];
      std::snprintf(row, sizeof row, "\n    %6d%14.4f%6d%13.6f\n", lag, statistic, df, pValue);
      EXPECT_NE(run.out.find(row), std::string::npos) << row << run.out;
      ++rows;
    }
    EXPECT_EQ(rows, 3);
    EXPECT_NE(run.out.find(" residuals of the fitted autoregression, as\n     R's ar() gives them"),
              std::string::npos);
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

// Simulate 500 values from alpha(L) = 1 - 1.2L + 0.72L^2, mu(L) = 1 + 0.4L, fit an
// ARMA(2, 1), make it current, see the comparison graph and the pole-zero diagram
// with both sets of roots, check the residuals and forecast 20 steps.
TEST(EstimationThroughTheProgram, SessionFromSimulationToForecast) {
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript missing: apt-get install ghostscript";
  ScratchDirectory dir;
  const std::string model =
      "2\ny\ny\n2\n1\n45\n0.848528137423857\n\n\ny\nn\ny\n1\n-0.4\n\n\n\n\n\ngiven.ps\n";
  const std::string input = "\n1\ny\nn\n10\n5\n" + model + "3\n2\n500\n\ndata.ps\n" +
                            "9\n3\n2\n1\ny\n5\n20\n\nresiduals.ps\n\n\n6\n20\n\n\nforecast.ps\n7\n" +
                            "5\n3\n20\n\ntacf.ps\n\ncomparison.ps\n" + "2\nn\n\nfitted.ps\n8\n4\n";
  // a seeded simulation, so the estimates checked below are those of one known sample
  RunOptions seeded;
  seeded.arguments = {"--seed", "7"};
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 120, seeded);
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

const std::vector<std::string> kForms = {"ps", "pdf", "svg", "png", "csv"};

// The cells of a CSV file below its heading, as text.
std::vector<std::vector<std::string>> csvCells(const std::string& text, std::string* heading) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::getline(lines, *heading);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> row;
    std::size_t from = 0;
    for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
      row.push_back(line.substr(from, comma - from));
    }
    row.push_back(line.substr(from));
    rows.push_back(row);
  }
  return rows;
}

// The curve parts of a graph document: each "x y moveto" (one blank between the
// numbers, as curve parts write them) starts a part, each "x y lineto" extends it.
std::vector<std::vector<double>> curvePartHeights(const std::string& document) {
  static const std::regex point(R"(^ *(-?[0-9.]+) (-?[0-9.]+) (moveto|lineto)$)");
  std::vector<std::vector<double>> parts;
  std::istringstream lines(document);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, point)) continue;
    if (m[3] == "moveto") parts.emplace_back();
    if (!parts.empty()) parts.back().push_back(std::stod(m[2]));
  }
  // the axis titles' movetos start no line
  std::erase_if(parts, [](const std::vector<double>& part) { return part.size() < 2; });
  return parts;
}

// The heights are an affine function a + b v of the values (fitted by least
// squares), to within the two decimals they are written with.
void expectAffine(const std::vector<double>& heights, const std::vector<double>& values) {
  ASSERT_EQ(heights.size(), values.size());
  ASSERT_GE(values.size(), 2u);
  const double n = static_cast<double>(values.size());
  double mv = 0.0, mh = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) mv += values[i] / n, mh += heights[i] / n;
  double svv = 0.0, svh = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    svv += (values[i] - mv) * (values[i] - mv);
    svh += (values[i] - mv) * (heights[i] - mh);
  }
  const double b = svh / svv;
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_NEAR(heights[i], mh + b * (values[i] - mv), 0.012) << i;
  }
}

// The PDF and the SVG of `graph` put ink where its PostScript does, within one
// point (2 pixels at 144 dpi) either way, and its PNG has ink.
void expectInkWhereThePostScriptPutsIt(const ScratchDirectory& dir, const std::string& graph) {
  const std::string ps = dir.path(graph + ".ps"), pdf = dir.path(graph + ".pdf");
  const std::string svg = dir.path(graph + ".svg");
  auto runs = [](const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  };
  ASSERT_TRUE(runs("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r144 -sDEVICE=pgmraw -o '" + ps +
                   ".pgm' '" + ps + "'"));
  ASSERT_TRUE(runs("pdftoppm -r 144 -gray -singlefile '" + pdf + "' '" + pdf + "'"));
  ASSERT_TRUE(runs("rsvg-convert -d 144 -p 144 -b white -o '" + svg + ".png' '" + svg + "'"));
  const raster::Image fromPs = raster::readPgm(ps + ".pgm");
  const raster::Image fromPdf = raster::readPgm(pdf + ".pgm");
  const raster::Image fromSvg = raster::readPng(svg + ".png");
  ASSERT_TRUE(fromPs.valid() && fromPdf.valid() && fromSvg.valid());
  // the PDF and SVG pages are the box of the ink, inside the PostScript's
  raster::expectSameInkOnTheInksPage(fromPs, fromPdf, fromSvg, 2.0, 2);
  EXPECT_GT(raster::readPng(dir.path(graph + ".png")).inkCount(), 1000);
}

// The ARMA(2, 1) of the session above fitted to 500 simulated values and made
// current, then its forecasts of 20 steps and its pole-zero diagram (with the
// generating roots) written once in each form.
TEST(EstimationThroughTheProgram, ForecastGraphAndFittedDiagramInEveryForm) {
  ScratchDirectory dir;
  const std::string model =
      "2\ny\ny\n2\n1\n45\n0.848528137423857\n\n\ny\nn\ny\n1\n-0.4\n\n\n\n\n\n\n";
  std::string input = "\n1\ny\nn\n10\n5\n" + model + "3\n2\n500\n\n\n9\n3\n2\n1\ny\n";
  for (const std::string& form : kForms) input += "6\n20\n\n\nforecast." + form + "\n";
  input += "7\n";
  for (const std::string& form : kForms) input += "2\nn\n\nfitted." + form + "\n";
  input += "8\n4\n";
  // a seeded simulation: the renderers compared below may decide a corner of the
  // series at the miter limit differently, and some series have one
  RunOptions seeded;
  seeded.arguments = {"--seed", "7"};
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 120, seeded);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  for (const std::string graph : {"forecast", "fitted"}) {
    for (const std::string& form : kForms) {
      EXPECT_FALSE(readWholeFile(dir.path(graph + "." + form)).empty()) << graph << "." << form;
    }
  }

  // the forecasts: the last 40 observations, then 20 forecasts inside their band
  std::string heading;
  const auto forecast = csvCells(readWholeFile(dir.path("forecast.csv")), &heading);
  EXPECT_EQ(heading, "index,value,forecast,low,high");
  ASSERT_EQ(forecast.size(), 60u);
  std::vector<double> centre, low, high;
  for (std::size_t i = 0; i < forecast.size(); ++i) {
    const auto& row = forecast[i];
    ASSERT_EQ(row.size(), 5u) << i;
    EXPECT_DOUBLE_EQ(std::stod(row[0]), 460.0 + static_cast<double>(i)) << i;
    const bool observed = i < 40;
    EXPECT_EQ(row[1].empty(), !observed) << i;
    EXPECT_EQ(row[2].empty() && row[3].empty() && row[4].empty(), observed) << i;
    centre.push_back(std::stod(observed ? row[1] : row[2]));
    if (observed) continue;
    low.push_back(std::stod(row[3]));
    high.push_back(std::stod(row[4]));
    EXPECT_LT(low.back(), centre.back());
    EXPECT_NEAR(centre.back() - low.back(), high.back() - centre.back(), 1e-9);
  }
  // the first step as the table prints it
  char first[64];
  std::snprintf(first, sizeof first, "        1%14.6f", centre[40]);
  EXPECT_NE(run.out.find(first), std::string::npos) << first;
  // the PostScript draws them: the whole curve solid, the band dashed from the last
  // observation on
  const std::string document = readWholeFile(dir.path("forecast.ps"));
  const auto parts = curvePartHeights(document);
  ASSERT_EQ(parts.size(), 3u);
  expectAffine(parts[0], centre);
  ASSERT_EQ(parts[1].size(), 21u);
  ASSERT_EQ(parts[2].size(), 21u);
  expectAffine(std::vector<double>(parts[1].begin() + 1, parts[1].end()), low);
  expectAffine(std::vector<double>(parts[2].begin() + 1, parts[2].end()), high);
  EXPECT_NEAR(parts[1][0], parts[0][39], 0.011);
  EXPECT_NE(document.find("stroke\n[4 4] 0 setdash\n"), std::string::npos);

  // the diagram's table: the fitted roots, then the generating ones
  const auto roots = csvCells(readWholeFile(dir.path("fitted.csv")), &heading);
  EXPECT_EQ(heading, "kind,re,im,modulus,argument");
  ASSERT_EQ(roots.size(), 6u);
  const std::vector<std::string> kinds = {"pole", "pole", "zero", "generating pole",
                                          "generating pole", "generating zero"};
  for (std::size_t k = 0; k < roots.size(); ++k) EXPECT_EQ(roots[k][0], kinds[k]) << k;
  EXPECT_NEAR(std::stod(roots[3][1]), 0.6, 1e-12);
  EXPECT_NEAR(std::fabs(std::stod(roots[3][2])), 0.6, 1e-12);
  EXPECT_NEAR(std::stod(roots[3][3]), 0.848528137423857, 1e-12);
  EXPECT_NEAR(std::fabs(std::stod(roots[3][4])), 45.0, 1e-9);
  EXPECT_NEAR(std::stod(roots[5][1]), -0.4, 1e-12);
  EXPECT_NEAR(std::stod(roots[5][2]), 0.0, 1e-12);

  // the PDF and the SVG put ink where the PostScript does, the second mark included
  for (const char* tool : {"gs", "pdftoppm", "rsvg-convert"}) {
    if (!haveCommand(tool)) GTEST_SKIP() << tool << " missing";
  }
  for (const std::string graph : {"forecast", "fitted"}) {
    SCOPED_TRACE(graph);
    expectInkWhereThePostScriptPutsIt(dir, graph);
  }
}

// The explore entry's cloud of fitted roots for the ARMA(2, 1) of the session above,
// 40 samples of 200 values, written once in each form: the table holds the model's
// roots and then two fitted poles and one fitted zero per sample.
TEST(EstimationThroughTheProgram, CloudOfFittedRootsInEveryForm) {
  ScratchDirectory dir;
  const std::string model =
      "2\ny\ny\n2\n1\n45\n0.848528137423857\n\n\ny\nn\ny\n1\n-0.4\n\n\n\n\n\n\n";
  std::string input = "\n1\ny\nn\n10\n5\n" + model + "10\n";
  for (const std::string& form : kForms) input += "4\n200\n40\n\n\ncloud." + form + "\n";
  input += "6\n8\n4\n";
  const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 120);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("     Of the 40 samples of 200, 40 were fitted as ARMA(2, 1) models"),
            std::string::npos)
      << run.out;

  std::string heading;
  const auto roots = csvCells(readWholeFile(dir.path("cloud.csv")), &heading);
  EXPECT_EQ(heading, "kind,re,im,modulus,argument");
  ASSERT_EQ(roots.size(), 3u + 3u * 40u);
  for (std::size_t k = 0; k < roots.size(); ++k) {
    const char* kind = k < 2 ? "pole" : k < 3 ? "zero" : k < 83 ? "fitted pole" : "fitted zero";
    EXPECT_EQ(roots[k][0], kind) << k;
    // the fitted operators are kept stationary and invertible
    if (k >= 3) {
      EXPECT_LT(std::stod(roots[k][3]), 1.0) << k;
    }
  }
  double poleModulus = 0.0;
  for (std::size_t k = 3; k < 83; ++k) poleModulus += std::stod(roots[k][3]) / 80.0;
  EXPECT_NEAR(poleModulus, 0.848528137423857, 0.05);

  // each form is another run of the item, with samples of its own: the forms hold
  // clouds of their own, so each is only checked for a drawing
  for (const std::string& form : kForms) {
    EXPECT_FALSE(readWholeFile(dir.path("cloud." + form)).empty()) << form;
  }
  EXPECT_NE(readWholeFile(dir.path("cloud.ps")).find(" 0.80 0 360 arc fill\n"), std::string::npos);
  EXPECT_GT(raster::readPng(dir.path("cloud.png")).inkCount(), 1000);
}

}  // namespace
