/*
 * Fits autoregressions to a series by Yule-Walker or Burg, picks an order by AIC and computes a
 * fitted model's residuals. Both fits check the data, remove the mean and raise the order one step
 * at a time: each step finds a reflection coefficient r, updates the coefficients through
 * levinsonStep and shrinks the error variance by 1 - r^2. The order choice repeats these
 * recursions but keeps the variance of each order instead of a model. Results go to the caller's
 * object only on success; otherwise the outcome names the reason.
 */
#include "analysis/ar_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Sizes Burg's error arrays, which is why longer series are refused before those arrays are
// filled.
constexpr int kMaxValues = kMaxPoints;

// Needs at least one value, as an empty span would give 0/0; the callers check the length first.
double meanOf(std::span<const double> x) {
  long double sum = 0.0L;
  for (double v : x) sum += v;
  return static_cast<double>(sum / static_cast<long double>(x.size()));
}

// phi^(k)_j = phi^(k-1)_j - r phi^(k-1)_(k-j), phi^(k)_k = r, with phi in R's sign.
void levinsonStep(std::array<double, kMaxAutoregression + 1>& phi, int k, double r) {
  // Works on a copy because the update reads phi from both ends. At k = 3, next[1] needs the old
  // phi[2] and next[2] the old phi[1], so updating in place would mix two orders.
  std::array<double, kMaxAutoregression + 1> next = phi;
  for (int j = 1; j < k; ++j) next[j] = phi[j] - r * phi[k - j];
  next[k] = r;
  phi = next;
}

void storeFit(FitMethod method, const std::array<double, kMaxAutoregression + 1>& phi, int p,
              int n, double mean, double variance, FittedModel& fit) {
  fit = FittedModel{};
  fit.statistics.method = method;
  ArmaOperators& operators = fit.operators;
  operators.p = p;
  operators.alpha[0] = operators.mu[0] = 1.0;
  // The recursions predict x(t) as a sum of phi_j x(t-j), while the operator stands on the
  // left-hand side, hence the change of sign: phi_1 = 0.6 is stored as alpha[1] = -0.6.
  for (int j = 1; j <= p; ++j) operators.alpha[j] = -phi[j];
  operators.mean = mean;
  fit.statistics.sigma2 = variance;
  fit.statistics.n = n;
}

// The orders and the length an autoregression takes.
FitOutcome checkOrder(std::span<const double> x, int p) {
  // Keeps p within the coefficient arrays, which have kMaxAutoregression + 1 entries with entry 0
  // for the lag 0 term.
  if (p < 1 || p > kMaxAutoregression) return FitOutcome::orderOutOfRange;
  if (x.size() > kMaxValues) return FitOutcome::tooLong;
  return FitOutcome::fitted;
}

}  // namespace

FitOutcome checkFitData(std::span<const double> x, int p, int q) {
  const int n = static_cast<int>(x.size());
  // At least p + q + 2 values are needed: three for p = 1, q = 0. This also keeps the divisor n -
  // (p + 1) in fitYuleWalker at 1 or more.
  if (n <= p + q + 1) return FitOutcome::tooShort;
  for (double v : x) {
    if (!std::isfinite(v)) return FitOutcome::notFinite;
  }
  for (double v : x) {
    // One value unlike the first is enough. A constant series has no variance to divide by.
    if (v != x[0]) return FitOutcome::fitted;
  }
  return FitOutcome::constant;
}

FitOutcome fitYuleWalker(std::span<const double> x, int p, FittedModel& fit) {
  if (const FitOutcome check = checkOrder(x, p); check != FitOutcome::fitted) return check;
  if (const FitOutcome check = checkFitData(x, p, 0); check != FitOutcome::fitted) return check;
  const int n = static_cast<int>(x.size());
  const double mean = meanOf(x);
  // c(k) = sum (x(t) - mean)(x(t+k) - mean) / n
  std::array<double, kMaxAutoregression + 1> c{};
  for (int k = 0; k <= p; ++k) {
    long double sum = 0.0L;
    for (int t = 0; t + k < n; ++t) sum += (x[t] - mean) * (x[t + k] - mean);
    // Dividing by n at every lag, not by the n - k products summed, keeps the autocovariances
    // nonnegative definite, so in exact arithmetic |r| is at most 1.
    c[k] = static_cast<double>(sum / n);
  }
  // Finite data can still fail here: squares of huge values overflow, and those of tiny deviations
  // underflow to zero.
  if (!std::isfinite(c[0]) || !(c[0] > 0.0)) return FitOutcome::notFinite;
  std::array<double, kMaxAutoregression + 1> phi{};
  double v = c[0];
  for (int k = 1; k <= p; ++k) {
    // r = (c(k) - sum_j phi_j c(k-j)) / v
    double sum = c[k];
    // Uses the coefficients of order k - 1, so it must come before levinsonStep. With c = 2, 1,
    // 0.2: r = 0.5 and v = 1.5 at k = 1; then r = (0.2 - 0.5) / 1.5 = -0.2, phi = 0.6, -0.2 and v
    // = 1.44.
    for (int j = 1; j < k; ++j) sum -= phi[j] * c[k - j];
    const double r = sum / v;
    levinsonStep(phi, k, r);
    v *= 1.0 - r * r;
  }
  if (!std::isfinite(v)) return FitOutcome::notFinite;
  // The variance is scaled up for the p coefficients and the mean: by 100/97 for n = 100, p = 2.
  // fitBurg stores its variance unscaled.
  storeFit(FitMethod::yuleWalker, phi, p, n, mean, v * n / (n - (p + 1)), fit);
  return FitOutcome::fitted;
}

FitOutcome fitBurg(std::span<const double> x, int p, FittedModel& fit) {
  if (const FitOutcome check = checkOrder(x, p); check != FitOutcome::fitted) return check;
  if (const FitOutcome check = checkFitData(x, p, 0); check != FitOutcome::fitted) return check;
  const int n = static_cast<int>(x.size());
  const double mean = meanOf(x);
  // forward errors f(t) and backward errors b(t) of the order reached
  std::array<double, kMaxValues> f{};
  std::array<double, kMaxValues> b{};
  long double squares = 0.0L;
  for (int t = 0; t < n; ++t) {
    // At order 0 nothing is predicted, so both errors are the centred values.
    f[t] = b[t] = x[t] - mean;
    squares += f[t] * f[t];
  }
  double v = static_cast<double>(squares / n);
  std::array<double, kMaxAutoregression + 1> phi{};
  for (int k = 1; k <= p; ++k) {
    // r = 2 sum f(t) b(t-1) / sum (f(t)^2 + b(t-1)^2), t = k..n-1
    long double num = 0.0L;
    long double den = 0.0L;
    for (int t = k; t < n; ++t) {
      num += f[t] * b[t - 1];
      den += f[t] * f[t] + b[t - 1] * b[t - 1];
    }
    // Stops when no error is left to predict, as r would be 0/0; a NaN fails the test too.
    if (!(den > 0.0L)) return FitOutcome::notFinite;
    // Since 2ab is at most a^2 + b^2, |r| cannot exceed 1 apart from rounding, and v does not
    // grow.
    const double r = static_cast<double>(2.0L * num / den);
    levinsonStep(phi, k, r);
    // f(t) <- f(t) - r b(t-1), b(t) <- b(t-1) - r f(t), from the end backwards
    for (int t = n - 1; t >= k; --t) {
      // The old f(t) is saved because b(t) needs it after f(t) is overwritten. Going backwards
      // leaves b(t-1) at the previous order until it has been read.
      const double ft = f[t];
      f[t] = ft - r * b[t - 1];
      b[t] = b[t - 1] - r * ft;
    }
    v *= 1.0 - r * r;
  }
  if (!std::isfinite(v)) return FitOutcome::notFinite;
  storeFit(FitMethod::burg, phi, p, n, mean, v, fit);
  return FitOutcome::fitted;
}

bool autoregressionResiduals(const ArmaOperators& model, std::span<const double> y,
                             std::span<double> out) {
  const int n = static_cast<int>(y.size());
  const int p = model.p;
  // The first p values have no full past, so out must hold exactly n - p residuals.
  if (p < 0 || p >= n || out.size() != static_cast<std::size_t>(n - p)) return false;
  const double m = model.mean;
  for (int t = p; t < n; ++t) {
    double e = y[t] - m;
    // With mean 10, alpha[1] = -0.6 and values 12 then 11, the residual is 1 - 0.6 * 2 = -0.2. A
    // result that is not finite returns false, with the earlier residuals already written.
    for (int j = 1; j <= p; ++j) e += model.alpha[j] * (y[t - j] - m);
    if (!std::isfinite(e)) return false;
    out[t - p] = e;
  }
  return true;
}

int defaultLargestAicOrder(int n) {
  // For n = 100 this gives 20; for n = 3 it gives 4, which the limit n - 1 cuts to 2.
  const int r = static_cast<int>(std::floor(10.0 * std::log10(static_cast<double>(n))));
  return std::min({n - 1, r, kMaxAutoregression});
}

FitOutcome chooseAutoregressionOrder(std::span<const double> x, FitMethod method,
                                     AicOrderChoice& choice) {
  const int n = static_cast<int>(x.size());
  if (n < 3) return FitOutcome::tooShort;
  if (const FitOutcome check = checkFitData(x, 1, 0); check != FitOutcome::fitted) return check;
  if (n > kMaxValues) return FitOutcome::tooLong;
  const int largest = defaultLargestAicOrder(n);
  const double mean = meanOf(x);
  // v(k) for k = 0..largest, by the same recursions as the fits
  std::array<double, kMaxAutoregression + 1> v{};
  std::array<double, kMaxAutoregression + 1> phi{};
  if (method == FitMethod::burg) {
    std::array<double, kMaxValues> f{};
    std::array<double, kMaxValues> b{};
    long double squares = 0.0L;
    for (int t = 0; t < n; ++t) {
      f[t] = b[t] = x[t] - mean;
      squares += f[t] * f[t];
    }
    v[0] = static_cast<double>(squares / n);
    for (int k = 1; k <= largest; ++k) {
      long double num = 0.0L;
      long double den = 0.0L;
      for (int t = k; t < n; ++t) {
        num += f[t] * b[t - 1];
        den += f[t] * f[t] + b[t - 1] * b[t - 1];
      }
      if (!(den > 0.0L)) return FitOutcome::notFinite;
      const double r = static_cast<double>(2.0L * num / den);
      for (int t = n - 1; t >= k; --t) {
        const double ft = f[t];
        f[t] = ft - r * b[t - 1];
        b[t] = b[t - 1] - r * ft;
      }
      // Burg's r comes from the errors alone, so phi is not needed in this branch.
      v[k] = v[k - 1] * (1.0 - r * r);
    }
  } else {
    std::array<double, kMaxAutoregression + 1> c{};
    for (int k = 0; k <= largest; ++k) {
      long double sum = 0.0L;
      for (int t = 0; t + k < n; ++t) sum += (x[t] - mean) * (x[t + k] - mean);
      c[k] = static_cast<double>(sum / n);
    }
    if (!std::isfinite(c[0]) || !(c[0] > 0.0)) return FitOutcome::notFinite;
    v[0] = c[0];
    for (int k = 1; k <= largest; ++k) {
      double sum = c[k];
      for (int j = 1; j < k; ++j) sum -= phi[j] * c[k - j];
      const double r = sum / v[k - 1];
      // The next order's r is built from these coefficients, so they are kept up to date although
      // the caller does not receive them.
      levinsonStep(phi, k, r);
      v[k] = v[k - 1] * (1.0 - r * r);
    }
  }
  int best = 0;
  double bestAic = 0.0;
  for (int k = 0; k <= largest; ++k) {
    if (!std::isfinite(v[k]) || !(v[k] > 0.0)) return FitOutcome::notFinite;
    // The variances enter without the scaling fitYuleWalker applies. With n = 100, a fall from 1
    // to 0.97 at order 1 gives -3.05 + 2 = -1.05 and beats order 0; a fall to 0.99 gives about
    // 0.99 and does not.
    const double aic = n * std::log(v[k]) + 2.0 * k;
    // Order 0 sets the starting value, and the strict comparison keeps the smaller order on a tie.
    if (k == 0 || aic < bestAic) {
      best = k;
      bestAic = aic;
    }
  }
  choice.order = best;
  choice.largest = largest;
  return FitOutcome::fitted;
}
