// The model, correlogram, spectral density and periodogram commands through the
// built program, headless, with its answers on standard input. The values in the
// figure files are checked against the same functions computed afresh from their
// definitions (figure_values.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/figure_values.h"
#include "support/render_check.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

namespace fv = figure_values;

// The page frame of 10 cm by 5 cm: 284 by 142 points.
constexpr double kWidth = 284.0;
constexpr double kHeight = 142.0;
// Figure coordinates are written with two decimals; saved data with five.
constexpr double kPrinted = 0.006;

const std::string kPageParameters = "1\ny\nn\n10\n5\n";
const std::string kFileQuestion = "    Name the PostScript File = ";
const std::string kMainMenu = "\n\n       TIME-SERIES ANALYSIS\n";
const std::string kAcquisitionMenu =
    "\n       ACQUIRE A DATA SERIES\n\n          1.  Read Empirical Data\n\n"
    "          2.  Generate Simulated Data\n\n       Select a number and press RETURN\n";
const std::string kDiscardQuestion =
    "    You have already specified the model. Do you want to discard it Y/N?\n";
const std::string kReadingPause = std::string(64, ' ') + "<RETURN>\n";
// After the reading: how its first lines were read, then a blank line.
const std::string kFirstLinesHeading = "     How the first lines were read:\n";
const std::string kPeriodogramPause = std::string(66, ' ') + "<RETURN>\n";

// Model dialogues: the operators by their coefficients, echo pauses included.
const std::string kWhiteNoise = "n\nn\n";
const std::string kFirstOrderAutoregression = "y\nn\nn\n1\n1\n-0.5\nn\n\n";  // 1 - 0.5L
const std::string kFirstOrderMovingAverage = "n\ny\nn\nn\n1\n1\n1\n\n";       // 1 + L
// alpha(L) = 1 - 1.2L + 0.72L^2 (poles 0.6 +- 0.6i in polar form), mu(L) = 1 + 0.4L.
const std::string kSecondOrderArma =
    "y\ny\n2\n1\n45\n0.848528137423857\n\n\n" "y\nn\ny\n1\n-0.4\n\n\n" "\n\n";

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

ProgramRun runSession(const ScratchDirectory& dir, const std::string& input) {
  ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""));
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(run.err, "");
  return run;
}

// The numbers of a data file, one a line (the last number of each line).
std::vector<double> savedValues(const std::string& text) {
  std::vector<double> values;
  for (const std::string& line : fv::linesOf(text)) {
    const std::vector<double> numbers = fv::numbersOf(line);
    if (!numbers.empty()) values.push_back(numbers.back());
  }
  return values;
}

// A data file of one value a line, and the values as written.
std::vector<double> writeSeries(const ScratchDirectory& dir, const std::string& name, int n) {
  std::string text;
  std::vector<double> values;
  for (int t = 0; t < n; ++t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f",
                  12.0 + 3.0 * std::sin(0.61 * t) + 1.5 * std::cos(2.3 * t + 0.4) +
                      0.8 * std::sin(0.137 * t * t));
    text += std::string(buffer) + "\n";
    values.push_back(std::stod(buffer));
  }
  dir.write(name, text);
  return values;
}

std::vector<double> powersOf(double base, int lags) {
  std::vector<double> v(lags + 1);
  for (int k = 0; k <= lags; ++k) v[k] = std::pow(base, k);
  return v;
}

// Value span of a correlogram's height whose most negative value has magnitude d.
double extentFor(double d) { return d <= 0.0 ? 1.15 : (std::trunc(d / 0.25) + 1.0) * 0.25 + 1.3; }

double depthOf(const std::vector<double>& a) {
  double d = 0.0;
  for (std::size_t k = 1; k < a.size(); ++k) d = std::max(d, -a[k]);
  return d;
}

// Every bar has the height H a[k] / E, E fixed by the most negative value.
void expectBars(const std::string& document, const std::vector<double>& a) {
  const std::vector<fv::Bar> bars = fv::singleBars(document);
  ASSERT_EQ(bars.size(), a.size() - 1);
  const double extent = extentFor(depthOf(a));
  for (std::size_t k = 1; k < a.size(); ++k) {
    EXPECT_NEAR(bars[k - 1].top - bars[k - 1].base, kHeight * a[k] / extent, kPrinted)
        << "lag " << k;
  }
}

void expectPairedBars(const std::string& document, const std::vector<double>& t,
                      const std::vector<double>& u) {
  const std::vector<fv::PairedBar> bars = fv::pairedBars(document);
  ASSERT_EQ(bars.size(), t.size() - 1);
  const double extent = extentFor(std::max(depthOf(t), depthOf(u)));
  for (std::size_t k = 1; k < t.size(); ++k) {
    EXPECT_NEAR(bars[k - 1].theoretical - bars[k - 1].base, kHeight * t[k] / extent, kPrinted)
        << "lag " << k;
    EXPECT_NEAR(bars[k - 1].sample - bars[k - 1].base, kHeight * u[k] / extent, kPrinted)
        << "lag " << k;
  }
}

TEST(AnalysisCommands, KeptModelEndsTheComparisonUntilTheNextSimulation) {
  ScratchDirectory dir;
  const std::string input =
      "\n" + kPageParameters +
      // an AR(1) model, its diagram and file; 200 values simulated and saved
      "2\n" + kFirstOrderAutoregression + "\n" + "poles.ps\n" + "3\n2\n200\n\n\n" +
      "8\n2\nn\nfirst.txt\n" +
      // TACF and TPACF of 10 lags: the theory, then the comparison, two files each
      "5\n3\n10\n\ntacf.ps\n\ntacf-sim.ps\n" + "5\n4\n10\n\ntpacf.ps\n\ntpacf-sim.ps\n" +
      // the model kept: its diagram again, no file; then the theory alone
      "2\nn\n\n\n" + "5\n3\n10\n\nkept.ps\n" +
      // a new simulation of 100 values brings the comparison back
      "3\n2\n100\n\n\n" + "8\n2\nn\nsecond.txt\n" + "5\n3\n10\n\nagain.ps\n\nagain-sim.ps\n" +
      "8\n4\n";
  const ProgramRun run = runSession(dir, input);
  const std::string theoryTitle = "\n    THEORETICAL AUTOCORRELATION FUNCTION\n\n";
  const std::string lags = "    How Many Lagged AutoCovariances?\n\n";
  expectInOrder(run.out,
                {"\n    SPECIFY THE ARMA PARAMETERS\n\n", kFileQuestion, kMainMenu,
                 theoryTitle + lags + kFileQuestion + kFileQuestion + kMainMenu,
                 "\n    THEORETICAL PARTIAL AUTOCORRELATION FUNCTION\n\n" + lags + kFileQuestion +
                     kFileQuestion + kMainMenu,
                 "\n    SPECIFY THE ARMA PARAMETERS\n\n" + kDiscardQuestion + kFileQuestion +
                     kMainMenu,
                 // one graph only: after its file the main menu
                 theoryTitle + lags + kFileQuestion + kMainMenu,
                 theoryTitle + lags + kFileQuestion + kFileQuestion + kMainMenu});
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"again-sim.ps", "again.ps", "first.txt", "kept.ps",
                                      "poles.ps", "second.txt", "tacf-sim.ps", "tacf.ps",
                                      "tpacf-sim.ps", "tpacf.ps"}));

  // figures numbered on from 1; the pole-zero diagram takes no number
  const std::vector<std::pair<const char*, int>> numbers = {
      {"tacf.ps", 1}, {"tacf-sim.ps", 2}, {"tpacf.ps", 3},     {"tpacf-sim.ps", 4},
      {"kept.ps", 5}, {"again.ps", 6},    {"again-sim.ps", 7}};
  for (const auto& [name, number] : numbers) {
    EXPECT_EQ(fv::figureNumber(readWholeFile(dir.path(name))), number) << name;
  }
  EXPECT_EQ(fv::figureNumber(readWholeFile(dir.path("poles.ps"))), -1);

  // (1 - 0.5L) y = e: rho(k) = 0.5^k; the partial function -0.5 at lag 1, then 0
  const std::vector<double> rho = powersOf(0.5, 10);
  std::vector<double> partial(11, 0.0);
  partial[0] = 1.0;
  partial[1] = -0.5;
  for (const char* name : {"tacf.ps", "kept.ps", "again.ps"}) {
    SCOPED_TRACE(name);
    expectBars(readWholeFile(dir.path(name)), rho);
  }
  expectBars(readWholeFile(dir.path("tpacf.ps")), partial);

  const std::vector<double> first = savedValues(readWholeFile(dir.path("first.txt")));
  ASSERT_EQ(first.size(), 200u);
  const std::vector<double> firstGamma = fv::sampleAutocovariances(first, 10);
  expectPairedBars(readWholeFile(dir.path("tacf-sim.ps")), rho, fv::correlationsOf(firstGamma));
  expectPairedBars(readWholeFile(dir.path("tpacf-sim.ps")), partial, fv::partialsOf(firstGamma));

  const std::vector<double> second = savedValues(readWholeFile(dir.path("second.txt")));
  ASSERT_EQ(second.size(), 100u);
  const std::string againSim = readWholeFile(dir.path("again-sim.ps"));
  expectPairedBars(againSim, rho, fv::correlationsOf(fv::sampleAutocovariances(second, 10)));
  EXPECT_EQ(fv::figureCaption(againSim),
            " The theoretical autocorrelation function  and the corresponding empirical function "
            "based on 100 observations of a simulated series");
}

TEST(AnalysisCommands, SampleCorrelogramsWithNoDataAcquireItFirst) {
  ScratchDirectory dir;
  const std::vector<double> x = writeSeries(dir, "readings.txt", 60);
  const std::string naming =
      "    Please name the series to conform to the following Format:\n\n"
      "    The Graph of  60 observations on THE NAMED SERIES\n\n"
      "    Type the Name of the Series and Press <RETURN>\n"
      "    <the Varelo readings>\n    Is that Correct Y/N?\n";
  {
    // the SACF: the acquisition menu, the file read and plotted, then the naming
    const ProgramRun run = runSession(
        dir, "\n5\ny\nn\n10\n5\n1\n1\nreadings.txt\n\n\n\nthe Varelo readings\ny\n50\n\nsacf.ps\n8\n4\n");
    expectInOrder(run.out, {"    SPECIFY THE PAGE PARAMETERS\n", "    PLOT THE AUTOCOVARIANCE FUNCTIONS\n",
                            "       Select a number and press RETURN\n" + kAcquisitionMenu +
                                "    Name the new data file = ",
                            kReadingPause + kFirstLinesHeading, "\n" + kFileQuestion + naming +
                                "\n    SAMPLE AUTOCORRELATION FUNCTION\n\n"
                                "    How Many Lagged AutoCovariances?\n\n" +
                                kFileQuestion + kMainMenu});
    const std::string document = readWholeFile(dir.path("sacf.ps"));
    // 50 lags: every entry filled
    expectBars(document, fv::correlationsOf(fv::sampleAutocovariances(x, 50)));
    EXPECT_EQ(fv::figureCaption(document),
              " The sample autocorrelation function calculated from 60 observations on the "
              "Varelo readings");
    EXPECT_NE(document.find("[4 4] 0 setdash"), std::string::npos) << "the band lines";
  }
  {
    // the SPACF: the same acquisition, and no naming
    const ProgramRun run =
        runSession(dir, "\n5\ny\nn\n10\n5\n2\n1\nreadings.txt\n\n\n\n12\n\nspacf.ps\n8\n4\n");
    expectInOrder(run.out, {kAcquisitionMenu + "    Name the new data file = ",
                            kReadingPause + kFirstLinesHeading,
                            "\n" + kFileQuestion +
                                "\n    SAMPLE PARTIAL AUTOCORRELATION FUNCTION\n\n"});
    EXPECT_EQ(run.out.find("Please name the series"), std::string::npos);
    const std::string document = readWholeFile(dir.path("spacf.ps"));
    expectBars(document, fv::partialsOf(fv::sampleAutocovariances(x, 12)));
    EXPECT_EQ(fv::figureCaption(document),
              " The sample partial autocorrelation function calculated from 60 observations on "
              "readings (sign of alpha[k]: the negative of R's pacf)");
    EXPECT_EQ(document.find("setdash"), std::string::npos) << "no band lines";
  }
}

TEST(AnalysisCommands, FiftyLagsOfAnArmaModel) {
  ScratchDirectory dir;
  const ProgramRun run =
      runSession(dir, "\n" + kPageParameters + "5\n3\n" + kSecondOrderArma + "\n\n51\n50\n\nacf.ps\n" +
                          "5\n4\n50\n\npacf.ps\n8\n4\n");
  expectInOrder(run.out, {"    The maximum number of autocovariances is 50!\n"});
  const std::vector<double> gamma = fv::modelAutocovariances({1.0, -1.2, 0.72}, {1.0, 0.4}, 50);
  const std::string acf = readWholeFile(dir.path("acf.ps"));
  expectBars(acf, fv::correlationsOf(gamma));
  expectBars(readWholeFile(dir.path("pacf.ps")), fv::partialsOf(gamma));
  EXPECT_EQ(fv::figureCaption(acf),
            " The theoretical autocorrelation function of an ARMA(2, 1) process (1 -1.2L "
            "+0.72L^2)y(t) = (1 +0.4L )e(t)");
}

TEST(AnalysisCommands, SpectralDensitiesOfWhiteNoiseAutoregressionAndMovingAverage) {
  ScratchDirectory dir;
  // the first model asked for by the command itself
  const std::string input = "\n" + kPageParameters + "6\n" + kWhiteNoise + "\n\n" + "\nnoise.ps\n" +
                            "2\ny\n" + kFirstOrderAutoregression + "\n\n" + "6\n\nar.ps\n" +
                            "2\ny\n" + kFirstOrderMovingAverage + "\n\n" + "6\n\nma.ps\n" +
                            "8\n4\n";
  const ProgramRun run = runSession(dir, input);
  expectInOrder(run.out, {"\n    SPECIFY THE ARMA PARAMETERS\n\n\n    SPECIFY AN AUTOREGRESSIVE MODEL\n"});
  struct Case {
    const char* file;
    std::vector<double> alpha;
    std::vector<double> mu;
    double atZero;
    double atPi;
    int figure;
  };
  const Case cases[] = {{"noise.ps", {1.0}, {1.0}, 1.0, 1.0, 1},
                        {"ar.ps", {1.0, -0.5}, {1.0}, 4.0, 4.0 / 9.0, 2},
                        {"ma.ps", {1.0}, {1.0, 1.0}, 4.0, 0.0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string document = readWholeFile(dir.path(c.file));
    EXPECT_EQ(fv::figureNumber(document), c.figure);
    const std::vector<double> heights = fv::densityPath(document);
    ASSERT_EQ(heights.size(), 285u);
    std::vector<double> f(285);
    for (int i = 0; i <= 284; ++i) f[i] = fv::spectralDensity(c.alpha, c.mu, i * std::numbers::pi / 284);
    const double largest = std::max(c.atZero, c.atPi);
    EXPECT_NEAR(*std::max_element(f.begin(), f.end()), largest, 1e-12);
    // 0 .. 1.2 times the largest ordinate over the frame's height
    for (int i = 0; i <= 284; ++i) {
      EXPECT_NEAR(heights[i], kHeight * f[i] / (1.2 * largest), kPrinted) << i;
    }
    EXPECT_NEAR(heights.front(), kHeight * c.atZero / (1.2 * largest), kPrinted);
    EXPECT_NEAR(heights.back(), kHeight * c.atPi / (1.2 * largest), kPrinted);
  }
  EXPECT_EQ(fv::figureCaption(readWholeFile(dir.path("ma.ps"))),
            " The spectral density function of an MA(1) process y(t) = (1 +1L )e(t)");
}

TEST(AnalysisCommands, PeriodogramsOfFifteenSeventeenHundredAndPrimeLengths) {
  ScratchDirectory dir;
  struct Case {
    int n;
    std::string lengths;  // what the console shows of the lengths
    int revised;          // 0: refused
    int figure;
  };
  const Case cases[] = {
      {15,
       "    The original length of the data sequence is  15 = 5*3\n\n"
       "    There are 15 data points \n"
       "    More points are needed for calculating the periodogram\n\n" +
           kPeriodogramPause + kMainMenu,
       0, 0},
      {17,
       "    The original length of the data sequence is  17 which is a prime number\n\n\n"
       "    The revised length of the data sequence is  16 = 2*2*2*2\n" +
           kPeriodogramPause + kFileQuestion,
       16, 2},
      {100,
       "    The original length of the data sequence is 100 = 2*5*5*2\n\n"
       "    The revised length of the data sequence is 100 = 2*5*5*2\n" +
           kPeriodogramPause + kFileQuestion,
       100, 4},
      {199,
       "    The original length of the data sequence is 199 which is a prime number\n\n\n"
       "    The revised length of the data sequence is 198 = 3*11*2*3\n" +
           kPeriodogramPause + kFileQuestion,
       198, 6},
  };
  std::string input = "\n" + kPageParameters;
  std::vector<std::string> expected;
  std::vector<std::vector<double>> series;
  for (const Case& c : cases) {
    const std::string name = "n" + std::to_string(c.n);
    series.push_back(writeSeries(dir, name + ".txt", c.n));
    // read and plot with no file; the periodogram, its graph and file
    input += "3\n1\n" + name + ".txt\n\n\n\n" + "7\n\n" + (c.revised > 0 ? "\n" + name + ".ps\n" : "");
    expected.push_back("    CALCULATE THE PERIODOGRAM\n");
    expected.push_back(c.lengths);
  }
  input += "8\n4\n";
  const ProgramRun run = runSession(dir, input);
  expectInOrder(run.out, expected);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.n);
    if (c.revised == 0) {
      EXPECT_FALSE(std::filesystem::exists(dir.path("n15.ps")));
      continue;
    }
    // the series centred on the mean of all its values, then its first n' values
    double mean = 0.0;
    for (double v : series[i]) mean += v;
    mean /= c.n;
    std::vector<double> data(series[i].begin(), series[i].begin() + c.revised);
    for (double& v : data) v -= mean;
    const std::vector<double> ordinates = fv::periodogram(data);
    const double largest = *std::max_element(ordinates.begin(), ordinates.end());
    const std::string document = readWholeFile(dir.path("n" + std::to_string(c.n) + ".ps"));
    const std::vector<fv::Point> path = fv::seriesPath(document);
    ASSERT_EQ(path.size(), static_cast<std::size_t>(c.revised / 2 + 1));
    for (std::size_t j = 0; j < path.size(); ++j) {
      EXPECT_NEAR(path[j].x, kWidth * j / (path.size() - 1), kPrinted);
      EXPECT_NEAR(path[j].y, kHeight * ordinates[j] / (1.2 * largest), kPrinted) << j;
    }
    // each screen graph took a number of its own before its file
    EXPECT_EQ(fv::figureNumber(document), c.figure);
    EXPECT_EQ(fv::figureCaption(document), " The graph of a periodogram calculated from " +
                                               std::to_string(c.n) + " observations on n" +
                                               std::to_string(c.n));
  }
}

TEST(AnalysisCommands, WholeSessionThroughEveryEntryWritesFiguresGhostscriptRenders) {
  ScratchDirectory dir;
  writeSeries(dir, "readings.txt", 80);
  const std::string input =
      "\n" + kPageParameters +
      // the model and its diagram
      "2\n" + kSecondOrderArma + "\n" + "poles.ps\n" +
      // 150 values simulated and plotted; first differences
      "3\n2\n150\n\nsimulated.ps\n" + "4\n2\n\n" +
      // all four correlograms, the theoretical ones with their comparisons
      "5\n1\n20\n\nsacf.ps\n" + "5\n2\n20\n\nspacf.ps\n" + "5\n3\n20\n\ntacf.ps\n\ntacf-sim.ps\n" +
      "5\n4\n20\n\ntpacf.ps\n\ntpacf-sim.ps\n" +
      // the spectral density and the periodogram
      "6\n\ndensity.ps\n" + "7\n\n\nperiodogram.ps\n" +
      // a file read and plotted, its periodogram and correlogram
      "3\n1\nreadings.txt\n\n\nreadings.ps\n" + "7\n\n\nreadings-periodogram.ps\n" +
      "5\n1\n30\n\nreadings-sacf.ps\n" +
      // the model kept; the page parameters again; save the parameters and the data
      "2\nn\n\npoles-again.ps\n" + "1\ny\nn\n18\n12\n" + "6\n\nwide-density.ps\n" +
      "8\n1\nmodel.txt\n" + "8\n2\ny\ndata.txt\n" + "8\n4\n";
  const ProgramRun run = runSession(dir, input);
  const std::vector<std::string> figures = {
      "density.ps",     "periodogram.ps", "poles-again.ps", "poles.ps",
      "readings-periodogram.ps", "readings-sacf.ps", "readings.ps", "sacf.ps",
      "simulated.ps",   "spacf.ps",       "tacf-sim.ps",    "tacf.ps",
      "tpacf-sim.ps",   "tpacf.ps",       "wide-density.ps"};
  std::vector<std::string> written;
  for (const std::string& entry : dir.entries()) {
    if (entry.ends_with(".ps")) written.push_back(entry);
  }
  std::vector<std::string> sorted = figures;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(written, sorted);
  EXPECT_NE(readWholeFile(dir.path("data.txt")), "");
  EXPECT_NE(readWholeFile(dir.path("model.txt")), "");

  for (const std::string& figure : figures) expectRendersInsideItsBox(dir.path(figure));
}

}  // namespace
