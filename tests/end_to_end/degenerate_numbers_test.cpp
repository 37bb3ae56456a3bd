// Degenerate numbers through the built program: constant series, all zeros, 501
// equal values, the largest and the smallest magnitudes a data file can hold, and
// models with roots of modulus 0.999. Every command runs on each (the graphs,
// the transforms, the trend, the four correlograms, the spectral density, the
// periodogram, saving); the run ends with status 0, no console text and no file
// shows a NaN or an infinity, and every figure renders inside its bounding box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/non_finite.h"
#include "support/render_check.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

constexpr std::size_t kLineLength = 255;  // what the reader reads of a data line

// ---------------------------------------------------------------------------
// The data series.

struct Series {
  const char* what;
  std::string data;  // the data file, one value a line
  int n;
  bool constant;
  bool positive;
  bool huge;  // squares past the largest double, lines too long to save
};

std::string lines(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) text += v + "\n";
  return text;
}

std::vector<std::string> repeat(const std::string& value, int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), value);
}

// Near the largest magnitude a line holds: 255 characters of digits and a sign,
// both signs, several leading digits.
std::vector<std::string> largestValues() {
  std::vector<std::string> values;
  for (int i = 0; i < 40; ++i) {
    const std::string digits = std::to_string(100 + (i * 37) % 900);
    std::string v = digits + std::string(kLineLength - digits.size(), '0');
    if (i % 3 == 1) v = "-" + v.substr(1);
    values.push_back(v);
  }
  return values;
}

// Near the smallest positive magnitude a line holds: "0." and 252 zeros before a
// last digit of 1 to 9.
std::vector<std::string> smallestValues() {
  std::vector<std::string> values;
  for (int i = 0; i < 40; ++i) {
    values.push_back("0." + std::string(kLineLength - 3, '0') + std::to_string(1 + (i * 7) % 9));
  }
  return values;
}

std::vector<Series> seriesCases() {
  const std::string ten300 = "1" + std::string(300, '0');          // read as its first 255 digits
  const std::string tenMinus300 = "0." + std::string(299, '0') + "1";  // read as 0
  return {
      {"a constant series", lines(repeat("2.5", 30)), 30, true, true, false},
      {"an all-zero series", lines(repeat("0", 30)), 30, true, false, false},
      {"501 equal values", lines(repeat("3.7", 501)), 501, true, true, false},
      // 32 equal values have an exact mean, their deviations from it are 0
      {"the text of 1e300 on every line", lines(repeat(ten300, 32)), 32, true, true, true},
      {"the largest magnitudes a line holds", lines(largestValues()), 40, false, false, true},
      {"the text of 1e-300 on every line", lines(repeat(tenMinus300, 24)), 24, true, false, false},
      {"the smallest magnitudes a line holds", lines(smallestValues()), 40, false, true, false},
  };
}

// ---------------------------------------------------------------------------
// Sessions: the answers for each command, and the figure and data files they write.

class Session {
 public:
  const std::string& answers() const { return answers_; }
  const std::vector<std::string>& files() const { return files_; }

  void add(const std::string& answers) { answers_ += answers; }
  // A graph's pause, then the name of the figure file.
  void graph(const std::string& file) {
    answers_ += "\n" + file + "\n";
    files_.push_back(file);
  }
  // A file written without a graph before it.
  void file(const std::string& name) { files_.push_back(name); }
  void introductionAndPageParameters() { add("\n1\ny\nn\n10\n5\n"); }
  void exit() { add("8\n4\n"); }

 private:
  std::string answers_;
  std::vector<std::string> files_;
};

// The commands on a series read from a file, its state followed as it changes.
class SeriesSession : public Session {
 public:
  explicit SeriesSession(const Series& s) : series_(s) {
    introductionAndPageParameters();
    // a model for the theoretical functions: alpha(L) = 1 - 0.5L by its coefficients
    add("2\ny\nn\nn\n1\n1\n-0.5\nn\n\n");
    graph("model.ps");
    add("3\n1\nseries.txt\n\n");  // one value a line: one pause
    graph("data.ps");
  }

  void plot(const std::string& file) {
    add("3\n3\n");
    graph(file);
  }
  void sampleCorrelogram(int choice, const std::string& file) {
    add("5\n" + std::to_string(choice) + "\n");
    if (series_.constant) {
      add("\n");  // no correlations: a message and a pause
      return;
    }
    add("10\n");
    graph(file);
  }
  void theoreticalCorrelograms() {
    add("5\n3\n10\n");
    graph("tacf.ps");
    add("5\n4\n10\n");
    graph("tpacf.ps");
  }
  void spectralDensity() {
    add("6\n");
    graph("density.ps");
  }
  void periodogram(const std::string& file) {
    add("7\n\n");  // the pause after the lengths
    // ordinates past the largest double are refused; those of a constant are 0
    if (!series_.huge || series_.constant) graph(file);
  }
  void saveResults() {
    add("8\n1\nresults.txt\n");
    file("results.txt");
  }
  void saveData(bool serialNumbers, const std::string& name) {
    add(std::string("8\n2\n") + (serialNumbers ? "y" : "n") + "\n");
    if (series_.huge) {
      add("\n");  // refused: the lines would pass 255 characters
      return;
    }
    add(name + "\n");
    file(name);
  }
  void trend(int degree, bool replace, const std::string& trendFile,
             const std::string& residualFile) {
    add("4\n3\n" + std::to_string(degree) + "\n");
    graph(trendFile);
    graph(residualFile);
    add(replace ? "y\n" : "n\n");
  }
  void logarithms() {
    add("4\n1\n\n");  // taken or refused, a pause either way
    if (series_.positive) series_.huge = false;
    series_.positive = false;
  }
  void differences(bool second) {
    add(second ? "4\n2\ny\n\n" : "4\n2\n\n");
    --series_.n;
    series_.positive = false;
    if (series_.constant) series_.huge = false;  // zeros
  }

 private:
  Series series_;
};

std::vector<Session> sessionsFor(const Series& s) {
  // the series as read
  SeriesSession asRead(s);
  asRead.sampleCorrelogram(1, "sacf.ps");
  asRead.sampleCorrelogram(2, "spacf.ps");
  asRead.theoreticalCorrelograms();
  asRead.spectralDensity();
  asRead.periodogram("periodogram.ps");
  asRead.saveResults();
  asRead.saveData(true, "saved.txt");
  asRead.trend(12, false, "trend12.ps", "residuals12.ps");
  asRead.trend(0, false, "trend0.ps", "residuals0.ps");
  asRead.saveData(false, "again.txt");
  asRead.exit();

  // the series transformed
  SeriesSession transformed(s);
  transformed.logarithms();
  transformed.plot("logarithms.ps");
  transformed.periodogram("logarithms-periodogram.ps");
  transformed.differences(false);
  transformed.plot("differences.ps");
  transformed.differences(true);
  transformed.plot("second-differences.ps");
  transformed.periodogram("differences-periodogram.ps");
  transformed.trend(2, true, "trend2.ps", "residuals2.ps");
  transformed.plot("residuals.ps");
  transformed.exit();
  return {asRead, transformed};
}

// The commands on a model with roots of modulus 0.999 and a series simulated from it.
Session modelSession(const std::string& modelAnswers) {
  Session s;
  s.introductionAndPageParameters();
  s.add("2\n" + modelAnswers);
  s.graph("model.ps");
  s.add("6\n");
  s.graph("density.ps");
  s.add("5\n3\n50\n");
  s.graph("tacf.ps");
  s.add("5\n4\n50\n");
  s.graph("tpacf.ps");
  s.add("3\n2\n500\n");
  s.graph("simulation.ps");
  s.add("5\n3\n50\n");  // with the comparison graph
  s.graph("tacf-again.ps");
  s.graph("tacf-comparison.ps");
  s.add("5\n4\n50\n");
  s.graph("tpacf-again.ps");
  s.graph("tpacf-comparison.ps");
  s.add("5\n1\n50\n");
  s.graph("sacf.ps");
  s.add("5\n2\n50\n");
  s.graph("spacf.ps");
  s.add("7\n\n");
  s.graph("periodogram.ps");
  s.add("4\n3\n12\n");
  s.graph("trend.ps");
  s.graph("residuals.ps");
  s.add("n\n4\n2\n\n3\n3\n");
  s.graph("differences.ps");
  s.add("8\n1\nresults.txt\n8\n2\nn\nsaved.txt\n");
  s.exit();
  return s;
}

// ---------------------------------------------------------------------------
// Checks.

std::string around(const std::string& text, std::size_t at) {
  return text.substr(at < 80 ? 0 : at - 80, 160);
}

void expectCleanRun(const Session& session, const std::string& data) {
  ScratchDirectory dir;
  if (!data.empty()) dir.write("series.txt", data);
  const ProgramRun run = runProgram(VARELO_BINARY, session.answers(), dir.path(""), 120);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(run.err, "");
  if (const std::size_t at = nonFiniteAt(run.out); at != std::string::npos) {
    ADD_FAILURE() << "on the console: ..." << around(run.out, at) << "...";
  }
  for (const std::string& name : session.files()) {
    SCOPED_TRACE(name);
    const std::string contents = readWholeFile(dir.path(name));
    EXPECT_FALSE(contents.empty()) << "not written";
    if (const std::size_t at = holdsNumbersAsText(name) ? nonFiniteAt(contents) : std::string::npos;
        at != std::string::npos) {
      ADD_FAILURE() << "..." << around(contents, at) << "...";
    }
    if (name.ends_with(".ps")) expectRendersInsideItsBox(dir.path(name));
  }
}

TEST(DegenerateNumbers, EveryCommandOnDegenerateSeriesEndsCleanly) {
  for (const Series& s : seriesCases()) {
    SCOPED_TRACE(s.what);
    for (const Session& session : sessionsFor(s)) expectCleanRun(session, s.data);
  }
}

TEST(DegenerateNumbers, EveryCommandOnModelsWithRootsOfModulusNearlyOneEndsCleanly) {
  // the echo of each operator ends with a pause
  const struct {
    const char* what;
    std::string answers;
  } models[] = {
      {"ARMA(3, 1): poles 0.999 at +-30 degrees and 0.999, zero 0.999",
       "y\ny\n3\n1\n30\n0.999\n0.999\n\n\n" "y\ny\n1\n0.999\n\n\n" "\n\n"},
      {"AR(1) by its coefficients 1, -0.999", "y\nn\nn\n1\n1\n-0.999\nn\n\n"},
      {"AR(20): ten pairs of modulus 0.999 spread over the half circle",
       [] {
         std::string a = "y\ny\n20\n10\n";
         for (int k = 0; k < 10; ++k) a += std::to_string(9 + 18 * k) + "\n0.999\n";
         return a + "\n\n" "n\n" "\n";
       }()},
  };
  for (const auto& model : models) {
    SCOPED_TRACE(model.what);
    expectCleanRun(modelSession(model.answers), "");
  }
}

}  // namespace
