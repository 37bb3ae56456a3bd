// The long-period stream of the Monte Carlo items: xoshiro256** and its seeding by
// SplitMix64 against their published reference outputs, the seeding from the
// chosen seed or the clock, the logarithm of the polar method against the C
// library's, and the normal deviates themselves.
#include "analysis/random_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/simulation.h"
#include "platform/terminal/terminal.h"

namespace {

// The first outputs of SplitMix64 from state 1234567, as its authors' reference
// code (Steele, Lea and Flood's algorithm in Vigna's splitmix64.c) gives them.
TEST(SplitMix64, ReferenceOutputsFromSeed1234567) {
  const std::uint64_t expected[] = {6457827717110365317ULL, 3203168211198807973ULL,
                                    9817491932198370423ULL, 4593380528125082431ULL,
                                    16408922859458223821ULL};
  std::uint64_t state = 1234567;
  for (const std::uint64_t e : expected) EXPECT_EQ(splitMix64(state), e);
}

// The first ten outputs of xoshiro256** from the state {1, 2, 3, 4}, as the
// reference code of Blackman and Vigna (xoshiro256starstar.c) gives them.
TEST(Xoshiro256StarStar, ReferenceOutputsFromState1234) {
  const std::uint64_t expected[] = {11520ULL,
                                    0ULL,
                                    1509978240ULL,
                                    1215971899390074240ULL,
                                    1216172134540287360ULL,
                                    607988272756665600ULL,
                                    16172922978634559625ULL,
                                    8476171486693032832ULL,
                                    10595114339597558777ULL,
                                    2904607092377533576ULL};
  std::array<std::uint64_t, 4> s{1, 2, 3, 4};
  for (const std::uint64_t e : expected) EXPECT_EQ(xoshiro256StarStar(s), e);
}

TimeOfDay noonish() { return TimeOfDay{12, 34, 56}; }

class FixedClock {
 public:
  explicit FixedClock(TimeOfDaySource source) : previous_(setTimeOfDaySource(source)) {}
  ~FixedClock() { setTimeOfDaySource(previous_); }

 private:
  TimeOfDaySource previous_;
};

// The stream's four words are the first four SplitMix64 outputs of the seed: the
// chosen one, or the clock's when none was chosen; and the stream runs on from
// there, untouched by the congruential generator's draws.
TEST(StreamSeeding, FromTheChosenSeedOrTheClock) {
  FixedClock clock(noonish);
  struct Case {
    std::int32_t chosen;
    std::uint64_t seed;
  };
  for (const Case c : {Case{1234567, 1234567}, Case{0, 0}, Case{714024, 714024},
                       Case{-1, static_cast<std::uint64_t>(clockSeed())}}) {
    SCOPED_TRACE(c.chosen);
    RandomState random;
    random.chosenSeed = c.chosen;
    EXPECT_FALSE(random.stream.seeded);
    std::uint64_t state = c.seed;
    std::array<std::uint64_t, 4> words{};
    for (std::uint64_t& w : words) w = splitMix64(state);
    std::array<std::uint64_t, 4> reference = words;
    uniformDeviate(random);  // the other generator's draw moves nothing of the stream
    for (int i = 0; i < 3; ++i) EXPECT_EQ(streamWord(random), xoshiro256StarStar(reference)) << i;
    EXPECT_TRUE(random.stream.seeded);
  }
  // one more draw of the congruential generator does not disturb the stream
  RandomState a, b;
  a.chosenSeed = b.chosenSeed = 20240;
  streamWord(a);
  streamWord(b);
  for (int i = 0; i < 50; ++i) uniformDeviate(a);
  EXPECT_EQ(streamWord(a), streamWord(b));
}

TEST(StreamUniform, TheTop53BitsOfTheWord) {
  RandomState random, words;
  random.chosenSeed = words.chosenSeed = 99;
  for (int i = 0; i < 1000; ++i) {
    const double u = streamUniform(random);
    EXPECT_EQ(u, std::ldexp(static_cast<double>(streamWord(words) >> 11), -53));
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

// The logarithm of +, -, * and / against the C library's, at most 2 units in the
// last place apart, over the polar method's range (0, 1) and beyond, down to the
// smallest s it can meet (2^-104) and in the reduction's seams near sqrt(1/2).
TEST(StreamLog, WithinTwoUnitsInTheLastPlaceOfTheLibrarys) {
  std::vector<double> xs = {1.0, 0.5, 2.0, 0.25, std::ldexp(1.0, -104), std::ldexp(1.0, -52),
                            0.7071067811865475, 0.7071067811865476, 1.4142135623730951,
                            0.9999999999999999, 1.0000000000000002, 1e300, 3.0};
  for (int i = 1; i <= 200000; ++i) xs.push_back(i / 200001.0);
  for (int i = 1; i <= 2000; ++i) xs.push_back(std::ldexp(1.0 + i / 2001.0, -i % 104));
  for (const double x : xs) {
    const double mine = streamLog(x);
    const double theirs = std::log(x);
    if (theirs == 0.0) {
      EXPECT_EQ(mine, 0.0);
      continue;
    }
    const double ulp = std::nextafter(std::fabs(theirs), INFINITY) - std::fabs(theirs);
    ASSERT_LE(std::fabs(mine - theirs), 2.0 * ulp) << x;
  }
}

// The polar method with both deviates of a pair: the first two deviates from
// the first accepted pair of uniforms, a f and b f with f = sqrt(-2 ln s / s).
TEST(StreamNormal, BothDeviatesOfThePolarPair) {
  RandomState random, uniforms;
  random.chosenSeed = uniforms.chosenSeed = 5;
  for (int pair = 0; pair < 100; ++pair) {
    double a = 0, b = 0, s = 0;
    do {
      a = 2.0 * streamUniform(uniforms) - 1.0;
      b = 2.0 * streamUniform(uniforms) - 1.0;
      s = a * a + b * b;
    } while (s >= 1.0 || s == 0.0);
    const double f = std::sqrt(-2.0 * streamLog(s) / s);
    ASSERT_EQ(streamNormal(random), a * f) << pair;
    ASSERT_EQ(streamNormal(random), b * f) << pair;
  }
}

// A million deviates: their mean, variance, share beyond 1.96 and fourth moment
// lie where a standard normal's do, each within 5.5 of its standard errors (a
// chance below 1e-7 each for a right generator).
TEST(StreamNormal, MomentsAndTailOfAMillionDeviates) {
  constexpr int kCount = 1000000;
  RandomState random;
  random.chosenSeed = 20240;
  double sum = 0, squares = 0, fourth = 0;
  int beyond = 0;
  for (int i = 0; i < kCount; ++i) {
    const double z = streamNormal(random);
    sum += z;
    squares += z * z;
    fourth += z * z * z * z;
    if (std::fabs(z) > 1.959963984540054) ++beyond;
  }
  const double n = kCount;
  EXPECT_NEAR(sum / n, 0.0, 5.5 * std::sqrt(1.0 / n));
  EXPECT_NEAR(squares / n, 1.0, 5.5 * std::sqrt(2.0 / n));          // var z^2 = 2
  EXPECT_NEAR(fourth / n, 3.0, 5.5 * std::sqrt(96.0 / n));          // var z^4 = 105 - 9
  EXPECT_NEAR(beyond / n, 0.05, 5.5 * std::sqrt(0.05 * 0.95 / n));
}

}  // namespace
