#include "analysis/fft.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Cosines and sines of one R-point pass: C[j][k] = cos(((j k) mod R) 2 pi / R).
struct RadixTables {
  std::array<std::array<double, kMaxRadix>, kMaxRadix> cosines;
  std::array<std::array<double, kMaxRadix>, kMaxRadix> sines;
};

// Twiddle factors of one transform: cos and sin of t w, w = 2 pi / N, t = 0..N-1.
// Every pass reads the angle ((j K P) mod N) w from here.
struct TwiddleTable {
  std::array<double, kMaxPoints> cosines;
  std::array<double, kMaxPoints> sines;
};

// The R distinct angles t 2 pi / R are computed once and spread over the R x R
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
  for (int j = 0; j < radix; ++j) {
    for (int k = 0; k < radix; ++k) {
      t.cosines[j][k] = cosRow[(j * k) % radix];
      t.sines[j][k] = sinRow[(j * k) % radix];
    }
  }
}

void fillTwiddleTable(int length, TwiddleTable& t) {
  const double w = 2.0 * kPi / length;
  for (int a = 0; a < length; ++a) {
    const double theta = a * w;
    t.cosines[a] = std::cos(theta);
    t.sines[a] = std::sin(theta);
  }
}

// One pass of radix R over P blocks of R Q consecutive elements. For each block
// start B and offset K the R elements at B + K + j Q are replaced by their R-point
// transform; when twiddled, element j is then multiplied by e^{-i theta},
// theta = ((j K P) mod N) w.
void radixPass(SeriesValues& re, SeriesValues& im, int radix, int blockCount, int stride,
               int length, bool twiddled, const RadixTables& rt, const TwiddleTable& tw) {
  std::array<double, kMaxRadix> xr;
  std::array<double, kMaxRadix> xi;
  const int span = radix * stride;
  for (int block = 0; block < blockCount; ++block) {
    const int start = block * span;
    for (int offset = 0; offset < stride; ++offset) {
      const int base = start + offset;
      // (j K P) mod N, stepped by K P (< N) from j = 0.
      const int angleStep = offset * blockCount;
      int angle = 0;
      for (int j = 0; j < radix; ++j) {
        xr[j] = re[base + j * stride];
        xi[j] = im[base + j * stride];
      }
      for (int j = 0; j < radix; ++j) {
        // re = sum (xr C + xi S), im = sum (xi C - xr S)
        double sumRe = 0.0;
        double sumIm = 0.0;
        for (int k = 0; k < radix; ++k) {
          sumRe = sumRe + (xr[k] * rt.cosines[j][k] + xi[k] * rt.sines[j][k]);
          sumIm = sumIm + (xi[k] * rt.cosines[j][k] - xr[k] * rt.sines[j][k]);
        }
        const int at = base + j * stride;
        if (twiddled) {
          // re' = cos(theta) re + sin(theta) im, im' = cos(theta) im - sin(theta) re
          const double c = tw.cosines[angle];
          const double s = tw.sines[angle];
          re[at] = c * sumRe + s * sumIm;
          im[at] = c * sumIm - s * sumRe;
          angle += angleStep;
          if (angle >= length) angle -= length;
        } else {
          re[at] = sumRe;
          im[at] = sumIm;
        }
      }
    }
  }
}

// from[k] = digitReversedIndex(k) for k = 0..N-1. The index is sum_i d_i Q[i] over
// the digits of k in the mixed radix of place values P[1..c] (digit i < c counts up
// to P[i+1] / P[i], the top digit is floor(k / P[c])), so counting k up digit by
// digit gives it without a division per index.
void fillDigitReversal(int length, int c, const FactorList& p, const FactorList& q,
                       std::array<std::int16_t, kMaxPoints>& from) {
  std::array<int, kMaxFactors + 1> radix{};
  std::array<int, kMaxFactors + 1> digit{};
  for (int i = 1; i < c; ++i) radix[i] = p[i + 1] / p[i];
  int index = 0;
  for (int k = 0; k < length; ++k) {
    from[k] = static_cast<std::int16_t>(index);
    int i = 1;
    for (; i < c; ++i) {
      index += q[i];
      if (++digit[i] < radix[i]) break;
      index -= digit[i] * q[i];
      digit[i] = 0;
    }
    if (i >= c) index += q[c];  // every lower digit wrapped: the top digit counts
  }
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
  p[0] = 1;
  q[0] = N;
  TwiddleTable twiddles;
  if (c > 1) fillTwiddleTable(N, twiddles);
  RadixTables tables;
  for (int g = 1; g <= c; ++g) {
    // P[g]: product of the earlier radices; Q[g]: what remains after this one.
    p[g] = static_cast<std::int16_t>(p[g - 1] * f[g - 1]);
    q[g] = static_cast<std::int16_t>(q[g - 1] / f[g]);
    const int radix = f[g];
    fillRadixTables(radix, tables);
    radixPass(re, im, radix, p[g], q[g], N, g < c, tables, twiddles);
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
  // X_b stands at position from[b] = digitReversedIndex(b).
  std::array<std::int16_t, kMaxPoints> from;
  fillDigitReversal(N, c, p, q, from);

  int placed = 1;  // index 0 never moves
  for (int i = 1; i < N; ++i) {
    // i leads its cycle when the walk from i meets no smaller index before i.
    bool leader = true;
    if (i >= 2) {
      int k = i;
      do {
        k = from[k];
      } while (k > i);
      leader = k == i;
    }
    if (leader) {
      int a = from[i];
      if (a == i) {
        ++placed;
      } else {
        const double savedRe = re[i];
        const double savedIm = im[i];
        int b = i;
        do {
          re[b] = re[a];
          im[b] = im[a];
          ++placed;
          b = a;
          a = from[a];
        } while (a != i);
        re[b] = savedRe;
        im[b] = savedIm;
        ++placed;
      }
    }
    if (i >= 2 && (i == N - 1 || placed >= N - 1)) break;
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
  SeriesValues zr;
  SeriesValues zi;
  const double length = n;
  for (int d = 0; d < s; ++d) {
    zr[d] = x[2 * d] / length;
    zi[d] = x[2 * d + 1] / length;
  }
  FactorList p{};
  FactorList q{};
  mixedRadixFft(zr, zi, f, c, s, p, q);
  unscramble(zr, zi, s, c, p, q);

  // Separate the even and odd halves: with theta_l = theta_{l-1} + pi/s,
  // X_l / n' = E_l + e^{-i theta_l} O_l, E_l = (Z_l + conj Z_{s-l}) / 2,
  // O_l = (Z_l - conj Z_{s-l}) / 2i.
  const double step = kPi / s;
  double theta = 0.0;
  for (int l = 1; l <= s / 2; ++l) {
    theta = theta + step;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    const double a = (zr[l] + zr[s - l]) / 2.0;
    const double b = (zr[l] - zr[s - l]) / 2.0;
    const double cc = (zi[l] + zi[s - l]) / 2.0;
    const double d = (zi[l] - zi[s - l]) / 2.0;
    r[l] = a + cc * cs - b * sn;
    r[s - l] = a - cc * cs + b * sn;
    r[s + l] = d - b * cs - cc * sn;
    r[n - l] = -d - b * cs - cc * sn;
  }
  r[0] = zr[0] + zi[0];
  r[s] = zr[0] - zi[0];
}
