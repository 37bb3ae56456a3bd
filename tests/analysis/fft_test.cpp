/*
 * Checks the Fourier transform layer by layer: how a length is factored, how a series is trimmed
 * to a length the transform takes, the digit-reversed order of the output, the complex transform
 * and the real one built on these. Results are held to two kinds of reference: direct sums, with a
 * tolerance relative to the largest coefficient, and a plain rendering of the formulas, bit for
 * bit. A complex transform needs its calls in order: factorLength fills the factors, mixedRadixFft
 * the products p and q, and unscramble reads both. The real transform does its own trimming and
 * hands back the revised length through its length argument.
 */
#include "analysis/fft.h"

#include <gtest/gtest.h>

#include "support/direct_dft.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr long double kPiLong = 3.141592653589793238462643383279502884L;

// Largest coefficient error of the transform, relative to its largest coefficient.
constexpr double kRelativeTolerance = 1e-14;

// The factors of n in the order the transform takes them. A FactorList holds them from index 1 on;
// entry 0 is kept for the starting value of the running products, so the copy begins at begin() +
// 1.
std::vector<int> factorsOf(int n) {
  std::int16_t c = 0;
  FactorList f{};
  factorLength(static_cast<std::int16_t>(n), c, f);
  return std::vector<int>(f.begin() + 1, f.begin() + 1 + c);
}

// At least three prime factors, none above 23, found by plain trial division.
bool admissibleHalf(int s) {
  int count = 0;
  int rest = s;
  for (int d = 2; d <= rest; ++d) {
    while (rest % d == 0) {
      // As d rises and its multiples are divided out, whatever d still divides rest is prime. For
      // 58 the 2 leaves 29, which is refused at d = 29; for 20 the factors 2, 2, 5 make a count of
      // 3, just enough.
      if (d > 23) return false;
      rest /= d;
      ++count;
    }
  }
  return count >= 3;
}

// Every half length trimLength reaches from series of 16 to 500 values.
std::set<int> admissibleHalvesReached() {
  // Neighbouring lengths share a half (16 to 23 values all come to 8), and the set keeps each one
  // once, so that later tests transform it once.
  std::set<int> halves;
  for (int n = 16; n <= 500; ++n) {
    std::int16_t s = 0, c = 0;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(n), s, c, f);
    halves.insert(s);
  }
  return halves;
}

// Comparing bit patterns is stricter than == on doubles: 0.0 and -0.0 differ here, and a NaN
// equals itself.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Values with some entropy in [-1, 1), the same on every platform.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : engine_(seed) {}
  // The top 53 bits times 2^-52 lie in [0, 2) and fit a double without rounding; less 1 they reach
  // at most 1 - 2^-52. The standard fixes the output of mt19937_64 but not that of its
  // distributions, hence the scaling by hand.
  double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-52 - 1.0; }

 private:
  std::mt19937_64 engine_;
};

// The transform exactly as its formulas read: per pass the R x R tables, and for
// each element of each pass its own cosine and sine of ((j K P) mod N) w.
void literalMixedRadixFft(SeriesValues& re, SeriesValues& im, FactorList& f, int c, int n,
                          FactorList& p, FactorList& q) {
  // Starting values for the recurrences: p[g] is the product of the factors before pass g, q[g]
  // what is left of n after it. For 12 = 2 * 3 * 2, p runs 1, 2, 6 and q runs 6, 2, 1.
  f[0] = 1;
  p[0] = 1;
  q[0] = static_cast<std::int16_t>(n);
  const double w = 2.0 * kPi / n;
  for (int g = 1; g <= c; ++g) {
    p[g] = static_cast<std::int16_t>(p[g - 1] * f[g - 1]);
    q[g] = static_cast<std::int16_t>(q[g - 1] / f[g]);
    const int r = f[g];
    // Room for a radix up to 26; the lengths tested have no factor above 23.
    double cs[26][26], sn[26][26];
    for (int j = 0; j < r; ++j)
      for (int k = 0; k < r; ++k) {
        // The product is reduced modulo r before the multiplication, which keeps the angle below 2
        // pi. The results are compared bit for bit, so regrouping this expression could change the
        // last bits and fail the test.
        cs[j][k] = std::cos(((j * k) % r) * (2.0 * kPi / r));
        sn[j][k] = std::sin(((j * k) % r) * (2.0 * kPi / r));
      }
    // Each block holds r * q[g] elements, and the r inputs of one small transform lie q[g] apart.
    // With n = 12 the first pass (r = 2, q = 6) pairs 0 with 6; the second (r = 3, q = 2) takes 0,
    // 2, 4 and has blocks at 0 and 6.
    for (int b = 0; b < n; b += r * q[g]) {
      for (int kk = 0; kk < q[g]; ++kk) {
        // The outputs go back to the places the inputs came from, so the inputs are copied out
        // first.
        double xr[26], xi[26];
        for (int j = 0; j < r; ++j) {
          xr[j] = re[b + kk + j * q[g]];
          xi[j] = im[b + kk + j * q[g]];
        }
        for (int j = 0; j < r; ++j) {
          double sr = 0.0, si = 0.0;
          for (int k = 0; k < r; ++k) {
            // The product of x and exp(-i angle), the forward sign, split into its real and
            // imaginary parts. The order of the sum over k is part of what the bit comparison
            // fixes.
            sr = sr + (xr[k] * cs[j][k] + xi[k] * sn[j][k]);
            si = si + (xi[k] * cs[j][k] - xr[k] * sn[j][k]);
          }
          re[b + kk + j * q[g]] = sr;
          im[b + kk + j * q[g]] = si;
        }
        // After the last pass q[g] is 1, so kk is 0 and each rotation would be by a zero angle.
        if (g < c) {
          for (int j = 0; j < r; ++j) {
            const int at = b + kk + j * q[g];
            // As p[g] * r * q[g] = n, the product j * kk * p[g] stays below n and the angle below
            // 2 pi. In the first pass for n = 12, j = 1 and kk = 5 give 5 twelfths of a turn.
            const double theta = ((j * kk * p[g]) % n) * w;
            const double x = re[at], y = im[at];
            re[at] = std::cos(theta) * x + std::sin(theta) * y;
            im[at] = std::cos(theta) * y - std::sin(theta) * x;
          }
        }
      }
    }
  }
}

// Natural order by placing X_b = element digitReversedIndex(b), one index at a time.
void literalUnscramble(SeriesValues& re, SeriesValues& im, int n, int c, const FactorList& p,
                       const FactorList& q) {
  // Reading from copies lets the elements be placed in any order without overwriting one still
  // needed.
  const SeriesValues oldRe = re, oldIm = im;
  for (int b = 0; b < n; ++b) {
    const int from = digitReversedIndex(static_cast<std::int16_t>(b), static_cast<std::int16_t>(c), p, q);
    re[b] = oldRe[from];
    im[b] = oldIm[from];
  }
}

// Transforms re/im of length n (factored by factorLength) into natural order.
void transform(SeriesValues& re, SeriesValues& im, int n) {
  std::int16_t c = 0;
  FactorList f{}, p{}, q{};
  // p and q are still zero here; mixedRadixFft fills them, and unscramble needs them to undo the
  // digit reversal.
  factorLength(static_cast<std::int16_t>(n), c, f);
  mixedRadixFft(re, im, f, c, static_cast<std::int16_t>(n), p, q);
  unscramble(re, im, static_cast<std::int16_t>(n), c, p, q);
}

TEST(FactorLength, OrdersFactorsForTheTransform) {
  // A prime that occurs twice is placed once on either side, and what has no partner stands in the
  // middle: 60 = 2 * 2 * 3 * 5 gives 2, 5, 3, 2. Length 1 counts as a single factor 1.
  const struct {
    int n;
    std::vector<int> order;
  } cases[] = {
      {12, {2, 3, 2}},          {30, {5, 2, 3}},          {60, {2, 5, 3, 2}},
      {72, {2, 3, 2, 3, 2}},    {100, {2, 5, 5, 2}},      {198, {3, 11, 2, 3}},
      {500, {2, 5, 5, 5, 2}},   {16, {2, 2, 2, 2}},       {17, {17}},
      {1, {1}},
  };
  for (const auto& tc : cases) EXPECT_EQ(factorsOf(tc.n), tc.order) << "n = " << tc.n;
}

TEST(FactorLength, EveryLengthGivesAPermutationOfItsPrimeFactors) {
  // 32767 is the largest length an int16_t holds. The loop starts at 2 because 1 has no primes,
  // while factorLength gives it the factor 1.
  for (int n = 2; n <= 32767; ++n) {
    std::vector<int> sorted = factorsOf(n);
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> primes;
    for (int d = 2, rest = n; rest > 1; ++d)
      while (rest % d == 0) primes.push_back(d), rest /= d;
    ASSERT_EQ(sorted, primes) << "n = " << n;
  }
}

TEST(TrimLength, RevisedLengthTable) {
  // The orders listed are those of the full revised length, not of its half. For 31 values the
  // halves 15, 14 and 13 have fewer than three prime factors, so 12 = 2 * 2 * 3 is taken and 24
  // values remain.
  const struct {
    int n;
    int revised;
    std::vector<int> order;
  } cases[] = {
      {16, 16, {2, 2, 2, 2}},      {23, 16, {2, 2, 2, 2}},       {24, 24, {2, 3, 2, 2}},
      {31, 24, {2, 3, 2, 2}},      {47, 40, {2, 5, 2, 2}},       {50, 48, {2, 2, 3, 2, 2}},
      {97, 96, {2, 2, 3, 2, 2, 2}}, {199, 198, {3, 11, 2, 3}},   {229, 228, {2, 19, 3, 2}},
      {333, 330, {11, 2, 3, 5}},   {499, 490, {7, 5, 2, 7}},     {500, 500, {2, 5, 5, 5, 2}},
  };
  for (const auto& tc : cases) {
    std::int16_t s = 0, c = 0;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(tc.n), s, c, f);
    EXPECT_EQ(2 * s, tc.revised) << "n = " << tc.n;
    EXPECT_EQ(factorsOf(2 * s), tc.order) << "n = " << tc.n;
  }
  // The halves 9, 10 and 11 have at most two prime factors, so all of these lengths fall back to 8
  // = 2 * 2 * 2.
  for (int n = 17; n <= 22; ++n) {
    std::int16_t s = 0, c = 0;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(n), s, c, f);
    EXPECT_EQ(s, 8) << "n = " << n;
  }
}

TEST(TrimLength, KeepsTheLargestAdmissibleLengthDroppingAtMostEleven) {
  int firstToLoseEleven = 0;
  for (int n = 16; n <= 500; ++n) {
    std::int16_t s = 0, c = 0;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(n), s, c, f);
    const int revised = 2 * s;
    ASSERT_TRUE(admissibleHalf(s)) << "n = " << n;
    ASSERT_LE(revised, n);
    ASSERT_LE(n - revised, 11) << "n = " << n;
    // Each half between the chosen one and n / 2 must be refused by the independent trial
    // division, which makes the chosen one the largest.
    for (int longer = s + 1; 2 * longer <= n; ++longer)
      ASSERT_FALSE(admissibleHalf(longer)) << "n = " << n << " skips " << 2 * longer;
    // The factors handed back are those of the half length.
    std::vector<int> returned(f.begin() + 1, f.begin() + 1 + c);
    ASSERT_EQ(returned, factorsOf(s));
    if (n - revised == 11 && firstToLoseEleven == 0) firstToLoseEleven = n;
  }
  // For 431 the halves 215 to 211 each have a factor above 23, as 215 = 5 * 43; the next, 210 = 2
  // * 3 * 5 * 7, keeps 420 values.
  EXPECT_EQ(firstToLoseEleven, 431);
}

// Up to the capacity of a series the rule drops at most 55 values, less than 2% of
// any series from 501 values on (11 of 587), and keeps the largest admissible
// length with its factors.
TEST(TrimLength, UpToTheCapacityDropsAtMostFiftyFive) {
  int firstToLoseFiftyFive = 0;
  for (int n = 501; n <= kMaxPoints; ++n) {
    std::int16_t s = 0, c = 0;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(n), s, c, f);
    const int revised = 2 * s;
    ASSERT_TRUE(admissibleHalf(s)) << "n = " << n;
    ASSERT_LE(revised, n);
    ASSERT_LE(n - revised, 55) << "n = " << n;
    ASSERT_LT(100.0 * (n - revised) / n, 2.0) << "n = " << n;
    for (int longer = s + 1; 2 * longer <= n; ++longer)
      ASSERT_FALSE(admissibleHalf(longer)) << "n = " << n << " skips " << 2 * longer;
    std::vector<int> returned(f.begin() + 1, f.begin() + 1 + c);
    ASSERT_EQ(returned, factorsOf(s));
    if (n - revised == 55 && firstToLoseFiftyFive == 0) firstToLoseFiftyFive = n;
  }
  // Here 4624 values are kept, the half being 2312 = 2 * 2 * 2 * 17 * 17.
  EXPECT_EQ(firstToLoseFiftyFive, 4679);
}

TEST(TrimLength, ShorterThanSixteenHasNoRevisedLength) {
  for (int n : {15, 8, 1, 0, -4}) {
    // Starting from 99 shows that the zeros below are written by the call and not left over.
    std::int16_t s = 99, c = 99;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(n), s, c, f);
    EXPECT_EQ(s, 0) << "n = " << n;
    EXPECT_EQ(c, 0) << "n = " << n;
  }
}

TEST(DigitReversedIndex, FactorsTwoThreeTwo) {
  SeriesValues re{}, im{};
  std::int16_t c = 0;
  FactorList f{}, p{}, q{};
  factorLength(12, c, f);
  // The data are all zero: the transform is run only to fill p and q.
  mixedRadixFft(re, im, f, c, 12, p, q);
  EXPECT_EQ(std::vector<int>(p.begin() + 1, p.begin() + 4), (std::vector<int>{1, 2, 6}));
  EXPECT_EQ(std::vector<int>(q.begin() + 1, q.begin() + 4), (std::vector<int>{6, 2, 1}));
  // The digits of k count in steps of p and are put back in steps of q. For k = 5 = 1 * 1 + 2 * 2
  // + 0 * 6 the index is 1 * 6 + 2 * 2 + 0 * 1 = 10.
  const int expected[12] = {0, 6, 2, 8, 4, 10, 1, 7, 3, 9, 5, 11};
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(digitReversedIndex(static_cast<std::int16_t>(k), c, p, q), expected[k]) << "k = " << k;
}

TEST(MixedRadixFft, PulseAndConstantForEveryAdmissibleLength) {
  for (int n : admissibleHalvesReached()) {
    SeriesValues re{}, im{};
    re[0] = 1.0;
    transform(re, im, n);
    for (int k = 0; k < n; ++k) {
      ASSERT_NEAR(re[k], 1.0, 1e-15) << "pulse, N = " << n << ", k = " << k;
      ASSERT_NEAR(im[k], 0.0, 1e-15) << "pulse, N = " << n << ", k = " << k;
    }
    // The transform works in place, so both arrays are set afresh. A constant 1 sums to n at k = 0
    // and cancels elsewhere, with tolerances that grow with n.
    for (int t = 0; t < n; ++t) re[t] = 1.0, im[t] = 0.0;
    transform(re, im, n);
    ASSERT_NEAR(re[0], n, n * 1e-15) << "constant, N = " << n;
    ASSERT_NEAR(im[0], 0.0, n * 1e-15) << "constant, N = " << n;
    for (int k = 1; k < n; ++k) {
      ASSERT_NEAR(re[k], 0.0, n * 1e-14) << "constant, N = " << n << ", k = " << k;
      ASSERT_NEAR(im[k], 0.0, n * 1e-14) << "constant, N = " << n << ", k = " << k;
    }
  }
}

TEST(MixedRadixFft, UnscrambledOutputEqualsDirectTransform) {
  Noise noise(20240611);
  std::set<int> lengths = admissibleHalvesReached();
  lengths.insert(12);
  lengths.insert(72);
  for (int n : lengths) {
    SeriesValues re{}, im{};
    for (int t = 0; t < n; ++t) re[t] = noise.next(), im[t] = noise.next();
    // The direct sums must be taken first, since transform overwrites re and im.
    const direct_dft::Spectrum expected = direct_dft::transform(re, im, n);
    transform(re, im, n);
    long double largest = 0, error = 0;
    for (int k = 0; k < n; ++k) {
      largest = std::max(largest, std::hypot(expected.re[k], expected.im[k]));
      error = std::max(error, std::hypot(re[k] - expected.re[k], im[k] - expected.im[k]));
    }
    EXPECT_LE(error, kRelativeTolerance * largest) << "N = " << n;
  }
}

TEST(MixedRadixFft, SameBitsAsTheFormulaWithItsOwnAngles) {
  Noise noise(77);
  for (int n : admissibleHalvesReached()) {
    SeriesValues re{}, im{};
    for (int t = 0; t < n; ++t) re[t] = noise.next(), im[t] = noise.next();
    SeriesValues literalRe = re, literalIm = im;
    std::int16_t c = 0;
    FactorList f{}, p{}, q{};
    factorLength(static_cast<std::int16_t>(n), c, f);
    // The plain version writes its own starting factor and products, so it gets separate lists;
    // those of the program can then be compared whole, entry 0 included.
    FactorList lf = f, lp{}, lq{};
    mixedRadixFft(re, im, f, c, static_cast<std::int16_t>(n), p, q);
    literalMixedRadixFft(literalRe, literalIm, lf, c, n, lp, lq);
    ASSERT_EQ(p, lp);
    ASSERT_EQ(q, lq);
    unscramble(re, im, static_cast<std::int16_t>(n), c, p, q);
    literalUnscramble(literalRe, literalIm, n, c, lp, lq);
    for (int k = 0; k < n; ++k) {
      ASSERT_EQ(bits(re[k]), bits(literalRe[k])) << "N = " << n << ", k = " << k;
      ASSERT_EQ(bits(im[k]), bits(literalIm[k])) << "N = " << n << ", k = " << k;
    }
  }
}

// The tables kept from one transform to the next belong to the length and the
// factor order at hand: lengths and orders in turn, each back again after another,
// still give the formula's bits.
TEST(MixedRadixFft, KeptTablesFollowTheLengthAndTheFactorOrder) {
  // 12 and 500 each appear in several factor orders, which is why the factors are set by hand:
  // factorLength gives a single order for a length.
  const std::vector<std::vector<std::int16_t>> orders = {
      {2, 3, 2}, {3, 2, 2}, {2, 5, 5, 5, 2}, {2, 2, 3}, {2, 3, 2}, {5, 2, 5, 2, 5}, {2, 5, 5, 5, 2}};
  Noise noise(5);
  for (const auto& order : orders) {
    int n = 1;
    for (std::int16_t radix : order) n *= radix;
    const std::int16_t c = static_cast<std::int16_t>(order.size());
    FactorList f{}, p{}, q{};
    std::copy(order.begin(), order.end(), f.begin() + 1);
    FactorList lf = f, lp{}, lq{};
    SeriesValues re{}, im{};
    for (int t = 0; t < n; ++t) re[t] = noise.next(), im[t] = noise.next();
    SeriesValues literalRe = re, literalIm = im;
    mixedRadixFft(re, im, f, c, static_cast<std::int16_t>(n), p, q);
    literalMixedRadixFft(literalRe, literalIm, lf, c, n, lp, lq);
    ASSERT_EQ(p, lp);
    // Neither result is unscrambled: both are left in the same digit-reversed order, so they
    // compare element by element.
    for (int k = 0; k < n; ++k) {
      ASSERT_EQ(bits(re[k]), bits(literalRe[k])) << "N = " << n << ", k = " << k;
      ASSERT_EQ(bits(im[k]), bits(literalIm[k])) << "N = " << n << ", k = " << k;
    }
  }
  // The real transform of one series at two lengths in turn: the same bits each time.
  SeriesValues x{};
  for (int t = 0; t < kMaxPoints; ++t) x[t] = noise.next();
  SeriesValues first500{}, first96{};
  std::int16_t n500 = 500, n96 = 96;
  realFourierTransform(x, first500, n500);
  realFourierTransform(x, first96, n96);
  // The two lengths alternate, so each call follows one of the other length. The length arguments
  // are fresh each round because the transform writes to them.
  for (int round = 0; round < 2; ++round) {
    SeriesValues again500{}, again96{};
    std::int16_t m500 = 500, m96 = 96;
    realFourierTransform(x, again500, m500);
    realFourierTransform(x, again96, m96);
    for (int k = 0; k < n500; ++k) ASSERT_EQ(bits(again500[k]), bits(first500[k])) << k;
    for (int k = 0; k < n96; ++k) ASSERT_EQ(bits(again96[k]), bits(first96[k])) << k;
  }
}

// r[k] = Re X_k / n', r[s + k] = Im X_k / n' of the direct real transform.
TEST(RealFourierTransform, RandomDataGivesScaledDirectCoefficients) {
  Noise noise(4242);
  for (int n : {16, 17, 50, 97, 199, 229, 333, 431, 499, 500, 501}) {
    SeriesValues x{}, r{};
    // Values are set beyond n as well, so that reading past the revised length would spoil the
    // comparison. The level 3 makes the coefficient at k = 0 the largest, near 3.
    for (int t = 0; t < kMaxPoints; ++t) x[t] = 3.0 + noise.next();
    std::int16_t length = static_cast<std::int16_t>(n);
    realFourierTransform(x, r, length);
    std::int16_t s = 0, c = 0;
    FactorList f{};
    trimLength(static_cast<std::int16_t>(n), s, c, f);
    ASSERT_EQ(length, 2 * s) << "n = " << n;
    const direct_dft::Spectrum direct = direct_dft::realTransform(x, length);
    long double largest = 0, error = 0;
    for (int k = 0; k <= s; ++k) {
      const long double sr = direct.re[k] / length;
      const long double si = direct.im[k] / length;
      largest = std::max({largest, std::fabs(sr), std::fabs(si)});
      error = std::max(error, std::fabs(r[k] - sr));
      // At k = 0 and k = s the imaginary part of a real series is zero and has no place of its
      // own; r[s] holds the real part at s. With s = 8 the real parts fill r[0] to r[8] and the
      // imaginary ones r[9] to r[15].
      if (k >= 1 && k <= s - 1) error = std::max(error, std::fabs(r[s + k] - si));
    }
    EXPECT_LE(error, kRelativeTolerance * largest) << "n = " << n;
  }
}

// Long series: the coefficients at 40 frequencies spread over 0..s, against their
// sums by definition in long double (cosines and sines of the n' angles tabled).
TEST(RealFourierTransform, LongSeriesGiveScaledDirectCoefficients) {
  Noise noise(1871);
  for (int n : {2820, 4679, 7980, kMaxPoints - 1, kMaxPoints}) {
    SeriesValues x{}, r{};
    for (int t = 0; t < kMaxPoints; ++t) x[t] = 3.0 + noise.next() + std::sin(0.0037 * t);
    std::int16_t length = static_cast<std::int16_t>(n);
    realFourierTransform(x, r, length);
    const int s = length / 2;
    std::vector<long double> cosines(static_cast<std::size_t>(length));
    std::vector<long double> sines(static_cast<std::size_t>(length));
    for (int a = 0; a < length; ++a) {
      cosines[static_cast<std::size_t>(a)] = std::cos(2 * direct_dft::kPi * a / length);
      sines[static_cast<std::size_t>(a)] = std::sin(2 * direct_dft::kPi * a / length);
    }
    long double largest = 0, error = 0;
    for (int j = 0; j <= 40; ++j) {
      // Integer division spreads j over the range and includes both ends: j = 0 gives 0 and j = 40
      // gives s.
      const int k = j * s / 40;
      long double sr = 0, si = 0;
      for (int t = 0; t < length; ++t) {
        // The angle depends only on k * t modulo the length, so the tabled cosines and sines serve
        // all products.
        const auto a = static_cast<std::size_t>((static_cast<long>(k) * t) % length);
        sr += x[t] * cosines[a];
        si -= x[t] * sines[a];
      }
      sr /= length;
      si /= length;
      largest = std::max({largest, std::fabs(sr), std::fabs(si)});
      error = std::max(error, std::fabs(r[k] - sr));
      if (k >= 1 && k <= s - 1) error = std::max(error, std::fabs(r[s + k] - si));
    }
    EXPECT_LE(error, kRelativeTolerance * largest) << "n = " << n;
  }
}

TEST(RealFourierTransform, SeventeenValuesUseSixteenAndIgnoreTheLast) {
  Noise noise(9);
  SeriesValues x{};
  for (int t = 0; t < 17; ++t) x[t] = noise.next();
  SeriesValues other = x;
  // A value this large would show in the coefficients if the seventeenth were used at all.
  other[16] = 1e6;
  SeriesValues r{}, rOther{};
  std::int16_t n = 17, nOther = 17;
  realFourierTransform(x, r, n);
  realFourierTransform(other, rOther, nOther);
  EXPECT_EQ(n, 16);
  EXPECT_EQ(nOther, 16);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(bits(r[k]), bits(rOther[k])) << "k = " << k;
}

TEST(RealFourierTransform, PureCosineHasOneCoefficient) {
  SeriesValues x{};
  for (int t = 0; t < 16; ++t) x[t] = std::cos(2.0 * kPi * 3.0 * t / 16.0);
  SeriesValues r{};
  std::int16_t n = 16;
  realFourierTransform(x, r, n);
  ASSERT_EQ(n, 16);
  // The squares of the cosine sum to 8 over 16 values, and the division by the length leaves 0.5
  // at k = 3.
  for (int k = 0; k <= 8; ++k) EXPECT_NEAR(r[k], k == 3 ? 0.5 : 0.0, 1e-15) << "r[" << k << "]";
  for (int k = 1; k <= 7; ++k) EXPECT_NEAR(r[8 + k], 0.0, 1e-15) << "r[" << 8 + k << "]";
}

TEST(RealFourierTransform, ResultMayOverwriteTheData) {
  Noise noise(5);
  SeriesValues x{};
  for (int t = 0; t < 100; ++t) x[t] = noise.next();
  SeriesValues r{};
  std::int16_t n = 100, nSame = 100;
  realFourierTransform(x, r, n);
  // The data and the result are the same array, so the transform must have read what it needs
  // before it writes there. The separate result is taken first, while x still holds the data; 100
  // values are not trimmed, so all are compared.
  realFourierTransform(x, x, nSame);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(bits(x[k]), bits(r[k])) << "k = " << k;
}

TEST(RealFourierTransform, ShortSeriesIsNotTransformed) {
  SeriesValues x{}, r{};
  x.fill(1.0);
  // The marker value shows that a series too short to transform leaves the result array as it was;
  // the length set to 0 is the only sign to the caller.
  r.fill(0.25);
  std::int16_t n = 15;
  realFourierTransform(x, r, n);
  EXPECT_EQ(n, 0);
  for (double v : r) ASSERT_EQ(v, 0.25);
}

}  // namespace
