// Two tests of whether a series is white noise, made on its periodogram.
//
// The cumulative periodogram, as R's cpgram(x, taper = 0) draws it (Bartlett's
// test; Venables and Ripley, Modern Applied Statistics with S, section 14.3): of
// all n values, about their mean, with
//   I(j) = |sum_{t=0..n-1} (x(t) - mean) e^(-2 pi i j t / n)|^2,
//   U(k) = sum_{j=1..k} I(j) / sum_{j=1..K} I(j),   k = 0..K,
// at the frequencies w(k) = 2 pi k / n (k / n cycles per observation), where
// K = floor(n / 2), less one when floor(n / 2) + 1 is even (cpgram then leaves the
// last frequency out). It is drawn as steps, level U(k) from w(k) to w(k + 1),
// against the diagonal from (0, 0) to (pi, 1), with the 95% Kolmogorov-Smirnov band
// of half-width
//   c = 1.358 / (sqrt(K) + 0.12 + 0.11 / sqrt(K))
// (Stephens's form of the 95% point): the lines from (0, c) to (pi (1 - c), 1) and
// from (pi c, 0) to (pi, 1 - c). The statistic is the largest vertical distance of
// the steps from the diagonal,
//   D = max_k max(|U(k) - w(k) / pi|, |U(k) - w(k + 1) / pi|)   (and |1 - w(K) / pi|),
// and its p-value P(Kolmogorov > (sqrt(K) + 0.12 + 0.11 / sqrt(K)) D), with
//   P(Kolmogorov > l) = 2 sum_{k>=1} (-1)^(k-1) exp(-2 k^2 l^2),
// so that the steps leave the band where the p-value falls below 5%.
//
// Fisher's g test for a hidden periodicity (Fisher 1929; Brockwell and Davis, Time
// Series: Theory and Methods, section 10.2), on this program's periodogram of the
// trimmed length n' (periodogram_ordinates.h), at the m = n'/2 - 1 frequencies
// strictly between 0 and pi:
//   g = max_j I(w_j) / sum_{j=1..m} I(w_j),
//   P(g > x) = sum_{j=1..floor(1/x)} (-1)^(j-1) C(m, j) (1 - j x)^(m-1),
// Fisher's exact distribution for m independent exponential ordinates.
#pragma once

#include <span>

// K + 1, the number of points U(0..K) of n values (n >= 4; 0 below).
int cumulativePeriodogramPoints(int n);

struct CumulativePeriodogramTest {
  bool found = false;   // false for fewer than 4 values, or values all equal
  int steps = 0;        // K
  double band = 0.0;    // c
  double statistic = 0.0;  // D
  double pValue = 1.0;
};

// U(0..K) of x into cumulative (at least cumulativePeriodogramPoints(n) long), and
// the test. Works for any n, by a direct transform of n (K + 1) products; nothing
// is allocated.
CumulativePeriodogramTest cumulativePeriodogram(std::span<const double> x,
                                                std::span<double> cumulative);

// P(Kolmogorov > l), 1 for l <= 0.
double kolmogorovUpperTail(double l);

struct FisherTest {
  bool found = false;  // false for m < 2 or ordinates all zero
  int count = 0;       // m
  int at = 0;          // the j of the largest ordinate (the first, on a tie)
  double statistic = 0.0;  // g
  double pValue = 1.0;
};

// Fisher's g of I[1..n'/2 - 1] of the ordinates I[0..n'/2] of revised length n'.
FisherTest fisherTest(std::span<const double> ordinates, int revisedLength);

// P(g > x) for m ordinates by Fisher's sum, in long double. Where its terms grow
// past 1e8 the sum would cancel to its last digits; the p-value there differs from
// 1 by less than 1e-8, and 1 is returned. Held to 0..1.
double fisherUpperTail(double x, int m);
