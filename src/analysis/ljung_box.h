// The Ljung-Box portmanteau test of a residual series, as R's Box.test(type =
// "Ljung-Box") computes it.
#pragma once

#include <span>

struct LjungBox {
  int lag = 0;
  int degreesOfFreedom = 0;  // lag - fitted parameters; the p-value needs at least 1
  double statistic = 0.0;
  bool havePValue = false;
  double pValue = 0.0;
};

// Q = n (n + 2) sum_{k=1..L} r(k)^2 / (n - k), r(k) the autocorrelations of e
// about its mean (divisor n), and P(chi-square(L - fitted) > Q) by Boost.Math.
// L must be below n; a constant or non-finite e gives no p-value and Q = 0.
LjungBox ljungBox(std::span<const double> e, int lag, int fitted);

// Whether a test at `lag` can be made of n residuals of a model with `fitted`
// parameters: the lag must exceed them (a degree of freedom at least) and be
// below n.
enum class LjungBoxLag { accepted, noDegreesOfFreedom, tooFewResiduals };
LjungBoxLag checkLjungBoxLag(int lag, int fitted, int n);
