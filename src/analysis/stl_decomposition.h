// STL: the decomposition of a series into seasonal, trend and remainder parts by
// loess, y(t) = S(t) + T(t) + R(t) (Cleveland, R. B., Cleveland, W. S., McRae, J. E.
// and Terpenning, I. 1990, "STL: a seasonal-trend decomposition procedure based on
// loess", Journal of Official Statistics 6, 3-73), with the parameters of R's
// stl(x, s.window) and no robustness iterations.
//
// Loess at a position x, with window q among positions 1..n: the weights are
// W(|i - x| / h), W(u) = (1 - u^3)^3 for u < 1 and 0 beyond, h the distance from x
// to the farthest of the q positions nearest to it, widened by (q - n) / 2
// (rounded down) where q > n; of degree 0, the weighted mean; of degree 1, the
// weighted least-squares line. A smoother with jump j fits every j-th position
// (and the last) and interpolates linearly between them.
//
// One inner pass, from the trend T (0 at first):
//   the cycle-subseries of y - T (the values at one phase of the period) each
//     smoothed by loess (window ns, degree of the seasonal part), and extended by
//     one value before and after them: C, of n + 2 np values;
//   L, the low-pass filter of C: moving averages of np, np and 3 values, then loess
//     (window nl);
//   S = C - L over the series' own positions;
//   T, the loess (window nt) of y - S.
// The remainder is R = y - S - T.
#pragma once

#include <span>
#include <vector>

struct StlParameters {
  int period = 12;          // np, at least 2
  int seasonalWindow = 11;  // ns: odd, at least 3 (each window is taken so)
  int seasonalDegree = 0;
  int trendWindow = 21;     // nt
  int trendDegree = 1;
  int lowPassWindow = 13;   // nl
  int lowPassDegree = 1;
  int seasonalJump = 2;
  int trendJump = 3;
  int lowPassJump = 2;
  int innerPasses = 2;
};

// R's defaults for a seasonal window ns and a period np: nt the next odd integer
// from ceil(1.5 np / (1 - 1.5 / ns)), nl the next odd integer from np, degrees 0,
// 1 and 1, each jump ceil(window / 10), two inner passes.
StlParameters stlDefaults(int period, int seasonalWindow);

struct StlDecomposition {
  std::vector<double> seasonal;
  std::vector<double> trend;
  std::vector<double> remainder;
};

// The decomposition of x; false (and nothing decomposed) when x has no more than
// two periods of values (n <= 2 np) or the period is below 2.
bool decomposeStl(std::span<const double> x, const StlParameters& parameters,
                  StlDecomposition& result);

// The strength of the seasonal part, max(0, 1 - Var(R) / Var(S + R)) (Wang, Smith
// and Hyndman 2006; Hyndman and Athanasopoulos, "Forecasting: principles and
// practice", section "STL features"); 0 where Var(S + R) is 0.
double seasonalStrength(const StlDecomposition& decomposition);
