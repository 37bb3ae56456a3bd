#include "analysis/integrated_state_space.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The doubling of the stationary covariance stops when T^(2^k) has no entry
// above this, or after kMostDoublings steps (2^64 terms of the sum).
constexpr double kNegligiblePower = 1e-18;
constexpr int kMostDoublings = 64;

// The shape of one model's state, with T's coefficients padded to r.
struct Shape {
  int r = 0;
  int nd = 0;
  int rd = 0;
  std::vector<double> phi;    // r entries
  std::vector<double> theta;  // r entries: 1, theta_1, ..., theta_(r-1)
  const std::vector<double>* delta = nullptr;
};

Shape shapeOf(const IntegratedArma& model) {
  Shape shape;
  shape.r = armaStateDimension(model);
  shape.nd = static_cast<int>(model.delta.size());
  shape.rd = shape.r + shape.nd;
  shape.phi.assign(static_cast<std::size_t>(shape.r), 0.0);
  shape.theta.assign(static_cast<std::size_t>(shape.r), 0.0);
  std::copy(model.phi.begin(), model.phi.end(), shape.phi.begin());
  shape.theta[0] = 1.0;
  std::copy(model.theta.begin(), model.theta.end(), shape.theta.begin() + 1);
  shape.delta = &model.delta;
  return shape;
}

// out = T v for a vector read with the given stride (v and out distinct):
//   (T v)_i = phi_i v_0 + v_(i+1) for i < r (no v_r term at i = r - 1),
//   (T v)_r = v_0 + sum_j delta_j v_(r+j-1),  (T v)_(r+k) = v_(r+k-1).
void applyTransition(const Shape& s, const double* v, std::size_t stride, double* out,
                     std::size_t outStride) {
  const double v0 = v[0];
  for (int i = 0; i < s.r; ++i) {
    double sum = s.phi[static_cast<std::size_t>(i)] * v0;
    if (i + 1 < s.r) sum += v[static_cast<std::size_t>(i + 1) * stride];
    out[static_cast<std::size_t>(i) * outStride] = sum;
  }
  if (s.nd == 0) return;
  double newest = v0;
  for (int j = 1; j <= s.nd; ++j) {
    newest += (*s.delta)[static_cast<std::size_t>(j - 1)] *
              v[static_cast<std::size_t>(s.r + j - 1) * stride];
  }
  out[static_cast<std::size_t>(s.r) * outStride] = newest;
  for (int k = 1; k < s.nd; ++k) {
    out[static_cast<std::size_t>(s.r + k) * outStride] =
        v[static_cast<std::size_t>(s.r + k - 1) * stride];
  }
}

// P = T P T' + R R' (rd by rd, row by row); work is scratch of the same size.
void predictCovariance(const Shape& s, std::vector<double>& P, std::vector<double>& work) {
  const auto rd = static_cast<std::size_t>(s.rd);
  // work = T P, column by column
  for (std::size_t j = 0; j < rd; ++j) applyTransition(s, &P[j], rd, &work[j], rd);
  // P = T work' = (T P T')', symmetric: row i of work is column i of work'
  for (std::size_t i = 0; i < rd; ++i) applyTransition(s, &work[i * rd], 1, &P[i], rd);
  for (int i = 0; i < s.r; ++i) {
    for (int j = 0; j < s.r; ++j) {
      P[static_cast<std::size_t>(i) * rd + static_cast<std::size_t>(j)] +=
          s.theta[static_cast<std::size_t>(i)] * s.theta[static_cast<std::size_t>(j)];
    }
  }
}

// c = a b for r by r matrices, row by row.
void multiply(const std::vector<double>& a, const std::vector<double>& b, std::size_t r,
              std::vector<double>& c) {
  std::fill(c.begin(), c.end(), 0.0);
  for (std::size_t i = 0; i < r; ++i) {
    for (std::size_t k = 0; k < r; ++k) {
      const double aik = a[i * r + k];
      if (aik == 0.0) continue;
      for (std::size_t j = 0; j < r; ++j) c[i * r + j] += aik * b[k * r + j];
    }
  }
}

}  // namespace

std::vector<double> differencingCoefficients(int d, int seasonalD, int s) {
  // the polynomial 1 + c_1 L + ... of (1 - L)^d (1 - L^s)^D, then delta = -c
  std::vector<double> c{1.0};
  auto times = [&c](int lag) {
    std::vector<double> next(c.size() + static_cast<std::size_t>(lag), 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
      next[i] += c[i];
      next[i + static_cast<std::size_t>(lag)] -= c[i];
    }
    c = next;
  };
  for (int i = 0; i < d; ++i) times(1);
  for (int i = 0; i < seasonalD; ++i) times(s);
  std::vector<double> delta(c.size() - 1);
  for (std::size_t i = 1; i < c.size(); ++i) delta[i - 1] = -c[i];
  return delta;
}

int armaStateDimension(const IntegratedArma& model) {
  return std::max(static_cast<int>(model.phi.size()), static_cast<int>(model.theta.size()) + 1);
}

// Q0 = sum_k T^k R R' T'^k by doubling: Q <- Q + A Q A', A <- A A, from Q = R R',
// A = T (the ARMA block of T).
bool stationaryStateCovariance(const IntegratedArma& model, std::vector<double>& q0) {
  const Shape s = shapeOf(model);
  const auto r = static_cast<std::size_t>(s.r);
  q0.assign(r * r, 0.0);
  for (std::size_t i = 0; i < r; ++i) {
    for (std::size_t j = 0; j < r; ++j) q0[i * r + j] = s.theta[i] * s.theta[j];
  }
  std::vector<double> a(r * r, 0.0);
  for (std::size_t i = 0; i < r; ++i) {
    a[i * r] = s.phi[i];
    if (i + 1 < r) a[i * r + i + 1] += 1.0;
  }
  std::vector<double> aq(r * r);
  std::vector<double> at(r * r);
  std::vector<double> term(r * r);
  for (int k = 0; k < kMostDoublings; ++k) {
    double largest = 0.0;
    for (const double v : a) largest = std::max(largest, std::abs(v));
    if (!std::isfinite(largest)) return false;
    if (largest < kNegligiblePower) return true;
    multiply(a, q0, r, aq);
    for (std::size_t i = 0; i < r; ++i) {
      for (std::size_t j = 0; j < r; ++j) at[i * r + j] = a[j * r + i];
    }
    multiply(aq, at, r, term);
    for (std::size_t i = 0; i < r * r; ++i) q0[i] += term[i];
    multiply(a, a, r, term);
    a.swap(term);
  }
  // still not negligible after 2^64 terms: a root on or outside the unit circle
  double largest = 0.0;
  for (const double v : a) largest = std::max(largest, std::abs(v));
  return largest < 1e-8 && std::all_of(q0.begin(), q0.end(), [](double v) { return std::isfinite(v); });
}

IntegratedFilterResult runIntegratedFilter(const IntegratedArma& model, std::span<const double> z,
                                           std::span<double> standardised) {
  IntegratedFilterResult result;
  const Shape s = shapeOf(model);
  const auto rd = static_cast<std::size_t>(s.rd);
  const auto r = static_cast<std::size_t>(s.r);
  std::vector<double> q0;
  if (!stationaryStateCovariance(model, q0)) return result;
  // the prior of the first state: blockdiag(Q0, kappa I), a = 0
  std::vector<double> P(rd * rd, 0.0);
  for (std::size_t i = 0; i < r; ++i) {
    for (std::size_t j = 0; j < r; ++j) P[i * rd + j] = q0[i * r + j];
  }
  for (std::size_t i = r; i < rd; ++i) P[i * rd + i] = kDiffusePrior;
  std::vector<double> a(rd, 0.0);
  std::vector<double> anew(rd);
  std::vector<double> work(rd * rd);
  std::vector<double> M(rd);
  const double m = model.mean;
  for (std::size_t t = 0; t < z.size(); ++t) {
    if (t > 0) {
      applyTransition(s, a.data(), 1, anew.data(), 1);
      if (s.nd > 0) anew[r] += m;
      predictCovariance(s, P, work);
    } else {
      anew = a;
    }
    // M = P Z', F = Z P Z', v = z - Z a - m
    double predicted = anew[0];
    for (std::size_t i = 0; i < rd; ++i) M[i] = P[i * rd];
    for (int j = 1; j <= s.nd; ++j) {
      const std::size_t col = r + static_cast<std::size_t>(j - 1);
      const double dj = model.delta[static_cast<std::size_t>(j - 1)];
      predicted += dj * anew[col];
      for (std::size_t i = 0; i < rd; ++i) M[i] += dj * P[i * rd + col];
    }
    double F = M[0];
    for (int j = 1; j <= s.nd; ++j) {
      F += model.delta[static_cast<std::size_t>(j - 1)] * M[r + static_cast<std::size_t>(j - 1)];
    }
    const double v = z[t] - m - predicted;
    if (!(F > 0.0) || !std::isfinite(v) || !std::isfinite(F)) return result;
    if (F < kDiffuseGain) {
      ++result.used;
      result.sumSquares += v * v / F;
      result.sumLogF += std::log(F);
    }
    if (!standardised.empty()) standardised[t] = v / std::sqrt(F);
    // a = anew + M v / F, P = P - M M' / F
    for (std::size_t i = 0; i < rd; ++i) a[i] = anew[i] + M[i] * v / F;
    for (std::size_t i = 0; i < rd; ++i) {
      for (std::size_t j = 0; j < rd; ++j) P[i * rd + j] -= M[i] * M[j] / F;
    }
  }
  result.finite = std::isfinite(result.sumSquares) && std::isfinite(result.sumLogF);
  result.end.a = a;
  result.end.P = P;
  return result;
}

double integratedLogLikelihood(const IntegratedFilterResult& result) {
  const double used = static_cast<double>(result.used);
  const double s2 = result.sumSquares / used;
  return -0.5 * used * (std::log(2.0 * std::numbers::pi * s2) + 1.0) - 0.5 * result.sumLogF;
}

bool forecastIntegrated(const IntegratedArma& model, IntegratedState state, double sigma2,
                        int steps, std::vector<double>& value, std::vector<double>& standardError) {
  const Shape s = shapeOf(model);
  const auto rd = static_cast<std::size_t>(s.rd);
  const auto r = static_cast<std::size_t>(s.r);
  value.assign(static_cast<std::size_t>(std::max(steps, 0)), 0.0);
  standardError.assign(value.size(), 0.0);
  if (state.a.size() != rd || state.P.size() != rd * rd) return false;
  std::vector<double> anew(rd);
  std::vector<double> work(rd * rd);
  for (std::size_t h = 0; h < value.size(); ++h) {
    applyTransition(s, state.a.data(), 1, anew.data(), 1);
    if (s.nd > 0) anew[r] += model.mean;
    state.a = anew;
    predictCovariance(s, state.P, work);
    double forecast = state.a[0] + model.mean;
    // Z P Z'
    std::vector<double> z(rd, 0.0);
    z[0] = 1.0;
    for (int j = 1; j <= s.nd; ++j) {
      z[r + static_cast<std::size_t>(j - 1)] = model.delta[static_cast<std::size_t>(j - 1)];
      forecast += z[r + static_cast<std::size_t>(j - 1)] * state.a[r + static_cast<std::size_t>(j - 1)];
    }
    double variance = 0.0;
    for (std::size_t i = 0; i < rd; ++i) {
      if (z[i] == 0.0) continue;
      for (std::size_t j = 0; j < rd; ++j) variance += z[i] * state.P[i * rd + j] * z[j];
    }
    value[h] = forecast;
    standardError[h] = std::sqrt(std::max(variance, 0.0) * sigma2);
    if (!std::isfinite(value[h]) || !std::isfinite(standardError[h])) return false;
  }
  return true;
}
