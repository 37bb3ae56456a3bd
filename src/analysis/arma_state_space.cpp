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

// One step ahead with phi_1..phi_r and R = rv: a = T a, P = T P T' + R R'; r is
// STATE where that is given (STATE > 0: the loops unroll).
template <int STATE = 0>
void predictWith(const std::array<double, kMaxArmaState + 1>& phi, const StateVector& rv,
                 int dimension, StateVector& a, StateCovariance& P) {
  const int r = STATE > 0 ? STATE : dimension;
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

namespace {

// The filter, for the state dimension STATE when it is known here (STATE > 0:
// every loop over the state has a constant bound, the arithmetic unchanged) or
// for the model's own (STATE = 0).
template <int STATE>
FilterResult filterOf(const ArmaOperators& model, std::span<const double> y,
                      std::span<double> standardised) {
  FilterResult result;
  const int p = model.p;
  const int q = model.q;
  if (p < 0 || q < 0 || p > kMaxArmaState || q >= kMaxArmaState) return result;
  const int r = STATE > 0 ? STATE : stateDimension(model);
  if (r != stateDimension(model)) return result;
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
      predictWith<STATE>(phi, rv, r, a, P);
      double change = 0.0;
      for (int i = 0; i < r; ++i) {
        for (int j = 0; j < r; ++j) {
          // the larger, a NaN difference passed over as fmax would (a plain
          // comparison, which compiles to one instruction where fmax is a call)
          const double difference = std::fabs(P[i][j] - predicted[i][j]);
          if (difference > change) change = difference;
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

}  // namespace

FilterResult runArmaFilter(const ArmaOperators& model, std::span<const double> y,
                           std::span<double> standardised) {
  // the state dimensions of the orders up to (5, 5) each by its own instance
  switch (model.p < 0 || model.q < 0 ? 0 : stateDimension(model)) {
    case 1:
      return filterOf<1>(model, y, standardised);
    case 2:
      return filterOf<2>(model, y, standardised);
    case 3:
      return filterOf<3>(model, y, standardised);
    case 4:
      return filterOf<4>(model, y, standardised);
    case 5:
      return filterOf<5>(model, y, standardised);
    case 6:
      return filterOf<6>(model, y, standardised);
    default:
      return filterOf<0>(model, y, standardised);
  }
}

namespace {

constexpr int kGradientState = kMaxGradientCoefficients + 1;  // r when p + q <= 10
using SmallVector = std::array<double, kGradientState>;
using SmallMatrix = std::array<SmallVector, kGradientState>;
using GainDerivatives = std::array<SmallVector, kMaxGradientParameters>;

// The one stationary-covariance system, shared with the filter's.
LyapunovSystem& sharedSystem() { return system; }

// The factors of the stationary covariance's system by Gaussian elimination with
// partial pivoting (whole rows exchanged, the multipliers kept below the
// diagonal), so the covariance and each of its derivatives are solved from one
// factorisation; false when a pivot vanishes.
bool factorInPlace(LyapunovSystem& s, int m, std::array<int, kMaxUnknowns>& pivots) {
  for (int k = 0; k < m; ++k) {
    int pivot = k;
    for (int i = k + 1; i < m; ++i) {
      if (std::fabs(s.a[i][k]) > std::fabs(s.a[pivot][k])) pivot = i;
    }
    if (!(std::fabs(s.a[pivot][k]) > 0.0)) return false;
    pivots[k] = pivot;
    if (pivot != k) std::swap(s.a[k], s.a[pivot]);
    for (int i = k + 1; i < m; ++i) {
      const double f = s.a[i][k] / s.a[k][k];
      if (f != 0.0) {
        for (int j = k + 1; j < m; ++j) s.a[i][j] -= f * s.a[k][j];
      }
      s.a[i][k] = f;
    }
  }
  return true;
}

void solveFactored(const LyapunovSystem& s, int m, const std::array<int, kMaxUnknowns>& pivots,
                   double* b) {
  // the rows exchanged as the factorisation exchanged them, then L y = b, U x = y
  for (int k = 0; k < m; ++k) {
    if (pivots[k] != k) std::swap(b[k], b[pivots[k]]);
  }
  for (int k = 0; k < m; ++k) {
    for (int i = k + 1; i < m; ++i) b[i] -= s.a[i][k] * b[k];
  }
  for (int k = m - 1; k >= 0; --k) {
    double sum = b[k];
    for (int j = k + 1; j < m; ++j) sum -= s.a[k][j] * b[j];
    b[k] = sum / s.a[k][k];
  }
}

// a = T a.
void advance(const std::array<double, kMaxArmaState + 1>& phi, int r, double* a) {
  const double a0 = a[0];
  for (int i = 0; i < r - 1; ++i) a[i] = phi[i + 1] * a0 + a[i + 1];
  a[r - 1] = phi[r] * a0;
}

// The steady steps with their derivatives: the gain k, F and their derivatives
// dk, dF held. The state dimension R and the number of parameters K are
// constants here, so the loops unroll. Returns sum v^2 and adds sum v dv_k to
// crossed[k].
template <int R>
double steadyGradientSteps(const std::array<double, kMaxArmaState + 1>& phi, const double* k,
                           const GainDerivatives& dk, int p, int q, double* state,
                           std::array<SmallVector, kMaxGradientParameters>& da, double mean,
                           std::span<const double> y, int first,
                           std::array<double, kMaxGradientParameters>& crossed) {
  const int parameters = p + q + 1;
  double a[R];
  double gain[R];
  double f[R + 1];
  f[0] = 0.0;
  for (int i = 0; i < R; ++i) {
    a[i] = state[i];
    gain[i] = k[i];
    f[i + 1] = phi[i + 1];
  }
  double squares = 0.0;
  const int n = static_cast<int>(y.size());
  double sums[kMaxGradientParameters] = {};
  for (int t = first; t < n; ++t) {
    const double a0 = a[0];
    for (int i = 0; i < R - 1; ++i) a[i] = f[i + 1] * a0 + a[i + 1];
    a[R - 1] = f[R] * a0;
    const double v = y[t] - mean - a[0];
    squares += v * v;
    for (int c = 0; c < parameters; ++c) {
      double* d = da[c].data();
      const double d0 = d[0];
      for (int i = 0; i < R - 1; ++i) d[i] = f[i + 1] * d0 + d[i + 1];
      d[R - 1] = f[R] * d0;
      // phi_j moves row j - 1 of T's first column: the filtered state's first entry
      if (c < p) d[c] += a0;
      const double dv = (c == parameters - 1 ? -1.0 : 0.0) - d[0];
      sums[c] += v * dv;
      for (int i = 0; i < R; ++i) d[i] += dk[c][i] * v + gain[i] * dv;
    }
    for (int i = 0; i < R; ++i) a[i] += gain[i] * v;
  }
  for (int i = 0; i < R; ++i) state[i] = a[i];
  for (int c = 0; c < parameters; ++c) crossed[c] += sums[c];
  return squares;
}

using SteadyGradientLoop = double (*)(const std::array<double, kMaxArmaState + 1>&, const double*,
                                      const GainDerivatives&, int, int, double*,
                                      std::array<SmallVector, kMaxGradientParameters>&, double,
                                      std::span<const double>, int,
                                      std::array<double, kMaxGradientParameters>&);

template <int... Rs>
constexpr std::array<SteadyGradientLoop, sizeof...(Rs)> steadyGradientLoops(
    std::integer_sequence<int, Rs...>) {
  return {&steadyGradientSteps<Rs + 1>...};
}

// The same steps for the orders P, Q known here (the state dimension R =
// max(P, Q + 1), K = P + Q + 1 parameters): every derivative's state is a local
// array, so the K recursions, independent of one another, run side by side in
// registers instead of one after another through memory. The arithmetic is the
// loop's above, operation for operation.
template <int P, int Q>
double steadyGradientStepsOf(const std::array<double, kMaxArmaState + 1>& phi, const double* k,
                             const GainDerivatives& dk, int, int, double* state,
                             std::array<SmallVector, kMaxGradientParameters>& da, double mean,
                             std::span<const double> y, int first,
                             std::array<double, kMaxGradientParameters>& crossed) {
  constexpr int R = P > Q + 1 ? P : Q + 1;
  constexpr int K = P + Q + 1;
  double a[R];
  double gain[R];
  double f[R + 1];
  double d[K][R];
  double g[K][R];
  f[0] = 0.0;
  for (int i = 0; i < R; ++i) {
    a[i] = state[i];
    gain[i] = k[i];
    f[i + 1] = phi[i + 1];
  }
  for (int c = 0; c < K; ++c) {
    for (int i = 0; i < R; ++i) {
      d[c][i] = da[c][i];
      g[c][i] = dk[c][i];
    }
  }
  double squares = 0.0;
  double sums[K] = {};
  const double* values = y.data();
  const int n = static_cast<int>(y.size());
  for (int t = first; t < n; ++t) {
    const double a0 = a[0];
    for (int i = 0; i < R - 1; ++i) a[i] = f[i + 1] * a0 + a[i + 1];
    a[R - 1] = f[R] * a0;
    const double v = values[t] - mean - a[0];
    squares += v * v;
    for (int c = 0; c < K; ++c) {
      const double d0 = d[c][0];
      for (int i = 0; i < R - 1; ++i) d[c][i] = f[i + 1] * d0 + d[c][i + 1];
      d[c][R - 1] = f[R] * d0;
      if (c < P) d[c][c] += a0;
      const double dv = (c == K - 1 ? -1.0 : 0.0) - d[c][0];
      sums[c] += v * dv;
      for (int i = 0; i < R; ++i) d[c][i] += g[c][i] * v + gain[i] * dv;
    }
    for (int i = 0; i < R; ++i) a[i] += gain[i] * v;
  }
  for (int i = 0; i < R; ++i) state[i] = a[i];
  for (int c = 0; c < K; ++c) {
    for (int i = 0; i < R; ++i) da[c][i] = d[c][i];
    crossed[c] += sums[c];
  }
  return squares;
}

// The small orders, up to (kSpecialisedOrder, kSpecialisedOrder), have filters
// of their own: their fits are quick, and the filter's fixed costs a large part
// of them (each instance takes some 9 KB of code).
constexpr int kSpecialisedOrder = 3;

}  // namespace

namespace {

// The filter with its derivatives, for the orders AR, MA when they are known here
// (AR, MA >= 0: every loop's bound is then a constant, and the loops unroll) or
// for the model's own orders (AR = MA = -1), then with the state dimension STATE
// when it is known here (STATE > 0: the loops over the state unroll, the
// arithmetic unchanged) or the model's own (STATE = 0).
template <int AR, int MA, int STATE = 0>
FilterGradient filterGradientOf(const ArmaOperators& model, std::span<const double> y) {
  FilterGradient result;
  const int p = AR >= 0 ? AR : model.p;
  const int q = MA >= 0 ? MA : model.q;
  if (p < 0 || q < 0 || p + q > kMaxGradientCoefficients) return result;
  const int r = AR >= 0 ? (AR > MA + 1 ? AR : MA + 1) : STATE > 0 ? STATE : stateDimension(model);
  if (r != stateDimension(model)) return result;
  const int parameters = p + q + 1;
  const int meanIndex = p + q;
  result.parameters = parameters;
  std::array<double, kMaxArmaState + 1> phi{};
  StateVector rv{};
  for (int j = 1; j <= p; ++j) phi[j] = -model.alpha[j];
  rv[0] = 1.0;
  for (int j = 1; j <= q; ++j) rv[j] = model.mu[j];
  if (!isStationaryOperator(std::span<const double>(model.alpha.data(), p + 1))) return result;

  // the stationary covariance P = T P T' + R R', then its derivatives
  // dP = T dP T' + C, C = dT P T' + T P dT' + dR R' + R dR'
  const int m = r * (r + 1) / 2;
  LyapunovSystem& system = sharedSystem();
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
    }
  }
  std::array<int, kMaxUnknowns> pivots{};
  if (!factorInPlace(system, m, pivots)) return result;
  std::array<double, kMaxUnknowns> b{};
  for (int i = 0; i < r; ++i) {
    for (int j = i; j < r; ++j) b[unknownIndex(i, j, r)] = rv[i] * rv[j];
  }
  solveFactored(system, m, pivots, b.data());
  SmallMatrix P;
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < r; ++j) P[i][j] = b[unknownIndex(i, j, r)];
  }
  if (!(std::isfinite(P[0][0]) && P[0][0] > 0.0)) return result;
  // the first columns of the stationary covariance's derivatives, all the
  // recursions below start from
  GainDerivatives dc{};
  std::array<SmallVector, kMaxGradientParameters> da{};
  {
    // (T P)[i][0] for the autoregressive coefficients' right-hand sides
    SmallVector w{};
    SmallVector moving{};
    for (int i = 0; i < r; ++i) {
      w[i] = phi[i + 1] * P[0][0] + (i + 1 < r ? P[i + 1][0] : 0.0);
      moving[i] = rv[i];
    }
    for (int c = 0; c < meanIndex; ++c) {
      const int at = c < p ? c : c - p + 1;  // row of T's first column, or entry of R
      const SmallVector& by = c < p ? w : moving;
      std::array<double, kMaxUnknowns> d;  // its first m entries, every one set here
      for (int i = 0; i < r; ++i) {
        for (int j = i; j < r; ++j) {
          d[unknownIndex(i, j, r)] = (j == at ? by[i] : 0.0) + (i == at ? by[j] : 0.0);
        }
      }
      solveFactored(system, m, pivots, d.data());
      for (int i = 0; i < r; ++i) dc[c][i] = d[unknownIndex(i, 0, r)];
    }
  }

  const int n = static_cast<int>(y.size());
  result.n = n;
  // The steps before the filter holds its gain, by the Chandrasekhar recursions:
  // from the stationary start the predicted covariance moves by a matrix of rank
  // one, P(t+1) - P(t) = M(t) w(t) w(t)', so only its first column c = P[.][0]
  // (F = c[0], the gain c / F), w and M are carried, with their derivatives:
  //   w(0) = T c(0), M(0) = -1 / F(0); c(t+1) = c(t) + M(t) w(t)[0] w(t);
  //   w(t+1) = T (w(t) - k(t+1) w(t)[0]), M(t+1) = M(t) F(t+1) / F(t).
  SmallVector c{};
  SmallVector w{};
  GainDerivatives dw{};
  std::array<double, kMaxGradientParameters> dM{};
  std::array<double, kMaxGradientParameters> dFBefore{};
  for (int i = 0; i < r; ++i) c[i] = P[i][0];
  double M = 0.0;
  double FBefore = 0.0;
  SmallVector a{};
  SmallVector k{};
  GainDerivatives dk{};
  std::array<double, kMaxGradientParameters> dF{};
  std::array<double, kMaxGradientParameters> crossed{};  // sum v dv / F (before steady)
  std::array<double, kMaxGradientParameters> dLogF{};
  double sumSquares = 0.0;
  double sumLogF = 0.0;
  double F = c[0];
  bool steady = false;
  bool converged = false;
  int t = 0;
  for (; t < n && !steady; ++t) {
    if (t > 0) {
      // the predicted state and its derivatives from the filtered ones
      const double filtered0 = a[0];
      for (int j = 0; j < parameters; ++j) {
        advance(phi, r, da[j].data());
        if (j < p) da[j][j] += filtered0;
      }
      advance(phi, r, a.data());
      // c(t) = c(t-1) + M w0 w, the change of the covariance M w w'
      const double w0 = w[0];
      const double g = M * w0;
      double largest = 0.0;
      for (int i = 0; i < r; ++i) {
        const double size = std::fabs(w[i]);
        if (size > largest) largest = size;
      }
      for (int j = 0; j < meanIndex; ++j) {
        const double dg = dM[j] * w0 + M * dw[j][0];
        for (int i = 0; i < r; ++i) dc[j][i] += dw[j][i] * g + w[i] * dg;
      }
      for (int i = 0; i < r; ++i) c[i] += w[i] * g;
      const double change = std::fabs(M) * largest * largest;
      converged = change <= kSteadyChange * std::fmax(1.0, std::fabs(c[0]));
    }
    const double v = y[t] - model.mean - a[0];
    F = c[0];
    if (!(F > 0.0) || !std::isfinite(F)) return result;
    sumSquares += v * v / F;
    sumLogF += std::log(F);
    for (int i = 0; i < r; ++i) k[i] = c[i] / F;
    for (int j = 0; j < parameters; ++j) {
      dF[j] = j < meanIndex ? dc[j][0] : 0.0;
      const double dv = (j == meanIndex ? -1.0 : 0.0) - da[j][0];
      crossed[j] += v * dv / F - 0.5 * v * v * dF[j] / (F * F);
      dLogF[j] += dF[j] / F;
      for (int i = 0; i < r; ++i) dk[j][i] = (j < meanIndex ? dc[j][i] : 0.0) / F - k[i] * dF[j] / F;
      for (int i = 0; i < r; ++i) da[j][i] += dk[j][i] * v + k[i] * dv;
    }
    for (int i = 0; i < r; ++i) a[i] += k[i] * v;
    // w and M for the next step, and their derivatives (phi_j moves row j - 1 of
    // T's first column: T x gains x[0] there)
    if (t == 0) {
      for (int j = 0; j < meanIndex; ++j) {
        for (int i = 0; i < r; ++i) dw[j][i] = dc[j][i];
        advance(phi, r, dw[j].data());
        if (j < p) dw[j][j] += c[0];
        dM[j] = dF[j] / (F * F);
      }
      w = c;
      advance(phi, r, w.data());
      M = -1.0 / F;
    } else {
      const double w0 = w[0];
      for (int j = 0; j < meanIndex; ++j) {
        const double dw0 = dw[j][0];
        for (int i = 0; i < r; ++i) dw[j][i] -= dk[j][i] * w0 + k[i] * dw0;
        const double x0 = w0 - k[0] * w0;
        advance(phi, r, dw[j].data());
        if (j < p) dw[j][j] += x0;
        dM[j] = dM[j] * F / FBefore + M * (dF[j] * FBefore - F * dFBefore[j]) / (FBefore * FBefore);
      }
      for (int i = 0; i < r; ++i) w[i] -= k[i] * w0;
      advance(phi, r, w.data());
      M = M * F / FBefore;
    }
    FBefore = F;
    dFBefore = dF;
    steady = converged;
  }
  std::array<double, kMaxGradientParameters> steadyCrossed{};
  if (t < n) {
    SteadyGradientLoop loop = nullptr;
    if constexpr (AR >= 0) {
      loop = &steadyGradientStepsOf<AR, MA>;
    } else {
      static constexpr auto loops =
          steadyGradientLoops(std::make_integer_sequence<int, kGradientState>{});
      loop = loops[r - 1];
    }
    const double squares = loop(phi, k.data(), dk, p, q, a.data(), da, model.mean, y, t,
                                        steadyCrossed);
    const int count = n - t;
    sumSquares += squares / F;
    sumLogF += count * std::log(F);
    for (int c = 0; c < parameters; ++c) {
      crossed[c] += steadyCrossed[c] / F - 0.5 * squares * dF[c] / (F * F);
      dLogF[c] += count * dF[c] / F;
    }
  }
  result.sumSquares = sumSquares;
  result.sumLogF = sumLogF;
  bool finite = std::isfinite(sumSquares) && std::isfinite(sumLogF);
  for (int c = 0; c < parameters; ++c) {
    result.dSumSquares[c] = 2.0 * crossed[c];
    result.dSumLogF[c] = dLogF[c];
    finite = finite && std::isfinite(result.dSumSquares[c]) && std::isfinite(dLogF[c]);
  }
  result.finite = finite;
  return result;
}

using FilterGradientOf = FilterGradient (*)(const ArmaOperators&, std::span<const double>);
template <int... Orders>
constexpr std::array<FilterGradientOf, sizeof...(Orders)> specialisedGradients(
    std::integer_sequence<int, Orders...>) {
  return {&filterGradientOf<Orders / (kSpecialisedOrder + 1), Orders % (kSpecialisedOrder + 1)>...};
}

}  // namespace

FilterGradient runArmaFilterGradient(const ArmaOperators& model, std::span<const double> y) {
  // the orders up to (kSpecialisedOrder, kSpecialisedOrder) each by its own instance
  static constexpr auto specialised = specialisedGradients(
      std::make_integer_sequence<int, (kSpecialisedOrder + 1) * (kSpecialisedOrder + 1)>{});
  if (model.p >= 0 && model.q >= 0 && model.p <= kSpecialisedOrder &&
      model.q <= kSpecialisedOrder) {
    return specialised[model.p * (kSpecialisedOrder + 1) + model.q](model, y);
  }
  // the larger orders of the order table by their state dimension
  switch (stateDimension(model)) {
    case 4:
      return filterGradientOf<-1, -1, 4>(model, y);
    case 5:
      return filterGradientOf<-1, -1, 5>(model, y);
    case 6:
      return filterGradientOf<-1, -1, 6>(model, y);
    default:
      return filterGradientOf<-1, -1>(model, y);
  }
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
