#include "analysis/simulation.h"

#include <array>
#include <cmath>

#include "analysis/random_stream.h"
#include "core/complex_arithmetic.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr std::int32_t kModulus = 714025;
constexpr std::int32_t kMultiplier = 1366;
constexpr std::int32_t kIncrement = 150889;
constexpr double kUniformScale = 1.400512e-6;
constexpr int kTableLast = kShuffleSize - 1;  // entries 1..100 shuffle; entry 0 is the output
constexpr int kWarmUpPerLag = 10;

// 1366 seed + 150889 stays below 2^31 for every seed below the modulus.
static_assert(static_cast<long long>(kMultiplier) * (kModulus - 1) + kIncrement < (1LL << 31));

std::int32_t nextState(std::int32_t seed) { return (kMultiplier * seed + kIncrement) % kModulus; }

}  // namespace

std::int32_t clockSeed() {
  const TimeOfDay t = timeOfDay();
  // Sixtieths of a second within the hour: 12 min 34 s and 50 hundredths give 43200 + 2040 + 30 =
  // 45270.
  return 3600 * t.minutes + 60 * t.seconds + (60 * t.hundredths) / 100;
}

double uniformDeviate(RandomState& random) {
  std::int32_t& seed = random.seed;
  std::array<std::int32_t, kShuffleSize>& table = random.shuffleTable;
  // State 0 is a state of the generator's one cycle like any other (the next is
  // 150889): only a seed below 0 asks for seeding, so the cycle is never restarted
  // from the chosen seed in the middle of a run.
  if (seed < 0) {
    seed = random.chosenSeed >= 0 ? random.chosenSeed : clockSeed();
    for (int i = 0; i <= kTableLast; ++i) {
      seed = nextState(seed);
      table[i] = seed;
    }
  }
  // j = 1 + floor(100 output / 714025), an index 1..100
  const int j = 1 + (kTableLast * table[0]) / kModulus;
  table[0] = table[j];
  seed = nextState(seed);
  table[j] = seed;
  return table[0] * kUniformScale;
}

double normalDeviate(RandomState& random) {
  double a = 0.0;
  double s = 2.0;
  // The initial s = 2 forces a first pass. Points outside the unit circle are redrawn, as is s =
  // 0, where the logarithm and the division would fail.
  while (s >= 1.0 || s == 0.0) {
    a = 2.0 * uniformDeviate(random) - 1.0;
    const double b = 2.0 * uniformDeviate(random) - 1.0;
    s = a * a + b * b;
  }
  // a sqrt(-2 ln s / s); the second deviate of the pair is not kept
  return a * std::sqrt(-2.0 * std::log(s) / s);
}

namespace {

// simulateArma's recursion with the noise drawn by `deviate`.
template <typename Deviate>
void simulateArmaWith(const ArmaModel& model, std::int16_t N, SeriesValues& values,
                      Deviate deviate) {
  const int p = model.p < 0 ? 0 : (model.p > kMaxLag ? kMaxLag : model.p);
  const int q = model.q < 0 ? 0 : (model.q > kMaxLag ? kMaxLag : model.q);
  const int count = N < 0 ? 0 : (N > kMaxPoints ? kMaxPoints : N);
  const CoefficientVector& alpha = model.alpha;  // alpha[0] = 0 (no model) is taken as 1
  const CoefficientVector& mu = model.mu;
  const int r = (p > q ? p : q) + 1;
  const int warmUp = kWarmUpPerLag * p;

  // y[r - 1], y[r - 2], ... (and e likewise) hold the latest, second latest, ... values
  std::array<double, kMaxLag + 2> y{};
  std::array<double, kMaxLag + 2> e{};
  for (int t = -warmUp; t <= count - 1; ++t) {
    y[r] = 0.0;
    for (int j = p; j >= 1; --j) {
      y[r] = y[r] - alpha[j] * y[r - j];
      y[r - j - 1] = y[r - j];
    }
    for (int j = q; j >= 1; --j) {
      y[r] = y[r] + mu[j] * e[r - j];
      e[r - j - 1] = e[r - j];
    }
    e[r] = deviate();
    y[r] = y[r] + mu[0] * e[r];
    if (alpha[0] != 0.0) y[r] = y[r] / alpha[0];
    e[r - 1] = e[r];
    y[r - 1] = y[r];
    if (t >= 0) values[t] = y[r];
  }
}

}  // namespace

void simulateArma(const ArmaModel& model, std::int16_t N, SeriesValues& values,
                  RandomState& random) {
  simulateArmaWith(model, N, values, [&random] { return normalDeviate(random); });
}

void simulateArmaFromStream(const ArmaModel& model, std::int16_t N, SeriesValues& values,
                            RandomState& random) {
  simulateArmaWith(model, N, values, [&random] { return streamNormal(random); });
}

void simulateSeries(const ArmaModel& model, SeriesInfo& series, SeriesValues& values,
                    RandomState& random) {
  simulateArma(model, series.n, values, random);
  const int n = series.n > kMaxPoints ? kMaxPoints : series.n;
  // a fitted model's level and spread; a typed one (1 and 0) is left bit for bit
  if (model.noiseVariance != 1.0 || model.mean != 0.0) {
    const double spread = std::sqrt(model.noiseVariance);
    for (int i = 0; i < n; ++i) values[i] = model.mean + spread * values[i];
  }
  series.valueMax = values[0];
  series.valueMin = values[0];
  for (int i = 0; i < n; ++i) {
    series.valueMax = realMax(series.valueMax, values[i]);
    series.valueMin = realMin(series.valueMin, values[i]);
  }
  series.indexMax = n - 1;
  series.indexMin = 0;
  series.empirical = false;
  series.simulated = true;
  series.empty = false;
  series.frequency = 0;
}
