// The real Fourier transform at revised lengths the periodogram uses, beside a
// straightforward O(n^2) real DFT of the same length and scaling: one with a cosine
// and sine per term, one reading them from a table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "analysis/fft.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

SeriesValues sampleData() {
  SeriesValues x{};
  for (int t = 0; t < kMaxPoints; ++t) x[t] = 0.37 * t - 4.0 * std::sin(0.9 * t) + std::cos(2.1 * t);
  return x;
}

// r[k] = Re X_k / n for k = 0..n/2, r[n/2 + k] = Im X_k / n for k = 1..n/2 - 1.
void directRealDft(const SeriesValues& x, SeriesValues& r, int n) {
  const int s = n / 2;
  const double w = 2.0 * kPi / n;
  for (int k = 0; k <= s; ++k) {
    double re = 0.0;
    double im = 0.0;
    for (int t = 0; t < n; ++t) {
      const double angle = ((k * t) % n) * w;
      re += x[t] * std::cos(angle);
      im -= x[t] * std::sin(angle);
    }
    r[k] = re / n;
    if (k >= 1 && k < s) r[s + k] = im / n;
  }
}

// The same sums reading cos and sin of t 2 pi / n from a table filled per call.
void tabledRealDft(const SeriesValues& x, SeriesValues& r, int n) {
  const int s = n / 2;
  const double w = 2.0 * kPi / n;
  SeriesValues cosines, sines;
  for (int t = 0; t < n; ++t) {
    cosines[t] = std::cos(t * w);
    sines[t] = std::sin(t * w);
  }
  for (int k = 0; k <= s; ++k) {
    double re = 0.0;
    double im = 0.0;
    int angle = 0;  // (k t) mod n
    for (int t = 0; t < n; ++t) {
      re += x[t] * cosines[angle];
      im -= x[t] * sines[angle];
      angle += k;
      if (angle >= n) angle -= n;
    }
    r[k] = re / n;
    if (k >= 1 && k < s) r[s + k] = im / n;
  }
}

void BM_RealFourierTransform(benchmark::State& state) {
  const SeriesValues x = sampleData();
  SeriesValues r{};
  for (auto _ : state) {
    std::int16_t n = static_cast<std::int16_t>(state.range(0));
    realFourierTransform(x, r, n);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(n);
  }
}

void BM_DirectRealDft(benchmark::State& state) {
  const SeriesValues x = sampleData();
  SeriesValues r{};
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    directRealDft(x, r, n);
    benchmark::DoNotOptimize(r);
  }
}

void BM_TabledRealDft(benchmark::State& state) {
  const SeriesValues x = sampleData();
  SeriesValues r{};
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    tabledRealDft(x, r, n);
    benchmark::DoNotOptimize(r);
  }
}

}  // namespace

BENCHMARK(BM_RealFourierTransform)->Arg(16)->Arg(96)->Arg(198)->Arg(330)->Arg(490)->Arg(500);
BENCHMARK(BM_DirectRealDft)->Arg(16)->Arg(96)->Arg(198)->Arg(330)->Arg(490)->Arg(500);
BENCHMARK(BM_TabledRealDft)->Arg(16)->Arg(96)->Arg(198)->Arg(330)->Arg(490)->Arg(500);

BENCHMARK_MAIN();
