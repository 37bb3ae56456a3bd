#include "analysis/arma_fit.h"

#include <algorithm>
#include <cmath>
#include <nlopt.hpp>
#include <numbers>
#include <vector>

#include "analysis/arma_state_space.h"
#include "analysis/nlopt_library.h"
#include "model/polynomial_roots.h"

namespace {

constexpr int kMaxParameters = kMaxArmaFitOrder + 1;  // the coefficients and the mean
constexpr std::size_t kMaxValues = kMaxPoints;
// The fitted partial autocorrelations are tanh(u) with |u| <= 8 (|r| < 1 - 2e-7),
// the mean (m - xbar) / sd within 20.
constexpr double kLargestTransformed = 8.0;
constexpr double kMeanReach = 20.0;
// Starting partial autocorrelations are held to |r| <= 0.95.
constexpr double kLargestStart = 0.95;
// Every search is a quasi-Newton one, L-BFGS on the analytic gradient of the
// likelihood (which follows the long curved ridges of these likelihoods in few
// steps), and ends after kMostGradients gradients. Searches stop when a step of
// the transformed parameters is below kTolerance. A search whose gradient steps
// end on no finite value is made again by BOBYQA (kFallbackEvaluations
// likelihoods per gradient of its budget, first steps kFirstStep).
//
// Below kManyCoefficients coefficients (p + q), whose likelihoods have few
// optima, the first start is searched to the end and every other start (the
// Yule-Walker and white-noise ones, the spread) is screened by its likelihood;
// the most likely are scouted in turn by at most kFurtherScoutGradients
// gradients per parameter to kWideScoutTolerance. A scout that comes within
// kSameBasin (in every transformed parameter) of the optimum kept is ended there:
// it agrees with it. The others are searched to the end, and agree when they end
// within kSameOptimum (in -logL / n) of it. The search ends at the first scout
// that agrees (kAgreeing in a row), or after kFurtherScouts scouts: two starts,
// the first and the most likely other, that reach the same optimum are taken for
// a likelihood of one optimum.
//
// With more coefficients the further first starts are scouted from the start at
// kScoutTolerance, after kScoutGradients gradients per parameter, and a scout
// that ends more than kBetterBasin (in -logL / n) below the best so far is
// searched on; the spread is scouted by BOBYQA, whose first steps of kFirstStep
// leave the start's basin more readily than gradient steps do, to
// kWideScoutTolerance and at most kWideScoutEvaluations likelihoods per
// parameter (a scout that comes within kSameBasin of the optimum kept ends there,
// agreeing with it), and the kFurtherSearches best scouts are searched to the end.
// A fit among nested orders (SearchStarts::nested) starts from its neighbours'
// optima as well, and a scout that comes within kSameBasin of one of them ends
// there. (Searching fewer of the best scouts to the end there, 3 or 5 instead of
// 8, loses the best optimum at some orders of every series: the scouts' ranking
// tells little of where they lead.)
//
// An optimum a further start reaches replaces the one found first only when its
// log-likelihood is higher by more than kMaterialGain: optima that agree closer
// than that are the same one reached along another path.
constexpr int kMostGradients = 1500;
constexpr double kTolerance = 1e-8;
constexpr int kFallbackEvaluations = 4;
constexpr double kFirstStep = 0.1;
constexpr int kManyCoefficients = 4;
constexpr int kFurtherScoutGradients = 3;
constexpr double kWideScoutTolerance = 1e-4;
constexpr double kSameBasin = 0.2;
constexpr double kSameOptimum = 1e-9;
constexpr int kAgreeing = 1;
constexpr int kFurtherScouts = 8;
constexpr double kScoutTolerance = 1e-2;
constexpr int kScoutGradients = 2;
constexpr double kBetterBasin = 1e-9;
constexpr int kWideScoutEvaluations = 25;
constexpr std::size_t kFurtherSearches = 8;
constexpr double kMaterialGain = 1e-7;
// The spread: kSpreadPoints plus one per coefficient, each partial
// autocorrelation within +-kSpreadReach.
constexpr int kSpreadPoints = 4;
constexpr double kSpreadReach = 0.9;
// |u| above this is a partial autocorrelation beyond 0.999 in magnitude.
constexpr double kNearBoundary = 3.8;
// A likelihood that is not finite is this far from every optimum.
constexpr double kNoLikelihood = 1e100;

using Coefficients = std::array<double, kMaxArmaFitOrder + 1>;

struct Problem {
  std::span<const double> x;
  int p = 0;
  int q = 0;
  double xbar = 0.0;
  double sd = 1.0;
  FitOptions options;
  std::int64_t evaluations = 0;  // likelihoods computed so far
  // While a scout runs: the optimum kept, and whether the scout came within
  // kSameBasin of it (which ends the scout).
  // Among nested orders, the other optima reached so far (the neighbours'
  // optima searched to the end), which end a scout as the kept one does.
  const std::vector<double>* joining = nullptr;
  std::vector<std::vector<double>> reached;
  bool joinsReached = false;
  bool joined = false;
};

// Whether u lies within kSameBasin (in every transformed parameter) of `kept`.
bool inSameBasin(const double* u, const std::vector<double>& kept) {
  double distance = 0.0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    distance = std::fmax(distance, std::fabs(u[i] - kept[i]));
  }
  return distance < kSameBasin;
}

// Coefficients c[1..k] (the program's sign, c(L) = 1 + c[1] L + ...) from the
// partial autocorrelations r_j = tanh(u_j) by Durbin-Levinson in R's sign
// phi^(j)_i = phi^(j-1)_i - r_j phi^(j-1)_(j-i), phi^(j)_j = r_j, c = -phi.
// Every such operator has its auxiliary roots inside the unit circle.
void coefficientsFromTransformed(const double* u, int k, Coefficients& c) {
  Coefficients phi{};
  for (int j = 1; j <= k; ++j) {
    const double r = std::tanh(u[j - 1]);
    Coefficients next = phi;
    for (int i = 1; i < j; ++i) next[i] = phi[i] - r * phi[j - i];
    next[j] = r;
    phi = next;
  }
  c = Coefficients{};
  c[0] = 1.0;
  for (int j = 1; j <= k; ++j) c[j] = -phi[j];
}

// The inverse, for starting points: step down from order k, r_j = phi^(j)_j,
// phi^(j-1)_i = (phi^(j)_i + r_j phi^(j)_(j-i)) / (1 - r_j^2), each r held to
// |r| <= largest (an estimate outside the region starts from a point inside it;
// an optimum already fitted is kept where it is, within the search's bounds).
void transformedFromCoefficients(const Coefficients& c, int k, double* u,
                                 double largest = kLargestStart) {
  Coefficients phi{};
  for (int j = 1; j <= k; ++j) phi[j] = -c[j];
  for (int j = k; j >= 1; --j) {
    double r = phi[j];
    if (!std::isfinite(r)) r = 0.0;
    r = std::fmax(-largest, std::fmin(largest, r));
    u[j - 1] = std::atanh(r);
    Coefficients lower{};
    for (int i = 1; i < j; ++i) lower[i] = (phi[i] + r * phi[j - i]) / (1.0 - r * r);
    phi = lower;
  }
}

ArmaOperators operatorsOf(const Coefficients& alpha, const Coefficients& mu, int p, int q,
                          double mean) {
  ArmaOperators model;
  model.p = p;
  model.q = q;
  for (int j = 0; j <= p; ++j) model.alpha[j] = alpha[j];
  for (int j = 0; j <= q; ++j) model.mu[j] = mu[j];
  model.alpha[0] = model.mu[0] = 1.0;
  model.mean = mean;
  return model;
}

// -logL / n at the transformed parameters u (the coefficients' tanh transforms,
// then the scaled mean).
double objective(Problem& problem, const double* u) {
  ++problem.evaluations;
  Coefficients alpha{};
  Coefficients mu{};
  coefficientsFromTransformed(u, problem.p, alpha);
  coefficientsFromTransformed(u + problem.p, problem.q, mu);
  const double mean = problem.xbar + problem.sd * u[problem.p + problem.q];
  const FilterResult result =
      runArmaFilter(operatorsOf(alpha, mu, problem.p, problem.q, mean), problem.x);
  if (!result.finite || !(result.sumSquares > 0.0)) return kNoLikelihood;
  const double value = -concentratedLogLikelihood(result) / result.n;
  return std::isfinite(value) ? value : kNoLikelihood;
}

// The coefficients as coefficientsFromTransformed gives them, and their
// derivatives jacobian[i][l] = d c[i] / d u[l], by differentiating each
// Durbin-Levinson step: with r_j = tanh(u_j), d r_j / d u_j = 1 - r_j^2.
using Jacobian = std::array<std::array<double, kMaxArmaFitOrder>, kMaxArmaFitOrder + 1>;
void coefficientsAndJacobian(const double* u, int k, Coefficients& c, Jacobian& jacobian) {
  Coefficients phi{};
  Jacobian d{};  // d phi[i] / d u[l]
  for (int j = 1; j <= k; ++j) {
    const double r = std::tanh(u[j - 1]);
    const double slope = 1.0 - r * r;
    Coefficients next = phi;
    Jacobian dNext = d;
    for (int i = 1; i < j; ++i) {
      next[i] = phi[i] - r * phi[j - i];
      for (int l = 0; l < j - 1; ++l) dNext[i][l] = d[i][l] - r * d[j - i][l];
      dNext[i][j - 1] = -slope * phi[j - i];
    }
    next[j] = r;
    for (int l = 0; l < j - 1; ++l) dNext[j][l] = 0.0;
    dNext[j][j - 1] = slope;
    phi = next;
    d = dNext;
  }
  c = Coefficients{};
  c[0] = 1.0;
  jacobian = Jacobian{};
  for (int j = 1; j <= k; ++j) {
    c[j] = -phi[j];
    for (int l = 0; l < k; ++l) jacobian[j][l] = -d[j][l];
  }
}

// -logL / n and its gradient in u, from the filter's derivative recursions
// chained through the transforms; kNoLikelihood (and a zero gradient) where the
// likelihood or its derivatives are not finite.
double objectiveAndGradient(Problem& problem, const double* u, double* gradient) {
  ++problem.evaluations;
  const int p = problem.p;
  const int q = problem.q;
  const int dimension = p + q + 1;
  std::fill(gradient, gradient + dimension, 0.0);
  Coefficients alpha{};
  Coefficients mu{};
  Jacobian alphaJacobian{};
  Jacobian muJacobian{};
  coefficientsAndJacobian(u, p, alpha, alphaJacobian);
  coefficientsAndJacobian(u + p, q, mu, muJacobian);
  const double mean = problem.xbar + problem.sd * u[p + q];
  const FilterGradient result =
      runArmaFilterGradient(operatorsOf(alpha, mu, p, q, mean), problem.x);
  if (!result.finite || !(result.sumSquares > 0.0)) return kNoLikelihood;
  const double n = result.n;
  const double value = 0.5 * (std::log(2.0 * std::numbers::pi * result.sumSquares / n) + 1.0) +
                       0.5 * result.sumLogF / n;
  if (!std::isfinite(value)) return kNoLikelihood;
  // d(-logL / n) / d(phi, theta, m); alpha = -phi, mu = theta
  std::array<double, kMaxParameters> natural{};
  for (int c = 0; c < dimension; ++c) {
    natural[c] = 0.5 * result.dSumSquares[c] / result.sumSquares + 0.5 * result.dSumLogF[c] / n;
  }
  for (int l = 0; l < p; ++l) {
    double sum = 0.0;
    for (int j = 1; j <= p; ++j) sum -= natural[j - 1] * alphaJacobian[j][l];
    gradient[l] = sum;
  }
  for (int l = 0; l < q; ++l) {
    double sum = 0.0;
    for (int j = 1; j <= q; ++j) sum += natural[p + j - 1] * muJacobian[j][l];
    gradient[p + l] = sum;
  }
  gradient[p + q] = natural[p + q] * problem.sd;
  for (int c = 0; c < dimension; ++c) {
    if (!std::isfinite(gradient[c])) {
      std::fill(gradient, gradient + dimension, 0.0);
      return kNoLikelihood;
    }
  }
  return value;
}

// The objective, and for the quasi-Newton searches its analytic gradient.
double nloptObjective(unsigned /*dimension*/, const double* u, double* gradient, void* data) {
  Problem& problem = *static_cast<Problem*>(data);
  // nlopt.hpp ends the search on this exception and throws it again from optimize
  if (problem.options.stop && problem.options.stop()) throw nlopt::forced_stop();
  if (problem.joining != nullptr) {
    bool joined = inSameBasin(u, *problem.joining);
    for (std::size_t i = 0; problem.joinsReached && !joined && i < problem.reached.size(); ++i) {
      joined = inSameBasin(u, problem.reached[i]);
    }
    if (joined) {
      problem.joined = true;
      throw nlopt::forced_stop();
    }
  }
  if (gradient == nullptr) return objective(problem, u);
  return objectiveAndGradient(problem, u, gradient);
}

// One search from u by `method` (L-BFGS on the analytic gradient, or BOBYQA), to
// `tolerance` and at most `budget` evaluations; false when it ends on no finite
// value. finished is true when it stopped on its tolerances rather than its
// count of evaluations; stopped is true when the caller's stop ended it.
bool minimiseBy(Problem& problem, std::vector<double>& u, double& value, bool& finished,
                bool& stopped, double tolerance, int budget, nlopt::algorithm method) {
  finished = false;
  stopped = false;
  if (!loadNlopt()) return false;  // no optimiser installed: no optimum found
  const int dimension = problem.p + problem.q + 1;
  nlopt::opt opt(method, static_cast<unsigned>(dimension));
  std::vector<double> lower(dimension, -kLargestTransformed);
  std::vector<double> upper(dimension, kLargestTransformed);
  lower[dimension - 1] = -kMeanReach;
  upper[dimension - 1] = kMeanReach;
  opt.set_lower_bounds(lower);
  opt.set_upper_bounds(upper);
  opt.set_min_objective(nloptObjective, &problem);
  opt.set_xtol_abs(1e-7);
  opt.set_ftol_abs(tolerance * 1e-5);
  opt.set_maxeval(budget);
  if (method == nlopt::LN_BOBYQA) opt.set_initial_step(kFirstStep);
  for (int i = 0; i < dimension; ++i) u[i] = std::fmax(lower[i], std::fmin(upper[i], u[i]));
  try {
    finished = opt.optimize(u, value) != nlopt::MAXEVAL_REACHED;
  } catch (const nlopt::roundoff_limited&) {
    value = objective(problem, u.data());  // the point reached is still usable
  } catch (const nlopt::forced_stop&) {
    stopped = true;
    return false;
  } catch (const std::exception&) {
    return false;
  }
  return std::isfinite(value) && value < kNoLikelihood;
}

// A search by L-BFGS on the analytic gradient (budget gradients); where it ends
// on no finite value, BOBYQA from the same start (kFallbackEvaluations
// likelihoods per gradient of the budget), which needs no derivatives.
bool minimise(Problem& problem, std::vector<double>& u, double& value, bool& finished,
              double tolerance, int budget) {
  const std::vector<double> start = u;
  bool stopped = false;
  if (minimiseBy(problem, u, value, finished, stopped, tolerance, budget, nlopt::LD_LBFGS)) {
    return true;
  }
  if (stopped) return false;
  u = start;
  return minimiseBy(problem, u, value, finished, stopped, tolerance,
                    budget * kFallbackEvaluations, nlopt::LN_BOBYQA);
}

// A search to the end (kTolerance), or a scout from a first start
// (kScoutTolerance, a budget by the number of parameters).
bool minimise(Problem& problem, std::vector<double>& u, double& value, bool& finished,
              double tolerance) {
  const int dimension = problem.p + problem.q + 1;
  return minimise(problem, u, value, finished, tolerance,
                  tolerance == kScoutTolerance ? kScoutGradients * dimension : kMostGradients);
}

// A search to the end from u.
bool refine(Problem& problem, std::vector<double>& u, double& value) {
  bool finished = false;
  return minimise(problem, u, value, finished, kTolerance);
}

// Least squares of b on the k columns of a (rows m), by the normal equations;
// false when they are singular.
bool leastSquares(const std::vector<std::array<double, kMaxArmaFitOrder>>& a,
                  const std::vector<double>& b, int k, std::array<double, kMaxArmaFitOrder>& beta) {
  std::array<std::array<double, kMaxArmaFitOrder + 1>, kMaxArmaFitOrder> m{};
  for (std::size_t t = 0; t < a.size(); ++t) {
    for (int i = 0; i < k; ++i) {
      for (int j = 0; j < k; ++j) m[i][j] += a[t][i] * a[t][j];
      m[i][k] += a[t][i] * b[t];
    }
  }
  for (int c = 0; c < k; ++c) {
    int pivot = c;
    for (int i = c + 1; i < k; ++i) {
      if (std::fabs(m[i][c]) > std::fabs(m[pivot][c])) pivot = i;
    }
    if (!(std::fabs(m[pivot][c]) > 0.0)) return false;
    std::swap(m[c], m[pivot]);
    for (int i = 0; i < k; ++i) {
      if (i == c) continue;
      const double f = m[i][c] / m[c][c];
      for (int j = c; j <= k; ++j) m[i][j] -= f * m[c][j];
    }
  }
  for (int i = 0; i < k; ++i) beta[i] = m[i][k] / m[i][i];
  return true;
}

// Hannan-Rissanen: a long autoregression by Yule-Walker gives the innovations,
// then y(t) = -sum alpha_j y(t-j) + sum mu_j e(t-j) + e(t) by least squares.
bool hannanRissanen(const Problem& problem, Coefficients& alpha, Coefficients& mu) {
  const int n = static_cast<int>(problem.x.size());
  const int p = problem.p;
  const int q = problem.q;
  int m = 2 * (p + q) > 8 ? 2 * (p + q) : 8;
  if (m > kMaxAutoregression) m = kMaxAutoregression;
  if (m > (n - 1) / 3) m = (n - 1) / 3;
  if (m < 1 || m < q) return false;
  FittedModel longAr;
  if (fitYuleWalker(problem.x, m, longAr) != FitOutcome::fitted) return false;
  std::vector<double> y(n);
  std::vector<double> e(n, 0.0);
  for (int t = 0; t < n; ++t) y[t] = problem.x[t] - longAr.operators.mean;
  for (int t = m; t < n; ++t) {
    e[t] = y[t];
    for (int j = 1; j <= m; ++j) e[t] += longAr.operators.alpha[j] * y[t - j];
  }
  const int first = m + q > p ? m + q : p;
  std::vector<std::array<double, kMaxArmaFitOrder>> rows;
  std::vector<double> targets;
  for (int t = first; t < n; ++t) {
    std::array<double, kMaxArmaFitOrder> row{};
    for (int j = 1; j <= p; ++j) row[j - 1] = -y[t - j];
    for (int j = 1; j <= q; ++j) row[p + j - 1] = e[t - j];
    rows.push_back(row);
    targets.push_back(y[t]);
  }
  if (static_cast<int>(rows.size()) <= p + q) return false;
  std::array<double, kMaxArmaFitOrder> beta{};
  if (!leastSquares(rows, targets, p + q, beta)) return false;
  alpha = Coefficients{};
  mu = Coefficients{};
  alpha[0] = mu[0] = 1.0;
  for (int j = 1; j <= p; ++j) alpha[j] = beta[j - 1];
  for (int j = 1; j <= q; ++j) mu[j] = beta[p + j - 1];
  return true;
}

std::vector<double> startFrom(const Problem& problem, const Coefficients& alpha,
                              const Coefficients& mu) {
  std::vector<double> u(problem.p + problem.q + 1, 0.0);
  transformedFromCoefficients(alpha, problem.p, u.data());
  transformedFromCoefficients(mu, problem.q, u.data() + problem.p);
  return u;
}

// -logL at the natural parameters v = (alpha[1..p], mu[1..q], mean).
double negativeLogLikelihood(const Problem& problem, const std::array<double, kMaxParameters>& v) {
  Coefficients alpha{};
  Coefficients mu{};
  alpha[0] = mu[0] = 1.0;
  for (int j = 1; j <= problem.p; ++j) alpha[j] = v[j - 1];
  for (int j = 1; j <= problem.q; ++j) mu[j] = v[problem.p + j - 1];
  const FilterResult result = runArmaFilter(
      operatorsOf(alpha, mu, problem.p, problem.q, v[problem.p + problem.q]), problem.x);
  if (!result.finite || !(result.sumSquares > 0.0)) return NAN;
  return -concentratedLogLikelihood(result);
}

// The Hessian of -logL at v by central differences of the likelihood, steps
// 1e-4 (the mean's 1e-4 sd), in the first columns of H, the identity beside it.
bool likelihoodHessian(const Problem& problem, const std::array<double, kMaxParameters>& v,
                       std::array<std::array<double, 2 * kMaxParameters>, kMaxParameters>& H) {
  const int k = problem.p + problem.q + 1;
  std::array<double, kMaxParameters> h{};
  for (int i = 0; i < k; ++i) h[i] = 1e-4;
  h[k - 1] = 1e-4 * problem.sd;
  auto at = [&](int i, double si, int j, double sj) {
    std::array<double, kMaxParameters> w = v;
    w[i] += si * h[i];
    w[j] += sj * h[j];
    return negativeLogLikelihood(problem, w);
  };
  // H[i][j] = (f(++) - f(+-) - f(-+) + f(--)) / (4 h_i h_j) off the diagonal,
  // the diagonal by (f(+h) - 2 f + f(-h)) / h^2
  const double centre = negativeLogLikelihood(problem, v);
  for (int i = 0; i < k; ++i) {
    for (int j = i; j < k; ++j) {
      const double d =
          i == j ? (at(i, 0.5, i, 0.5) - 2.0 * centre + at(i, -0.5, i, -0.5)) / (h[i] * h[i])
                 : (at(i, 1, j, 1) - at(i, 1, j, -1) - at(i, -1, j, 1) + at(i, -1, j, -1)) /
                       (4.0 * h[i] * h[j]);
      if (!std::isfinite(d)) return false;
      H[i][j] = H[j][i] = d;
    }
    H[i][k + i] = 1.0;
  }
  return true;
}

// The gradient of -logL at the natural parameters v, from the filter's
// derivative recursions (alpha = -phi); false where it is not finite.
bool negativeLogLikelihoodGradient(const Problem& problem,
                                   const std::array<double, kMaxParameters>& v,
                                   std::array<double, kMaxParameters>& gradient) {
  Coefficients alpha{};
  Coefficients mu{};
  alpha[0] = mu[0] = 1.0;
  for (int j = 1; j <= problem.p; ++j) alpha[j] = v[j - 1];
  for (int j = 1; j <= problem.q; ++j) mu[j] = v[problem.p + j - 1];
  const FilterGradient result = runArmaFilterGradient(
      operatorsOf(alpha, mu, problem.p, problem.q, v[problem.p + problem.q]), problem.x);
  if (!result.finite || !(result.sumSquares > 0.0)) return false;
  const double n = result.n;
  for (int c = 0; c < result.parameters; ++c) {
    const double slope = 0.5 * n * result.dSumSquares[c] / result.sumSquares + 0.5 * result.dSumLogF[c];
    gradient[c] = c < problem.p ? -slope : slope;
    if (!std::isfinite(gradient[c])) return false;
  }
  return true;
}

// Standard errors: the square roots of the diagonal of the inverse of the
// Hessian of -logL. By `by`: central differences of the analytic gradient, steps
// 1e-5 (the mean's 1e-5 sd), symmetrised; or central differences of the
// likelihood itself, steps 1e-4 (the mean's 1e-4 sd).
bool standardErrors(const Problem& problem, FittedModel& fit,
                    HessianBy by = HessianBy::gradientDifferences) {
  const int k = problem.p + problem.q + 1;
  std::array<double, kMaxParameters> v{};
  std::array<double, kMaxParameters> h{};
  for (int j = 1; j <= problem.p; ++j) v[j - 1] = fit.operators.alpha[j];
  for (int j = 1; j <= problem.q; ++j) v[problem.p + j - 1] = fit.operators.mu[j];
  v[k - 1] = fit.operators.mean;
  // augmented by I for the inversion
  std::array<std::array<double, 2 * kMaxParameters>, kMaxParameters> H{};
  if (by == HessianBy::gradientDifferences) {
    for (int i = 0; i < k; ++i) h[i] = 1e-5;
    h[k - 1] = 1e-5 * problem.sd;
    std::array<std::array<double, kMaxParameters>, kMaxParameters> columns{};
    for (int j = 0; j < k; ++j) {
      std::array<double, kMaxParameters> w = v;
      std::array<double, kMaxParameters> up{};
      std::array<double, kMaxParameters> down{};
      w[j] = v[j] + h[j];
      if (!negativeLogLikelihoodGradient(problem, w, up)) return false;
      w[j] = v[j] - h[j];
      if (!negativeLogLikelihoodGradient(problem, w, down)) return false;
      for (int i = 0; i < k; ++i) columns[j][i] = (up[i] - down[i]) / (2.0 * h[j]);
    }
    for (int i = 0; i < k; ++i) {
      for (int j = 0; j < k; ++j) H[i][j] = 0.5 * (columns[j][i] + columns[i][j]);
      H[i][k + i] = 1.0;
    }
  } else if (!likelihoodHessian(problem, v, H)) {
    return false;
  }
  // Gauss-Jordan inversion with partial pivoting
  for (int c = 0; c < k; ++c) {
    int pivot = c;
    for (int i = c + 1; i < k; ++i) {
      if (std::fabs(H[i][c]) > std::fabs(H[pivot][c])) pivot = i;
    }
    if (!(std::fabs(H[pivot][c]) > 0.0)) return false;
    std::swap(H[c], H[pivot]);
    const double d = H[c][c];
    for (int j = 0; j < 2 * k; ++j) H[c][j] /= d;
    for (int i = 0; i < k; ++i) {
      if (i == c) continue;
      const double f = H[i][c];
      for (int j = 0; j < 2 * k; ++j) H[i][j] -= f * H[c][j];
    }
  }
  std::array<double, kMaxParameters> variance{};
  for (int i = 0; i < k; ++i) {
    variance[i] = H[i][k + i];
    if (!(variance[i] > 0.0) || !std::isfinite(variance[i])) return false;
  }
  FitStatistics& statistics = fit.statistics;
  for (int j = 1; j <= problem.p; ++j) statistics.alphaError[j] = std::sqrt(variance[j - 1]);
  for (int j = 1; j <= problem.q; ++j) {
    statistics.muError[j] = std::sqrt(variance[problem.p + j - 1]);
  }
  statistics.meanError = std::sqrt(variance[k - 1]);
  return true;
}

double meanOf(std::span<const double> x) {
  long double sum = 0.0L;
  for (double v : x) sum += v;
  return static_cast<double>(sum / static_cast<long double>(x.size()));
}

// The orders and the length the fit takes, then the values themselves.
FitOutcome validate(std::span<const double> x, int p, int q) {
  if (p < 0 || q < 0 || p + q > kMaxArmaFitOrder) return FitOutcome::orderOutOfRange;
  if (x.size() > kMaxValues) return FitOutcome::tooLong;
  return checkFitData(x, p, q);
}

// The sample mean and standard deviation that scale the fitted mean; false when
// they are not finite or the deviation is zero.
bool standardise(Problem& problem) {
  const std::span<const double> x = problem.x;
  problem.xbar = meanOf(x);
  long double squares = 0.0L;
  for (double v : x) squares += (v - problem.xbar) * (v - problem.xbar);
  problem.sd = static_cast<double>(std::sqrt(squares / x.size()));
  return std::isfinite(problem.xbar) && problem.sd > 0.0 && std::isfinite(problem.sd);
}

// The best point found so far in the transformed parameters, and -logL / n there.
struct Optimum {
  std::vector<double> u;
  double value = kNoLikelihood;
};

// White noise with a mean: the sample mean is the estimate.
Optimum meanOnly(Problem& problem) {
  Optimum best{std::vector<double>(1, 0.0), kNoLikelihood};
  best.value = objective(problem, best.u.data());
  return best;
}

// The starts of the search, the first the most promising: the Hannan-Rissanen
// estimates, Yule-Walker with no moving-average part, and white noise (p + q > 0).
std::vector<std::vector<double>> startingPoints(const Problem& problem) {
  std::vector<std::vector<double>> starts;
  Coefficients alpha{};
  Coefficients mu{};
  if (hannanRissanen(problem, alpha, mu)) starts.push_back(startFrom(problem, alpha, mu));
  FittedModel ar;
  if (problem.p > 0 && fitYuleWalker(problem.x, problem.p, ar) == FitOutcome::fitted) {
    Coefficients arAlpha{};
    for (int j = 0; j <= problem.p; ++j) arAlpha[j] = ar.operators.alpha[j];
    Coefficients none{};
    starts.push_back(startFrom(problem, arAlpha, none));
  }
  starts.push_back(std::vector<double>(problem.p + problem.q + 1, 0.0));
  return starts;
}

// The first start is searched to the end; the others are scouted, and a scout
// that finds a better basin is searched to the end from where it stopped.
Optimum search(Problem& problem, std::vector<std::vector<double>> starts) {
  Optimum best{std::vector<double>(problem.p + problem.q + 1, 0.0), kNoLikelihood};
  bool searched = false;
  for (std::vector<double>& u : starts) {
    double value = kNoLikelihood;
    bool finished = false;
    if (!minimise(problem, u, value, finished, searched ? kScoutTolerance : kTolerance)) continue;
    if (searched && value < best.value - kBetterBasin) {
      if (!minimise(problem, u, value, finished, kTolerance)) continue;
    }
    if (value < best.value) {
      best.value = value;
      best.u = u;
    }
    searched = true;
  }
  return best;
}

// The lower orders' operators as starts: their coefficients where this order has
// them, zero past their own orders, and their mean. Their partial
// autocorrelations are kept as fitted (within the search's bounds), so that the
// start's likelihood is theirs.
std::vector<std::vector<double>> lowerOrderStarts(const Problem& problem) {
  std::vector<std::vector<double>> starts;
  const double largest = std::tanh(kLargestTransformed);
  for (const ArmaOperators& lower : problem.options.lowerOrders) {
    if (lower.p < 0 || lower.q < 0 || lower.p > problem.p || lower.q > problem.q) continue;
    Coefficients alpha{};
    Coefficients mu{};
    alpha[0] = mu[0] = 1.0;
    for (int j = 1; j <= lower.p; ++j) alpha[j] = lower.alpha[j];
    for (int j = 1; j <= lower.q; ++j) mu[j] = lower.mu[j];
    std::vector<double> u(problem.p + problem.q + 1, 0.0);
    transformedFromCoefficients(alpha, problem.p, u.data(), largest);
    transformedFromCoefficients(mu, problem.q, u.data() + problem.p, largest);
    const double mean = (lower.mean - problem.xbar) / problem.sd;
    u[problem.p + problem.q] = std::isfinite(mean) ? std::clamp(mean, -kMeanReach, kMeanReach) : 0.0;
    starts.push_back(u);
  }
  return starts;
}

// The spread: points of a Kronecker sequence over the partial autocorrelations,
// point i's coordinate j at frac(i g_j), g_j the fractional part of the square
// root of the j-th prime, mapped onto (-kSpreadReach, kSpreadReach); the mean
// at the sample mean. The same points in every run, evenly covering the region
// in any number of coefficients.
std::vector<std::vector<double>> spreadStarts(const Problem& problem) {
  static constexpr double kPrimes[kMaxArmaFitOrder] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29};
  const int coefficients = problem.p + problem.q;
  std::vector<std::vector<double>> starts;
  for (int i = 1; i <= kSpreadPoints + coefficients; ++i) {
    std::vector<double> u(coefficients + 1, 0.0);
    for (int j = 0; j < coefficients; ++j) {
      const double g = std::sqrt(kPrimes[j]);
      double f = i * (g - std::floor(g));
      f -= std::floor(f);
      u[j] = std::atanh(kSpreadReach * (2.0 * f - 1.0));
    }
    starts.push_back(u);
  }
  return starts;
}

// Each lower order's optimum is searched to the end, and what it reaches is kept
// when it is better at all (the fit is then at least as likely as every lower
// order given).
void searchLowerOrders(Problem& problem, Optimum& best) {
  for (std::vector<double>& u : lowerOrderStarts(problem)) {
    double value = kNoLikelihood;
    if (!refine(problem, u, value)) continue;
    if (problem.options.starts == SearchStarts::nested) problem.reached.push_back(u);
    if (value < best.value) {
      best.value = value;
      best.u = u;
    }
  }
}

// The spread scouted by BOBYQA, whose first steps leave the start's basin more
// readily than gradient steps do, and the kFurtherSearches best scouts searched
// to the end; an optimum from them replaces the one kept only when it is
// materially better.
void scoutSpread(Problem& problem, Optimum& best) {
  const int dimension = problem.p + problem.q + 1;
  std::vector<Optimum> scouts;
  for (std::vector<double>& u : spreadStarts(problem)) {
    double value = kNoLikelihood;
    bool finished = false;
    bool stopped = false;
    problem.joining = best.value < kNoLikelihood ? &best.u : nullptr;
    problem.joinsReached = true;
    problem.joined = false;
    const bool reached = minimiseBy(problem, u, value, finished, stopped, kWideScoutTolerance,
                                    kWideScoutEvaluations * dimension, nlopt::LN_BOBYQA);
    problem.joining = nullptr;
    problem.joinsReached = false;
    if (reached) scouts.push_back(Optimum{u, value});
  }
  std::stable_sort(scouts.begin(), scouts.end(),
                   [](const Optimum& a, const Optimum& b) { return a.value < b.value; });
  if (scouts.size() > kFurtherSearches) scouts.resize(kFurtherSearches);
  const double gain = kMaterialGain / static_cast<double>(problem.x.size());
  for (Optimum& scout : scouts) {
    double value = kNoLikelihood;
    if (refine(problem, scout.u, value) && value < best.value - gain) {
      best.value = value;
      best.u = scout.u;
    }
  }
}

// The further starts screened, scouted and searched on as described above (a
// model of few coefficients).
void screenFurther(Problem& problem, std::vector<std::vector<double>> furtherStarts,
                   Optimum& best) {
  // every further start screened by its likelihood, the most likely first
  std::vector<Optimum> screened;
  for (std::vector<double>& u : furtherStarts) {
    const double value = objective(problem, u.data());
    if (value < kNoLikelihood) screened.push_back(Optimum{u, value});
  }
  std::stable_sort(screened.begin(), screened.end(),
                   [](const Optimum& a, const Optimum& b) { return a.value < b.value; });
  const int dimension = problem.p + problem.q + 1;
  const double gain = kMaterialGain / static_cast<double>(problem.x.size());
  int agreeing = 0;
  int scouted = 0;
  for (Optimum& start : screened) {
    if (agreeing == kAgreeing || scouted == kFurtherScouts) break;
    ++scouted;
    double value = kNoLikelihood;
    bool finished = false;
    std::vector<double>& u = start.u;
    problem.joining = best.value < kNoLikelihood ? &best.u : nullptr;
    problem.joined = false;
    const bool reached = minimise(problem, u, value, finished, kWideScoutTolerance,
                                  kFurtherScoutGradients * dimension);
    problem.joining = nullptr;
    if (problem.joined) {
      ++agreeing;  // on its way to the optimum kept
      continue;
    }
    if (!reached) continue;
    if (!finished && !refine(problem, u, value)) continue;
    if (value < best.value - gain) {
      best.value = value;
      best.u = u;
      agreeing = 0;
    } else if (value < best.value + kSameOptimum) {
      ++agreeing;
    }
  }
}

// An optimum near the boundary of the region (a partial autocorrelation near
// +-1, where the likelihood is flat in the transformed parameters) is searched
// on from where it stopped, after each such parameter is tried at its bound (an
// optimum on the boundary itself).
void polishNearBoundary(Problem& problem, Optimum& best) {
  const int coefficients = problem.p + problem.q;
  bool nearBoundary = false;
  for (int i = 0; i < coefficients; ++i) {
    nearBoundary = nearBoundary || std::fabs(best.u[i]) > kNearBoundary;
  }
  if (!nearBoundary || !(best.value < kNoLikelihood)) return;
  std::vector<double> u = best.u;
  for (int i = 0; i < coefficients; ++i) {
    if (std::fabs(u[i]) <= kNearBoundary) continue;
    const double kept = u[i];
    u[i] = std::copysign(kLargestTransformed, kept);
    const double value = objective(problem, u.data());
    if (value < best.value) {
      best.value = value;
      best.u = u;
    } else {
      u[i] = kept;
    }
  }
  u = best.u;
  double value = kNoLikelihood;
  bool finished = false;
  if (minimise(problem, u, value, finished, kTolerance) && value < best.value) {
    best.value = value;
    best.u = u;
  }
}

// The largest modulus of the roots of c[0..n] (0 for n = 0).
double largestRootModulus(const std::array<double, kMaxArmaState + 1>& c, int n) {
  if (n <= 0) return 0.0;
  ComplexPolynomial coefficients{};
  for (int j = 0; j <= n; ++j) coefficients[j] = Complex{c[j], 0.0};
  RootList roots{};
  PolarRootList polar{};
  coefficientsToRoots(static_cast<std::int16_t>(n), coefficients, roots, polar);
  double largest = 0.0;
  for (int k = 1; k <= n; ++k) largest = std::max(largest, polar[k].modulus);
  return largest;
}

// The fitted model at the optimum: its operators, the likelihood and criteria
// there, and the standard errors when asked for.
FitOutcome assemble(Problem& problem, const Optimum& best, FittedModel& fit) {
  if (!(best.value < kNoLikelihood)) {
    return objective(problem, best.u.data()) < kNoLikelihood ? FitOutcome::notConverged
                                                              : FitOutcome::notFinite;
  }
  const int p = problem.p;
  const int q = problem.q;
  Coefficients alpha{};
  Coefficients mu{};
  coefficientsFromTransformed(best.u.data(), p, alpha);
  coefficientsFromTransformed(best.u.data() + p, q, mu);
  FittedModel result;
  result.operators = operatorsOf(alpha, mu, p, q, problem.xbar + problem.sd * best.u[p + q]);
  // a lower order's optimum, extended by zeros, that is still more likely than
  // the optimum reached (its start was moved into the search's bounds, as one
  // with a root on the unit circle is) is the fit itself
  double reached = 0.0;
  double sigma2 = 0.0;
  if (!armaLogLikelihood(problem.x, result.operators, reached, sigma2)) reached = -INFINITY;
  for (const ArmaOperators& lower : problem.options.lowerOrders) {
    if (lower.p < 0 || lower.q < 0 || lower.p > p || lower.q > q) continue;
    Coefficients lowerAlpha{};
    Coefficients lowerMu{};
    for (int j = 0; j <= lower.p; ++j) lowerAlpha[j] = lower.alpha[j];
    for (int j = 0; j <= lower.q; ++j) lowerMu[j] = lower.mu[j];
    const ArmaOperators extended = operatorsOf(lowerAlpha, lowerMu, p, q, lower.mean);
    double logLikelihood = 0.0;
    if (armaLogLikelihood(problem.x, extended, logLikelihood, sigma2) && logLikelihood > reached) {
      reached = logLikelihood;
      result.operators = extended;
    }
  }
  FitStatistics& statistics = result.statistics;
  statistics.method = FitMethod::maximumLikelihood;
  statistics.n = static_cast<int>(problem.x.size());
  if (!armaLogLikelihood(problem.x, result.operators, statistics.logLikelihood,
                         statistics.sigma2)) {
    return FitOutcome::notFinite;
  }
  statistics.haveLikelihood = true;
  const double parameters = p + q + 2;
  statistics.aic = -2.0 * statistics.logLikelihood + 2.0 * parameters;
  statistics.bic =
      -2.0 * statistics.logLikelihood + std::log(static_cast<double>(statistics.n)) * parameters;
  const double spare = statistics.n - parameters - 1.0;
  statistics.haveAicc = spare > 0.0;
  statistics.aicc = statistics.haveAicc ? -2.0 * statistics.logLikelihood +
                                              2.0 * parameters * statistics.n / spare
                                        : 0.0;
  statistics.largestAlphaModulus = largestRootModulus(result.operators.alpha, p);
  statistics.largestMuModulus = largestRootModulus(result.operators.mu, q);
  const bool onCircle = statistics.largestAlphaModulus > kUnitCircleModulus ||
                        statistics.largestMuModulus > kUnitCircleModulus;
  statistics.haveErrors = problem.options.errors == StandardErrors::computed && !onCircle &&
                          standardErrors(problem, result);
  fit = result;
  return FitOutcome::fitted;
}

}  // namespace

bool armaLogLikelihood(std::span<const double> x, const ArmaOperators& model,
                       double& logLikelihood, double& sigma2) {
  // the operators as the filter takes them: alpha[0] = mu[0] = 1, nothing past p and q
  ArmaOperators operators;
  operators.p = model.p;
  operators.q = model.q;
  for (int j = 0; j <= model.p; ++j) operators.alpha[j] = model.alpha[j];
  for (int j = 0; j <= model.q; ++j) operators.mu[j] = model.mu[j];
  operators.alpha[0] = operators.mu[0] = 1.0;
  operators.mean = model.mean;
  const FilterResult result = runArmaFilter(operators, x);
  if (!result.finite || !(result.sumSquares > 0.0)) return false;
  logLikelihood = concentratedLogLikelihood(result);
  sigma2 = result.sumSquares / result.n;
  return std::isfinite(logLikelihood) && std::isfinite(sigma2);
}

FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, FittedModel& fit,
                                      StandardErrors errors) {
  FitOptions options;
  options.errors = errors;
  return fitArmaByMaximumLikelihood(x, p, q, fit, options);
}

FitOutcome fitArmaByMaximumLikelihood(std::span<const double> x, int p, int q, FittedModel& fit,
                                      const FitOptions& options) {
  if (const FitOutcome check = validate(x, p, q); check != FitOutcome::fitted) return check;
  Problem problem;
  problem.x = x;
  problem.p = p;
  problem.q = q;
  problem.options = options;
  // the likelihoods computed are counted for the caller on every way out
  struct Count {
    const Problem& problem;
    ~Count() {
      if (problem.options.evaluations != nullptr) *problem.options.evaluations += problem.evaluations;
    }
  } count{problem};
  if (!standardise(problem)) return FitOutcome::notFinite;
  if (p + q == 0) {
    Optimum best = meanOnly(problem);
    return assemble(problem, best, fit);
  }
  std::vector<std::vector<double>> starts = startingPoints(problem);
  if (options.starts == SearchStarts::few) {
    Optimum best = search(problem, starts);
    searchLowerOrders(problem, best);
    polishNearBoundary(problem, best);
    return assemble(problem, best, fit);
  }
  Optimum best;
  if (p + q < kManyCoefficients) {
    // the first start searched alone, the others screened with the spread
    std::vector<std::vector<double>> further(starts.begin() + 1, starts.end());
    starts.resize(1);
    for (std::vector<double>& u : spreadStarts(problem)) further.push_back(u);
    best = search(problem, starts);
    searchLowerOrders(problem, best);
    screenFurther(problem, further, best);
  } else {
    best = search(problem, starts);
    searchLowerOrders(problem, best);
    scoutSpread(problem, best);
  }
  polishNearBoundary(problem, best);
  const FitOutcome o = assemble(problem, best, fit);
  return o;
}

bool armaSearchObjective(std::span<const double> x, int p, int q, std::span<const double> u,
                         double& value, std::span<double> gradient) {
  if (p < 0 || q < 0 || p + q > kMaxArmaFitOrder || x.empty() ||
      u.size() != static_cast<std::size_t>(p + q + 1) || gradient.size() != u.size()) {
    return false;
  }
  Problem problem;
  problem.x = x;
  problem.p = p;
  problem.q = q;
  if (!standardise(problem)) return false;
  value = objectiveAndGradient(problem, u.data(), gradient.data());
  return value < kNoLikelihood;
}

double armaSearchObjective(std::span<const double> x, int p, int q, std::span<const double> u) {
  Problem problem;
  problem.x = x;
  problem.p = p;
  problem.q = q;
  if (p < 0 || q < 0 || p + q > kMaxArmaFitOrder || x.empty() ||
      u.size() != static_cast<std::size_t>(p + q + 1) || !standardise(problem)) {
    return NAN;
  }
  const double value = objective(problem, u.data());
  return value < kNoLikelihood ? value : NAN;
}

bool armaStandardErrors(std::span<const double> x, const ArmaOperators& model, HessianBy by,
                        FitStatistics& statistics) {
  if (model.p < 0 || model.q < 0 || model.p + model.q > kMaxArmaFitOrder) return false;
  Problem problem;
  problem.x = x;
  problem.p = model.p;
  problem.q = model.q;
  if (x.empty() || !standardise(problem)) return false;
  FittedModel fit;
  fit.operators = model;
  if (!standardErrors(problem, fit, by)) return false;
  statistics.alphaError = fit.statistics.alphaError;
  statistics.muError = fit.statistics.muError;
  statistics.meanError = fit.statistics.meanError;
  return true;
}
