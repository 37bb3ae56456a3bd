/*
 * Fits a seasonal ARIMA model, with a mean or a linear drift where the differencing allows one, by
 * minimising the negative log-likelihood per value used. fitSeasonalArima checks the orders, fills
 * a Problem that its searches share, and runs NLopt over an unbounded-looking vector u, which
 * modelAt turns into operators, a mean or a drift. Each evaluation takes the drift off the series,
 * expands the model into one integrated ARMA form and runs the filter on it. The best point is
 * filtered once more for residuals, variance and criteria, and then differentiated in the original
 * parameters for standard errors. NLopt must be loaded before the first search, and the vector's
 * layout (p, q, P, Q, then the constant) has to agree in all the functions that read it.
 */
#include "analysis/seasonal_arima.h"

#include <algorithm>
#include <cmath>
#include <nlopt.hpp>

#include "analysis/nlopt_library.h"
#include "model/polynomial_roots.h"

namespace {

// Partial autocorrelations are tanh(u), |u| <= 8; the mean is zbar + sd u and the
// drift b0 + scale u, |u| <= 20.
constexpr double kLargestTransformed = 8.0;
constexpr double kMeanReach = 20.0;
// Stands for "no likelihood here". It is finite, so the optimiser can still compare points, and
// results count as found when they are strictly below it.
constexpr double kNoLikelihood = 1e100;
// The first search (BOBYQA) and the quasi-Newton refinement (L-BFGS on central
// differences of step kGradientStep), then a BOBYQA polish.
constexpr int kMostEvaluations = 4000;
// Counts calls of the callback, not filter runs: with a gradient one call costs 1 + 2 x dimension
// runs, so 9 in four dimensions.
constexpr int kMostGradients = 400;
constexpr int kPolishEvaluations = 400;
constexpr double kGradientStep = 1e-6;
constexpr double kTolerance = 1e-10;
// Scouts from the further starts: loose, short searches; the best is refined when
// it ends below the first optimum by more than kBetterBasin (in -logL / u).
constexpr double kScoutTolerance = 1e-3;
constexpr int kScoutEvaluations = 30;
constexpr double kBetterBasin = 1e-9;
// The spread of further starts: each partial autocorrelation +-kSpreadReach.
constexpr double kSpreadReach = 0.6;
// Added to the number of coefficients to give the number of starts: a model with 2 coefficients is
// scouted from 6 points.
constexpr int kSpreadPoints = 4;
// The Hessian's steps in the original parameters, as optim's ndeps.
constexpr double kHessianStep = 1e-3;
// A root modulus above this leaves the fit without standard errors.
constexpr double kUnitCircle = 0.999;

// c[0..k] = 1, c[j] in the program's sign, from partial autocorrelations r_j =
// tanh(u_j) by Durbin-Levinson in R's sign: phi^(j)_i = phi^(j-1)_i - r_j
// phi^(j-1)_(j-i), phi^(j)_j = r_j, c = -phi. The roots lie inside the unit circle.
std::vector<double> operatorFromTransformed(const double* u, int k) {
  // Indexed from 1, with phi[0] unused; k = 0 leaves the operator {1}. With r = 0.5, 0.2 the first
  // order gives phi_1 = 0.5, the second phi_1 = 0.5 - 0.2 x 0.5 = 0.4 and phi_2 = 0.2, so c = {1,
  // -0.4, -0.2}.
  std::vector<double> phi(static_cast<std::size_t>(k) + 1, 0.0);
  for (int j = 1; j <= k; ++j) {
    const double r = std::tanh(u[j - 1]);
    // The step to order j reads phi[j - i] of order j - 1 after lower entries have been replaced,
    // so it must write into a copy.
    std::vector<double> next = phi;
    for (int i = 1; i < j; ++i) next[i] = phi[i] - r * phi[j - i];
    next[j] = r;
    phi = next;
  }
  std::vector<double> c(phi.size());
  c[0] = 1.0;
  for (int j = 1; j <= k; ++j) c[j] = -phi[j];
  return c;
}

// The product a(L) b(L^s) of two operators, coefficient by coefficient.
std::vector<double> expand(const std::vector<double>& a, const std::vector<double>& b, int s) {
  // For a = {1, -0.5}, b = {1, -0.3} and s = 12 the length is 2 + 12 = 14, with c[1] = -0.5, c[12]
  // = -0.3 and c[13] = 0.15.
  std::vector<double> c(a.size() + (b.size() - 1) * static_cast<std::size_t>(s), 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Products are added, not assigned, because they share a power when a's degree reaches s: with
    // s = 4 and a of degree 5, c[4] and c[5] take two terms.
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j * static_cast<std::size_t>(s)] += a[i] * b[j];
  }
  return c;
}

// Takes the degree from the vector's length and returns 0 for an operator of degree 0, which
// therefore passes the unit-circle test. The roots come back indexed from 1.
double largestRootModulus(const std::vector<double>& c) {
  const int n = static_cast<int>(c.size()) - 1;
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

// The state behind one fit, passed to NLopt as the callback's data pointer. The series and the
// options are borrowed, so both must outlive the searches; `detrended` is a work buffer that
// objective overwrites, so one Problem cannot serve two evaluations at once.
struct Problem {
  std::span<const double> z;
  SeasonalArimaOrder order;
  bool hasMean = false;
  double zbar = 0.0;
  double sd = 1.0;
  bool hasDrift = false;
  double driftStart = 0.0;        // b0, the least-squares drift of the differences
  double driftScale = 1.0;        // the differences' standard deviation, per unit of time
  double driftError = 0.0;        // b0's least-squares standard error
  std::vector<double> detrended;  // z(t) - b t at the point evaluated
  const SeasonalFitOptions* options = nullptr;
  std::int64_t evaluations = 0;
  // At most one of the two is set by fitSeasonalArima: the mean needs d + D = 0 and the drift d +
  // D = 1. Code that treats the last coordinate as "the constant" relies on this.
  int constants() const { return (hasMean ? 1 : 0) + (hasDrift ? 1 : 0); }
  int dimension() const { return order.p + order.q + order.P + order.Q + constants(); }
};

// R's start of a drift with differences: the least-squares coefficient of the
// differences w(t) = Delta z(t) on those of t, which are the constant c = 1 (d = 1)
// or s (D = 1); b0 = mean(w) / c, with its standard error from the residuals.
// False when w is constant: z is then a line (or a line and a season) that the
// drift takes whole, leaving no innovations.
bool startDrift(Problem& problem) {
  // The caller lets a drift through when d + D = 1, so d other than 1 means one seasonal
  // difference.
  const int lag = problem.order.d == 1 ? 1 : problem.order.s;
  const std::size_t n = problem.z.size();
  const std::size_t u = n - static_cast<std::size_t>(lag);
  long double sum = 0.0L;
  for (std::size_t t = static_cast<std::size_t>(lag); t < n; ++t)
    sum += problem.z[t] - problem.z[t - lag];
  const double mean = static_cast<double>(sum / static_cast<long double>(u));
  long double squares = 0.0L;
  for (std::size_t t = static_cast<std::size_t>(lag); t < n; ++t) {
    const double e = problem.z[t] - problem.z[t - lag] - mean;
    squares += e * e;
  }
  const double sd = static_cast<double>(std::sqrt(squares / static_cast<long double>(u)));
  // A line of slope b changes by b x lag over the lag: yearly differences averaging 6 with s = 12
  // give a drift of 0.5 per step.
  problem.driftStart = mean / lag;
  problem.driftScale = sd > 0.0 ? sd / lag : 1.0;
  // The error uses divisor u - 1, for the one fitted mean, while driftScale keeps divisor u; a
  // single difference falls back to the latter.
  const double residualSd =
      u > 1 ? static_cast<double>(std::sqrt(squares / static_cast<long double>(u - 1))) : sd;
  problem.driftError = residualSd / (lag * std::sqrt(static_cast<double>(u)));
  // The error later sets the drift's Hessian step, which is a divisor and so must not be 0.
  if (!(problem.driftError > 0.0)) problem.driftError = problem.driftScale;
  return sd > 0.0;
}

// Time runs from 1, so z[0] loses one drift. addDrift continues the same clock at n + 1; changing
// one without the other would shift the forecasts.
void subtractDrift(std::span<const double> z, double drift, std::vector<double>& detrended) {
  detrended.resize(z.size());
  for (std::size_t t = 0; t < z.size(); ++t)
    detrended[t] = z[t] - drift * static_cast<double>(t + 1);
}

// Reads u as consecutive blocks of p, q, P and Q values, then the constant. The mean and the drift
// read the same slot, which works because they are not fitted together. At u = 0 the operators are
// {1} and the constant is zbar or the least-squares drift.
SeasonalArimaModel modelAt(const Problem& problem, const double* u) {
  const SeasonalArimaOrder& o = problem.order;
  SeasonalArimaModel model;
  model.order = o;
  model.alpha = operatorFromTransformed(u, o.p);
  model.mu = operatorFromTransformed(u + o.p, o.q);
  model.seasonalAlpha = operatorFromTransformed(u + o.p + o.q, o.P);
  model.seasonalMu = operatorFromTransformed(u + o.p + o.q + o.P, o.Q);
  model.hasMean = problem.hasMean;
  if (problem.hasMean) model.mean = problem.zbar + problem.sd * u[o.p + o.q + o.P + o.Q];
  model.hasDrift = problem.hasDrift;
  if (problem.hasDrift)
    model.drift = problem.driftStart + problem.driftScale * u[o.p + o.q + o.P + o.Q];
  return model;
}

// -logL / u at the transformed parameters, without the constant.
double objective(Problem& problem, const double* u) {
  // Counts the extra points of numerical gradients too, since those also come through here.
  ++problem.evaluations;
  const SeasonalArimaModel model = modelAt(problem, u);
  std::span<const double> series = problem.z;
  if (model.hasDrift) {
    subtractDrift(problem.z, model.drift, problem.detrended);
    series = problem.detrended;
  }
  const IntegratedFilterResult result = runIntegratedFilter(integratedFormOf(model), series);
  if (!result.finite || result.used <= 0 || !(result.sumSquares > 0.0)) return kNoLikelihood;
  const double used = result.used;
  // The variance is replaced by its best value S / u for the given coefficients, so it is not a
  // search coordinate. With S = 200, u = 100 and a sum of log F of 4, the value is 0.5 log 2 +
  // 0.02 = 0.367.
  const double value = 0.5 * std::log(result.sumSquares / used) + 0.5 * result.sumLogF / used;
  return std::isfinite(value) ? value : kNoLikelihood;
}

// The callback NLopt calls with the Problem as `data`. A stop request leaves as forced_stop, which
// the library's C++ wrapper carries out of optimize to the catch in minimise.
double nloptObjective(unsigned dimension, const double* u, double* gradient, void* data) {
  Problem& problem = *static_cast<Problem*>(data);
  if (problem.options->stop && problem.options->stop()) throw nlopt::forced_stop();
  const double value = objective(problem, u);
  // BOBYQA is derivative-free and passes no gradient; L-BFGS asks for one.
  if (gradient != nullptr) {
    std::vector<double> w(u, u + dimension);
    for (unsigned i = 0; i < dimension; ++i) {
      w[i] = u[i] + kGradientStep;
      const double up = objective(problem, w.data());
      w[i] = u[i] - kGradientStep;
      const double down = objective(problem, w.data());
      w[i] = u[i];
      const double slope = (up - down) / (2.0 * kGradientStep);
      // A neighbour without a likelihood gives slope 0 here; otherwise the 1e100 divided by 2e-6
      // would swamp the other components.
      gradient[i] = up < kNoLikelihood && down < kNoLikelihood && std::isfinite(slope) ? slope : 0.0;
    }
  }
  return value;
}

// One search from u; false when it ends on no finite value.
bool minimise(Problem& problem, std::vector<double>& u, double& value, nlopt::algorithm method,
              int budget, double tolerance, double firstStep = 0.1) {
  // The start is read from u and the end point written back to it, so callers that need the old
  // point pass a copy. The search ends on the first of the step tolerance, the value tolerance and
  // the budget.
  const int dimension = problem.dimension();
  nlopt::opt opt(method, static_cast<unsigned>(dimension));
  std::vector<double> lower(static_cast<std::size_t>(dimension), -kLargestTransformed);
  std::vector<double> upper(static_cast<std::size_t>(dimension), kLargestTransformed);
  // The constant is the last coordinate and is measured in standard deviations, not through tanh,
  // so it has its own wider bounds.
  if (problem.constants() > 0) {
    lower.back() = -kMeanReach;
    upper.back() = kMeanReach;
  }
  opt.set_lower_bounds(lower);
  opt.set_upper_bounds(upper);
  opt.set_min_objective(nloptObjective, &problem);
  opt.set_xtol_abs(1e-9);
  opt.set_ftol_abs(tolerance);
  opt.set_maxeval(budget);
  if (method == nlopt::LN_BOBYQA) opt.set_initial_step(firstStep);
  // NLopt refuses a start outside its bounds, and a point handed on from an earlier search may lie
  // on one.
  for (int i = 0; i < dimension; ++i) u[i] = std::clamp(u[i], lower[i], upper[i]);
  try {
    opt.optimize(u, value);
  } catch (const nlopt::roundoff_limited&) {
    // Rounding can halt progress at a usable point, so that point is kept and its value computed
    // again instead of the search counting as failed.
    value = objective(problem, u.data());
  } catch (const std::exception&) {
    // A stop request also ends here and looks like a failed search; fitSeasonalArima asks the stop
    // function again to tell the two apart.
    return false;
  }
  return std::isfinite(value) && value < kNoLikelihood;
}

// A search to the end from u: BOBYQA, L-BFGS, a BOBYQA polish; the best point kept.
bool searchToTheEnd(Problem& problem, std::vector<double>& u, double& value) {
  // Without a value from this first search there is nothing to refine, so the whole attempt fails.
  // The later two may fail without harm.
  if (!minimise(problem, u, value, nlopt::LN_BOBYQA, kMostEvaluations, kTolerance)) return false;
  // The refinements work on a copy, so one that fails or ends higher leaves u and value as they
  // were.
  std::vector<double> next = u;
  double nextValue = kNoLikelihood;
  if (minimise(problem, next, nextValue, nlopt::LD_LBFGS, kMostGradients, kTolerance) &&
      nextValue < value) {
    u = next;
    value = nextValue;
  }
  next = u;
  // Starts from the better of the first two results, with a first step of 0.01 instead of 0.1 and
  // a tolerance of 1e-12, to stay near that optimum.
  if (minimise(problem, next, nextValue, nlopt::LN_BOBYQA, kPolishEvaluations, kTolerance * 1e-2,
               0.01) &&
      nextValue < value) {
    u = next;
    value = nextValue;
  }
  return true;
}

// Further starts: points of a Kronecker sequence over the partial autocorrelations.
std::vector<std::vector<double>> spreadStarts(const Problem& problem) {
  // One multiplier per coordinate; from the eleventh coordinate on they repeat, shifted by 0.1 so
  // that the coordinates do not coincide.
  static constexpr double kRoots[] = {1.41421356, 1.73205081, 2.23606798, 2.64575131, 3.31662479,
                                      3.60555128, 4.12310563, 4.35889894, 4.79583152, 5.38516481};
  const int dimension = problem.dimension();
  const int coefficients = dimension - problem.constants();
  std::vector<std::vector<double>> starts;
  for (int k = 1; k <= kSpreadPoints + coefficients && coefficients > 0; ++k) {
    // The constant's slot stays 0, so each start keeps the mean or drift at its initial estimate.
    std::vector<double> u(static_cast<std::size_t>(dimension), 0.0);
    for (int j = 0; j < coefficients; ++j) {
      const double f = std::fmod(k * kRoots[j % 10] + 0.1 * (j / 10), 1.0);
      // The fraction f in [0, 1) is mapped to a partial autocorrelation in [-0.6, 0.6) and then to
      // u by the inverse of tanh. For k = 1, j = 0: f = 0.414, the partial autocorrelation is 0.6
      // x (-0.172) = -0.103, and u is about -0.103.
      u[j] = std::atanh(kSpreadReach * (2.0 * f - 1.0));
    }
    starts.push_back(u);
  }
  return starts;
}

// The orders are checked first, so the length arithmetic below works on bounded values. A period
// of 1 with any seasonal term is refused, as the seasonal lags would fall on the ordinary ones.
FitOutcome validate(std::span<const double> z, const SeasonalArimaOrder& o, bool drift) {
  const int most = kMaxSeasonalArmaOrder;
  if (o.p < 0 || o.q < 0 || o.P < 0 || o.Q < 0 || o.p > most || o.q > most || o.P > most ||
      o.Q > most || o.d < 0 || o.D < 0 || o.d > kMaxSeasonalDifferences ||
      o.D > kMaxSeasonalDifferences || o.s < 1 || o.s > kMaxSeasonalPeriod ||
      (o.s == 1 && (o.P > 0 || o.Q > 0 || o.D > 0))) {
    return FitOutcome::orderOutOfRange;
  }
  // Differencing uses up values: 60 observations with d = 1, D = 1 and s = 12 leave 47.
  const int used = static_cast<int>(z.size()) - o.d - o.s * o.D;
  const int k = o.p + o.q + o.P + o.Q + (o.d + o.D == 0 || drift ? 1 : 0);
  // An ARMA(1, 1) on first differences without drift has k = 2 and so needs at least 4
  // differences.
  if (used <= k + 1) return FitOutcome::tooShort;
  for (const double v : z) {
    if (!std::isfinite(v)) return FitOutcome::notFinite;
  }
  return FitOutcome::fitted;
}

// The Hessian of -logL in the parameters of parametersOf at theta, by central
// differences of central-difference gradients (steps h_i), made symmetric.
bool hessianOf(std::span<const double> z, const SeasonalArimaFit& fit, std::span<const double> steps,
               std::vector<double>& hessian) {
  // Takes 2k gradients of 2k likelihoods, 4k^2 in all: 100 filter runs for 5 parameters. `steps`
  // must hold k positive entries in the order of theta. One displaced point without a likelihood
  // abandons the matrix.
  const std::vector<double> theta = parametersOf(fit.model);
  const std::size_t k = theta.size();
  auto f = [&](const std::vector<double>& at, double& value) {
    const SeasonalArimaModel model =
        modelWithParameters(fit.model.order, fit.model.hasMean, at, fit.model.hasDrift);
    double sigma2 = 0.0;
    if (!seasonalArimaLogLikelihood(z, model, value, sigma2)) return false;
    value = -value;
    return true;
  };
  auto gradient = [&](const std::vector<double>& at, std::vector<double>& g) {
    g.assign(k, 0.0);
    std::vector<double> w = at;
    for (std::size_t i = 0; i < k; ++i) {
      double up = 0.0;
      double down = 0.0;
      w[i] = at[i] + steps[i];
      if (!f(w, up)) return false;
      w[i] = at[i] - steps[i];
      if (!f(w, down)) return false;
      // Put back from the original instead of by subtracting the step, so no rounding carries over
      // to the next coordinate.
      w[i] = at[i];
      g[i] = (up - down) / (2.0 * steps[i]);
    }
    return true;
  };
  hessian.assign(k * k, 0.0);
  std::vector<double> w = theta;
  std::vector<double> up;
  std::vector<double> down;
  for (std::size_t j = 0; j < k; ++j) {
    w[j] = theta[j] + steps[j];
    if (!gradient(w, up)) return false;
    w[j] = theta[j] - steps[j];
    if (!gradient(w, down)) return false;
    w[j] = theta[j];
    for (std::size_t i = 0; i < k; ++i) hessian[i * k + j] = (up[i] - down[i]) / (2.0 * steps[j]);
  }
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // The mirrored entries use the same four points and differ by rounding alone; averaging
      // makes the matrix exactly symmetric for the Cholesky factor.
      const double mean = 0.5 * (hessian[i * k + j] + hessian[j * k + i]);
      hessian[i * k + j] = hessian[j * k + i] = mean;
    }
  }
  return true;
}

// The inverse of a symmetric positive definite matrix by Cholesky; false when it
// is not positive definite.
bool invertPositiveDefinite(std::vector<double>& a, std::size_t k) {
  // Matrices are stored by rows, k x k. `a` is overwritten with its inverse after the
  // factorisation has succeeded, so a false return leaves it unchanged.
  std::vector<double> l(k * k, 0.0);
  for (std::size_t j = 0; j < k; ++j) {
    double d = a[j * k + j];
    for (std::size_t m = 0; m < j; ++m) d -= l[j * k + m] * l[j * k + m];
    // Written as a negated comparison so that a NaN pivot is refused as well.
    if (!(d > 0.0)) return false;
    l[j * k + j] = std::sqrt(d);
    for (std::size_t i = j + 1; i < k; ++i) {
      double s = a[i * k + j];
      for (std::size_t m = 0; m < j; ++m) s -= l[i * k + m] * l[j * k + m];
      l[i * k + j] = s / l[j * k + j];
    }
  }
  // inverse of L, then inv(A) = inv(L)' inv(L)
  std::vector<double> li(k * k, 0.0);
  // Forward substitution row by row: row i needs the rows above it, and entries above the diagonal
  // stay 0.
  for (std::size_t i = 0; i < k; ++i) {
    li[i * k + i] = 1.0 / l[i * k + i];
    for (std::size_t j = 0; j < i; ++j) {
      double s = 0.0;
      for (std::size_t m = j; m < i; ++m) s -= l[i * k + m] * li[m * k + j];
      li[i * k + j] = s / l[i * k + i];
    }
  }
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      double s = 0.0;
      // Starts at the larger index because inv(L) is zero above its diagonal.
      for (std::size_t m = std::max(i, j); m < k; ++m) s += li[m * k + i] * li[m * k + j];
      a[i * k + j] = s;
    }
  }
  return true;
}

// The inverse of the Hessian of -logL estimates the covariance of the parameters, and the errors
// are the roots of its diagonal. fit.model and fit.coefficients must be set first, and the latter
// must equal the length parametersOf returns. After a false return the caller replaces whatever is
// in fit.errors.
bool standardErrors(std::span<const double> z, SeasonalArimaFit& fit, const Problem& problem) {
  const std::size_t k = static_cast<std::size_t>(fit.coefficients);
  if (k == 0) return false;
  std::vector<double> steps(k, kHessianStep);
  // The mean carries the units of the series, so its step scales with them: 0.05 for a standard
  // deviation of 50. It is the last parameter.
  if (fit.model.hasMean) steps.back() = kHessianStep * problem.sd;
  // as optim's steps in R's scale of the regression coefficients, ten of their
  // least-squares standard errors
  if (fit.model.hasDrift) steps.back() = kHessianStep * 10.0 * problem.driftError;
  std::vector<double> hessian;
  if (!hessianOf(z, fit, steps, hessian) || !invertPositiveDefinite(hessian, k)) return false;
  fit.errors.assign(k, 0.0);
  for (std::size_t i = 0; i < k; ++i) {
    if (!(hessian[i * k + i] > 0.0)) return false;
    fit.errors[i] = std::sqrt(hessian[i * k + i]);
  }
  return true;
}

}  // namespace

// Leaves out the leading 1 of each operator, which is not a parameter. modelWithParameters reads
// the same order back, so the two must change together.
std::vector<double> parametersOf(const SeasonalArimaModel& model) {
  std::vector<double> theta;
  for (const auto* c : {&model.alpha, &model.mu, &model.seasonalAlpha, &model.seasonalMu}) {
    theta.insert(theta.end(), c->begin() + 1, c->end());
  }
  if (model.hasMean) theta.push_back(model.mean);
  if (model.hasDrift) theta.push_back(model.drift);
  return theta;
}

// Parameters missing from the end leave coefficients at 0 and the mean or drift at the model's
// default; surplus ones are ignored. The coefficients are taken as given, with no check on their
// roots.
SeasonalArimaModel modelWithParameters(const SeasonalArimaOrder& order, bool hasMean,
                                       std::span<const double> parameters, bool hasDrift) {
  SeasonalArimaModel model;
  model.order = order;
  model.hasMean = hasMean;
  model.hasDrift = hasDrift;
  std::size_t next = 0;
  auto take = [&](std::vector<double>& c, int k) {
    c.assign(static_cast<std::size_t>(k) + 1, 0.0);
    c[0] = 1.0;
    for (int j = 1; j <= k; ++j) c[j] = next < parameters.size() ? parameters[next++] : 0.0;
  };
  take(model.alpha, order.p);
  take(model.mu, order.q);
  take(model.seasonalAlpha, order.P);
  take(model.seasonalMu, order.Q);
  if (hasMean && next < parameters.size()) model.mean = parameters[next++];
  if (hasDrift && next < parameters.size()) model.drift = parameters[next];
  return model;
}

std::vector<double> withoutDrift(std::span<const double> z, const SeasonalArimaModel& model) {
  std::vector<double> y(z.begin(), z.end());
  if (model.hasDrift) subtractDrift(z, model.drift, y);
  return y;
}

// Multiplies out the seasonal and ordinary operators and turns the autoregressive signs: alpha =
// {1, -0.5} and seasonal {1, -0.3} at s = 12 give phi_1 = 0.5, phi_12 = 0.3, phi_13 = -0.15. A
// drift has no place in the form, so callers must take it off the series first.
IntegratedArma integratedFormOf(const SeasonalArimaModel& model) {
  const int s = model.order.s;
  const std::vector<double> ar = expand(model.alpha, model.seasonalAlpha, s);
  const std::vector<double> ma = expand(model.mu, model.seasonalMu, s);
  IntegratedArma form;
  // phi_j = -alpha*_j (trailing zeros dropped), theta_j = mu*_j
  std::size_t p = ar.size() - 1;
  while (p > 0 && ar[p] == 0.0) --p;
  std::size_t q = ma.size() - 1;
  while (q > 0 && ma[q] == 0.0) --q;
  for (std::size_t j = 1; j <= p; ++j) form.phi.push_back(-ar[j]);
  for (std::size_t j = 1; j <= q; ++j) form.theta.push_back(ma[j]);
  form.delta = differencingCoefficients(model.order.d, model.order.D, s);
  form.mean = model.hasMean ? model.mean : 0.0;
  return form;
}

// `n` is the length of the fitted series and value[0] belongs to time n + 1: with n = 100 and a
// drift of 0.5 it gains 50.5.
void addDrift(const SeasonalArimaModel& model, int n, std::span<double> value) {
  if (!model.hasDrift) return;
  for (std::size_t h = 1; h <= value.size(); ++h)
    value[h - 1] += model.drift * static_cast<double>(n + static_cast<int>(h));
}

// The variance is estimated afresh from the filter's squares for the given model, not taken from
// the caller. Derivatives of this function are therefore those of the likelihood with the variance
// already maximised out.
bool seasonalArimaLogLikelihood(std::span<const double> z, const SeasonalArimaModel& model,
                                double& logLikelihood, double& sigma2) {
  const IntegratedFilterResult result =
      runIntegratedFilter(integratedFormOf(model), withoutDrift(z, model));
  if (!result.finite || result.used <= 0 || !(result.sumSquares > 0.0)) return false;
  sigma2 = result.sumSquares / result.used;
  logLikelihood = integratedLogLikelihood(result);
  return std::isfinite(logLikelihood) && std::isfinite(sigma2);
}

// `fit` is assigned at the very end, so any refusal leaves the caller's object as it was.
FitOutcome fitSeasonalArima(std::span<const double> z, const SeasonalArimaOrder& order,
                            SeasonalArimaFit& fit, const SeasonalFitOptions& options) {
  // A drift asked for with any other total of differences is dropped without an error.
  const bool drift = options.drift && order.d + order.D == 1;
  const FitOutcome valid = validate(z, order, drift);
  if (valid != FitOutcome::fitted) return valid;
  Problem problem;
  problem.z = z;
  problem.order = order;
  problem.hasMean = order.d + order.D == 0 && !options.withoutMean;
  problem.hasDrift = drift;
  problem.options = &options;
  if (drift && !startDrift(problem)) return FitOutcome::constant;
  long double sum = 0.0L;
  for (const double v : z) sum += v;
  problem.zbar = static_cast<double>(sum / static_cast<long double>(z.size()));
  long double squares = 0.0L;
  for (const double v : z) squares += (v - problem.zbar) * (v - problem.zbar);
  problem.sd = static_cast<double>(std::sqrt(squares / static_cast<long double>(z.size())));
  if (problem.hasMean && !(problem.sd > 0.0)) return FitOutcome::constant;
  if (!(problem.sd > 0.0)) problem.sd = 1.0;
  // Asked before any optimiser object is built, and also for a model with nothing to search.
  if (!loadNlopt()) return FitOutcome::noOptimiser;

  const int dimension = problem.dimension();
  std::vector<double> best(static_cast<std::size_t>(dimension), 0.0);
  double bestValue = kNoLikelihood;
  if (dimension > 0) {
    // from white noise around the mean, then the spread scouted
    if (!searchToTheEnd(problem, best, bestValue)) bestValue = kNoLikelihood;
    std::vector<double> bestScout;
    double bestScoutValue = kNoLikelihood;
    for (std::vector<double> u : spreadStarts(problem)) {
      double value = kNoLikelihood;
      if (minimise(problem, u, value, nlopt::LN_BOBYQA, kScoutEvaluations * dimension,
                   kScoutTolerance) &&
          value < bestScoutValue) {
        bestScoutValue = value;
        bestScout = u;
      }
    }
    // Scouts stop loosely, so one that ends up to 1e-3 above the best is still refined. With a
    // best of 0.5000, a scout at 0.5006 is searched to the end and one at 0.5020 is not.
    if (!bestScout.empty() && bestScoutValue < bestValue + 1e-3) {
      double value = kNoLikelihood;
      if (searchToTheEnd(problem, bestScout, value) && value < bestValue - kBetterBasin) {
        best = bestScout;
        bestValue = value;
      }
    }
  } else {
    // With no parameters the model is fixed and one evaluation decides whether it has a
    // likelihood.
    bestValue = objective(problem, best.data());
  }
  // Added to the caller's counter, so it can total several fits; the likelihoods computed for the
  // Hessian are not in it.
  if (options.evaluations != nullptr) *options.evaluations += problem.evaluations;
  // Must come before the next test: a stopped search can leave the value at kNoLikelihood, which
  // would be reported as notFinite.
  if (options.stop && options.stop()) return FitOutcome::notConverged;
  if (!(bestValue < kNoLikelihood)) return FitOutcome::notFinite;

  SeasonalArimaFit result;
  result.model = modelAt(problem, best.data());
  result.n = static_cast<int>(z.size());
  const IntegratedArma form = integratedFormOf(result.model);
  result.residuals.assign(z.size(), 0.0);
  const IntegratedFilterResult filtered =
      runIntegratedFilter(form, withoutDrift(z, result.model), result.residuals);
  if (!filtered.finite || filtered.used <= 0) return FitOutcome::notFinite;
  result.used = filtered.used;
  result.sigma2 = filtered.sumSquares / filtered.used;
  result.logLikelihood = integratedLogLikelihood(filtered);
  result.end = filtered.end;
  result.coefficients = dimension;
  // The variance counts as a parameter in the criteria, though not in result.coefficients.
  const double k = dimension + 1;
  const double used = result.used;
  result.aic = -2.0 * result.logLikelihood + 2.0 * k;
  result.bic = -2.0 * result.logLikelihood + std::log(used) * k;
  result.haveAicc = used - k - 1.0 > 0.0;
  // With 2 coefficients and 47 values used, k = 3 and the correction is 24 / 43 = 0.56. It needs
  // used > k + 1; otherwise aicc is 0 and haveAicc says to ignore it.
  result.aicc = result.haveAicc ? result.aic + 2.0 * k * (k + 1.0) / (used - k - 1.0) : 0.0;
  result.largestModulus = {largestRootModulus(result.model.alpha),
                           largestRootModulus(result.model.mu),
                           largestRootModulus(result.model.seasonalAlpha),
                           largestRootModulus(result.model.seasonalMu)};
  // This close to the circle a Hessian step of 0.001 could carry a coefficient across it, so the
  // errors are not attempted.
  const bool onCircle = std::any_of(result.largestModulus.begin(), result.largestModulus.end(),
                                    [](double m) { return m > kUnitCircle; });
  result.haveErrors = options.standardErrors && !onCircle && standardErrors(z, result, problem);
  // Keeps one entry per coefficient even without errors, so haveErrors has to be read before these
  // zeros are used.
  if (!result.haveErrors) result.errors.assign(static_cast<std::size_t>(dimension), 0.0);
  fit = std::move(result);
  return FitOutcome::fitted;
}
