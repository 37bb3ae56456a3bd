// The exact Gaussian filter of an integrated ARMA model, with its differences
// inside the state, as R's arima() writes it (Durbin and Koopman's form, the
// documented algorithm of R's ?arima and ?KalmanLike).
//
// The model, in R's signs: z(t) is the observed series, Delta(L) z(t) = w(t) with
// Delta(L) = 1 - delta_1 L - ... - delta_nd L^nd (the product of every plain and
// seasonal difference), and
//   w(t) - m = phi_1 (w(t-1) - m) + ... + phi_p (w(t-p) - m)
//              + e(t) + theta_1 e(t-1) + ... + theta_q e(t-q),   Var e(t) = s2.
// The state of dimension rd = r + nd, r = max(p, q + 1), is the ARMA state of
// w(t) - m (the first r entries, R's companion form: phi in the first column of T,
// ones above its diagonal, R = (1, theta_1, ..., theta_(r-1))) followed by the nd
// past values z(t-1), ..., z(t-nd):
//   z(t) = Z a(t) + m,   Z = (1, 0, ..., 0, delta_1, ..., delta_nd),
//   a(t+1) = T a(t) + R e(t+1), plus m in the entry r (the newest past value).
// R's arima has m = 0 where nd > 0 (a mean only when nothing is differenced); a
// mean there is the mean of an ARMA model fitted to the differences.
// The filter starts from a(1) = 0 with the covariance blockdiag(Q0, kappa I): Q0
// the stationary covariance of the ARMA state (Q0 = T Q0 T' + R R'), kappa =
// 1e6 the diffuse prior of the past values. An observation whose variance F(t)
// (in units of s2) is 1e4 or more is still ruled by that prior and is left out of
// the likelihood. Every variance here is in units of s2.
#pragma once

#include <span>
#include <vector>

inline constexpr double kDiffusePrior = 1e6;
inline constexpr double kDiffuseGain = 1e4;

struct IntegratedArma {
  std::vector<double> phi;    // phi_1..phi_p
  std::vector<double> theta;  // theta_1..theta_q
  std::vector<double> delta;  // delta_1..delta_nd
  double mean = 0.0;          // m
};

// The coefficients delta of (1 - L)^d (1 - L^s)^D.
std::vector<double> differencingCoefficients(int d, int seasonalD, int s);

// A state and its covariance (rd by rd, row by row), in units of s2.
struct IntegratedState {
  std::vector<double> a;
  std::vector<double> P;
};

struct IntegratedFilterResult {
  bool finite = false;  // every innovation and variance finite, F(t) > 0
  int used = 0;         // the observations in the likelihood (F(t) < 1e4)
  double sumSquares = 0.0;  // over those: sum v(t)^2 / F(t)
  double sumLogF = 0.0;     // sum log F(t)
  IntegratedState end;      // the filtered state after the last value
};

// The state dimension's parts: r = max(p, q + 1) and rd = r + nd.
int armaStateDimension(const IntegratedArma& model);

// Q0 (r by r, row by row), the stationary covariance of the ARMA state; false when
// the autoregressive operator has no stationary covariance.
bool stationaryStateCovariance(const IntegratedArma& model, std::vector<double>& q0);

// Runs the filter over z (any length). When standardised is not empty (at least
// z.size() values), standardised[t] = v(t) / sqrt(F(t)) for every t, the
// residuals R's arima gives (those of the diffuse start near zero).
IntegratedFilterResult runIntegratedFilter(const IntegratedArma& model, std::span<const double> z,
                                           std::span<double> standardised = {});

// -used/2 (log(2 pi s2) + 1) - sumLogF / 2 with s2 = sumSquares / used.
double integratedLogLikelihood(const IntegratedFilterResult& result);

// h steps ahead from a filtered state (R's KalmanForecast): a = T a (+ m in the
// entry r), P = T P T' + R R', value = Z a + m, variance = s2 Z P Z'. value and
// standardError get `steps` entries; false when a value is not finite.
bool forecastIntegrated(const IntegratedArma& model, IntegratedState state, double sigma2,
                        int steps, std::vector<double>& value, std::vector<double>& standardError);
