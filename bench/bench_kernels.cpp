// The numeric kernels at their largest sizes: an ARMA(20, 20) model, 50 lags, 501
// values, a trend of degree 12. The spectral density curve has a program of its own
// (bench_spectral_density.cpp).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "analysis/autocovariances.h"
#include "analysis/periodogram_ordinates.h"
#include "analysis/sample_autocovariances.h"
#include "analysis/simulation.h"
#include "analysis/solver.h"
#include "analysis/spectral_density.h"
#include "analysis/theoretical_correlations.h"
#include "kernel_inputs.h"
#include "model/polynomial_roots.h"
#include "model/stability.h"
#include "series/trend.h"
#include "core/records.h"

namespace {

namespace ki = kernel_inputs;

// The random generator's state, seeded: no clock reading while measuring.
RandomState& seededRandom() {
  // The state is built on the first call only. Later calls return the same object as the last user
  // left it, so the shuffle table is not refilled during a measurement.
  static RandomState random = [] {
    RandomState r;
    r.seed = 4711;
    // Each entry is one linear congruential step applied to its index and lies in 0 to 714024:
    // entry 0 is 150889, entry 1 is 1366 + 150889 = 152255.
    for (int i = 0; i < kShuffleSize; ++i) r.shuffleTable[i] = (1366 * i + 150889) % 714025;
    return r;
  }();
  return random;
}

void BM_TheoreticalAutocovariances(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  CoefficientVector gamma{};
  theoreticalAutocovariances(model, gamma, ki::kLargestLag);
  // Written as a negated conjunction so that a NaN variance is caught too: both comparisons are
  // then false and the benchmark is skipped.
  if (!(gamma[0] > 0.0 && gamma[0] < 1e6)) {
    state.SkipWithError("the model should have a finite positive variance");
    // SkipWithError marks the run as failed but does not leave the function, so the return has to.
    return;
  }
  for (auto _ : state) {
    theoreticalAutocovariances(model, gamma, ki::kLargestLag);
    benchmark::DoNotOptimize(gamma);
  }
}
BENCHMARK(BM_TheoreticalAutocovariances);

// The correlations the correlograms draw: the same steps in extended precision and
// in __float128, from the roots multiplied out.
void BM_TheoreticalCorrelations(benchmark::State& state) {
  ArmaModel model = ki::largestModel();
  // Both forms are set on this benchmark's own copy of the model, so the other benchmarks keep the
  // forms largestModel gives them.
  model.poleForm = OperatorForm::polarRoots;
  model.zeroForm = OperatorForm::polarRoots;
  TheoreticalCorrelations t;
  // One untimed call checks the verdict first. The timed loop can then ignore it, because model
  // and lag stay the same.
  if (theoreticalCorrelations(model, ki::kLargestLag, t) != CorrelationVerdict::held) {
    state.SkipWithError("the model's correlations should be held");
    return;
  }
  for (auto _ : state) {
    theoreticalCorrelations(model, ki::kLargestLag, t);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_TheoreticalCorrelations);

// The same for an ARMA(20, 20) of roots of modulus 0.3..0.6, whose condition lets
// the extended result stand without the __float128 check.
void BM_TheoreticalCorrelationsWellInside(benchmark::State& state) {
  ArmaModel model = ki::largestModel();
  // Each call passes the coefficients, roots and polar roots of one operator together, since all
  // three have to describe the same polynomial. The poles get the bounds 0.3 and 0.6, the zeros
  // 0.25 and 0.5; p and q stay as largestModel set them.
  ki::pairedRoots(0.3, 0.6, 0.05, model.alpha, model.poles, model.polarPoles);
  ki::pairedRoots(0.25, 0.5, 0.17, model.mu, model.zeros, model.polarZeros);
  model.poleForm = OperatorForm::polarRoots;
  model.zeroForm = OperatorForm::polarRoots;
  TheoreticalCorrelations t;
  if (theoreticalCorrelations(model, ki::kLargestLag, t) != CorrelationVerdict::held) {
    state.SkipWithError("the model's correlations should be held");
    return;
  }
  for (auto _ : state) {
    theoreticalCorrelations(model, ki::kLargestLag, t);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_TheoreticalCorrelationsWellInside);

void BM_SampleAutocovariances(benchmark::State& state) {
  const SeriesValues x = ki::largestSeries();
  const SeriesInfo info = ki::seriesOf(ki::kKernelValues);
  CoefficientVector c{};
  for (auto _ : state) {
    sampleAutocovariances(ki::kLargestLag, info, x, c);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_SampleAutocovariances);

void BM_Autocorrelations(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  CoefficientVector gamma{};
  // The autocovariances are worked out once before the loop, so the figure covers only the step
  // from gamma to rho.
  theoreticalAutocovariances(model, gamma, ki::kLargestLag);
  CoefficientVector rho{};
  double m = 0;
  for (auto _ : state) {
    autocorrelations(ki::kLargestLag, rho, gamma, m);
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_Autocorrelations);

// Durbin-Levinson to order 50.
void BM_PartialAutocorrelations(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  CoefficientVector gamma{};
  // Computed outside the loop: the recursion alone is timed, on the same gamma in each iteration.
  theoreticalAutocovariances(model, gamma, ki::kLargestLag);
  CoefficientVector pc{};
  double m = 0;
  for (auto _ : state) {
    partialAutocorrelations(ki::kLargestLag, gamma, pc, m);
    benchmark::DoNotOptimize(pc);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_PartialAutocorrelations);

void BM_CoefficientAutocovariances(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  CoefficientVector sAlpha{};
  CoefficientVector sMu{};
  for (auto _ : state) {
    // One iteration handles both operators, so the reported time is the sum for mu at order q and
    // alpha at order p.
    coefficientAutocovariances(model.mu, sMu, model.q);
    coefficientAutocovariances(model.alpha, sAlpha, model.p);
    benchmark::DoNotOptimize(sAlpha);
    benchmark::DoNotOptimize(sMu);
  }
}
BENCHMARK(BM_CoefficientAutocovariances);


void BM_Trend(benchmark::State& state) {
  const SeriesValues x = ki::largestSeries();
  const SeriesInfo info = ki::seriesOf(ki::kKernelValues);
  SeriesInfo trendInfo, residInfo;
  SeriesValues trend{}, residuals{};
  for (auto _ : state) {
    computeTrend(kMaxTrendDegree, info, trendInfo, residInfo, x, trend, residuals);
    benchmark::DoNotOptimize(trend);
    benchmark::DoNotOptimize(residuals);
  }
}
BENCHMARK(BM_Trend);

void BM_SimulateArma(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  SeriesValues values{};
  for (auto _ : state) {
    // The generator's state is carried from one iteration to the next and is not reseeded, so an
    // iteration need not draw the same series as the one before.
    simulateArma(model, ki::kKernelValues, values, seededRandom());
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_SimulateArma);

void BM_PeriodogramOrdinates(benchmark::State& state) {
  // No transform runs first: the raw series values are passed as r, so the figure covers
  // periodogramOrdinates alone.
  SeriesValues r = ki::largestSeries();
  SeriesValues ordinates{};
  double top = 0;
  for (auto _ : state) {
    periodogramOrdinates(r, ordinates, top, 500);
    benchmark::DoNotOptimize(ordinates);
    benchmark::DoNotOptimize(top);
  }
}
BENCHMARK(BM_PeriodogramOrdinates);

// The 20 poles from the coefficients: Muller's method with deflation.
void BM_FindAllRoots(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  // Built once and const, so each iteration starts from the same polynomial, while w is handed
  // over as the previous iteration left it.
  const ComplexPolynomial a = ki::auxiliaryPolynomial(model.alpha, model.p);
  ComplexPolynomial w{};
  RootList roots{};
  for (auto _ : state) {
    findAllRoots(model.p, a, w, roots);
    benchmark::DoNotOptimize(roots);
  }
}
BENCHMARK(BM_FindAllRoots);

void BM_CoefficientsToRoots(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  // Unlike BM_FindAllRoots this starts from the operator's own coefficients and asks for the polar
  // roots as well, so the two figures cover different work.
  const ComplexPolynomial c = ki::operatorCoefficients(model.alpha, model.p);
  RootList roots{};
  PolarRootList polar{};
  for (auto _ : state) {
    coefficientsToRoots(model.p, c, roots, polar);
    benchmark::DoNotOptimize(roots);
    benchmark::DoNotOptimize(polar);
  }
}
BENCHMARK(BM_CoefficientsToRoots);

void BM_TestStability(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  if (!testStability(model.alpha, model.p).stable) {
    state.SkipWithError("the autoregressive operator should be stable");
    return;
  }
  for (auto _ : state) {
    StabilityVerdict stable = testStability(model.alpha, model.p);
    benchmark::DoNotOptimize(stable);
  }
}
BENCHMARK(BM_TestStability);

// 21 equations; the matrix is copied in every iteration (the solver overwrites it).
void BM_SolveLinearSystem(benchmark::State& state) {
  SolverMatrix A{};
  CoefficientVector b{};
  for (int i = 0; i <= kMaxRoots; ++i) {
    // The first term depends only on i - j and gives a positive definite matrix; the second adds a
    // multiple of i j, which cannot spoil that. The system therefore has exactly one solution. The
    // diagonal grows from 1 at i = 0 to 1 + 0.013 * 400 = 6.2 at i = 20.
    for (int j = 0; j <= kMaxRoots; ++j) A[i][j] = 1.0 / (1.0 + (i - j) * (i - j)) + 0.013 * i * j;
    b[i] = 0.37 * i - 1.2;
  }
  CoefficientVector x{};
  for (auto _ : state) {
    // The copy lies inside the timed loop and counts in the figure. Without it the second
    // iteration would start from the matrix the first had overwritten.
    SolverMatrix work = A;
    // Indices run from 0 to kMaxRoots inclusive, hence kMaxRoots + 1 equations.
    solveLinearSystem(0, kMaxRoots + 1, work, x, b);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_SolveLinearSystem);

}  // namespace

BENCHMARK_MAIN();
