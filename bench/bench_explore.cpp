// The explore entry's sampling variability at its sizes of the goals: K = 1000
// series of n = 500 values from an ARMA(2, 1) model, their sample autocorrelations
// to lag 20 (and 50) with the 5-95% quantiles at each lag; and the same series'
// periodograms with the quantiles at each of the 251 Fourier frequencies.
// Goal: the correlations in less than 100 ms. The same work in R runs beside it
// in bench/compare_variability_with_r.sh. And the fitted roots: K = 200 series of
// n = 100 and of n = 500 values from the same model, each fitted as an ARMA(2, 1)
// by maximum likelihood. Goal: less than 2 s. And the slowest draw the item meets:
// K = 1000 series of n = 500 values from an MA(10) with its ten zeros at modulus
// 0.999, whose fits are stopped by the item's bound of 4 seconds on the machine's
// clock. Goal: the whole draw, the fit running at the bound included, less than 5 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "analysis/autocovariances.h"
#include "analysis/fitted_root_cloud.h"
#include "analysis/sampling_variability.h"
#include "core/records.h"

namespace {

// alpha(L) = 1 - 1.2L + 0.72L^2 (poles 0.6 +- 0.6i), mu(L) = 1 + 0.4L.
ArmaModel benchModel() {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = 2;
  model.q = 1;
  model.alpha[0] = 1.0, model.alpha[1] = -1.2, model.alpha[2] = 0.72;
  model.mu[0] = 1.0, model.mu[1] = 0.4;
  return model;
}

// A generator already seeded: no clock reading while measuring.
RandomState seeded() {
  RandomState r;
  r.seed = 4711;
  for (int i = 0; i < kShuffleSize; ++i) r.shuffleTable[i] = (1366 * i + 150889) % 714025;
  return r;
}

void BM_CorrelationVariability(benchmark::State& state) {
  const ArmaModel model = benchModel();
  const auto lags = static_cast<std::int16_t>(state.range(0));
  CoefficientVector gamma{}, rho{}, band{};
  double depth = 0.0;
  theoreticalAutocovariances(model, gamma, lags);
  autocorrelations(lags, rho, gamma, depth);
  bartlettBand(rho, lags, 500, band);
  auto table = std::make_unique<CorrelationSamples>();
  RandomState random = seeded();
  CorrelationVariability v;
  for (auto _ : state) {
    correlationVariability(model, CorrelationKind::autocorrelation, 500, 1000, lags, band, random,
                           *table, v);
    benchmark::DoNotOptimize(v);
  }
}

void BM_PeriodogramVariability(benchmark::State& state) {
  const ArmaModel model = benchModel();
  auto table = std::make_unique<PeriodogramSamples>();
  RandomState random = seeded();
  PeriodogramVariability v;
  for (auto _ : state) {
    periodogramVariability(model, 500, 1000, random, *table, v);
    benchmark::DoNotOptimize(v);
  }
}

void BM_FittedRoots(benchmark::State& state) {
  const ArmaModel model = benchModel();
  const auto n = static_cast<std::int16_t>(state.range(0));
  RandomState random = seeded();
  for (auto _ : state) {
    FittedRootCloud cloud;
    sampleFittedRoots(model, n, 200, random, cloud);
    benchmark::DoNotOptimize(cloud);
  }
}

// mu(L) = 1 - 0.999^10 L^10: ten zeros of modulus 0.999 evenly round the circle.
void BM_FittedRootsStoppedByTheTime(benchmark::State& state) {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = 0;
  model.q = 10;
  model.alpha[0] = model.mu[0] = 1.0;
  model.mu[10] = -std::pow(0.999, 10);
  RandomState random = seeded();
  for (auto _ : state) {
    FittedRootCloud cloud;
    sampleFittedRoots(model, 500, 1000, random, cloud);
    state.counters["samples fitted"] = cloud.fitted;
    benchmark::DoNotOptimize(cloud);
  }
}

}  // namespace

BENCHMARK(BM_FittedRoots)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FittedRootsStoppedByTheTime)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrelationVariability)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeriodogramVariability)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
