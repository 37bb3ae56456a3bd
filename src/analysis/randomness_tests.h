// Tests of whether a series, or the residuals of a fitted model, could be a
// sample of independent and identically distributed values (white noise). Each
// gives its statistic, its reference distribution and the probability of a
// statistic at least as far from what white noise would give (the p-value).
//
// The portmanteau tests, with r(k) the autocorrelations of x about its mean
// (divisor n) and L the lag:
//   Ljung-Box   Q = n (n + 2) sum_{k=1..L} r(k)^2 / (n - k)   (ljung_box.h)
//   Box-Pierce  Q = n sum_{k=1..L} r(k)^2
// each against chi-square(L - fitted), as R's Box.test(x, L, type, fitdf = fitted);
//   McLeod-Li   the Ljung-Box Q of the squares against chi-square(L): of the
//               residuals themselves (McLeod and Li, J. Time Series Analysis 4,
//               1983), or of the deviations from the mean for a series.
//
// The tests against the normal, from Brockwell and Davis, Introduction to Time
// Series and Forecasting (2nd ed., 2002), section 1.6, with the two-sided p-value
// 2 P(N(0,1) > |z|), z = (statistic - mean) / sqrt(variance):
//   turning points   T = the number of t = 2..n-1 with x(t) above both
//                    neighbours or below both;  mean 2(n - 2)/3, variance (16n - 29)/90
//   difference-sign  S = the number of t = 2..n with x(t) > x(t-1);
//                    mean (n - 1)/2, variance (n + 1)/12
//   rank             P = the number of pairs i < j with x(j) > x(i);
//                    mean n(n - 1)/4, variance n(n - 1)(2n + 5)/72
// A tie is neither a turning point nor an increase: values equal to a neighbour
// make no turn, and equal values no rise and no ranked pair.
//
// Jarque-Bera, as tseries::jarque.bera.test: with m_k = sum (x - mean)^k / n,
//   JB = n b1 / 6 + n (b2 - 3)^2 / 24,  b1 = m3^2 / m2^3,  b2 = m4 / m2^2,
// against chi-square(2).
//
// The order that AIC chooses for an autoregression of x by the Yule-Walker
// equations, as R's ar(x, method = "yule-walker"): the order k in 0..K that
// minimises n log v(k) + 2k, v(k) = c(0) prod_{j<=k} (1 - phi_jj^2) from the
// Durbin-Levinson recursion in the sample autocovariances, K = min(20, n - 1,
// floor(10 log10 n)) (R's own cap is the last two: this program fits at most 20).
// White noise is order 0.
#pragma once

#include <span>

#include "analysis/ljung_box.h"

// Box-Pierce: as ljungBox, with Q = n sum r(k)^2.
LjungBox boxPierce(std::span<const double> x, int lag, int fitted);

// McLeod-Li: the Ljung-Box test of the squares, lag degrees of freedom. centre:
// the squares of the deviations from the mean (a series); otherwise of the values
// (residuals, whose mean the model sets to zero).
LjungBox mcLeodLi(std::span<const double> x, int lag, bool centre);

// A statistic referred to the normal.
struct NormalTest {
  double statistic = 0.0;  // the count
  double mean = 0.0;
  double variance = 0.0;
  double z = 0.0;
  double pValue = 1.0;  // two-sided
  bool havePValue = false;  // n too small for a variance
};

NormalTest turningPointTest(std::span<const double> x);
NormalTest differenceSignTest(std::span<const double> x);
NormalTest rankTest(std::span<const double> x);

struct JarqueBera {
  double statistic = 0.0;
  double skewness = 0.0;  // m3 / m2^(3/2)
  double kurtosis = 0.0;  // m4 / m2^2
  double pValue = 1.0;    // against chi-square(2)
  bool havePValue = false;  // false for fewer than 2 values or a constant x
};
JarqueBera jarqueBera(std::span<const double> x);

struct AicOrder {
  int order = 0;
  int largest = 0;       // K, the largest order compared
  double variance = 0.0; // R's var.pred: v(order) n / (n - order - 1)
  bool found = false;    // false for fewer than 2 values or a constant x
};
AicOrder aicAutoregressionOrder(std::span<const double> x);

// The largest order aicAutoregressionOrder compares for n values.
int largestAicOrder(int n);
