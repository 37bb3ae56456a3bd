// Seasonal ARIMA (p, d, q)(P, D, Q)s models fitted by exact maximum likelihood, as
// R's arima(z, order = c(p, d, q), seasonal = list(order = c(P, D, Q), period = s),
// method = "ML") defines the likelihood.
//
// The model, in the program's signs: with w(t) = (1 - L)^d (1 - L^s)^D z(t),
//   alpha(L) A(L^s) (w(t) - m) = mu(L) M(L^s) e(t),   Var e(t) = s2,
// alpha[0] = mu[0] = A[0] = M[0] = 1 (R's ar, sar coefficients are -alpha[j],
// -A[j]; its ma, sma coefficients mu[j], M[j]); a mean m only when d + D = 0, as R.
// With a drift b (where d + D = 1, as forecast::Arima(include.drift = TRUE)), the
// model is that of the regression's errors z(t) - b t, t = 1..n, as R's
// arima(xreg = 1:n) with its coefficient "drift"; b is estimated with the others.
// The likelihood is the filter's of integrated_state_space.h on the expanded
// operators (the differences inside the state, the diffuse prior of kappa = 1e6 on
// the past values, the observations with F(t) >= 1e4 left out), s2 concentrated
// out: logL = -u/2 (log(2 pi s2) + 1) - sum log F(t) / 2, s2 = sum v^2/F / u over
// the u = n - d - sD observations used. The criteria are forecast::Arima's with
// k = p + q + P + Q (+ 1 for the mean or the drift) + 1 for s2:
//   AIC = -2 logL + 2k,  BIC = -2 logL + log(u) k,  AICc = AIC + 2k(k+1)/(u-k-1).
// The fit keeps each autoregressive operator stationary and each moving-average
// operator invertible by searching their partial autocorrelations through tanh.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "analysis/fit_outcome.h"
#include "analysis/integrated_state_space.h"

inline constexpr int kMaxSeasonalArmaOrder = 5;  // each of p, q, P, Q
inline constexpr int kMaxSeasonalDifferences = 2;  // each of d, D
inline constexpr int kMaxSeasonalPeriod = 52;

struct SeasonalArimaOrder {
  int p = 0;
  int d = 0;
  int q = 0;
  int P = 0;
  int D = 0;
  int Q = 0;
  int s = 12;
  bool operator==(const SeasonalArimaOrder&) const = default;
};

// The four operators: alpha[0..p], mu[0..q], and seasonalAlpha[0..P],
// seasonalMu[0..Q] in powers of L^s.
struct SeasonalArimaModel {
  SeasonalArimaOrder order;
  std::vector<double> alpha{1.0};
  std::vector<double> mu{1.0};
  std::vector<double> seasonalAlpha{1.0};
  std::vector<double> seasonalMu{1.0};
  bool hasMean = false;  // d + D = 0
  double mean = 0.0;
  bool hasDrift = false;  // d + D = 1: the model is that of z(t) - drift t, t = 1..n
  double drift = 0.0;
};

// The four operators, in R's order of coefficients and the program's signs.
enum class SeasonalOperator { alpha, mu, seasonalAlpha, seasonalMu };

// The model's free parameters in R's order (ar, ma, sar, sma, intercept, drift), in
// the program's signs (ar = -alpha[j]: its entries are alpha[j]); and back.
std::vector<double> parametersOf(const SeasonalArimaModel& model);
SeasonalArimaModel modelWithParameters(const SeasonalArimaOrder& order, bool hasMean,
                                       std::span<const double> parameters, bool hasDrift = false);

// The filter's form: phi and theta of the expanded products in R's signs, delta
// of the differences, the mean. The drift is not in it: the filter runs on
// withoutDrift(z, model).
IntegratedArma integratedFormOf(const SeasonalArimaModel& model);

// z(t) - drift t (t = 1..n) for a model with a drift; z itself otherwise.
std::vector<double> withoutDrift(std::span<const double> z, const SeasonalArimaModel& model);

// Forecasts of z(t) - drift t from n values made forecasts of z: value[h - 1] +=
// drift (n + h) for a model with a drift (R's predict with newxreg = n + h).
void addDrift(const SeasonalArimaModel& model, int n, std::span<double> value);

struct SeasonalArimaFit {
  SeasonalArimaModel model;
  int n = 0;             // the values fitted
  int used = 0;          // n - d - sD, the observations of the likelihood
  int coefficients = 0;  // p + q + P + Q (+ 1 for the mean or the drift)
  double sigma2 = 0.0;
  double logLikelihood = 0.0;
  double aic = 0.0;
  double bic = 0.0;
  bool haveAicc = false;  // u > k + 1
  double aicc = 0.0;
  // Standard errors in the order of parametersOf, from the inverse Hessian of
  // -logL in those parameters (central differences of central differences, steps
  // of 1e-3, as R's optim(hessian = TRUE)); haveErrors false where it is not
  // positive definite or a root lies on the unit circle (modulus above 0.999).
  bool haveErrors = false;
  std::vector<double> errors;
  // the largest modulus of each operator's auxiliary roots (0 for order 0), in the
  // order of SeasonalOperator (the seasonal ones as polynomials in L^s)
  std::array<double, 4> largestModulus{};
  std::vector<double> residuals;  // v(t) / sqrt(F(t)), as R's residuals()
  IntegratedState end;            // the filtered state after the last value (of
                                  // z(t) - drift t with a drift)
};

struct SeasonalFitOptions {
  bool standardErrors = true;
  // added to with the likelihoods the fit computed
  std::int64_t* evaluations = nullptr;
  // asked before each likelihood; true ends the fit (notConverged)
  std::function<bool()> stop = nullptr;
  // where d + D = 0, the model about zero with no mean fitted (the models "with zero
  // mean" of auto.arima's search)
  bool withoutMean = false;
  // where d + D = 1, a drift fitted with the model (forecast::Arima's
  // include.drift = TRUE; auto.arima's models "with drift"); ignored elsewhere, as
  // Arima drops the drift where d + D > 1
  bool drift = false;
};

// Fits the model of the given order to z (any length). Refuses orders outside
// 0..5 (p, q, P, Q), 0..2 (d, D), s outside 1..52 or s = 1 with a seasonal part
// (orderOutOfRange), u = n - d - sD <= k + 1 (tooShort), a constant series with no
// differences or, with a drift, constant differences (constant), values with no finite likelihood
// (notFinite), no optimiser (noOptimiser) and a search that ends on no optimum (notConverged); fit
// is then unchanged.
FitOutcome fitSeasonalArima(std::span<const double> z, const SeasonalArimaOrder& order,
                            SeasonalArimaFit& fit, const SeasonalFitOptions& options = {});

// The exact log-likelihood of the model over z (less its drift), s2 concentrated
// out, and that s2;
// false when they are not finite (a nonstationary autoregressive operator).
bool seasonalArimaLogLikelihood(std::span<const double> z, const SeasonalArimaModel& model,
                                double& logLikelihood, double& sigma2);
