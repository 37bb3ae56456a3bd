// The data file reader on arbitrary file contents. The first byte chooses the
// answers (Y or N to the questions about joining lines and decimal commas, one of
// the choices for missing values; any line does for the pauses) and the series
// capacity; the rest is written to a file that readDataFile
// then reads. The input ending after the scripted answers is an expected end.
// Whatever the file holds, the series described must be sound: n within the
// capacity, every value finite and within the recorded range, the mean finite and
// within the range, the index range ordered, no value beyond 1e255, and the
// series untransformed.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_console.h"
#include "platform/terminal/program_exit.h"
#include "shell/commands/data_files.h"

namespace {

constexpr int kAnswerLines = 24;
constexpr std::int16_t kCapacities[] = {500, 500, 500, 500, 49, 9, 1, 0};

// A scratch directory of this process, removed at its end.
class Scratch {
 public:
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/varelo-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    directory_ = pattern;
    file_ = directory_ + "/data.txt";
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  const std::string& file() const { return file_; }

 private:
  std::string directory_;
  std::string file_;
};

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  if (size < 1) return -1;
  const bool join = (data[0] & 1) != 0;
  const std::int16_t lastIndex = kCapacities[(data[0] >> 1) % 8];
  // read up to the first missing value, fill the gaps, or stop
  const char* const missingChoice = "rfsf" + ((data[0] >> 4) & 3);
  writeFile(scratch.file(), data + 1, size - 1);

  std::string script = scratch.file() + "\n";
  // A yes-or-no question passes over a choice line, and the choice over a yes or no.
  for (int i = 0; i < kAnswerLines; ++i) {
    script += join ? "y\n" : "n\n";
    script += std::string(missingChoice, 1) + "\n";
  }

  FuzzConsole console(script);
  SeriesInfo& series = console.state().series;
  SeriesValues& values = console.state().values;
  try {
    readDataFile(series, values, lastIndex);
  } catch (const ProgramExit& end) {
    FUZZ_CHECK(end.status() == kExitInputEnded, "ended with status %d: %s", end.status(), end.what());
    return 0;
  }

  const int n = series.n;
  FUZZ_CHECK(n >= 0 && n <= lastIndex + 1 && n <= kMaxPoints, "n = %d, capacity %d", n, lastIndex + 1);
  FUZZ_CHECK(!series.empty && series.empirical && !series.simulated, "series flags");
  FUZZ_CHECK(!series.logsTaken && series.differences == 0, "a new series is untransformed");
  if (n == 0) return 0;
  FUZZ_CHECK(std::isfinite(series.valueMin) && std::isfinite(series.valueMax) &&
                 std::isfinite(series.indexMin) && std::isfinite(series.indexMax) &&
                 std::isfinite(series.mean),
             "value range [%g, %g], index range [%g, %g], mean %g", series.valueMin,
             series.valueMax, series.indexMin, series.indexMax, series.mean);
  FUZZ_CHECK(series.indexMin <= series.indexMax, "index range [%g, %g]", series.indexMin,
             series.indexMax);
  for (int i = 0; i < n; ++i) {
    FUZZ_CHECK(std::fabs(values[i]) <= 1e255, "value %d = %g beyond 1e255", i, values[i]);
    FUZZ_CHECK(values[i] >= series.valueMin && values[i] <= series.valueMax,
               "value %d = %g outside [%g, %g]", i, values[i], series.valueMin, series.valueMax);
  }
  // The mean of n values lies in their range, up to the rounding of the sum.
  const double slack = 1e-12 * std::fmax(std::fabs(series.valueMin), std::fabs(series.valueMax));
  FUZZ_CHECK(series.mean >= series.valueMin - slack && series.mean <= series.valueMax + slack,
             "mean %.17g outside [%.17g, %.17g]", series.mean, series.valueMin, series.valueMax);
  FUZZ_CHECK(series.axisIndexFirst == series.indexMin && series.axisIndexLast == series.indexMax,
             "index axis");
  return 0;
}
