// The exact maximum-likelihood fit of an ARMA(2, 1) to 500 values.
//
//   bench_arma_fit            Google Benchmark on a series simulated here
//   bench_arma_fit FILE       the series of FILE (one value a line): prints the
//                             median seconds of one fit over repeated fits, for
//                             compare_arma_fit_with_r.sh
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "analysis/arma_fit.h"
#include "analysis/simulation.h"

namespace {

// 500 values of (1 - 1.2L + 0.72L^2) y(t) = (1 + 0.4L) e(t) from a fixed seed.
std::vector<double> simulatedSeries() {
  ArmaModel model;
  model.p = 2;
  model.q = 1;
  model.alpha[0] = 1.0;
  model.alpha[1] = -1.2;
  model.alpha[2] = 0.72;
  model.mu[0] = 1.0;
  model.mu[1] = 0.4;
  RandomState random;
  random.seed = 4711;
  SeriesValues values{};
  simulateArma(model, 500, values, random);
  return std::vector<double>(values.begin(), values.begin() + 500);
}

void BM_ArmaFit21(benchmark::State& state) {
  const std::vector<double> x = simulatedSeries();
  for (auto _ : state) {
    FittedModel fit;
    benchmark::DoNotOptimize(fitArmaByMaximumLikelihood(x, 2, 1, fit));
    benchmark::DoNotOptimize(fit.statistics.logLikelihood);
  }
}
BENCHMARK(BM_ArmaFit21)->Unit(benchmark::kMillisecond);

int timeFileFits(const char* path) {
  std::ifstream in(path);
  std::vector<double> x;
  for (double v; in >> v;) x.push_back(v);
  if (x.empty() || x.size() > 501) {
    std::fprintf(stderr, "bench_arma_fit: %s holds no series of 1 to 501 values\n", path);
    return 1;
  }
  std::vector<double> seconds;
  FittedModel fit;
  const auto start = std::chrono::steady_clock::now();
  while (seconds.size() < 15 ||
         std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    const auto t0 = std::chrono::steady_clock::now();
    if (fitArmaByMaximumLikelihood(x, 2, 1, fit) != FitOutcome::fitted) return 1;
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("%.9g %.10g\n", seconds[seconds.size() / 2], fit.statistics.logLikelihood);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && argv[1][0] != '-') return timeFileFits(argv[1]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
