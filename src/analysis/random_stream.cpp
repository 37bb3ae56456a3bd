#include "analysis/random_stream.h"

#include <cmath>

#include "analysis/simulation.h"

namespace {

constexpr std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// ln 2 in two parts: the high part has its last 32 bits zero, so e ln2High is
// exact for any binary exponent e of a double.
constexpr double kLn2High = 6.93147180369123816490e-01;  // 0x3fe62e42fee00000
constexpr double kLn2Low = 1.90821492927058770002e-10;   // ln 2 - kLn2High
constexpr double kSqrtHalf = 0.70710678118654752440;

}  // namespace

std::uint64_t splitMix64(std::uint64_t& state) {
  state += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t xoshiro256StarStar(std::array<std::uint64_t, 4>& s) {
  const std::uint64_t result = rotateLeft(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotateLeft(s[3], 45);
  return result;
}

void seedStream(StreamState& stream, std::uint64_t seed) {
  std::uint64_t state = seed;
  for (std::uint64_t& w : stream.word) w = splitMix64(state);
  stream.seeded = true;
  stream.spareHeld = false;
  stream.spare = 0.0;
}

std::uint64_t streamWord(RandomState& random) {
  if (!random.stream.seeded) {
    const std::int32_t seed = random.chosenSeed >= 0 ? random.chosenSeed : clockSeed();
    seedStream(random.stream, static_cast<std::uint64_t>(seed));
  }
  return xoshiro256StarStar(random.stream.word);
}

double streamUniform(RandomState& random) {
  return static_cast<double>(streamWord(random) >> 11) * 0x1p-53;
}

double streamNormal(RandomState& random) {
  StreamState& stream = random.stream;
  if (stream.spareHeld) {
    stream.spareHeld = false;
    return stream.spare;
  }
  double a = 0.0, b = 0.0, s = 0.0;
  do {
    // 2u - 1 is exact: a multiple of 2^-52 in [-1, 1)
    a = 2.0 * streamUniform(random) - 1.0;
    b = 2.0 * streamUniform(random) - 1.0;
    s = a * a + b * b;
  } while (s >= 1.0 || s == 0.0);
  const double factor = std::sqrt(-2.0 * streamLog(s) / s);
  stream.spare = b * factor;
  stream.spareHeld = true;
  return a * factor;
}

double streamLog(double x) {
  // x = m 2^e with m in [1/2, 1), exactly; then m moved into [sqrt(1/2), sqrt(2))
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < kSqrtHalf) {
    m *= 2.0;
    --e;
  }
  // ln m = 2 atanh(t) = 2 (t + t^3/3 + t^5/5 + ...), t = (m - 1) / (m + 1), |t| < 0.1716;
  // the terms beyond t^23/23 are below 2^-60 of the sum
  const double f = m - 1.0;
  const double t = f / (2.0 + f);
  const double t2 = t * t;
  double series = 1.0 / 23.0;
  for (int k = 10; k >= 1; --k) series = 1.0 / (2 * k + 1) + t2 * series;
  const double lnM = 2.0 * t + 2.0 * t * (t2 * series);
  return e * kLn2High + (lnM + e * kLn2Low);
}
