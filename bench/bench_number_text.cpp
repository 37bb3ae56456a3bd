// The number texts: the shortest text that reads back, the fixed forms (the
// console's fields and the texts beyond them) and the reading of a number, each
// over one fixed set of 4096 values of every kind (random bit patterns, values of
// figures and of data files).
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "core/number_text.h"

namespace {

// A multiple of four, so the four kinds that values() deals out in turn get 1024 numbers each.
constexpr std::size_t kCount = 4096;

// Built on the first call and kept for the run. The fixed seed gives the rival routines of a run
// the same numbers in the same order, so their times can be compared.
const std::vector<double>& values() {
  static const std::vector<double> v = [] {
    std::vector<double> out;
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> ordinary(-1000.0, 1000.0);
    std::uniform_real_distribution<double> exponent(-6.0, 9.0);
    while (out.size() < kCount) {
      // The size reached so far picks the kind. A rejected bit pattern leaves the size unchanged,
      // so the next pass tries the same kind again and the mix stays even.
      switch (out.size() % 4) {
        case 0: {
          // Random bits spread over the whole exponent range, so many of these values are huge or
          // tiny and need long texts. Infinities and NaNs are thrown away.
          const double x = std::bit_cast<double>(random());
          if (std::isfinite(x)) out.push_back(x);
          break;
        }
        case 1: out.push_back(ordinary(random)); break;
        // The exponent is what is uniform here, so each power of ten between 1e-6 and 1e9 is about
        // equally likely.
        case 2: out.push_back(std::pow(10.0, exponent(random))); break;
        // Values with two decimals at most, as data files hold them: 123.456 becomes 12345.6, then
        // 12346, then 123.46.
        default: out.push_back(std::round(ordinary(random) * 100.0) / 100.0); break;
      }
    }
    return out;
  }();
  return v;
}

// The values to at most 1e9, as the fixed forms see them.
const std::vector<double>& moderateValues() {
  static const std::vector<double> v = [] {
    std::vector<double> out;
    // The remainder keeps the sign and is smaller than 1e9 in size, so a huge bit pattern does not
    // turn the fixed forms into a test of hundreds of digits.
    for (const double x : values()) out.push_back(std::fabs(x) < 1e9 ? x : std::fmod(x, 1e9));
    for (double& x : out) {
      if (!std::isfinite(x)) x = 0.5;
    }
    return out;
  }();
  return v;
}

// The reading benchmarks' input: the shortest text of each value without its sign. Changing
// shortestNumberText can therefore change what they read.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> out;
    for (const double x : values()) out.push_back(shortestNumberText(std::fabs(x)));
    return out;
  }();
  return t;
}

void BM_ShortestNumberText(benchmark::State& state) {
  // Fetched before the timed loop, so that building the set on first use is not counted.
  const std::vector<double>& v = values();
  for (auto _ : state) {
    for (const double x : v) benchmark::DoNotOptimize(shortestNumberText(x));
  }
  // One iteration converts the whole set, so the count is iterations times 4096 and the reported
  // rate is per number.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
BENCHMARK(BM_ShortestNumberText);

void BM_ShortestNumberTextByPrintf(benchmark::State& state) {
  const std::vector<double>& v = values();
  for (auto _ : state) {
    for (const double x : v) benchmark::DoNotOptimize(shortestNumberTextByPrintf(x));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
BENCHMARK(BM_ShortestNumberTextByPrintf);

void BM_ShortestNumberTextByFmt(benchmark::State& state) {
  const std::vector<double>& v = values();
  for (auto _ : state) {
    for (const double x : v) benchmark::DoNotOptimize(shortestNumberTextByFmt(x));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
BENCHMARK(BM_ShortestNumberTextByFmt);

void BM_FixedNumberText(benchmark::State& state) {
  const std::vector<double>& v = moderateValues();
  // The number of decimals comes from the Arg values at the registration.
  const int decimals = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const double x : v) benchmark::DoNotOptimize(fixedNumberText(x, decimals));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
BENCHMARK(BM_FixedNumberText)->Arg(4)->Arg(17);

void BM_FixedNumberTextByPrintf(benchmark::State& state) {
  const std::vector<double>& v = moderateValues();
  const int decimals = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const double x : v) benchmark::DoNotOptimize(fixedNumberTextByPrintf(x, decimals));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
BENCHMARK(BM_FixedNumberTextByPrintf)->Arg(4)->Arg(17);

void BM_FixedNumberTextByFmt(benchmark::State& state) {
  const std::vector<double>& v = moderateValues();
  const int decimals = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const double x : v) benchmark::DoNotOptimize(fixedNumberTextByFmt(x, decimals));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
// The runs at 4 and 17 decimals pair with the two fixed-text benchmarks above, those at 2, 4 and 9
// with BM_WriteFixed below.
BENCHMARK(BM_FixedNumberTextByFmt)->Arg(2)->Arg(4)->Arg(9)->Arg(17);

// The console's field real:w:d, as the transcripts and files write it.
void BM_WriteFixed(benchmark::State& state) {
  const std::vector<double>& v = moderateValues();
  const int decimals = static_cast<int>(state.range(0));
  char field[kMaxTextLength];
  for (auto _ : state) {
    for (const double x : v) {
      benchmark::DoNotOptimize(writeFixed(field, x, 12, decimals));
      // The same buffer is overwritten for every value; without this barrier the compiler could
      // drop stores that nobody reads.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
BENCHMARK(BM_WriteFixed)->Arg(2)->Arg(4)->Arg(9)->Arg(12);

void BM_NumberFromText(benchmark::State& state) {
  // The texts are made before timing starts, so only their reading is measured.
  const std::vector<std::string>& t = texts();
  for (auto _ : state) {
    for (const std::string& s : t) benchmark::DoNotOptimize(numberFromText(s));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_NumberFromText);

void BM_NumberFromTextByFastFloat(benchmark::State& state) {
  const std::vector<std::string>& t = texts();
  for (auto _ : state) {
    for (const std::string& s : t) benchmark::DoNotOptimize(numberFromTextByFastFloat(s));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_NumberFromTextByFastFloat);

}  // namespace

BENCHMARK_MAIN();
