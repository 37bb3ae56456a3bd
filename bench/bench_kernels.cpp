// The numeric kernels at their largest sizes: an ARMA(20, 20) model, 50 lags, 501
// values, 511 spectral ordinates, a trend of degree 12. The spectral density curve
// is measured beside the literal evaluation of its two cosine sums per ordinate.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "analysis/autocovariances.h"
#include "analysis/periodogram_ordinates.h"
#include "analysis/sample_autocovariances.h"
#include "analysis/simulation.h"
#include "analysis/solver.h"
#include "analysis/spectral_density.h"
#include "kernel_inputs.h"
#include "model/polynomial_roots.h"
#include "model/stability.h"
#include "series/trend.h"
#include "core/records.h"

namespace {

namespace ki = kernel_inputs;

// The random generator's state, seeded: no clock reading while measuring.
RandomState& seededRandom() {
  // The lambda runs once, on the first call, so every later call returns the same generator in
  // whatever state its last user left it. A benchmark function that the library enters several
  // times therefore does not start again from the seed.
  static RandomState random = [] {
    RandomState r;
    r.seed = 4711;
    // The remainder keeps each entry within 0 to 714024: entry 0 is 150889 and entry 1 is 1366 +
    // 150889 = 152255.
    for (int i = 0; i < kShuffleSize; ++i) r.shuffleTable[i] = (1366 * i + 150889) % 714025;
    return r;
  }();
  return random;
}

void BM_TheoreticalAutocovariances(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  CoefficientVector gamma{};
  theoreticalAutocovariances(model, gamma, ki::kLargestLag);
  // The condition is a negated conjunction, so a NaN variance fails it too: both comparisons with
  // NaN are false. The trial call stays outside the loop and adds nothing to the measured time.
  if (!(gamma[0] > 0.0 && gamma[0] < 1e6)) {
    state.SkipWithError("the model should have a finite positive variance");
    return;
  }
  for (auto _ : state) {
    theoreticalAutocovariances(model, gamma, ki::kLargestLag);
    benchmark::DoNotOptimize(gamma);
  }
}
BENCHMARK(BM_TheoreticalAutocovariances);

void BM_SampleAutocovariances(benchmark::State& state) {
  const SeriesValues x = ki::largestSeries();
  const SeriesInfo info = ki::seriesOf(kMaxPoints);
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
  // Computed once before the loop, so the time covers only the step from gamma to rho and m.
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
  // The recursion's input is prepared outside the loop; its cost is not part of the figure.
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
    // One iteration makes two calls, the moving-average operator with order q and the
    // autoregressive one with order p, so the reported time is for the pair.
    coefficientAutocovariances(model.mu, sMu, model.q);
    coefficientAutocovariances(model.alpha, sAlpha, model.p);
    benchmark::DoNotOptimize(sAlpha);
    benchmark::DoNotOptimize(sMu);
  }
}
BENCHMARK(BM_CoefficientAutocovariances);

// The curve as the two sums read literally: spectralOrdinate at every accumulated
// frequency, each sum with cosines of its own.
void literalSpectralDensityCurve(const CoefficientVector& sAlpha, const CoefficientVector& sMu,
                                 std::int16_t p, SpectralOrdinates& f, const PlotFrame& frame,
                                 SeriesInfo& record, std::int16_t q) {
  // The loop below runs to i == width inclusive, so f must hold width + 1 ordinates: 511 of them
  // for a width of 510. The width must not be zero, because delta divides by it.
  const int width = frame.right - frame.left;
  record.indexMax = ki::kPi;
  record.indexMin = 0.0;
  // The maximum starts from 0, not from the first ordinate, so it stays 0 unless some ordinate is
  // positive. The minimum is fixed at 0 and never lowered.
  record.valueMax = 0.0;
  record.valueMin = 0.0;
  const double delta = ki::kPi / width;
  double omega = 0.0;
  for (int i = 0; i <= width; ++i) {
    f[i] = spectralOrdinate(sAlpha, sMu, p, q, omega);
    if (f[i] > record.valueMax) record.valueMax = f[i];
    // Repeated addition rounds differently from i * delta. The comparison in curvesAgree is bit
    // for bit, so a change to how omega advances here can make it fail. For the same reason the
    // last omega equals pi only up to rounding.
    omega = omega + delta;
  }
}

// The reference the curve's speed is measured against: every cosine cos(j w) of an
// ordinate computed by the library's long-double cosine, one for both sums, the
// sums in long double (the curve as the program computed it until the cosines
// came from a recurrence; 1.33 ms for ARMA(20, 20) x 511 on the machine of the
// first measurement).
void cosinePerTermCurve(const CoefficientVector& sAlpha, const CoefficientVector& sMu, int p,
                        SpectralOrdinates& f, const PlotFrame& frame, int q) {
  const int width = frame.right - frame.left;
  const double delta = ki::kPi / width;
  double omega = 0.0;
  for (int i = 0; i <= width; ++i) {
    // Left uninitialised: the loop below fills entries 1 to the larger of p and q, which is
    // exactly what the two sums read between them. Entry 0 is never read, since the terms for j =
    // 0 are added without a cosine. Neither order may exceed kMaxLag.
    std::array<long double, kMaxLag + 1> cosine;
    const int terms = p > q ? p : q;
    // The cast of j selects the long double overload of std::cos and makes the product long
    // double; omega itself is still accumulated in double.
    for (int j = 1; j <= terms; ++j) cosine[j] = std::cos(static_cast<long double>(j) * omega);
    // Each term counts twice because lags j and -j contribute equally. With q = 1 and sMu starting
    // 1.16, 0.4, the numerator at omega = 0 is 1.16 + 2 * 0.4 = 1.96.
    long double numerator = sMu[0];
    for (int j = 1; j <= q; ++j) numerator += 2 * static_cast<long double>(sMu[j]) * cosine[j];
    long double denominator = sAlpha[0];
    for (int j = 1; j <= p; ++j) denominator += 2 * static_cast<long double>(sAlpha[j]) * cosine[j];
    // The quotient is rounded to double only here, once per ordinate.
    f[i] = static_cast<double>(numerator / denominator);
    omega = omega + delta;
  }
}

// The inputs shared by the three curve benchmarks, built before their timing loops. The default
// initialisers zero both coefficient vectors before the constructor body runs, so the body's
// results are kept and the unused tail stays zero.
struct DensityInputs {
  DensityInputs() : model(ki::largestModel()), frame(ki::widestScreenFrame()) {
    coefficientAutocovariances(model.mu, sMu, model.q);
    coefficientAutocovariances(model.alpha, sAlpha, model.p);
  }
  ArmaModel model;
  PlotFrame frame;
  CoefficientVector sAlpha{};
  CoefficientVector sMu{};
};

// Both curves once, compared bit for bit; a benchmark of a curve that differs fails.
bool curvesAgree(const DensityInputs& in) {
  // Both arrays start zeroed because memcmp covers them whole, including any entries beyond the
  // last ordinate of the frame.
  SpectralOrdinates shared{};
  SpectralOrdinates literal{};
  SeriesInfo a, b;
  spectralDensityCurve(in.sAlpha, in.sMu, in.model.p, shared, in.frame, a, in.model.q);
  literalSpectralDensityCurve(in.sAlpha, in.sMu, in.model.p, literal, in.frame, b, in.model.q);
  // Unlike ==, memcmp tells 0.0 from -0.0 and accepts identical NaNs. Of the two records only
  // valueMax is compared.
  return std::memcmp(shared.data(), literal.data(), sizeof shared) == 0 &&
         a.valueMax == b.valueMax;
}

void BM_SpectralDensityCurve(benchmark::State& state) {
  const DensityInputs in;
  // Runs once, outside the measured loop, so a fast curve with different results reports an error
  // instead of a time.
  if (!curvesAgree(in)) {
    state.SkipWithError("the curve differs from the literal sums");
    return;
  }
  SpectralOrdinates f{};
  SeriesInfo record;
  for (auto _ : state) {
    spectralDensityCurve(in.sAlpha, in.sMu, in.model.p, f, in.frame, record, in.model.q);
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(record);
  }
  // Both ends of the frame count, hence the + 1.
  state.counters["ordinates"] = in.frame.right - in.frame.left + 1;
}
BENCHMARK(BM_SpectralDensityCurve);

void BM_SpectralDensityCurveLiteralSums(benchmark::State& state) {
  const DensityInputs in;
  SpectralOrdinates f{};
  SeriesInfo record;
  for (auto _ : state) {
    literalSpectralDensityCurve(in.sAlpha, in.sMu, in.model.p, f, in.frame, record, in.model.q);
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(record);
  }
  state.counters["ordinates"] = in.frame.right - in.frame.left + 1;
}
BENCHMARK(BM_SpectralDensityCurveLiteralSums);

// This curve keeps no record, so its time contains no search for the maximum, which the literal
// curve's time does.
void BM_SpectralDensityCurveCosinePerTerm(benchmark::State& state) {
  const DensityInputs in;
  SpectralOrdinates f{};
  for (auto _ : state) {
    cosinePerTermCurve(in.sAlpha, in.sMu, in.model.p, f, in.frame, in.model.q);
    benchmark::DoNotOptimize(f);
  }
  state.counters["ordinates"] = in.frame.right - in.frame.left + 1;
}
BENCHMARK(BM_SpectralDensityCurveCosinePerTerm);

void BM_Trend(benchmark::State& state) {
  const SeriesValues x = ki::largestSeries();
  const SeriesInfo info = ki::seriesOf(kMaxPoints);
  SeriesInfo trendInfo, residInfo;
  SeriesValues trend{}, residuals{};
  for (auto _ : state) {
    // The input series and its info are const, so every iteration fits the same values at the
    // highest degree.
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
    // All iterations share one generator, so each call starts from the state the previous one left
    // and the series need not repeat.
    simulateArma(model, kMaxPoints, values, seededRandom());
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_SimulateArma);

void BM_PeriodogramOrdinates(benchmark::State& state) {
  // The plain series takes the place of transform coefficients; no Fourier transform is run, so
  // only the step from r to the ordinates is timed.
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
  // The polynomial is built once and is const, so deflation cannot consume it and each iteration
  // searches for the roots of the same one.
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
  // The input comes from operatorCoefficients, not from auxiliaryPolynomial as in BM_FindAllRoots,
  // and the call fills a polar list as well. The two times are therefore not for the same call on
  // the same data.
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
  // The verdict is checked once before timing, so a change to the shared model that made it
  // unstable would show up as an error.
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
    // The first term depends only on i - j and is positive definite; the second adds a positive
    // semidefinite part of rank one. The matrix is therefore symmetric and nonsingular. Its
    // diagonal grows from 1 at i = 0 to 1 + 0.013 * 400 = 6.2 at i = 20.
    for (int j = 0; j <= kMaxRoots; ++j) A[i][j] = 1.0 / (1.0 + (i - j) * (i - j)) + 0.013 * i * j;
    b[i] = 0.37 * i - 1.2;
  }
  CoefficientVector x{};
  for (auto _ : state) {
    // The copy is inside the measured loop, so the figure includes copying the whole SolverMatrix.
    SolverMatrix work = A;
    solveLinearSystem(0, kMaxRoots + 1, work, x, b);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_SolveLinearSystem);

}  // namespace

// Expands to main, so it has to stand outside the anonymous namespace. The BENCHMARK lines above
// register their functions during static initialisation, before main runs.
BENCHMARK_MAIN();
