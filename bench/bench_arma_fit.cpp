// The exact maximum-likelihood fit of an ARMA(2, 1) to 500 values.
//
//   bench_arma_fit            Google Benchmark on a series simulated here
//   bench_arma_fit FILE       the series of FILE (one value a line): prints the
//                             median seconds of one fit over repeated fits, for
//                             compare_arma_fit_with_r.sh
//   bench_arma_fit --orders FILE
//                             the same for every ARMA(p, q) up to (5, 5), a line
//                             "p q seconds log-likelihood" each, then "table
//                             seconds" for the AIC/BIC table of all 36 orders
//   bench_arma_fit --table FILE
//                             the median seconds of the AIC/BIC table up to
//                             (5, 5) of the series of FILE, and whether every
//                             order's log-likelihood is at least its nested ones'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <fstream>
#include <vector>

#include "analysis/arma_fit.h"
#if __has_include("analysis/arma_order_table.h")
#include "analysis/arma_order_table.h"
#define HAVE_ORDER_TABLE 1
#endif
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

bool readSeries(const char* path, std::vector<double>& x) {
  std::ifstream in(path);
  for (double v; in >> v;) x.push_back(v);
  if (x.empty() || x.size() > 501) {
    std::fprintf(stderr, "bench_arma_fit: %s holds no series of 1 to 501 values\n", path);
    return false;
  }
  return true;
}

// The median seconds of `run` over at least `least` runs and `seconds` seconds.
template <typename Run>
double medianSeconds(Run run, std::size_t least, double atLeast) {
  std::vector<double> seconds;
  const auto start = std::chrono::steady_clock::now();
  while (seconds.size() < least ||
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < atLeast) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

int timeOrders(const char* path) {
  std::vector<double> x;
  if (!readSeries(path, x)) return 1;
  for (int p = 0; p <= 5; ++p) {
    for (int q = 0; q <= 5; ++q) {
      FittedModel fit;
      bool fitted = true;
      const double seconds = medianSeconds(
          [&] { fitted = fitArmaByMaximumLikelihood(x, p, q, fit) == FitOutcome::fitted && fitted; },
          5, 0.2);
      std::printf("%d %d %.9g %.10g\n", p, q, seconds, fitted ? fit.statistics.logLikelihood : NAN);
    }
  }
  const double table = medianSeconds(
      [&] {
#ifdef HAVE_ORDER_TABLE
        ArmaOrderTable orders;
        fitArmaOrderTable(x, 5, 5, orders);
        benchmark::DoNotOptimize(orders.fit[5][5].statistics.logLikelihood);
#else
        for (int p = 0; p <= 5; ++p) {
          for (int q = 0; q <= 5; ++q) {
            FittedModel fit;
            benchmark::DoNotOptimize(fitArmaByMaximumLikelihood(x, p, q, fit, StandardErrors::skipped));
          }
        }
#endif
      },
      3, 1.0);
  std::printf("table %.9g\n", table);
  return 0;
}

int timeTable(const char* path) {
#ifdef HAVE_ORDER_TABLE
  std::vector<double> x;
  if (!readSeries(path, x)) return 1;
  ArmaOrderTable orders;
  const double seconds = medianSeconds([&] { fitArmaOrderTable(x, 5, 5, orders); }, 3, 1.0);
  bool monotone = true;
  for (int p = 0; p <= 5; ++p) {
    for (int q = 0; q <= 5; ++q) {
      const double here = orders.fit[p][q].statistics.logLikelihood;
      if (p > 0 && here < orders.fit[p - 1][q].statistics.logLikelihood - 1e-9) monotone = false;
      if (q > 0 && here < orders.fit[p][q - 1].statistics.logLikelihood - 1e-9) monotone = false;
    }
  }
  std::printf("%.9g %s\n", seconds, monotone ? "monotone" : "not-monotone");
  return 0;
#else
  (void)path;
  return 1;
#endif
}

int timeFileFits(const char* path) {
  std::vector<double> x;
  if (!readSeries(path, x)) return 1;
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
  if (argc == 3 && std::string_view(argv[1]) == "--orders") return timeOrders(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--table") return timeTable(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
