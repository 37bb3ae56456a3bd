#include "analysis/fft.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Two doubles handled as one by the vector unit; every operation acts on each lane
// as the same operation on a double would, so a lane holds the bits a scalar
// computation gives.
typedef double Pair __attribute__((vector_size(16)));

inline constexpr int kMaxRadixPairs = (kMaxRadix + 1) / 2;

// Cosines and sines of one R-point pass, C[j][k] = cos(((j k) mod R) 2 pi / R), held
// by k and then by pairs of outputs j = 2h, 2h + 1: cosines[k][h] = (C[2h][k],
// C[2h+1][k]). For odd R the lane of j = R holds zeros and is never stored.
struct RadixTables {
  std::array<std::array<Pair, kMaxRadixPairs>, kMaxRadix> cosines;
  std::array<std::array<Pair, kMaxRadixPairs>, kMaxRadix> sines;
};

// Twiddle factors of one transform: cos and sin of t w, w = 2 pi / N, for the t that
// some pass reads. Pass g reads the angle j K P[g] w (j < R, K < Q[g], so j K P[g]
// stays below N and needs no reduction mod N).
struct TwiddleTable {
  std::array<double, kMaxPoints> cosines;
  std::array<double, kMaxPoints> sines;
};

// The R distinct angles a 2 pi / R are computed once and spread over the R x R
// table, so each entry equals the cosine or sine of its own angle.
void fillRadixTables(int radix, RadixTables& t) {
  std::array<double, kMaxRadix> cosRow;
  std::array<double, kMaxRadix> sinRow;
  const double step = 2.0 * kPi / radix;
  for (int a = 0; a < radix; ++a) {
    const double angle = a * step;
    cosRow[a] = std::cos(angle);
    sinRow[a] = std::sin(angle);
  }
  const int pairs = (radix + 1) / 2;
  for (int k = 0; k < radix; ++k) {
    for (int h = 0; h < pairs; ++h) {
      for (int lane = 0; lane < 2; ++lane) {
        const int j = 2 * h + lane;
        const int a = (j * k) % radix;
        t.cosines[k][h][lane] = j < radix ? cosRow[a] : 0.0;
        t.sines[k][h][lane] = j < radix ? sinRow[a] : 0.0;
      }
    }
  }
}

// Only the angles the twiddled passes (all but the last) read are computed: about
// half of the N, since pass g reads multiples of P[g] up to (R - 1)(Q[g] - 1) P[g].
void fillTwiddleTable(int length, const FactorList& f, int c, const FactorList& p,
                      const FactorList& q, TwiddleTable& t) {
  std::array<bool, kMaxPoints> wanted{};
  for (int g = 1; g < c; ++g) {
    const int step = p[g];
    for (int offset = 0; offset < q[g]; ++offset) {
      const int angleStep = offset * step;
      int angle = 0;
      for (int j = 0; j < f[g]; ++j) {
        wanted[angle] = true;
        angle += angleStep;
      }
    }
  }
  const double w = 2.0 * kPi / length;
  for (int a = 0; a < length; ++a) {
    if (!wanted[a]) continue;
    const double theta = a * w;
    t.cosines[a] = std::cos(theta);
    t.sines[a] = std::sin(theta);
  }
}

// One pass of radix R over P blocks of R Q consecutive elements. For each block
// start B and offset K the R elements at B + K + j Q are replaced by their R-point
// transform; when twiddled, element j is then multiplied by e^{-i theta},
// theta = j K P w. Fixed is R when known at compile time (0: use radix), which lets
// the compiler unroll the R-point sums; outputs are computed two at a time, each
// with the operations, in the order, of the formula.
template <int Fixed>
void radixPass(SeriesValues& re, SeriesValues& im, int radix, int blockCount, int stride,
               bool twiddled, const RadixTables& rt, const TwiddleTable& tw) {
  const int r = Fixed > 0 ? Fixed : radix;
  const int pairs = (r + 1) / 2;
  std::array<double, kMaxRadix> xr;
  std::array<double, kMaxRadix> xi;
  const int span = r * stride;
  for (int block = 0; block < blockCount; ++block) {
    const int start = block * span;
    for (int offset = 0; offset < stride; ++offset) {
      const int base = start + offset;
      const int angleStep = offset * blockCount;  // K P
      for (int j = 0; j < r; ++j) {
        xr[j] = re[base + j * stride];
        xi[j] = im[base + j * stride];
      }
      // re = sum_k (xr C + xi S), im = sum_k (xi C - xr S), each summed in k order;
      // k runs outside so that the sums of all outputs advance together.
      std::array<Pair, kMaxRadixPairs> sumRe;
      std::array<Pair, kMaxRadixPairs> sumIm;
      for (int h = 0; h < pairs; ++h) {
        sumRe[h] = Pair{0.0, 0.0};
        sumIm[h] = Pair{0.0, 0.0};
      }
      for (int k = 0; k < r; ++k) {
        const double a = xr[k];
        const double b = xi[k];
        for (int h = 0; h < pairs; ++h) {
          const Pair c = rt.cosines[k][h];
          const Pair s = rt.sines[k][h];
          sumRe[h] = sumRe[h] + (a * c + b * s);
          sumIm[h] = sumIm[h] + (b * c - a * s);
        }
      }
      for (int h = 0; h < pairs; ++h) {
        Pair outRe = sumRe[h];
        Pair outIm = sumIm[h];
        if (twiddled) {
          // re' = cos(theta) re + sin(theta) im, im' = cos(theta) im - sin(theta) re;
          // the unused lane of an odd radix reads angle 0.
          const int first = 2 * h * angleStep;
          const int second = 2 * h + 1 < r ? first + angleStep : 0;
          const Pair cs = {tw.cosines[first], tw.cosines[second]};
          const Pair sn = {tw.sines[first], tw.sines[second]};
          outRe = cs * sumRe[h] + sn * sumIm[h];
          outIm = cs * sumIm[h] - sn * sumRe[h];
        }
        const int at = base + 2 * h * stride;
        re[at] = outRe[0];
        im[at] = outIm[0];
        if (2 * h + 1 < r) {
          re[at + stride] = outRe[1];
          im[at + stride] = outIm[1];
        }
      }
    }
  }
}

void runPass(SeriesValues& re, SeriesValues& im, int radix, int blockCount, int stride,
             bool twiddled, const RadixTables& rt, const TwiddleTable& tw) {
  switch (radix) {
    case 2: radixPass<2>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 3: radixPass<3>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 5: radixPass<5>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 7: radixPass<7>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 11: radixPass<11>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 13: radixPass<13>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 17: radixPass<17>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 19: radixPass<19>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    case 23: radixPass<23>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
    default: radixPass<0>(re, im, radix, blockCount, stride, twiddled, rt, tw); break;
  }
}

using Permutation = std::array<std::int16_t, kMaxPoints>;

// from[k] = digitReversedIndex(k) for k = 0..N-1. The index is sum_i d_i Q[i] over
// the digits of k = sum_i d_i P[i] (digit i < c below F[i] = P[i+1] / P[i], the top
// digit floor(k / P[c]) below F[c]), so adding digit i to every k < P[i] gives the
// indices up to P[i+1] from those below P[i]: one addition per index.
void fillDigitReversal(int length, int c, const FactorList& p, const FactorList& q,
                       Permutation& from) {
  from[0] = 0;
  int filled = 1;  // = P[i]
  for (int i = 1; i <= c && filled < length; ++i) {
    const int digits = i < c ? p[i + 1] / p[i] : length / filled;
    for (int d = 1; d < digits; ++d) {
      const int shift = d * q[i];
      for (int k = 0; k < filled; ++k) from[d * filled + k] = static_cast<std::int16_t>(from[k] + shift);
    }
    filled *= digits;
  }
}

// The tables of the last length transformed, and the R-point tables of every radix
// met, kept for the next transform: a session transforms one length again and
// again (the explore entry a thousand times), and the tables are computed as
// before, so the results keep their bits. The program computes on one thread.
struct LengthTables {
  bool filled = false;
  std::int16_t length = 0;
  std::int16_t count = 0;
  FactorList factors{};
  FactorList p{};
  FactorList q{};
  TwiddleTable twiddles;
  Permutation from;
  // cos and sin of theta_l, l = 1..length / 2, for the separation of a real
  // transform of twice this length; theta_l = theta_{l-1} + pi / length.
  bool separationFilled = false;
  std::array<double, kMaxPoints / 2 + 1> separationCosines;
  std::array<double, kMaxPoints / 2 + 1> separationSines;
};

LengthTables& lengthTables(const FactorList& f, int c, int length) {
  static LengthTables cached;
  bool same = cached.filled && cached.length == length && cached.count == c;
  for (int g = 1; same && g <= c; ++g) same = cached.factors[g] == f[g];
  if (same) return cached;
  cached.filled = true;
  cached.separationFilled = false;
  cached.length = static_cast<std::int16_t>(length);
  cached.count = static_cast<std::int16_t>(c);
  cached.factors = f;
  FactorList& p = cached.p;
  FactorList& q = cached.q;
  p[0] = 1;
  q[0] = static_cast<std::int16_t>(length);
  for (int g = 1; g <= c; ++g) {
    // P[g]: product of the earlier radices; Q[g]: what remains after this one.
    p[g] = static_cast<std::int16_t>(p[g - 1] * (g == 1 ? 1 : f[g - 1]));
    q[g] = static_cast<std::int16_t>(q[g - 1] / f[g]);
  }
  if (c > 1) fillTwiddleTable(length, f, c, p, q, cached.twiddles);
  fillDigitReversal(length, c, p, q, cached.from);
  return cached;
}

const RadixTables& radixTables(int radix) {
  static std::array<RadixTables, kMaxRadix + 1> tables;
  static std::array<bool, kMaxRadix + 1> filled{};
  if (!filled[radix]) {
    fillRadixTables(radix, tables[radix]);
    filled[radix] = true;
  }
  return tables[radix];
}

// The working sequences of a transform: a series of 10,000 values needs 156 KiB of
// them, kept out of the stack in one place for the run (one thread computes).
struct WorkingSequences {
  SeriesValues re;
  SeriesValues im;
  Permutation from;
};

WorkingSequences& workingSequences() {
  static WorkingSequences sequences;
  return sequences;
}

// The separation's cosines and sines for the length of `tables`, computed once.
void fillSeparation(LengthTables& tables) {
  if (tables.separationFilled) return;
  const int s = tables.length;
  const double step = kPi / s;
  double theta = 0.0;
  for (int l = 1; l <= s / 2; ++l) {
    theta = theta + step;
    tables.separationCosines[l] = std::cos(theta);
    tables.separationSines[l] = std::sin(theta);
  }
  tables.separationFilled = true;
}

}  // namespace

void factorLength(std::int16_t n, std::int16_t& c, FactorList& f) {
  // Trial division: the factors in ascending order.
  int count = 1;
  int divisor = 2;
  int rest = n;
  while (rest >= divisor * divisor) {
    if (rest % divisor == 0) {
      rest /= divisor;
      f[count] = static_cast<std::int16_t>(divisor);
      ++count;
    } else {
      divisor = divisor == 2 ? 3 : divisor + 2;
    }
  }
  f[count] = static_cast<std::int16_t>(rest);

  // Rotate the window f[j..m] left while its front does not descend; each time the
  // front then equals the back, the pair is fixed and the window closes in by one
  // at both ends (m = c + 1 - j).
  int j = 1;
  int m = count;
  while (j < count && f[j + 1] >= f[j]) {
    const std::int16_t front = f[j];
    for (int i = j; i <= m - 1; ++i) f[i] = f[i + 1];
    f[m] = front;
    if (f[j] == f[m]) ++j;
    m = count + 1 - j;
  }
  c = static_cast<std::int16_t>(count);
}

void trimLength(std::int16_t n, std::int16_t& s, std::int16_t& c, FactorList& f) {
  if (n < kMinTransformLength) {
    s = 0;
    c = 0;
    return;
  }
  int half = n / 2 + 1;
  for (;;) {
    --half;
    factorLength(static_cast<std::int16_t>(half), c, f);
    int largest = 0;
    for (int i = 1; i <= c; ++i) largest = f[i] > largest ? f[i] : largest;
    if (c >= 3 && largest <= kLargestTrimmedFactor) break;
  }
  s = static_cast<std::int16_t>(half);
}

void mixedRadixFft(SeriesValues& re, SeriesValues& im, FactorList& f, std::int16_t c,
                   std::int16_t N, FactorList& p, FactorList& q) {
  f[0] = 1;
  const LengthTables& tables = lengthTables(f, c, N);
  for (int g = 0; g <= c; ++g) {
    p[g] = tables.p[g];
    q[g] = tables.q[g];
  }
  for (int g = 1; g <= c; ++g) {
    const int radix = f[g];
    runPass(re, im, radix, p[g], q[g], g < c, radixTables(radix), tables.twiddles);
  }
}

std::int16_t digitReversedIndex(std::int16_t k, std::int16_t c, const FactorList& p,
                                const FactorList& q) {
  int index = (k / p[c]) * q[c];
  for (int i = c - 1; i >= 1; --i) index += ((k % p[i + 1]) / p[i]) * q[i];
  return static_cast<std::int16_t>(index);
}

void unscramble(SeriesValues& re, SeriesValues& im, std::int16_t N, std::int16_t c,
                const FactorList& p, const FactorList& q) {
  // X_b stands at position from[b] = digitReversedIndex(b): one copy, one gather.
  WorkingSequences& old = workingSequences();
  Permutation& from = old.from;
  fillDigitReversal(N, c, p, q, from);
  SeriesValues& oldRe = old.re;
  SeriesValues& oldIm = old.im;
  for (int i = 0; i < N; ++i) {
    oldRe[i] = re[i];
    oldIm[i] = im[i];
  }
  for (int b = 0; b < N; ++b) {
    re[b] = oldRe[from[b]];
    im[b] = oldIm[from[b]];
  }
}

void realFourierTransform(const SeriesValues& x, SeriesValues& r, std::int16_t& n) {
  std::int16_t s = 0;
  std::int16_t c = 0;
  FactorList f{};
  trimLength(n, s, c, f);
  if (s == 0) {
    n = 0;
    return;
  }
  n = static_cast<std::int16_t>(2 * s);

  // z_d = (x[2d] + i x[2d+1]) / n'
  SeriesValues& zr = workingSequences().re;
  SeriesValues& zi = workingSequences().im;
  const double length = n;
  for (int d = 0; d < s; ++d) {
    zr[d] = x[2 * d] / length;
    zi[d] = x[2 * d + 1] / length;
  }
  FactorList p{};
  FactorList q{};
  mixedRadixFft(zr, zi, f, c, s, p, q);
  // Z_l stands at position from[l]; the separation reads it there.
  LengthTables& tables = lengthTables(f, c, s);
  fillSeparation(tables);
  const Permutation& from = tables.from;

  // Separate the even and odd halves: with theta_l = theta_{l-1} + pi/s,
  // X_l / n' = E_l + e^{-i theta_l} O_l, E_l = (Z_l + conj Z_{s-l}) / 2,
  // O_l = (Z_l - conj Z_{s-l}) / 2i.
  for (int l = 1; l <= s / 2; ++l) {
    const double cs = tables.separationCosines[l];
    const double sn = tables.separationSines[l];
    const int front = from[l];
    const int back = from[s - l];
    const double a = (zr[front] + zr[back]) / 2.0;
    const double b = (zr[front] - zr[back]) / 2.0;
    const double cc = (zi[front] + zi[back]) / 2.0;
    const double d = (zi[front] - zi[back]) / 2.0;
    r[l] = a + cc * cs - b * sn;
    r[s - l] = a - cc * cs + b * sn;
    r[s + l] = d - b * cs - cc * sn;
    r[n - l] = -d - b * cs - cc * sn;
  }
  // from[0] = 0: the first coefficient never moves.
  r[0] = zr[0] + zi[0];
  r[s] = zr[0] - zi[0];
}
