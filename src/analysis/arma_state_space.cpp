#include "analysis/arma_state_space.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr int kMaxUnknowns = kMaxArmaState * (kMaxArmaState + 1) / 2;
using StateMatrix = StateCovariance;

int stateDimension(const ArmaOperators& model) {
  return model.p > model.q + 1 ? model.p : model.q + 1;
}

// Position of P[i][j], i <= j, among the r (r + 1) / 2 unknowns.
int unknownIndex(int i, int j, int r) {
  if (i > j) std::swap(i, j);
  return i * r - i * (i - 1) / 2 + (j - i);
}

// A dense system of the stationary covariance; static so the filter allocates
// nothing and keeps its stack small. Not thread_local: the fits run on the
// program's one thread, and a thread_local of this size is cleared at every start
// of the program (and of every thread), fit or not, where a static's pages are
// only touched by a fit.
struct LyapunovSystem {
  std::array<std::array<double, kMaxUnknowns>, kMaxUnknowns> a;
  std::array<double, kMaxUnknowns> b;
};
LyapunovSystem system;

// Gaussian elimination with partial pivoting on the first m unknowns; false when a
// pivot vanishes.
bool solveInPlace(LyapunovSystem& s, int m) {
  for (int k = 0; k < m; ++k) {
    int pivot = k;
    for (int i = k + 1; i < m; ++i) {
      if (std::fabs(s.a[i][k]) > std::fabs(s.a[pivot][k])) pivot = i;
    }
    if (!(std::fabs(s.a[pivot][k]) > 0.0)) return false;
    if (pivot != k) {
      for (int j = k; j < m; ++j) std::swap(s.a[k][j], s.a[pivot][j]);
      std::swap(s.b[k], s.b[pivot]);
    }
    for (int i = k + 1; i < m; ++i) {
      const double f = s.a[i][k] / s.a[k][k];
      if (f == 0.0) continue;
      for (int j = k; j < m; ++j) s.a[i][j] -= f * s.a[k][j];
      s.b[i] -= f * s.b[k];
    }
  }
  for (int k = m - 1; k >= 0; --k) {
    double sum = s.b[k];
    for (int j = k + 1; j < m; ++j) sum -= s.a[k][j] * s.b[j];
    s.b[k] = sum / s.a[k][k];
  }
  return true;
}

// P = T P T' + R R' for the stationary covariance of the state. With T sparse,
//   (T P T')[i][j] = phi_(i+1) phi_(j+1) P[0][0] + phi_(i+1) P[0][j+1]
//                    + phi_(j+1) P[i+1][0] + P[i+1][j+1],
// terms whose index reaches r being zero.
bool stationaryCovariance(const std::array<double, kMaxArmaState + 1>& phi,
                          const std::array<double, kMaxArmaState>& rv, int r, StateMatrix& P) {
  const int m = r * (r + 1) / 2;
  for (int u = 0; u < m; ++u) {
    for (int w = 0; w < m; ++w) system.a[u][w] = 0.0;
  }
  for (int i = 0; i < r; ++i) {
    for (int j = i; j < r; ++j) {
      const int row = unknownIndex(i, j, r);
      const double fi = phi[i + 1];
      const double fj = phi[j + 1];
      system.a[row][row] += 1.0;
      system.a[row][unknownIndex(0, 0, r)] -= fi * fj;
      if (j + 1 < r) system.a[row][unknownIndex(0, j + 1, r)] -= fi;
      if (i + 1 < r) system.a[row][unknownIndex(i + 1, 0, r)] -= fj;
      if (i + 1 < r && j + 1 < r) system.a[row][unknownIndex(i + 1, j + 1, r)] -= 1.0;
      system.b[row] = rv[i] * rv[j];
    }
  }
  if (!solveInPlace(system, m)) return false;
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) P[i][j] = system.b[unknownIndex(i, j, r)];
  }
  return std::isfinite(P[0][0]) && P[0][0] > 0.0;
}

// One step ahead with phi_1..phi_r and R = rv: a = T a, P = T P T' + R R'.
void predictWith(const std::array<double, kMaxArmaState + 1>& phi, const StateVector& rv, int r,
                 StateVector& a, StateCovariance& P) {
  // a(i) = phi_(i+1) a(0) + a(i+1)
  const double a0 = a[0];
  for (int i = 0; i < r; ++i) a[i] = phi[i + 1] * a0 + (i + 1 < r ? a[i + 1] : 0.0);
  // (T P)(i, j) = phi_(i+1) P(0, j) + P(i+1, j); P = (T P) T' + R R'
  StateCovariance TP;  // entries 0..r-1 only
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) TP[i][j] = phi[i + 1] * P[0][j] + (i + 1 < r ? P[i + 1][j] : 0.0);
  }
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) {
      P[i][j] = TP[i][0] * phi[j + 1] + (j + 1 < r ? TP[i][j + 1] : 0.0) + rv[i] * rv[j];
    }
  }
}

// The steady steps t = first..n-1 with the gain k fixed: a = T a, v = y - m -
// a[0], a += k v. The state dimension R is a constant here, so the state stays in
// registers. Returns the sum of v^2 and writes v / sqrt(F) where asked.
template <int R>
double steadySteps(const std::array<double, kMaxArmaState + 1>& phi, const StateVector& k,
                   StateVector& state, double mean, std::span<const double> y, int first,
                   std::span<double> standardised, double rootF) {
  double a[R];
  double gain[R];
  double f[R + 1];
  for (int i = 0; i < R; ++i) {
    a[i] = state[i];
    gain[i] = k[i];
    f[i + 1] = phi[i + 1];
  }
  double squares = 0.0;
  const int n = static_cast<int>(y.size());
  for (int t = first; t < n; ++t) {
    const double a0 = a[0];
    for (int i = 0; i < R - 1; ++i) a[i] = f[i + 1] * a0 + a[i + 1];
    a[R - 1] = f[R] * a0;
    const double v = y[t] - mean - a[0];
    squares += v * v;
    if (!standardised.empty()) standardised[t] = v / rootF;
    for (int i = 0; i < R; ++i) a[i] += gain[i] * v;
  }
  for (int i = 0; i < R; ++i) state[i] = a[i];
  return squares;
}

using SteadyLoop = double (*)(const std::array<double, kMaxArmaState + 1>&, const StateVector&,
                              StateVector&, double, std::span<const double>, int,
                              std::span<double>, double);

template <int... Rs>
constexpr std::array<SteadyLoop, sizeof...(Rs)> steadyLoops(std::integer_sequence<int, Rs...>) {
  return {&steadySteps<Rs + 1>...};
}

// The relative change of the predicted covariance below which the filter is steady.
constexpr double kSteadyChange = 1e-13;

}  // namespace

bool isStationaryOperator(std::span<const double> alpha) {
  // phi_j = -alpha[j]; step down from order p: r_k = phi_k^(k),
  // phi_j^(k-1) = (phi_j^(k) + r_k phi_(k-j)^(k)) / (1 - r_k^2)
  const int p = static_cast<int>(alpha.size()) - 1;
  std::array<double, kMaxArmaState + 1> phi{};
  if (p > kMaxArmaState) return false;
  for (int j = 1; j <= p; ++j) phi[j] = -alpha[j];
  for (int k = p; k >= 1; --k) {
    const double r = phi[k];
    if (!(std::fabs(r) < 1.0)) return false;
    std::array<double, kMaxArmaState + 1> lower{};
    for (int j = 1; j < k; ++j) lower[j] = (phi[j] + r * phi[k - j]) / (1.0 - r * r);
    phi = lower;
  }
  return true;
}

FilterResult runArmaFilter(const ArmaOperators& model, std::span<const double> y,
                           std::span<double> standardised) {
  FilterResult result;
  const int p = model.p;
  const int q = model.q;
  if (p < 0 || q < 0 || p > kMaxArmaState || q >= kMaxArmaState) return result;
  const int r = stateDimension(model);
  std::array<double, kMaxArmaState + 1> phi{};
  std::array<double, kMaxArmaState> rv{};
  for (int j = 1; j <= p; ++j) phi[j] = -model.alpha[j];
  rv[0] = 1.0;
  for (int j = 1; j <= q; ++j) rv[j] = model.mu[j];
  if (!isStationaryOperator(std::span<const double>(model.alpha.data(), p + 1))) return result;

  StateMatrix& P = result.covariance;
  StateVector a{};  // the state, kept local while the filter runs
  if (!stationaryCovariance(phi, rv, r, P)) return result;

  const int n = static_cast<int>(y.size());
  result.n = n;
  // Once the predicted covariance stops changing (to 1e-13 of its size) the gain
  // and F are those of every later step, and only the state moves on.
  bool steady = false;
  bool converged = false;  // steady from the next step on
  int steadyCount = 0;
  double steadySquares = 0.0;
  double sumSquares = 0.0;
  double sumLogF = 0.0;
  StateMatrix predicted;  // entries 0..r-1 only
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) predicted[i][j] = P[i][j];
  }
  StateVector k{};
  double F = P[0][0];
  int t = 0;
  for (; t < n && !steady; ++t) {
    if (t > 0) {
      predictWith(phi, rv, r, a, P);
      double change = 0.0;
      for (int i = 0; i < r; ++i) {
        for (int j = 0; j < r; ++j) {
          change = std::fmax(change, std::fabs(P[i][j] - predicted[i][j]));
          predicted[i][j] = P[i][j];
        }
      }
      converged = change <= kSteadyChange * std::fmax(1.0, std::fabs(P[0][0]));
    }
    // innovation v = y - m - a[0], its variance F = P[0][0]
    const double v = y[t] - model.mean - a[0];
    F = P[0][0];
    if (!(F > 0.0) || !std::isfinite(F)) return result;
    sumSquares += v * v / F;
    sumLogF += std::log(F);
    if (!standardised.empty()) standardised[t] = v / std::sqrt(F);
    // update: a = a + k v with k = P[.][0] / F, P = P - k P[0][.]
    for (int i = 0; i < r; ++i) k[i] = P[i][0] / F;
    for (int i = 0; i < r; ++i) a[i] += k[i] * v;
    StateVector row;
    for (int j = 0; j < r; ++j) row[j] = P[0][j];
    for (int i = 0; i < r; ++i) {
      for (int j = 0; j < r; ++j) P[i][j] -= k[i] * row[j];
    }
    steady = converged;
  }
  // the steady steps share F, whose logarithm is taken once
  if (t < n) {
    static constexpr auto loops = steadyLoops(std::make_integer_sequence<int, kMaxArmaState>{});
    steadySquares = loops[r - 1](phi, k, a, model.mean, y, t, standardised, std::sqrt(F));
    steadyCount = n - t;
  }
  if (steadyCount > 0) {
    sumSquares += steadySquares / F;
    sumLogF += steadyCount * std::log(F);
  }
  result.sumSquares = sumSquares;
  result.sumLogF = sumLogF;
  result.state = a;
  result.finite = std::isfinite(result.sumSquares) && std::isfinite(result.sumLogF);
  return result;
}

void predictState(const ArmaOperators& model, StateVector& a, StateCovariance& P) {
  std::array<double, kMaxArmaState + 1> phi{};
  StateVector rv{};
  for (int j = 1; j <= model.p; ++j) phi[j] = -model.alpha[j];
  rv[0] = 1.0;
  for (int j = 1; j <= model.q; ++j) rv[j] = model.mu[j];
  predictWith(phi, rv, stateDimension(model), a, P);
}

double concentratedLogLikelihood(const FilterResult& result) {
  const double n = result.n;
  const double s2 = result.sumSquares / n;
  return -0.5 * n * (std::log(2.0 * std::numbers::pi * s2) + 1.0) - 0.5 * result.sumLogF;
}
