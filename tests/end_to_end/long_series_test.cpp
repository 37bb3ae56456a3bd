// Long series through the built program, headless: the course's sunspots (2,820
// monthly values) and treering (7,980 annual ones) read whole from the files R's
// write() makes, and the series graph, both sample correlograms, the periodogram
// and a maximum-likelihood fit on them; a series of exactly the capacity, 10,000
// values, and one of 10,001.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/render_check.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

const std::string kFixtures = std::string(VARELO_SOURCE_DIR) + "/tests/series/data/r/";

// R's log-likelihood of the fit of `name` (data/long_series/fits.txt, made by
// make_fits.R beside it).
double rLogLikelihood(const std::string& name) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/long_series/fits.txt");
  std::string series;
  int p = 0, q = 0;
  double loglik = 0.0;
  while (in >> series >> p >> q >> loglik) {
    if (series == name) return loglik;
  }
  ADD_FAILURE() << "no fit of " << name << " in fits.txt";
  return 0.0;
}

// The number after `label` in the program's output, NaN when it is not there.
double numberAfter(const std::string& out, const std::string& label) {
  const std::size_t at = out.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(out.c_str() + at + label.size(), nullptr);
}

// The count n of "n {lineto} repeat" of the series curve in a PostScript figure.
long linetoCount(const std::string& figure) {
  std::istringstream in(figure);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find(" {lineto} repeat");
    if (at != std::string::npos) return std::stol(line.substr(0, at));
  }
  return -1;
}

std::string lastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t.substr(t.find_last_of('\n') + 1);
}

// Page parameters with PostScript on the widest frame (18 x 12 cm); the file read
// (joined when its lines hold five values, else the single column's note); its graph, the sample autocorrelations
// and partial autocorrelations to lag 50 and the periodogram, each with its
// figure; an ARMA(p, q) fit by maximum likelihood, not made the model; the end.
std::string sessionAnswers(const std::string& file, bool joined, int p, int q) {
  return "\n1\ny\nn\n18\n12\n" + std::string("3\n1\n") + file + "\n" + (joined ? "y\n" : "\n") +
         "\nseries.ps\n" + "5\n1\n50\n\nsacf.ps\n" + "5\n2\n50\n\nspacf.ps\n" +
         "7\n\n\nperiodogram.ps\n" + "9\n3\n" + std::to_string(p) + "\n" + std::to_string(q) +
         "\nn\n7\n" + "8\n4\n";
}

TEST(LongSeries, SunspotsAndTreeringReadWholeAndEveryGraphThePeriodogramAndAFitWork) {
  const struct {
    const char* name;
    int n;
    int p, q;
    int revised;
    const char* lengths;  // the periodogram's original and revised lengths
  } cases[] = {
      {"sunspots", 2820, 2, 0, 2816,
       "    The original length of the data sequence is 2820 = 2*47*3*5*2\n\n"
       "    The revised length of the data sequence is 2816 = 2*2*2*2*11*2*2*2*2\n"},
      {"treering", 7980, 1, 1, 7980,
       "    The original length of the data sequence is 7980 = 2*19*3*5*7*2\n\n"
       "    The revised length of the data sequence is 7980 = 2*19*3*5*7*2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string file = std::string(c.name) + "_write.txt";
    dir.write(file, readWholeFile(kFixtures + file));
    const ProgramRun run = runProgram(VARELO_BINARY, sessionAnswers(file, true, c.p, c.q),
                                      dir.path(""));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    const std::string n = std::to_string(c.n);
    EXPECT_EQ(run.out.find("only the first"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.lengths), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("     fitted to " + n + " observations on " + c.name + "_write\n"),
              std::string::npos)
        << run.out;
    // the program's optimum is at least R's
    EXPECT_GE(numberAfter(run.out, "    log-likelihood = "), rLogLikelihood(c.name) - 1e-6);

    const std::string series = readWholeFile(dir.path("series.ps"));
    EXPECT_EQ(lastLine(series),
              "%% Figure 1.  The graph of " + n + " observations on " + std::string(c.name) + "_write");
    // the curve of the widest frame keeps at most four points in each half point
    EXPECT_GT(linetoCount(series), 1000);
    EXPECT_LE(linetoCount(series), 4084 - 1);
    // the periodogram's n'/2 + 1 ordinates fit: drawn whole
    EXPECT_EQ(linetoCount(readWholeFile(dir.path("periodogram.ps"))), c.revised / 2);
    for (const char* figure : {"series.ps", "sacf.ps", "spacf.ps", "periodogram.ps"}) {
      SCOPED_TRACE(figure);
      expectRendersInsideItsBox(dir.path(figure));
    }
  }
}

// A file of exactly 10,000 values is read whole; one of 10,001 gives its first
// 10,000 and says so. Both are graphed, their periodogram computed and an AR(1)
// fitted by maximum likelihood.
TEST(LongSeries, TenThousandValuesAreReadWholeAndTenThousandAndOneSaySo) {
  for (const int count : {kMaxPoints, kMaxPoints + 1}) {
    SCOPED_TRACE(count);
    ScratchDirectory dir;
    // an AR(1) with alpha_1 = -0.6 driven by a deterministic irregular sequence
    std::string lines;
    double y = 0.0;
    for (int t = 0; t < count; ++t) {
      y = 0.6 * y + std::sin(0.37 * t * t) + 0.5 * std::cos(1.3 * t);
      lines += std::to_string(y) + "\n";
    }
    dir.write("long.txt", lines);
    const ProgramRun run = runProgram(VARELO_BINARY, sessionAnswers("long.txt", false, 1, 0),
                                      dir.path(""));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    const std::string more =
        "The file holds more observations; only the first 10000 have been read.\n";
    EXPECT_EQ(run.out.find(more) != std::string::npos, count > kMaxPoints) << run.out;
    EXPECT_NE(run.out.find("    The original length of the data sequence is 10000 = 2*2*5*5*5*5*2*2\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("     fitted to 10000 observations on long\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(lastLine(readWholeFile(dir.path("series.ps"))),
              "%% Figure 1.  The graph of 10000 observations on long");
    EXPECT_LE(linetoCount(readWholeFile(dir.path("series.ps"))), 4084 - 1);
    expectRendersInsideItsBox(dir.path("series.ps"));
  }
}

}  // namespace
