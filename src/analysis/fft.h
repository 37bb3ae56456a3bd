// Mixed-radix fast Fourier transform of a data series.
//
// Convention (forward, unscaled):  X_k = sum_{t=0}^{N-1} z_t e^{-2 pi i k t / N}.
//
// Instead of padding to a power of two, a series is shortened by a few points to a
// length n' = 2s whose half s has at least three prime factors, none above 23. The
// real sequence of length n' is transformed as the complex sequence of length s
// whose real and imaginary parts are its even- and odd-numbered values; every pass
// of that transform is a general R-point transform for its radix R.
//
// Nothing here allocates: every array is of fixed size, passed in, local, or static
// for the run (the tables of the last length and the working sequences; the
// program computes on one thread).
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

inline constexpr int kMaxFactors = 20;           // factor lists hold entries 0..20
inline constexpr int kMaxRadix = 26;             // room of the per-pass tables
inline constexpr int kLargestTrimmedFactor = 23; // trimLength keeps every radix at or below this
inline constexpr int kMinTransformLength = 16;   // shortest series trimLength accepts

// Factors F[1..c] (F[0] is set to 1 by mixedRadixFft), partial products P and
// remaining quotients Q of a transform length.
using FactorList = std::array<std::int16_t, kMaxFactors + 1>;

// The prime factors of n, counted with multiplicity, in the order the transform
// takes them: equal factors paired off from both ends towards the middle, the
// unpaired ones in the middle (12 -> 2,3,2; 30 -> 5,2,3; 500 -> 2,5,5,5,2).
// A prime n gives c = 1, F[1] = n; so do 0 and 1 (F[1] = n).
void factorLength(std::int16_t n, std::int16_t& c, FactorList& f);

// The half length s of the largest even length n' = 2s <= n whose half has c >= 3
// prime factors, none above 23, with those factors in f. For n from 16 to 501 at
// most 11 points are dropped (n = 431 is the first to lose 11); up to 10,000 at
// most 55 (n = 4679 is the first to lose 55), and from 501 on less than 2% of n
// (11 of 587 at most). A series shorter than 16 has no such length: s = 0
// and c = 0.
void trimLength(std::int16_t n, std::int16_t& s, std::int16_t& c, FactorList& f);

// Transforms re/im[0..N-1] in place (forward convention above, no scaling) with the
// radices f[1..c] (whose product is N, each at most kMaxRadix); sets f[0] = 1 and
// fills p[0..c], q[0..c]. The output is in digit-reversed order: X_b stands at
// position digitReversedIndex(b, c, p, q).
void mixedRadixFft(SeriesValues& re, SeriesValues& im, FactorList& f, std::int16_t c,
                   std::int16_t N, FactorList& p, FactorList& q);

// The position at which mixedRadixFft leaves the coefficient that belongs at k:
//   floor(k / P[c]) Q[c] + sum_{i=c-1..1} floor((k mod P[i+1]) / P[i]) Q[i].
std::int16_t digitReversedIndex(std::int16_t k, std::int16_t c, const FactorList& p,
                                const FactorList& q);

// Puts the output of mixedRadixFft into natural order in place: the digit-reversal
// permutation is built once, and re/im[b] take X_b from its position in a copy.
void unscramble(SeriesValues& re, SeriesValues& im, std::int16_t N, std::int16_t c,
                const FactorList& p, const FactorList& q);

// The Fourier coefficients of the real data x[0..n'-1], where n' is the revised
// length of trimLength(n); n becomes n' (0, with r unchanged, when n < 16). With
// X_k = sum_{t=0}^{n'-1} x_t e^{-2 pi i k t / n'} and s = n'/2:
//   r[k]     = Re X_k / n'   for k = 0..s,
//   r[s + k] = Im X_k / n'   for k = 1..s-1.
// Requires n <= kMaxPoints (10,000). x and r may be the same array.
void realFourierTransform(const SeriesValues& x, SeriesValues& r, std::int16_t& n);
