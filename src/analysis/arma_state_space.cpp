#include "analysis/arma_state_space.h"

#include <cmath>
#include <numbers>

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
// nothing and keeps its stack small.
struct LyapunovSystem {
  std::array<std::array<double, kMaxUnknowns>, kMaxUnknowns> a;
  std::array<double, kMaxUnknowns> b;
};
thread_local LyapunovSystem system;

// Gaussian elimination with partial pivoting on the first m unknowns; false when a
// pivot vanishes.
bool solveInPlace(LyapunovSystem& s, int m) {
  for (int k = 0; k < m; ++k) {
    int pivot = k;
    for (int i = k + 1; i < m; ++i) {
      if (std::fabs(s.a[i][k]) > std::fabs(s.a[pivot][k])) pivot = i;
    }
    if (!(std::fabs(s.a[pivot][k]) > 0.0)) return false;
    std::swap(s.a[k], s.a[pivot]);
    std::swap(s.b[k], s.b[pivot]);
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
    system.a[u].fill(0.0);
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
  std::array<double, kMaxArmaState>& a = result.state;
  if (!stationaryCovariance(phi, rv, r, P)) return result;
  a.fill(0.0);

  const int n = static_cast<int>(y.size());
  result.n = n;
  for (int t = 0; t < n; ++t) {
    if (t > 0) predictState(model, a, P);
    // innovation v = y - m - a[0], its variance F = P[0][0]
    const double v = y[t] - model.mean - a[0];
    const double F = P[0][0];
    if (!(F > 0.0) || !std::isfinite(v) || !std::isfinite(F)) return result;
    result.sumSquares += v * v / F;
    result.sumLogF += std::log(F);
    if (!standardised.empty()) standardised[t] = v / std::sqrt(F);
    // update: a = a + P[.][0] v / F, P = P - P[.][0] P[0][.] / F
    std::array<double, kMaxArmaState> k{};
    for (int i = 0; i < r; ++i) k[i] = P[i][0] / F;
    for (int i = 0; i < r; ++i) a[i] += k[i] * v;
    const std::array<double, kMaxArmaState> row = P[0];
    for (int i = 0; i < r; ++i) {
      for (int j = 0; j < r; ++j) P[i][j] -= k[i] * row[j];
    }
  }
  result.finite = std::isfinite(result.sumSquares) && std::isfinite(result.sumLogF);
  return result;
}

void predictState(const ArmaOperators& model, StateVector& a, StateCovariance& P) {
  const int r = stateDimension(model);
  std::array<double, kMaxArmaState + 1> phi{};
  StateVector rv{};
  for (int j = 1; j <= model.p; ++j) phi[j] = -model.alpha[j];
  rv[0] = 1.0;
  for (int j = 1; j <= model.q; ++j) rv[j] = model.mu[j];
  // a(i) = phi_(i+1) a(0) + a(i+1)
  StateVector next{};
  for (int i = 0; i < r; ++i) next[i] = phi[i + 1] * a[0] + (i + 1 < r ? a[i + 1] : 0.0);
  a = next;
  // (T P)(i, j) = phi_(i+1) P(0, j) + P(i+1, j); P = (T P) T' + R R'
  StateCovariance TP{};
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) TP[i][j] = phi[i + 1] * P[0][j] + (i + 1 < r ? P[i + 1][j] : 0.0);
  }
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) {
      P[i][j] = TP[i][0] * phi[j + 1] + (j + 1 < r ? TP[i][j + 1] : 0.0) + rv[i] * rv[j];
    }
  }
}

double concentratedLogLikelihood(const FilterResult& result) {
  const double n = result.n;
  const double s2 = result.sumSquares / n;
  return -0.5 * n * (std::log(2.0 * std::numbers::pi * s2) + 1.0) - 0.5 * result.sumLogF;
}
