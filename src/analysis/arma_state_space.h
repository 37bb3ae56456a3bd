// The exact Gaussian filter of an ARMA model with a mean, on its state-space form.
//
// The model in the program's signs: alpha(L) (y(t) - m) = mu(L) e(t), alpha[0] =
// mu[0] = 1, Var e(t) = s2. With phi_j = -alpha[j] and theta_j = mu[j] the state of
// dimension r = max(p, q + 1) follows
//   a(t) = T a(t-1) + R e(t),  y(t) - m = a(t)[0],
// T having phi_1..phi_r in its first column and ones above its diagonal, R =
// (1, theta_1, ..., theta_(r-1)). The filter starts from the stationary
// covariance of the state (the solution of P = T P T' + R R'), so the likelihood
// is the exact one; once the covariance has converged the filter keeps its gain. Every variance here is in units of s2: the innovation v(t) =
// y(t) - E(y(t) | y(0..t-1)) has variance s2 F(t).
#pragma once

#include <array>
#include <span>

inline constexpr int kMaxArmaState = 20;  // r = max(p, q + 1): p <= 20, q <= 10

// An operator pair for the filter: alpha[0..p], mu[0..q] in the program's signs.
struct ArmaOperators {
  int p = 0;
  int q = 0;
  std::array<double, kMaxArmaState + 1> alpha{};
  std::array<double, kMaxArmaState + 1> mu{};
  double mean = 0.0;
};

using StateVector = std::array<double, kMaxArmaState>;
using StateCovariance = std::array<StateVector, kMaxArmaState>;

// What the filter finds over y[0..n-1].
struct FilterResult {
  bool finite = false;   // every innovation and variance is a finite number, F(t) > 0
  int n = 0;
  double sumSquares = 0.0;  // sum v(t)^2 / F(t)
  double sumLogF = 0.0;     // sum log F(t)
  // the filtered state after the last value, for forecasts
  StateVector state{};
  StateCovariance covariance{};
};

// One step ahead: a = T a, P = T P T' + R R' (P in units of s2).
void predictState(const ArmaOperators& model, StateVector& a, StateCovariance& P);

// Runs the filter over y (at most kMaxPoints, 10,000, values). When standardised is not empty
// (its size at least y.size()), standardised[t] = v(t) / sqrt(F(t)): the residuals
// R's arima reports. Orders outside p <= 20, q <= 10 or a state with no stationary
// covariance (an autoregressive root on or outside the unit circle) give finite =
// false.
FilterResult runArmaFilter(const ArmaOperators& model, std::span<const double> y,
                           std::span<double> standardised = {});

// The filter's sums and their derivatives with respect to the model's
// parameters, in the order phi_1..phi_p, theta_1..theta_q, m (phi_j = -alpha[j],
// theta_j = mu[j]), for p + q <= kMaxGradientCoefficients. The filter here runs
// by the Chandrasekhar recursions: from the stationary start each step changes the
// predicted covariance by a matrix of rank one, so a step carries its first column
// and that change's vector (O(r) a step, not O(r^2)); the sums are those of
// runArmaFilter to rounding. The derivatives follow these recursions differentiated
// step by step: the stationary covariance's by the same linear system with the
// derivative of its right-hand side, then the state's, the column's, the change's,
// the innovation's and its variance's; once the filter holds its gain the
// derivatives of the gain and of F are held too, so the gradient is that of the
// likelihood this filter computes.
inline constexpr int kMaxGradientCoefficients = 10;
inline constexpr int kMaxGradientParameters = kMaxGradientCoefficients + 1;
struct FilterGradient {
  bool finite = false;
  int n = 0;
  int parameters = 0;  // p + q + 1
  double sumSquares = 0.0;
  double sumLogF = 0.0;
  std::array<double, kMaxGradientParameters> dSumSquares{};
  std::array<double, kMaxGradientParameters> dSumLogF{};
};
FilterGradient runArmaFilterGradient(const ArmaOperators& model, std::span<const double> y);

// The concentrated exact log-likelihood of a filter result, s2 at its estimate
// sumSquares / n:  -n/2 (log(2 pi s2) + 1) - sumLogF / 2.
double concentratedLogLikelihood(const FilterResult& result);

// Whether alpha[0..p] (alpha[0] = 1) has every auxiliary root strictly inside the
// unit circle, by the Durbin-Levinson reduction.
bool isStationaryOperator(std::span<const double> alpha);
