// Our real Fourier transform beside FFTW's r2c transform of the same real data and
// the same length, at every revised length a series of 16 to 500 values gets:
//   Ours              - realFourierTransform, tables and all, as every periodogram
//                       command calls it;
//   FftwPlanAndExecute - fftw_plan_dft_r2c_1d(FFTW_ESTIMATE), execute, destroy: what
//                       a program pays that transforms once per command. FFTW keeps
//                       what its planner learned for the rest of the process, so from
//                       the second plan of a length on this is already the cheaper
//                       figure;
//   FftwExecute       - fftw_execute of a plan made beforehand.
// Each is measured in five repetitions; the table at the end gives the medians and
// the ratios ours / FFTW, and whether the goals hold (at most 0.45 of plan and
// execute at every length, at most 7 times execute alone at n' = 500).
//
// FFTW is linked by this benchmark only, never by the program.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/fft.h"

namespace {

constexpr double kPlanAndExecuteGoal = 0.45;
constexpr double kExecuteGoalAt500 = 7.0;
constexpr int kRepetitions = 5;
constexpr double kMinTimeSeconds = 0.02;

SeriesValues sampleData() {
  SeriesValues x{};
  for (int t = 0; t < kMaxPoints; ++t) x[t] = 0.37 * t - 4.0 * std::sin(0.9 * t) + std::cos(2.1 * t);
  return x;
}

// Every distinct n' = trimLength(n) for n = 16..500.
std::vector<int> revisedLengths() {
  std::set<int> lengths;
  for (int n = kMinTransformLength; n <= 500; ++n) {
    std::int16_t s = 0;
    std::int16_t c = 0;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(n), s, c, f);
    lengths.insert(2 * s);
  }
  return {lengths.begin(), lengths.end()};
}

// FFTW's input and output arrays, aligned as FFTW likes them.
struct FftwArrays {
  explicit FftwArrays(int n)
      : in(fftw_alloc_real(static_cast<std::size_t>(n))),
        out(fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1))) {
    const SeriesValues x = sampleData();
    for (int t = 0; t < n; ++t) in[t] = x[t];
  }
  ~FftwArrays() {
    fftw_free(in);
    fftw_free(out);
  }
  FftwArrays(const FftwArrays&) = delete;
  FftwArrays& operator=(const FftwArrays&) = delete;

  double* in;
  fftw_complex* out;
};

void BM_Ours(benchmark::State& state) {
  const SeriesValues x = sampleData();
  SeriesValues r{};
  for (auto _ : state) {
    std::int16_t n = static_cast<std::int16_t>(state.range(0));
    realFourierTransform(x, r, n);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(n);
  }
}

void BM_FftwPlanAndExecute(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FftwArrays a(n);
  for (auto _ : state) {
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, a.in, a.out, FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    benchmark::DoNotOptimize(a.out);
    benchmark::ClobberMemory();
  }
}

void BM_FftwExecute(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FftwArrays a(n);
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, a.in, a.out, FFTW_ESTIMATE);
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(a.out);
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(plan);
}

// Largest difference between our coefficients and FFTW's (scaled by 1 / n'),
// relative to the largest coefficient: both must compute the same transform.
double disagreement(int n) {
  const SeriesValues x = sampleData();
  SeriesValues r{};
  std::int16_t revised = static_cast<std::int16_t>(n);
  realFourierTransform(x, r, revised);
  FftwArrays a(n);
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, a.in, a.out, FFTW_ESTIMATE);
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  const int s = n / 2;
  double largest = 0.0;
  double error = 0.0;
  for (int k = 0; k <= s; ++k) {
    const double re = a.out[k][0] / n;
    const double im = a.out[k][1] / n;
    largest = std::max({largest, std::fabs(re), std::fabs(im)});
    error = std::max(error, std::fabs(r[k] - re));
    if (k >= 1 && k < s) error = std::max(error, std::fabs(r[s + k] - im));
  }
  return error / largest;
}

// Prints the usual console lines and keeps the median time of each benchmark.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const std::string& name = run.run_name.function_name;
      const int length = std::stoi(run.run_name.args);
      medians_[length][name] = run.GetAdjustedRealTime();
    }
  }

  // Returns whether both goals hold over the lengths measured.
  bool printTable() const {
    std::printf("\n%6s %12s %16s %13s %13s %13s\n", "n'", "ours (ns)", "FFTW plan+exec", "FFTW exec",
                "ours/plan+ex", "ours/exec");
    bool allMeasured = true;
    bool planGoal = true;
    bool executeGoal = true;
    double worstPlanRatio = 0.0;
    int worstPlanLength = 0;
    for (const auto& [length, times] : medians_) {
      const auto ours = times.find("BM_Ours");
      const auto plan = times.find("BM_FftwPlanAndExecute");
      const auto execute = times.find("BM_FftwExecute");
      if (ours == times.end() || plan == times.end() || execute == times.end()) {
        allMeasured = false;
        continue;
      }
      const double planRatio = ours->second / plan->second;
      const double executeRatio = ours->second / execute->second;
      std::printf("%6d %12.0f %16.0f %13.0f %13.2f %13.1f\n", length, ours->second, plan->second,
                  execute->second, planRatio, executeRatio);
      if (planRatio > worstPlanRatio) {
        worstPlanRatio = planRatio;
        worstPlanLength = length;
      }
      if (planRatio > kPlanAndExecuteGoal) planGoal = false;
      if (length == 500 && executeRatio > kExecuteGoalAt500) executeGoal = false;
    }
    if (!allMeasured) {
      std::printf("(a filter left some lengths without all three figures; they are not shown)\n");
    }
    std::printf("\nlargest ours/plan+exec: %.2f at n' = %d (goal: at most %.2f) - %s\n", worstPlanRatio,
                worstPlanLength, kPlanAndExecuteGoal, planGoal ? "met" : "NOT MET");
    if (medians_.count(500) != 0) {
      std::printf("ours/exec at n' = 500 (goal: at most %.0f) - %s\n", kExecuteGoalAt500,
                  executeGoal ? "met" : "NOT MET");
    }
    return planGoal && executeGoal;
  }

 private:
  std::map<int, std::map<std::string, double>> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> lengths = revisedLengths();
  double worstDisagreement = 0.0;
  for (int n : lengths) worstDisagreement = std::max(worstDisagreement, disagreement(n));
  std::printf("largest relative difference from FFTW's coefficients over %zu lengths: %.1e\n",
              lengths.size(), worstDisagreement);
  if (!(worstDisagreement < 1e-12)) {
    std::printf("the two transforms disagree\n");
    return 1;
  }

  // One length at a time, the three side by side.
  for (int n : lengths) {
    const struct {
      const char* name;
      void (*function)(benchmark::State&);
    } kinds[] = {{"BM_Ours", BM_Ours},
                 {"BM_FftwPlanAndExecute", BM_FftwPlanAndExecute},
                 {"BM_FftwExecute", BM_FftwExecute}};
    for (const auto& kind : kinds) {
      benchmark::RegisterBenchmark(kind.name, kind.function)
          ->Arg(n)
          ->Repetitions(kRepetitions)
          ->ReportAggregatesOnly(true)
          ->MinTime(kMinTimeSeconds);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.printTable();
  fftw_cleanup();
  return 0;
}
