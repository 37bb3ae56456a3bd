// Every graph of a session written in all five forms its file name can ask for,
// through the built program: the PostScript and the PDF put ink at the same places
// (Ghostscript and pdftoppm at the same resolution), the SVG is well-formed and
// renders to the same picture, the PNG has the box's size at 300 dpi, and the
// numbers of the CSV are those the PostScript draws and those their definitions
// give. Each graph is shown five times in one run (the same series, the same
// model), once for each form; the graphs of sampling variability, whose samples
// are drawn anew at each showing, are written once, as the numbers behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/figure_values.h"
#include "shell/shared_dialogues.h"
#include "support/raster.h"
#include "support/render_check.h"
#include "support/same_ink.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

namespace fv = figure_values;

const std::vector<std::string> kForms = {"ps", "pdf", "svg", "png", "csv", "tex"};

// The file of a graph in a form: stem.ext, but a LaTeX figure stem-latex.tex, so
// that the EPS and PDF it writes beside it keep apart from the graph's own.
std::string nameIn(const std::string& stem, const std::string& form) {
  return form == "tex" ? stem + "-latex.tex" : stem + "." + form;
}

// alpha(L) = 1 - 1.2L + 0.72L^2 (poles 0.6 +- 0.6i in polar form), mu(L) = 1 + 0.4L.
const std::string kSecondOrderArma =
    "y\ny\n2\n1\n45\n0.848528137423857\n\n\n" "y\nn\ny\n1\n-0.4\n\n\n" "\n\n";
const std::vector<double> kAlpha = {1.0, -1.2, 0.72};
const std::vector<double> kMu = {1.0, 0.4};
constexpr int kLags = 20;
constexpr int kValues = 150;

// The answers that show a graph once for each form, its files named stem.ext:
// `first` shows it the first time, `again` each time after (the same answers for
// most commands), and `after` follows each showing.
std::string eachForm(const std::string& first, const std::string& again,
                     const std::vector<std::string>& stems, const std::string& after = "") {
  std::string answers;
  for (const std::string& form : kForms) {
    answers += form == kForms.front() ? first : again;
    for (const std::string& stem : stems) answers += "\n" + nameIn(stem, form) + "\n";
    answers += after;
  }
  return answers;
}

std::string eachForm(const std::string& command, const std::vector<std::string>& stems,
                     const std::string& after = "") {
  return eachForm(command, command, stems, after);
}

std::string sessionAnswers() {
  return "\n1\ny\nn\n18\n12\n" +
         // the model's diagram, then the model kept and its diagram shown again
         eachForm("2\n" + kSecondOrderArma, "2\nn\n", {"poles"}) +
         // 150 values simulated and plotted, then the same series plotted again
         eachForm("3\n2\n150\n", "3\n3\n", {"simulated"}) +
         eachForm("5\n1\n20\n", {"sacf"}) + eachForm("5\n2\n20\n", {"spacf"}) +
         eachForm("5\n3\n20\n", {"tacf", "tacf-sim"}) +
         eachForm("5\n4\n20\n", {"tpacf", "tpacf-sim"}) + eachForm("6\n", {"density"}) +
         eachForm("7\n\n", {"periodogram"}) +
         eachForm("4\n3\n3\n", {"trend", "residuals"}, "n\n") +
         // the explore entry: the four views in every form, then the numbers behind
         // the graphs of sampling variability (drawn anew at each showing)
         std::to_string(dialogue::kExploreEntry) + "\n" + eachForm("5\n20\n", {"four"}) +
         "2\n1\n100\n50\n20\n\n\nacf-variability.csv\n" +
         "3\n128\n40\n\n\nperiodogram-variability.csv\n" + "6\n" + "8\n4\n";
}

const std::vector<std::string> kGraphs = {
    "poles", "simulated", "sacf",    "spacf",       "tacf",  "tacf-sim",  "tpacf",
    "tpacf-sim", "density", "periodogram", "trend", "residuals", "four"};

// One run of the session, shared by the tests of this file.
class FigureForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDirectory;
    // One seed for every run: Ghostscript and the PDF and SVG renderers may decide
    // a corner of a curve that lies at the miter limit differently (one draws the
    // tip, 2.5 points past the line, another bevels it), and a series drawn from
    // the time of day has such a corner now and then.
    RunOptions seeded;
    seeded.arguments = {"--seed", "2026"};
    run_ = new ProgramRun(
        runProgram(VARELO_BINARY, sessionAnswers(), dir_->path(""), 120, seeded));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static std::string path(const std::string& graph, const std::string& form) {
    return dir_->path(nameIn(graph, form));
  }
  static std::string file(const std::string& graph, const std::string& form) {
    return readWholeFile(path(graph, form));
  }

  static ScratchDirectory* dir_;
  static ProgramRun* run_;
};
ScratchDirectory* FigureForms::dir_ = nullptr;
ProgramRun* FigureForms::run_ = nullptr;

bool runs(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

struct Box {
  long left = 0, bottom = 0, right = 0, top = 0;
};

Box boundingBox(const std::string& document) {
  Box box;
  for (const std::string& line : fv::linesOf(document)) {
    if (std::sscanf(line.c_str(), "%%%%BoundingBox:%ld %ld %ld %ld", &box.left, &box.bottom,
                    &box.right, &box.top) == 4) {
      break;
    }
  }
  return box;
}

// A PDF's page, /MediaBox [ 0 0 width height ] (left, bottom 0).
Box mediaBox(const std::string& pdf) {
  Box box;
  const std::size_t at = pdf.find("/MediaBox");
  if (at == std::string::npos) return box;
  std::sscanf(pdf.c_str() + at, "/MediaBox [ %ld %ld %ld %ld", &box.left, &box.bottom, &box.right,
              &box.top);
  return box;
}

// The pixels a metre a PNG's pHYs chunk gives across, when it says them in metres
// and the same both ways; 0 when it says nothing else.
long pngResolution(const std::string& png) {
  const auto number = [&](std::size_t at) {
    long v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(png[at + i]);
    return v;
  };
  for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + static_cast<std::size_t>(number(at))) {
    if (png.compare(at + 4, 4, "pHYs") != 0) continue;
    if (number(at) != 9 || png[at + 16] != 1 || number(at + 8) != number(at + 12)) return 0;
    return number(at + 8);
  }
  return 0;
}

// The rows of a CSV file below its heading, as numbers (a word counts as NaN).
std::vector<std::vector<double>> csvRows(const std::string& text, std::string* heading) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = fv::linesOf(text);
  if (lines.empty()) return rows;
  *heading = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<double> row;
    std::istringstream cells(lines[i]);
    for (std::string cell; std::getline(cells, cell, ',');) {
      char* end = nullptr;
      const double v = std::strtod(cell.c_str(), &end);
      row.push_back(end != cell.c_str() && *end == '\0' ? v : std::nan(""));
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<double> column(const std::vector<std::vector<double>>& rows, std::size_t c) {
  std::vector<double> values;
  for (const auto& row : rows) values.push_back(c < row.size() ? row[c] : std::nan(""));
  return values;
}

// The page coordinates are an affine function a + b v of the values, to within the
// two decimals they are written with.
void expectAffine(const std::vector<double>& page, const std::vector<double>& values,
                  const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(page.size(), values.size());
  ASSERT_GE(values.size(), 2u);
  double mv = 0, mp = 0;
  for (std::size_t i = 0; i < values.size(); ++i) mv += values[i], mp += page[i];
  mv /= values.size();
  mp /= values.size();
  double svv = 0, svp = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    svv += (values[i] - mv) * (values[i] - mv);
    svp += (values[i] - mv) * (page[i] - mp);
  }
  const double b = svv > 0 ? svp / svv : 0.0;
  double worst = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    worst = std::max(worst, std::fabs(page[i] - (mp + b * (values[i] - mv))));
  }
  EXPECT_LT(worst, 0.012);
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want,
                double tolerance, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], tolerance * std::max(1.0, std::fabs(want[i]))) << "row " << i;
  }
}

TEST_F(FigureForms, EveryGraphIsWrittenInEveryForm) {
  ASSERT_FALSE(run_->timedOut);
  ASSERT_EQ(run_->status, 0) << run_->err;
  EXPECT_EQ(run_->err, "");
  for (const std::string& graph : kGraphs) {
    for (const std::string& form : kForms) {
      EXPECT_FALSE(file(graph, form).empty()) << graph << "." << form;
    }
    // a LaTeX figure's graphics beside it
    EXPECT_TRUE(file(graph + "-latex", "eps").starts_with("%!PS-Adobe-3.0 EPSF-3.0\n")) << graph;
    EXPECT_TRUE(file(graph + "-latex", "pdf").starts_with("%PDF-")) << graph;
  }
}

TEST_F(FigureForms, PostScriptAndPdfPutInkAtTheSamePlacesAndTheSvgRendersTheSame) {
  for (const char* tool : {"gs", "pdftoppm", "rsvg-convert"}) {
    if (!haveCommand(tool)) {
      GTEST_SKIP() << tool << " missing: apt-get install ghostscript poppler-utils librsvg2-bin";
    }
  }
  // 2 pixels to the point: within 1 point is within 2 pixels
  constexpr int kResolution = 144;
  constexpr double kOnePoint = 2.0;
  for (const std::string& graph : kGraphs) {
    SCOPED_TRACE(graph);
    const std::string ps = path(graph, "ps"), pdf = path(graph, "pdf"), svg = path(graph, "svg");
    const std::string r = std::to_string(kResolution);
    ASSERT_TRUE(runs("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r" + r +
                     " -sDEVICE=pgmraw -o '" + ps + ".pgm' '" + ps + "'"));
    ASSERT_TRUE(runs("pdftoppm -r " + r + " -gray -singlefile '" + pdf +
                     "' '" + pdf + "'"));
    ASSERT_TRUE(runs("rsvg-convert -d " + r + " -p " + r + " -b white -o '" + svg + ".png' '" +
                     svg + "'"));
    if (haveCommand("xmllint")) {
      EXPECT_TRUE(runs("xmllint --noout '" + svg + "'"));
    }
    const raster::Image fromPs = raster::readPgm(ps + ".pgm");
    const raster::Image fromPdf = raster::readPgm(pdf + ".pgm");
    const raster::Image fromSvg = raster::readPng(svg + ".png");
    ASSERT_TRUE(fromPs.valid() && fromPdf.valid() && fromSvg.valid());
    // the PDF's and SVG's pages are the box of their ink, the PostScript's its
    // declared box: the PostScript seen through the PDF's page, which lies whole
    // points (two pixels each) inside it, as the inks' corners place it
    EXPECT_GT(fromPs.inkCount(), 1000);
    raster::expectSameInkOnTheInksPage(fromPs, fromPdf, fromSvg, kOnePoint, 2);
  }
}

TEST_F(FigureForms, GhostscriptCropsEveryStandAloneFileToItsBoxAndThePngHasItsSize) {
  for (const std::string& graph : kGraphs) {
    SCOPED_TRACE(graph);
    const std::string document = file(graph, "ps");
    EXPECT_TRUE(document.starts_with("%!PS-Adobe-3.0 EPSF-3.0\n"));
    const Box box = boundingBox(document);
    const long width = box.right - box.left, height = box.top - box.bottom;
    ASSERT_GT(width, 0);
    // the PNG: the PDF's page, the box of the ink, at 300 dpi, rounded up, and
    // saying so
    const Box page = mediaBox(file(graph, "pdf"));
    ASSERT_GT(page.right, 0);
    const raster::Image png = raster::readPng(path(graph, "png"));
    EXPECT_EQ(png.width, static_cast<long>(std::ceil(page.right * 300.0 / 72.0)));
    EXPECT_EQ(png.height, static_cast<long>(std::ceil(page.top * 300.0 / 72.0)));
    EXPECT_GT(png.inkCount(), 1000);
    EXPECT_EQ(pngResolution(file(graph, "png")), 11811) << "pixels a metre: 300 dpi";
    if (!haveCommand("gs")) continue;
    const std::string ps = path(graph, "ps");
    ASSERT_TRUE(runs("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=pgmraw -o '" +
                     ps + ".crop.pgm' '" + ps + "'"));
    const raster::Image cropped = raster::readPgm(ps + ".crop.pgm");
    EXPECT_EQ(cropped.width, width);
    EXPECT_EQ(cropped.height, height);
  }
}

TEST_F(FigureForms, TheNumbersAreThoseThePostScriptDrawsAndTheirDefinitionsGive) {
  std::map<std::string, std::vector<std::vector<double>>> rows;
  std::map<std::string, std::string> headings;
  for (const std::string& graph : kGraphs) rows[graph] = csvRows(file(graph, "csv"), &headings[graph]);
  const std::map<std::string, std::string> expectedHeadings = {
      {"poles", "kind,re,im,modulus,argument"}, {"simulated", "index,value"},
      {"sacf", "lag,value"},       {"spacf", "lag,value"},
      {"tacf", "lag,value"},       {"tacf-sim", "lag,theoretical,sample"},
      {"tpacf", "lag,value"},      {"tpacf-sim", "lag,theoretical,sample"},
      {"density", "frequency,density"}, {"periodogram", "frequency,ordinate"},
      {"trend", "index,value,trend"},   {"residuals", "index,residual"},
      {"four", "panel,x,value"}};
  EXPECT_EQ(headings, expectedHeadings);

  // the series, and what its definitions make of it
  const std::vector<double> x = column(rows["simulated"], 1);
  ASSERT_EQ(x.size(), static_cast<std::size_t>(kValues));
  std::vector<double> indices;
  for (int i = 0; i < kValues; ++i) indices.push_back(i);
  expectNear(column(rows["simulated"], 0), indices, 0.0, "index");
  const std::vector<double> sample = fv::sampleAutocovariances(x, kLags);
  const std::vector<double> theory = fv::modelAutocovariances(kAlpha, kMu, kLags);
  const auto lagsOnly = [](std::vector<double> v) { return std::vector<double>(v.begin() + 1, v.end()); };
  const std::vector<double> sacf = lagsOnly(fv::correlationsOf(sample));
  const std::vector<double> spacf = lagsOnly(fv::partialsOf(sample));
  const std::vector<double> tacf = lagsOnly(fv::correlationsOf(theory));
  const std::vector<double> tpacf = lagsOnly(fv::partialsOf(theory));
  expectNear(column(rows["sacf"], 1), sacf, 1e-10, "sacf");
  expectNear(column(rows["spacf"], 1), spacf, 1e-10, "spacf");
  expectNear(column(rows["tacf"], 1), tacf, 1e-9, "tacf");
  expectNear(column(rows["tpacf"], 1), tpacf, 1e-9, "tpacf");
  expectNear(column(rows["tacf-sim"], 1), tacf, 1e-9, "tacf-sim theoretical");
  expectNear(column(rows["tacf-sim"], 2), sacf, 1e-10, "tacf-sim sample");
  expectNear(column(rows["tpacf-sim"], 1), tpacf, 1e-9, "tpacf-sim theoretical");
  expectNear(column(rows["tpacf-sim"], 2), spacf, 1e-10, "tpacf-sim sample");
  std::vector<double> density;
  for (double w : column(rows["density"], 0)) density.push_back(fv::spectralDensity(kAlpha, kMu, w));
  expectNear(column(rows["density"], 1), density, 1e-10, "density");
  EXPECT_EQ(rows["density"].size(), 511u);  // 18 cm: 510 points wide, 0..510
  const std::vector<double> periodogram = fv::periodogram(x);
  expectNear(column(rows["periodogram"], 1), periodogram, 1e-9, "periodogram");
  std::vector<double> frequencies;
  for (std::size_t j = 0; j < periodogram.size(); ++j) frequencies.push_back(2 * std::numbers::pi * j / kValues);
  expectNear(column(rows["periodogram"], 0), frequencies, 1e-15, "periodogram frequencies");
  // the trend graph shows the series; the residuals are the series less the trend
  expectNear(column(rows["trend"], 1), x, 0.0, "trend values");
  std::vector<double> residuals;
  for (const auto& row : rows["trend"]) residuals.push_back(row[1] - row[2]);
  expectNear(column(rows["residuals"], 1), residuals, 1e-12, "residuals");
  // the roots: 0.6 -+ 0.6i of modulus 0.848528 at -+45 degrees, the zero at -0.4
  ASSERT_EQ(rows["poles"].size(), 3u);
  EXPECT_EQ(fv::linesOf(file("poles", "csv"))[1].rfind("pole,", 0), 0u);
  EXPECT_EQ(fv::linesOf(file("poles", "csv"))[3].rfind("zero,", 0), 0u);
  for (const auto& root : rows["poles"]) {
    EXPECT_NEAR(root[3], std::hypot(root[1], root[2]), 1e-15);
    EXPECT_NEAR(root[4], std::atan2(root[2], root[1]) * 180 / std::numbers::pi, 1e-12);
  }
  EXPECT_NEAR(rows["poles"][0][3], 0.848528137423857, 1e-12);
  EXPECT_NEAR(std::fabs(rows["poles"][0][4]), 45, 1e-9);
  EXPECT_NEAR(rows["poles"][2][1], -0.4, 1e-12);

  // the four views: the model's correlations and its density on the panel's
  // 140 points, then its roots
  const auto rowsOf = [&](const std::string& panel) {
    std::vector<std::vector<double>> picked;
    const std::vector<std::string> lines = fv::linesOf(file("four", "csv"));
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].rfind(panel + ",", 0) == 0) picked.push_back(rows["four"][i - 1]);
    }
    return picked;
  };
  expectNear(column(rowsOf("acf"), 2), tacf, 1e-9, "four views acf");
  expectNear(column(rowsOf("pacf"), 2), tpacf, 1e-9, "four views pacf");
  ASSERT_EQ(rowsOf("density").size(), 141u);
  std::vector<double> panelDensity;
  for (double w : column(rowsOf("density"), 1)) panelDensity.push_back(fv::spectralDensity(kAlpha, kMu, w));
  expectNear(column(rowsOf("density"), 2), panelDensity, 1e-10, "four views density");
  ASSERT_EQ(rowsOf("pole").size(), 2u);
  EXPECT_NEAR(std::hypot(rowsOf("pole")[0][1], rowsOf("pole")[0][2]), 0.848528137423857, 1e-12);
  ASSERT_EQ(rowsOf("zero").size(), 1u);
  EXPECT_NEAR(rowsOf("zero")[0][1], -0.4, 1e-12);

  // sampling variability: the theory beside the 5-95% range of the samples
  std::string heading;
  const auto correlations = csvRows(readWholeFile(dir_->path("acf-variability.csv")), &heading);
  EXPECT_EQ(heading, "lag,theoretical,low,high,band");
  expectNear(column(correlations, 1), tacf, 1e-9, "variability theoretical");
  for (const auto& row : correlations) {
    EXPECT_LE(row[2], row[3]);
    EXPECT_GT(row[4], 0.0);
  }
  const auto ordinates = csvRows(readWholeFile(dir_->path("periodogram-variability.csv")), &heading);
  EXPECT_EQ(heading, "frequency,twice_density,low,high");
  ASSERT_GT(ordinates.size(), 2u);
  std::vector<double> twice, spread;
  for (std::size_t j = 0; j < ordinates.size(); ++j) {
    twice.push_back(2.0 * fv::spectralDensity(kAlpha, kMu, ordinates[j][0]));
    spread.push_back(static_cast<double>(j) * ordinates[1][0]);
    EXPECT_LE(ordinates[j][2], ordinates[j][3]);
  }
  expectNear(column(ordinates, 1), twice, 1e-10, "twice the density");
  expectNear(column(ordinates, 0), spread, 1e-12, "periodogram frequencies");
  EXPECT_NEAR(ordinates.back()[0], std::numbers::pi, 1e-12);

  // the PostScript draws the same numbers
  const auto pointsOf = [&](const std::string& graph) { return fv::seriesPath(file(graph, "ps")); };
  const auto ys = [](const std::vector<fv::Point>& points) {
    std::vector<double> v;
    for (const auto& p : points) v.push_back(p.y);
    return v;
  };
  const auto xs = [](const std::vector<fv::Point>& points) {
    std::vector<double> v;
    for (const auto& p : points) v.push_back(p.x);
    return v;
  };
  expectAffine(ys(pointsOf("simulated")), x, "simulated values");
  expectAffine(xs(pointsOf("simulated")), indices, "simulated indices");
  expectAffine(ys(pointsOf("trend")), x, "trend graph values");
  expectAffine(ys(pointsOf("residuals")), column(rows["residuals"], 1), "residuals");
  expectAffine(ys(pointsOf("periodogram")), column(rows["periodogram"], 1), "periodogram");
  expectAffine(fv::densityPath(file("density", "ps")), column(rows["density"], 1), "density");
  for (const std::string graph : {"sacf", "spacf", "tacf", "tpacf"}) {
    std::vector<double> tops, lags;
    for (const fv::Bar& bar : fv::singleBars(file(graph, "ps"))) tops.push_back(bar.top), lags.push_back(bar.x);
    expectAffine(tops, column(rows[graph], 1), graph);
    expectAffine(lags, column(rows[graph], 0), graph + " lags");
  }
  for (const std::string graph : {"tacf-sim", "tpacf-sim"}) {
    std::vector<double> theoretical, sampled;
    for (const fv::PairedBar& bar : fv::pairedBars(file(graph, "ps"))) {
      theoretical.push_back(bar.theoretical), sampled.push_back(bar.sample);
    }
    expectAffine(theoretical, column(rows[graph], 1), graph + " theoretical");
    expectAffine(sampled, column(rows[graph], 2), graph + " sample");
  }
  // a pole as its angle in whole degrees and its modulus, a zero as its parts
  const std::string poles = file("poles", "ps");
  for (std::size_t k = 0; k < rows["poles"].size(); ++k) {
    const auto& root = rows["poles"][k];
    char line[64];
    if (k < 2) {
      std::snprintf(line, sizeof line, "%3ld  %.2f units  polecross", std::lrint(root[4]), root[3]);
    } else {
      std::snprintf(line, sizeof line, "%.2f units %.2f units  zerocirc", root[1], root[2]);
    }
    EXPECT_NE(poles.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  }
}

// The pages of a document rendered at 20 dpi by `render` into dir/page-N.pgm, and
// the ink on each.
std::vector<long> inkOnPages(const std::string& dir, int pages) {
  std::vector<long> ink;
  for (int page = 1; page <= pages; ++page) {
    ink.push_back(raster::readPgm(dir + "/page-" + std::to_string(page) + ".pgm").inkCount());
  }
  return ink;
}

// A LaTeX document of one figure a page, each as wide as the text.
std::string latexDocument(const std::string& extension) {
  std::string document = "\\documentclass{article}\n\\usepackage{graphicx}\n\\begin{document}\n";
  for (const std::string& graph : kGraphs) {
    document += "\\includegraphics[width=\\linewidth]{" + graph + "." + extension + "}\n\\clearpage\n";
  }
  return document + "\\end{document}\n";
}

TEST_F(FigureForms, LatexTakesEveryEpsAndPdflatexEveryPdf) {
  for (const char* tool : {"latex", "dvips", "pdflatex", "gs", "pdftoppm"}) {
    if (!haveCommand(tool)) {
      GTEST_SKIP() << tool << " missing: apt-get install texlive-latex-base ghostscript poppler-utils";
    }
  }
  const std::string dir = dir_->path("latex");
  std::filesystem::create_directory(dir);
  for (const std::string& graph : kGraphs) {
    std::filesystem::copy_file(path(graph, "ps"), dir + "/" + graph + ".eps");
    std::filesystem::copy_file(path(graph, "pdf"), dir + "/" + graph + ".pdf");
  }
  const int pages = static_cast<int>(kGraphs.size());
  const std::string in = "cd '" + dir + "' && ";
  const std::string latex = " -interaction=nonstopmode -halt-on-error ";
  // latex and dvips with the Encapsulated PostScript
  std::ofstream(dir + "/with-eps.tex") << latexDocument("eps");
  ASSERT_TRUE(runs(in + "latex" + latex + "with-eps.tex && dvips -q with-eps.dvi -o with-eps.ps"));
  ASSERT_TRUE(runs(in + "gs -q -dSAFER -dBATCH -dNOPAUSE -r20 -sDEVICE=pgmraw -o page-%d.pgm with-eps.ps"));
  for (long ink : inkOnPages(dir, pages)) EXPECT_GT(ink, 100);
  // pdflatex with the PDFs
  std::ofstream(dir + "/with-pdf.tex") << latexDocument("pdf");
  ASSERT_TRUE(runs(in + "pdflatex" + latex + "with-pdf.tex"));
  ASSERT_TRUE(runs(in + "pdftoppm -r 20 -gray with-pdf.pdf page"));
  for (int page = 1; page <= pages; ++page) {
    char name[32];
    std::snprintf(name, sizeof name, "/page-%02d.pgm", page);
    EXPECT_GT(raster::readPgm(dir + name).anyInk().inkCount(), 100) << name;
  }
  // pdflatex with the Encapsulated PostScript, which epstopdf turns into PDF
  if (!haveCommand("epstopdf")) GTEST_SKIP() << "epstopdf missing: apt-get install texlive-font-utils";
  std::ofstream(dir + "/eps-to-pdf.tex") << latexDocument("eps");
  ASSERT_TRUE(runs(in + "pdflatex" + latex + "eps-to-pdf.tex"));
  for (const std::string& graph : kGraphs) {
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + graph + "-eps-converted-to.pdf")) << graph;
  }
}

// Every figure but the stand-alone PostScript, whose box is fixed, is cut to its
// ink: the EPS beside a LaTeX figure and the PDF as Ghostscript draws them, the
// PNG's ink against its edges, the SVG's viewBox against rsvg-convert's render.
TEST_F(FigureForms, EveryOtherFormsBoxLiesWithinTwoPointsOfItsInk) {
  constexpr double kSlack = 2.0;
  for (const std::string& graph : kGraphs) {
    SCOPED_TRACE(graph);
    for (const std::string& form : {graph + "-latex.eps", graph + "-latex.pdf", graph + ".pdf"}) {
      SCOPED_TRACE(form);
      expectRendersInsideItsBox(dir_->path(form), {.slack = kSlack});
    }
    // the blank around the PNG's ink, in points
    const auto expectHugged = [&](const raster::Image& image, double dpi, const char* what) {
      SCOPED_TRACE(what);
      const raster::InkBounds ink = raster::inkBounds(image.anyInk());
      ASSERT_TRUE(ink.any());
      const double point = dpi / 72.0;
      EXPECT_LE(ink.left / point, kSlack);
      EXPECT_LE(ink.top / point, kSlack);
      EXPECT_LE((image.width - 1 - ink.right) / point, kSlack);
      EXPECT_LE((image.height - 1 - ink.bottom) / point, kSlack);
    };
    expectHugged(raster::readPng(path(graph, "png")), 300.0, "png");
    if (!haveCommand("rsvg-convert")) continue;
    // the SVG's viewBox is its size in points, as rsvg-convert renders it at 72 dpi
    const std::string svg = file(graph, "svg");
    double vx = 0, vy = 0, vw = 0, vh = 0;
    const std::size_t at = svg.find("viewBox=\"");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(svg.c_str() + at, "viewBox=\"%lf %lf %lf %lf", &vx, &vy, &vw, &vh), 4);
    ASSERT_TRUE(runs("rsvg-convert -d 288 -p 288 -b white -o '" + path(graph, "svg") +
                     ".hug.png' '" + path(graph, "svg") + "'"));
    const raster::Image rendered = raster::readPng(path(graph, "svg") + ".hug.png");
    EXPECT_NEAR(rendered.width, vw * 4.0, 1.0);
    EXPECT_NEAR(rendered.height, vh * 4.0, 1.0);
    expectHugged(rendered, 288.0, "svg");
  }
}

// The lines of small or caption type in a rendered page: whether a band of rows
// between `from` and `to` (pixels) has ink.
bool inkInRows(const raster::Image& page, int from, int to) {
  for (int y = std::max(0, from); y < std::min(page.height, to); ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.ink(x, y)) return true;
    }
  }
  return false;
}

// A LaTeX figure \input as it is into a document compiles with latex and dvips
// (the EPS) and with pdflatex (the PDF); the page shows the figure at the line's
// width and the caption under it.
TEST_F(FigureForms, ALatexFigureCompilesWithLatexAndDvipsAndWithPdflatex) {
  for (const char* tool : {"latex", "dvips", "pdflatex", "gs", "pdftoppm"}) {
    if (!haveCommand(tool)) {
      GTEST_SKIP() << tool << " missing: apt-get install texlive-latex-base ghostscript poppler-utils";
    }
  }
  for (const std::string graph : {"simulated", "poles"}) {
    SCOPED_TRACE(graph);
    const std::string stem = graph + "-latex";
    const std::string dir = dir_->path("input-" + graph);
    std::filesystem::create_directory(dir);
    for (const char* ext : {".tex", ".eps", ".pdf"}) {
      std::filesystem::copy_file(dir_->path(stem + ext), dir + "/" + stem + ext);
    }
    const std::string figure = file(graph, "tex");
    EXPECT_TRUE(figure.starts_with("% ")) << figure;
    EXPECT_NE(figure.find("\\includegraphics[width=\\linewidth]{" + stem + "}\n"), std::string::npos);
    // the caption as the screen gives it; the diagram has none
    if (graph == "simulated") {
      EXPECT_NE(figure.find("\\caption{ The graph of 150 observations"), std::string::npos) << figure;
    } else {
      EXPECT_NE(figure.find("\\caption{}\n"), std::string::npos) << figure;
    }
    std::ofstream(dir + "/report.tex")
        << "\\documentclass{article}\n\\usepackage{graphicx}\n\\begin{document}\n\\input{" << stem
        << "}\n\\end{document}\n";
    const std::string in = "cd '" + dir + "' && ";
    const std::string quiet = " -interaction=nonstopmode -halt-on-error report.tex";
    ASSERT_TRUE(runs(in + "latex" + quiet + " && dvips -q report.dvi -o report.ps"));
    ASSERT_TRUE(runs(in + "gs -q -dSAFER -dBATCH -dNOPAUSE -r36 -sDEVICE=pgmraw -o dvips.pgm report.ps"));
    ASSERT_TRUE(runs(in + "rm -f report.aux && pdflatex" + quiet));
    ASSERT_TRUE(runs(in + "pdftoppm -r 36 -gray -singlefile report.pdf pdflatex"));
    // the figure's height at the line's width, 345 points in an article of 10 points
    const Box box = boundingBox(readWholeFile(dir + "/" + stem + ".eps"));
    const double height = 345.0 * (box.top - box.bottom) / (box.right - box.left);
    for (const char* render : {"/dvips.pgm", "/pdflatex.pgm"}) {
      SCOPED_TRACE(render);
      const raster::Image page = raster::readPgm(dir + render).anyInk();
      ASSERT_TRUE(page.valid());
      const raster::InkBounds ink = raster::inkBounds(page);
      ASSERT_TRUE(ink.any());
      // 36 dpi: half a pixel to the point; the figure from the first ink down,
      // the caption some 10 points below it, and nothing between
      const int top = ink.top, bottom = top + static_cast<int>(height / 2.0);
      EXPECT_GE(ink.right - ink.left, 345 / 2 - 4) << "the figure a line wide";
      EXPECT_TRUE(inkInRows(page, top, bottom)) << "no figure";
      EXPECT_FALSE(inkInRows(page, bottom + 2, bottom + 4)) << "nothing between";
      EXPECT_TRUE(inkInRows(page, bottom + 4, bottom + 20)) << "no caption";
    }
  }
}

// The figure numbers do not depend on the forms: the PostScript files of the run
// carry the numbers they carry when every file is PostScript.
// The transcript less the shares of samples that fell outside, which the
// simulations of sampling variability draw anew in every run (their seed is the
// time of day): each from "     Of the " up to the pause that ends it.
std::string withoutDrawnShares(std::string transcript) {
  for (std::size_t at = transcript.find("     Of the "); at != std::string::npos;
       at = transcript.find("     Of the ", at)) {
    const std::size_t pause = transcript.find("<RETURN>", at);
    if (pause == std::string::npos) break;
    transcript.erase(at, pause - at);
  }
  return transcript;
}

TEST_F(FigureForms, FigureNumbersAdvanceTheSameWayForEveryForm) {
  std::string allPostScript = sessionAnswers();
  for (const std::string form : {".pdf\n", ".svg\n", ".png\n", ".csv\n", ".tex\n"}) {
    for (std::size_t at = allPostScript.find(form); at != std::string::npos;
         at = allPostScript.find(form, at)) {
      allPostScript.replace(at, form.size(), "-" + form.substr(1, 3) + ".ps\n");
    }
  }
  ScratchDirectory other;
  const ProgramRun run = runProgram(VARELO_BINARY, allPostScript, other.path(""), 120);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(withoutDrawnShares(run.out), withoutDrawnShares(run_->out));
  int previous = 0;
  for (const std::string& graph : kGraphs) {
    if (graph == "poles") continue;  // the diagram takes no number
    const int number = fv::figureNumber(file(graph, "ps"));
    EXPECT_EQ(fv::figureNumber(readWholeFile(other / (graph + ".ps"))), number) << graph;
    EXPECT_GT(number, previous) << graph;
    previous = number;
  }
}

// The same session with --no-axis-titles: the same dialogue; each graph's
// PostScript is the titled one less the titles' lines at its end, in the box the
// graph has without them (which the titled box holds); each painted form is smaller
// by the room the titles take left of the value labels and under the index
// labels; the pole-zero diagram and the four views, which take no axis titles, are
// the same files. (The titles lie inside every form's box: the tests above.)
TEST_F(FigureForms, WithoutAxisTitlesOnlyTheTitlesAndTheirRoomAreLeftOut) {
  ScratchDirectory plain;
  RunOptions options;
  options.arguments = {"--seed", "2026", "--no-axis-titles"};
  const ProgramRun run = runProgram(VARELO_BINARY, sessionAnswers(), plain.path(""), 120, options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(withoutDrawnShares(run.out), withoutDrawnShares(run_->out));
  const std::string titlesStart = "/Times-Roman findfont 10 scalefont setfont\n";
  const auto withoutBoxLine = [](const std::string& document) {
    std::string kept;
    for (const std::string& line : fv::linesOf(document)) {
      if (!line.starts_with("%%BoundingBox:")) kept += line + "\n";
    }
    return kept;
  };
  // a title's letters are about 7 points high: 29 pixels at 300 dpi
  constexpr int kTitleRoom = 29;
  for (const std::string& graph : kGraphs) {
    SCOPED_TRACE(graph);
    const std::string titled = file(graph, "ps");
    const std::string bare = readWholeFile(plain.path(nameIn(graph, "ps")));
    const raster::Image titledPng = raster::readPng(path(graph, "png"));
    const raster::Image barePng = raster::readPng(plain.path(nameIn(graph, "png")));
    if (graph == "poles" || graph == "four") {
      EXPECT_EQ(titled, bare);
      EXPECT_EQ(titledPng.grey, barePng.grey);
      continue;
    }
    const std::size_t at = titled.find(titlesStart);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = titled.find("showpage\n", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(bare.find(titlesStart), std::string::npos);
    EXPECT_EQ(withoutBoxLine(titled.substr(0, at) + titled.substr(end)), withoutBoxLine(bare));
    const Box with = boundingBox(titled), without = boundingBox(bare);
    // the stand-alone box's margin of 45 points may hold the value title already;
    // the index title always lies below its 25
    EXPECT_LE(with.left, without.left);
    EXPECT_LE(with.bottom, without.bottom - 7);
    EXPECT_EQ(with.right, without.right);
    EXPECT_EQ(with.top, without.top);
    EXPECT_GE(titledPng.width, barePng.width + kTitleRoom);
    EXPECT_GE(titledPng.height, barePng.height + kTitleRoom);
  }
}

}  // namespace
