// The spectral density curve of an ARMA(20, 20) model, 511 ordinates, beside the
// way it was computed before in the same run: the two cosine sums of the
// coefficient autocovariances in extended precision, one library cosine per term.
// Before the timings it prints the worst relative error of both against the density
// evaluated in __float128 from the model as given (its roots in polar form, or its
// coefficients), for ARMA(20, 20) models whose poles all have modulus 0.9, 0.99 and
// 0.999; a curve that differs from its ordinate function makes its benchmark fail.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "analysis/spectral_density.h"
#include "kernel_inputs.h"
#include "support/exact_reference.h"

namespace {

namespace ki = kernel_inputs;

// The ordinate as it was: N / D with N = smu[0] + 2 sum smu[j] cos(j w) and
// D = salpha[0] + 2 sum salpha[j] cos(j w), the cosines shared by both sums.
double cosineSumOrdinate(const CoefficientVector& salpha, const CoefficientVector& smu, int p,
                         int q, double omega) {
  std::array<long double, kMaxLag + 1> cosine;
  const int terms = p > q ? p : q;
  for (int j = 1; j <= terms; ++j) cosine[j] = std::cos(static_cast<long double>(j) * omega);
  long double numerator = smu[0];
  for (int j = 1; j <= q; ++j) numerator += 2 * static_cast<long double>(smu[j]) * cosine[j];
  long double denominator = salpha[0];
  for (int j = 1; j <= p; ++j) denominator += 2 * static_cast<long double>(salpha[j]) * cosine[j];
  return static_cast<double>(numerator / denominator);
}

struct CosineSums {
  explicit CosineSums(const ArmaModel& model) : p(model.p), q(model.q) {
    coefficientAutocovariances(model.alpha, salpha, model.p);
    coefficientAutocovariances(model.mu, smu, model.q);
  }
  CoefficientVector salpha{};
  CoefficientVector smu{};
  int p;
  int q;
};

void cosineSumCurve(const CosineSums& sums, SpectralOrdinates& f, const PlotFrame& frame,
                    SeriesInfo& record) {
  const int width = frame.right - frame.left;
  record.indexMax = ki::kPi;
  record.indexMin = 0.0;
  record.valueMax = 0.0;
  record.valueMin = 0.0;
  const double delta = ki::kPi / width;
  double omega = 0.0;
  for (int i = 0; i <= width; ++i) {
    f[i] = cosineSumOrdinate(sums.salpha, sums.smu, sums.p, sums.q, omega);
    if (f[i] > record.valueMax) record.valueMax = f[i];
    omega = omega + delta;
  }
}

ArmaModel withForm(ArmaModel model, OperatorForm form) {
  model.poleForm = form;
  model.zeroForm = form;
  return model;
}

// An ARMA(20, 20) with every pole of the given modulus, zeros of modulus 0.4..0.85.
ArmaModel modelWithPoles(double modulus, OperatorForm form) {
  ArmaModel model = ki::largestModel();
  ki::pairedRoots(modulus, modulus, 0.05, model.alpha, model.poles, model.polarPoles);
  return withForm(model, form);
}

// The worst |f - exact| / exact over the 511 ordinates of the widest frame.
double worstError(const SpectralOrdinates& f, const ArmaModel& model) {
  const PlotFrame frame = ki::widestScreenFrame();
  const int width = frame.right - frame.left;
  const double delta = ki::kPi / width;
  double omega = 0.0;
  double worst = 0.0;
  for (int i = 0; i <= width; ++i) {
    const exact::Quad reference = exact::density(model, omega);
    worst = std::fmax(worst, std::fabs(static_cast<double>((f[i] - reference) / reference)));
    omega = omega + delta;
  }
  return worst;
}

void printAccuracy() {
  std::printf("Spectral density, ARMA(20, 20) x 511: worst relative error against __float128\n");
  std::printf("%-22s %-8s %14s %14s\n", "model given by", "modulus", "cosine sums", "now");
  const PlotFrame frame = ki::widestScreenFrame();
  for (const OperatorForm form : {OperatorForm::polarRoots, OperatorForm::coefficients}) {
    for (const double modulus : {0.9, 0.99, 0.999}) {
      const ArmaModel model = modelWithPoles(modulus, form);
      SpectralOrdinates before{}, now{};
      SeriesInfo record;
      cosineSumCurve(CosineSums(model), before, frame, record);
      spectralDensityCurve(spectralModelOf(model), now, frame, record);
      std::printf("%-22s %-8g %14.3g %14.3g\n",
                  form == OperatorForm::coefficients ? "coefficients" : "roots (polar)", modulus,
                  worstError(before, model), worstError(now, model));
    }
  }
  std::fflush(stdout);
}

// The curve against spectralOrdinate at the same accumulated frequencies, bit for bit.
bool curveIsTheOrdinateFunction(const SpectralModel& density, const PlotFrame& frame) {
  SpectralOrdinates f{}, literal{};
  SeriesInfo record;
  spectralDensityCurve(density, f, frame, record);
  const double delta = ki::kPi / (frame.right - frame.left);
  double omega = 0.0;
  for (int i = 0; i <= frame.right - frame.left; ++i) {
    literal[i] = spectralOrdinate(density, omega);
    omega = omega + delta;
  }
  return std::memcmp(f.data(), literal.data(), sizeof f) == 0;
}

void curveOfForm(benchmark::State& state, OperatorForm form) {
  const ArmaModel model = withForm(ki::largestModel(), form);
  const PlotFrame frame = ki::widestScreenFrame();
  const SpectralModel density = spectralModelOf(model);
  if (!curveIsTheOrdinateFunction(density, frame)) {
    state.SkipWithError("the curve differs from spectralOrdinate");
    return;
  }
  SpectralOrdinates f{};
  SeriesInfo record;
  for (auto _ : state) {
    spectralDensityCurve(spectralModelOf(model), f, frame, record);
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(record);
  }
  state.counters["ordinates"] = frame.right - frame.left + 1;
}

void BM_SpectralDensityCurveFromRoots(benchmark::State& state) {
  curveOfForm(state, OperatorForm::polarRoots);
}
BENCHMARK(BM_SpectralDensityCurveFromRoots);

void BM_SpectralDensityCurveFromCoefficients(benchmark::State& state) {
  curveOfForm(state, OperatorForm::coefficients);
}
BENCHMARK(BM_SpectralDensityCurveFromCoefficients);

// The peer: the cosine sums, their coefficient autocovariances included.
void BM_SpectralDensityCurveCosineSums(benchmark::State& state) {
  const ArmaModel model = ki::largestModel();
  const PlotFrame frame = ki::widestScreenFrame();
  SpectralOrdinates f{};
  SeriesInfo record;
  for (auto _ : state) {
    cosineSumCurve(CosineSums(model), f, frame, record);
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(record);
  }
  state.counters["ordinates"] = frame.right - frame.left + 1;
}
BENCHMARK(BM_SpectralDensityCurveCosineSums);

}  // namespace

int main(int argc, char** argv) {
  printAccuracy();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
