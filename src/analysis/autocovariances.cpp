/*
 * Computes the autocovariances of an ARMA model and turns an autocovariance sequence into
 * correlations. The gamma filled by theoreticalAutocovariances can go to autocorrelations, which
 * divides by gamma[0], or to partialAutocorrelations, which runs durbinLevinson on it. Sums of
 * products are gathered in long double and rounded once at the end. inShownSign negates in place,
 * so a second call on the same values undoes the first.
 */
#include "analysis/autocovariances.h"

#include <cmath>

#include "analysis/solver.h"
#include "core/complex_arithmetic.h"

namespace {

using Wide = long double;

std::int16_t clampLag(std::int16_t L) { return L > kMaxLag ? static_cast<std::int16_t>(kMaxLag) : L; }

double negativeExtent(std::int16_t L, const CoefficientVector& r) {
  double m = 0.0;
  for (int k = 1; k <= L; ++k) {
    if (r[k] < m) m = r[k];
  }
  return std::fabs(m);
}

}  // namespace

void inShownSign(CorrelationKind kind, const Conventions& conventions, std::int16_t L,
                 CoefficientVector& r, double& m) {
  if (kind != CorrelationKind::partial || !conventions.textbookSigns) return;
  L = clampLag(L);
  // 0 - x, so that a zero stays +0 and is never written "-0"
  for (int k = 1; k <= L; ++k) r[k] = 0.0 - r[k];
  m = negativeExtent(L, r);
}

void inShownSign(CorrelationKind kind, const Conventions& conventions, std::int16_t L,
                 CoefficientVector& low, CoefficientVector& high) {
  if (kind != CorrelationKind::partial || !conventions.textbookSigns) return;
  L = clampLag(L);
  for (int k = 1; k <= L; ++k) {
    // Held aside because high[k] is overwritten before low[k] is set: bounds -0.2 and 0.5 become
    // -0.5 and 0.2.
    const double lowest = 0.0 - high[k];
    high[k] = 0.0 - low[k];
    low[k] = lowest;
  }
}

void theoreticalAutocovariances(const ArmaModel& model, CoefficientVector& gamma, std::int16_t L) {
  const std::int16_t p = intMin(model.p, static_cast<std::int16_t>(kMaxRoots));
  const std::int16_t q = intMin(model.q, static_cast<std::int16_t>(kMaxRoots));
  const std::int16_t r = intMax(p, q);
  const CoefficientVector& alpha = model.alpha;
  const CoefficientVector& mu = model.mu;
  const double sigma2 = model.noiseVariance;
  L = clampLag(L);

  // psi[s] = (sigma^2 mu[s] - sum_{j=1..min(s,p)} alpha[j] psi[s - j]) / alpha[0]
  CoefficientVector psi{};
  for (int s = 0; s <= q; ++s) {
    Wide sum = 0;
    for (int j = 1; j <= intMin(static_cast<std::int16_t>(s), p); ++j) sum += static_cast<Wide>(alpha[j]) * psi[s - j];
    psi[s] = static_cast<double>((static_cast<Wide>(sigma2) * mu[s] - sum) / alpha[0]);
  }

  // row i: sum_{k=0..p} alpha[k] gamma(|i - k|), with gamma(j) collected from both signs
  SolverMatrix A{};
  // Column j gathers the terms k = i - j and k = i + j; j = 0 is taken once, as both are then the
  // same term. For alpha = 1 - 0.5L, mu = 1 and unit noise the rows are (1, -0.5) and (-0.5, 1)
  // with b = (1, 0), so gamma(0) = 4/3 and gamma(1) = 2/3.
  for (int i = 0; i <= r; ++i) {
    for (int j = 0; j <= r; ++j) {
      A[i][j] = 0.0;
      if (i >= j && i - j <= p) A[i][j] = alpha[i - j];
      if (j > 0 && i + j <= p) A[i][j] = A[i][j] + alpha[i + j];
    }
  }
  // b[i] = sum_{j=i..q} mu[j] psi[j - i]
  CoefficientVector b{};
  for (int i = 0; i <= r; ++i) {
    Wide sum = 0;
    for (int j = i; j <= q; ++j) sum += static_cast<Wide>(mu[j]) * psi[j - i];
    b[i] = static_cast<double>(sum);
  }
  solveLinearSystem(0, static_cast<std::int16_t>(r + 1), A, gamma, b);

  // gamma[k] = -(sum_{j=1..p} alpha[j] gamma[k - j]) / alpha[0]
  for (int k = r + 1; k <= L; ++k) {
    Wide sum = 0;
    // k > r >= p, so each gamma[k - j] read here is already known.
    for (int j = 1; j <= p; ++j) sum += static_cast<Wide>(alpha[j]) * gamma[k - j];
    gamma[k] = static_cast<double>(-sum / alpha[0]);
  }
}

void autocorrelations(std::int16_t L, CoefficientVector& rho, const CoefficientVector& gamma,
                      double& m) {
  L = clampLag(L);
  const double gamma0 = gamma[0];
  for (int k = 1; k <= L; ++k) rho[k] = gamma0 == 0.0 ? 0.0 : gamma[k] / gamma0;
  m = negativeExtent(L, rho);
  rho[0] = 1.0;
}

void durbinLevinson(CoefficientVector gamma, std::int16_t n, CoefficientVector& phi,
                    CoefficientVector& pc) {
  n = clampLag(n);
  CoefficientVector v{};
  phi[0] = 1.0;
  pc[0] = 1.0;
  v[0] = gamma[0];
  for (int k = 0; k <= n - 1; ++k) {
    // c = (sum_{j=0..k} phi[j] gamma[k + 1 - j]) / v[k]
    Wide sum = 0;
    for (int j = 0; j <= k; ++j) sum += static_cast<Wide>(phi[j]) * gamma[k + 1 - j];
    // Once v[k] is 0, c is 0 and v[k + 1] stays 0, so the later pc are 0 too. With gamma = (4/3,
    // 2/3), c = 0.5, pc[1] = -0.5 and v[1] = 1.
    const double c = v[k] == 0.0 ? 0.0 : static_cast<double>(sum / v[k]);
    // phi[j] -= c phi[k + 1 - j] for j = 1..k, in symmetric pairs
    for (int j = 1; j <= k / 2; ++j) {
      // Both members of a pair need the other's old value, so t keeps phi[j].
      const double t = phi[j];
      phi[j] = t - c * phi[k + 1 - j];
      phi[k + 1 - j] = phi[k + 1 - j] - t * c;
    }
    // For odd k the middle coefficient is its own partner: at k = 3 the pair is (1, 3) and phi[2]
    // is left.
    if (k % 2 == 1) phi[k / 2 + 1] = (1 - c) * phi[k / 2 + 1];
    phi[k + 1] = -c;
    v[k + 1] = (1 - phi[k + 1] * phi[k + 1]) * v[k];
    pc[k + 1] = -c;
  }
}

void partialAutocorrelations(std::int16_t L, CoefficientVector gamma, CoefficientVector& pc,
                             double& m) {
  L = clampLag(L);
  CoefficientVector phi{};
  durbinLevinson(gamma, L, phi, pc);
  m = negativeExtent(L, pc);
  pc[0] = 1.0;
}
