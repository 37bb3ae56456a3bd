// Tests for a unit root, and the numbers of differences they suggest.
//
// The augmented Dickey-Fuller test regresses the differences dy(t) on the lagged
// level y(t-1), a constant (and a linear trend) and k lagged differences, with k
// chosen by AIC over 0..kmax on the sample that the longest lag leaves, then refitted
// on all the rows that k leaves; the statistic is the t-ratio of y(t-1). Its p-value
// comes from MacKinnon's response surfaces for the distribution of that t-ratio
// (MacKinnon, J. G. 1994, "Approximate asymptotic distribution functions for
// unit-root and cointegration tests", Journal of Business and Economic Statistics
// 12, 167-176, Table 3 with one variable: the normal quantile as a polynomial in the
// statistic) and its critical values from MacKinnon's 2010 surfaces in 1/T
// (MacKinnon, J. G. 2010, "Critical values for cointegration tests", Queen's
// Economics Department Working Paper 1227, Table 2), the figures statsmodels'
// adfuller uses; this is what adfuller(x, maxlag=kmax, regression="c" or "ct",
// autolag="AIC") computes.
//
// The KPSS test takes the residuals e(t) of the series on a constant (stationarity
// around a level) or on a constant and a linear trend (around a trend), and divides
// sum_t S(t)^2 / n^2, S the partial sums of e, by the long-run variance of e
// estimated with a Bartlett window of l lags: s2 = (1/n) sum e^2 + (2/n) sum_{j=1..l}
// (1 - j/(l+1)) sum_t e(t) e(t-j). Its p-value is interpolated linearly in the
// critical values of Kwiatkowski, D., Phillips, P. C. B., Schmidt, P. and Shin, Y.
// (1992), "Testing the null hypothesis of stationarity against the alternative of a
// unit root", Journal of Econometrics 54, 159-178, Table 1 (at 10%, 5%, 2.5% and
// 1%), and held at 0.10 or 0.01 beyond them, as tseries::kpss.test does.
#pragma once

#include <array>
#include <span>

enum class UnitRootOutcome {
  done,
  tooShort,  // too few values for the regressions (see each test)
  constant,  // the values are all equal (or not finite)
  singular,  // the regressors are collinear (a series on a straight line)
};

enum class Deterministic { constant, constantAndTrend };

struct AdfResult {
  double statistic = 0.0;
  double pValue = 0.0;
  int largestLag = 0;    // kmax, the largest lag AIC chose from
  int lags = 0;          // the lag k chosen
  int observations = 0;  // rows of the final regression: n - 1 - k
  std::array<double, 3> critical{};  // at 1%, 5% and 10%
};

// trunc((n - 1)^(1/3)): the largest lag of the ADF test (tseries::adf.test's default).
int adfLargestLag(int n);

// The ADF test of x with the largest lag adfLargestLag(n); tooShort below 10 values.
UnitRootOutcome adfTest(std::span<const double> x, Deterministic deterministic, AdfResult& result);

// MacKinnon's p-value of an ADF statistic with one variable: 0 below the surface's
// smallest statistic, 1 above its largest.
double adfPValue(double statistic, Deterministic deterministic);

enum class TableBound {
  within,        // interpolated in the table
  belowSmallest, // the statistic passes the 1% value: the p-value is below 0.01
  aboveLargest,  // the statistic is below the 10% value: the p-value is above 0.10
};

struct KpssResult {
  double statistic = 0.0;
  int lag = 0;  // the Bartlett window's lags l
  double pValue = 0.0;  // interpolated, 0.01 or 0.10 beyond the table
  TableBound bound = TableBound::within;
};

// l = trunc(4 (n/100)^(1/4)): kpss.test's "short" lag truncation.
int kpssShortLag(int n);

// The KPSS statistic of x with l lags, and its p-value; tooShort below 3 values (or l
// not below n).
UnitRootOutcome kpssTest(std::span<const double> x, Deterministic null, int lag, KpssResult& result);

// The KPSS p-value of a statistic, as above.
double kpssPValue(double statistic, Deterministic null, TableBound& bound);

// What forecast::ndiffs(x, test = "kpss") finds: d = 0, 1 or 2, the least number of
// differences after which the KPSS test of a level (with l = trunc(3 sqrt(n) / 13)
// lags of the series then at hand) no longer rejects at 5%. The statistics of each
// test are given, from the series itself on.
struct DifferenceSuggestion {
  int d = 0;
  int tests = 0;                       // how many tests were made (1 to 3)
  std::array<double, 3> statistic{};   // the KPSS statistic of each
  std::array<int, 3> lag{};
  bool constantReached = false;        // the differences became constant: d stops there
};

// ndiffs on x; tooShort below 3 values, constant when x is constant (d = 0 then).
UnitRootOutcome suggestDifferences(std::span<const double> x, DifferenceSuggestion& suggestion);
