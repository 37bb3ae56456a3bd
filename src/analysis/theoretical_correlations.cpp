#include "analysis/theoretical_correlations.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Screen is a precision below Lower whose difference from it measures the model's
// condition before Upper's costlier steps are taken (none in the last case).
#if defined(__SIZEOF_FLOAT128__) && LDBL_MANT_DIG == 64
using Screen = double;
using Lower = long double;
using Upper = __float128;
constexpr bool kScreens = true;
#elif LDBL_MANT_DIG >= 106
using Screen = float;
using Lower = double;
using Upper = long double;
constexpr bool kScreens = true;
#else
using Screen = float;
using Lower = float;
using Upper = double;
constexpr bool kScreens = false;
#endif

// The largest modulus of the roots of a model whose extended result may be kept.
constexpr double kScreenedModulus = 0.9;

// The largest difference of Screen's correlations from Lower's by which Lower's are
// kept: Lower's error is about Screen's times the ratio of their units, 2^-55 by
// that measure (2^-44 for double beside extended precision). The measure is rough
// (beside the partial autocorrelations of slowly decaying models Lower's error was
// found up to 30 times that ratio), hence the margin to the 2^-50 of a held result.
constexpr long double kScreened = 0x1p-55L * (static_cast<long double>(std::numeric_limits<Screen>::epsilon()) /
                                              static_cast<long double>(std::numeric_limits<Lower>::epsilon()));

constexpr long double kDegreesToRadians = 3.14159265358979323846264338327950288L / 180;

template <typename T>
using Lags = std::array<T, kMaxLag + 1>;
template <typename T>
using Matrix = std::array<std::array<T, kMaxRoots + 1>, kMaxRoots + 1>;

template <typename T>
T magnitude(T x) {
  return x < 0 ? -x : x;
}

// Neither infinite nor a NaN (inf - inf and NaN - NaN are NaN, which is not 0).
template <typename T>
bool isNumber(T x) {
  return x - x == 0;
}

int clamped(int n, int most) { return n < 0 ? 0 : (n > most ? most : n); }

// A root as typed, in T: a Cartesian pair exactly; a polar root of 0 or 180
// degrees exactly, others from the extended cosine and sine of its argument.
template <typename T>
void rootIn(OperatorForm form, Complex cart, PolarRoot polar, T& re, T& im) {
  if (form == OperatorForm::cartesianRoots) {
    re = cart.re;
    im = cart.im;
    return;
  }
  long double modulus = polar.modulus;
  long double degrees = polar.argument;
  if (modulus < 0) {  // -m at t is m at t + 180
    modulus = -modulus;
    degrees += 180;
  }
  if (degrees == 0 || std::fabs(degrees) == 180) {
    re = static_cast<T>(degrees == 0 ? modulus : -modulus);
    im = 0;
    return;
  }
  const long double angle = degrees * kDegreesToRadians;
  re = static_cast<T>(modulus) * static_cast<T>(std::cos(angle));
  im = static_cast<T>(modulus) * static_cast<T>(std::sin(angle));
}

// c[0..n] of the operator in T: its coefficients as given, or c[0] times the
// product of (1 - r L) over its roots as typed (real parts; the imaginary parts of
// conjugate pairs cancel).
template <typename T>
void operatorIn(OperatorForm form, const CoefficientVector& c, int n, const RootList& cart,
                const PolarRootList& polar, Lags<T>& out) {
  out = {};
  if (form == OperatorForm::coefficients) {
    for (int j = 0; j <= n; ++j) out[j] = c[j];
    return;
  }
  std::array<T, kMaxRoots + 1> re{}, im{};
  re[0] = c[0];
  for (int k = 1; k <= n; ++k) {
    T rootRe, rootIm;
    rootIn(form, cart[k], polar[k], rootRe, rootIm);
    // c'[j] = c[j] - r c[j - 1]
    for (int j = k; j >= 1; --j) {
      const T nextRe = re[j] - (rootRe * re[j - 1] - rootIm * im[j - 1]);
      const T nextIm = im[j] - (rootRe * im[j - 1] + rootIm * re[j - 1]);
      re[j] = nextRe;
      im[j] = nextIm;
    }
  }
  for (int j = 0; j <= n; ++j) out[j] = re[j];
}

// A x = b for rows and columns 0..n-1 by Gaussian elimination with partial
// pivoting; false for a zero pivot.
template <typename T>
bool solve(Matrix<T>& A, Lags<T>& b, int n, Lags<T>& x) {
  for (int k = 0; k < n; ++k) {
    int pivot = k;
    for (int i = k + 1; i < n; ++i) {
      if (magnitude(A[i][k]) > magnitude(A[pivot][k])) pivot = i;
    }
    if (A[pivot][k] == 0) return false;
    std::swap(A[k], A[pivot]);
    std::swap(b[k], b[pivot]);
    for (int i = k + 1; i < n; ++i) {
      const T m = A[i][k] / A[k][k];
      for (int j = k; j < n; ++j) A[i][j] -= m * A[k][j];
      b[i] -= m * b[k];
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    T sum = b[i];
    for (int j = i + 1; j < n; ++j) sum -= A[i][j] * x[j];
    x[i] = sum / A[i][i];
  }
  return true;
}

// gamma[0..max(r, L)] of alpha(L) y = mu(L) e, Var e = 1, by the steps of
// theoreticalAutocovariances: the weights psi, the system of lags 0..r, the recursion.
template <typename T>
bool autocovariancesIn(const Lags<T>& alpha, int p, const Lags<T>& mu, int q, int L,
                       Lags<T>& gamma) {
  const int r = p > q ? p : q;
  // psi[s] = (mu[s] - sum_{j=1..min(s,p)} alpha[j] psi[s - j]) / alpha[0]
  Lags<T> psi{};
  for (int s = 0; s <= q; ++s) {
    T sum = 0;
    for (int j = 1; j <= s && j <= p; ++j) sum += alpha[j] * psi[s - j];
    psi[s] = (mu[s] - sum) / alpha[0];
  }
  // row i: sum_{k=0..p} alpha[k] gamma(|i - k|) = sum_{j=i..q} mu[j] psi[j - i]
  Matrix<T> A{};
  Lags<T> b{};
  for (int i = 0; i <= r; ++i) {
    for (int j = 0; j <= r; ++j) {
      if (i >= j && i - j <= p) A[i][j] = alpha[i - j];
      if (j > 0 && i + j <= p) A[i][j] += alpha[i + j];
    }
    for (int j = i; j <= q; ++j) b[i] += mu[j] * psi[j - i];
  }
  if (!solve(A, b, r + 1, gamma)) return false;
  // gamma[k] = -(sum_{j=1..p} alpha[j] gamma[k - j]) / alpha[0]
  for (int k = r + 1; k <= L; ++k) {
    T sum = 0;
    for (int j = 1; j <= p; ++j) sum += alpha[j] * gamma[k - j];
    gamma[k] = -sum / alpha[0];
  }
  return true;
}

// The Durbin-Levinson recursion on rho[0..L] in the sign of alpha: pc[k] = -c_k,
// the last coefficient of the order-k operator. False once the prediction variance
// is not positive (rho is then no autocorrelation sequence in this precision).
template <typename T>
bool partialsIn(const Lags<T>& rho, int L, Lags<T>& pc) {
  Lags<T> phi{};
  Lags<T> next{};
  phi[0] = 1;
  pc[0] = 1;
  T v = 1;
  for (int k = 0; k < L; ++k) {
    // c = (sum_{j=0..k} phi[j] rho[k + 1 - j]) / v
    T sum = 0;
    for (int j = 0; j <= k; ++j) sum += phi[j] * rho[k + 1 - j];
    const T c = sum / v;
    // phi'[j] = phi[j] - c phi[k + 1 - j], phi'[k + 1] = -c
    for (int j = 1; j <= k; ++j) next[j] = phi[j] - c * phi[k + 1 - j];
    for (int j = 1; j <= k; ++j) phi[j] = next[j];
    phi[k + 1] = -c;
    pc[k + 1] = -c;
    v *= (1 - c) * (1 + c);
    if (!(v > 0)) return false;
  }
  return true;
}

template <typename T>
struct Correlations {
  Lags<T> rho{};
  Lags<T> pc{};
};

// The correlations of lags 0..L in T; notRepresentable when the variance is not
// a positive number, beyondDouble when the recursion finds no autocorrelations.
// (The caller tells a model that has none from a precision that cannot find them.)
template <typename T>
CorrelationVerdict correlationsIn(const ArmaModel& model, int L, Correlations<T>& out) {
  const int p = clamped(model.p, kMaxRoots);
  const int q = clamped(model.q, kMaxRoots);
  Lags<T> alpha{}, mu{}, gamma{};
  operatorIn(model.poleForm, model.alpha, p, model.poles, model.polarPoles, alpha);
  operatorIn(model.zeroForm, model.mu, q, model.zeros, model.polarZeros, mu);
  if (!autocovariancesIn(alpha, p, mu, q, L, gamma)) return CorrelationVerdict::notRepresentable;
  if (!(gamma[0] > 0) || !isNumber(gamma[0])) return CorrelationVerdict::notRepresentable;
  out.rho[0] = 1;
  for (int k = 1; k <= L; ++k) {
    out.rho[k] = gamma[k] / gamma[0];
    if (!isNumber(out.rho[k]) || magnitude(out.rho[k]) > 1) return CorrelationVerdict::beyondDouble;
  }
  if (!partialsIn(out.rho, L, out.pc)) return CorrelationVerdict::beyondDouble;
  return CorrelationVerdict::held;
}

// Whether every pole lies inside the unit circle: by the moduli as typed, or for
// coefficients by the step-down recursion in Upper (alpha / alpha[0] has its roots
// inside exactly when every reflection coefficient k = a[n] of the reduced
// operators, a'[j] = (a[j] - k a[n - j]) / (1 - k^2), has |k| < 1).
bool polesInside(const ArmaModel& model) {
  const int p = clamped(model.p, kMaxRoots);
  if (model.poleForm != OperatorForm::coefficients) {
    for (int k = 1; k <= p; ++k) {
      const double modulus = model.poleForm == OperatorForm::polarRoots
                                 ? std::fabs(model.polarPoles[k].modulus)
                                 : std::hypot(model.poles[k].re, model.poles[k].im);
      if (!(modulus < 1)) return false;
    }
    return true;
  }
  Lags<Upper> a{}, reduced{};
  for (int j = 0; j <= p; ++j) a[j] = static_cast<Upper>(model.alpha[j]) / model.alpha[0];
  for (int n = p; n >= 1; --n) {
    const Upper k = a[n];
    if (!(magnitude(k) < 1)) return false;
    for (int j = 1; j < n; ++j) reduced[j] = (a[j] - k * a[n - j]) / ((1 - k) * (1 + k));
    for (int j = 1; j < n; ++j) a[j] = reduced[j];
  }
  return true;
}

// The largest modulus of an operator's roots as typed; 1 (not screened) for the
// coefficient form, whose roots are not at hand.
double largestModulus(OperatorForm form, int n, const RootList& cart, const PolarRootList& polar) {
  if (form == OperatorForm::coefficients) return 1.0;
  double largest = 0.0;
  for (int k = 1; k <= n; ++k) {
    const double modulus = form == OperatorForm::polarRoots ? std::fabs(polar[k].modulus)
                                                            : std::hypot(cart[k].re, cart[k].im);
    if (!(modulus <= largest)) largest = modulus;
  }
  return largest;
}

// Whether every pole and zero lies within kScreenedModulus of the origin.
bool rootsWellInside(const ArmaModel& model) {
  const int p = clamped(model.p, kMaxRoots);
  const int q = clamped(model.q, kMaxRoots);
  return largestModulus(model.poleForm, p, model.poles, model.polarPoles) <= kScreenedModulus &&
         largestModulus(model.zeroForm, q, model.zeros, model.polarZeros) <= kScreenedModulus;
}

double negativeExtent(const CoefficientVector& r, int L) {
  double m = 0.0;
  for (int k = 1; k <= L; ++k) m = r[k] < m ? r[k] : m;
  return -m;
}

// The held result of lags 0..L from a precision's correlations.
template <typename T>
TheoreticalCorrelations resultOf(const Correlations<T>& c, int L) {
  TheoreticalCorrelations result;
  for (int k = 0; k <= L; ++k) {
    result.rho[k] = static_cast<double>(c.rho[k]);
    result.pc[k] = static_cast<double>(c.pc[k]);
  }
  result.rhoDepth = negativeExtent(result.rho, L);
  result.pcDepth = negativeExtent(result.pc, L);
  return result;
}

// The largest difference of two precisions' correlations over lags 1..L.
template <typename T, typename U>
U apartOf(const Correlations<T>& lower, const Correlations<U>& upper, int L) {
  U largest = 0;
  for (int k = 1; k <= L; ++k) {
    const U apart = magnitude(static_cast<U>(lower.rho[k]) - upper.rho[k]) +
                    magnitude(static_cast<U>(lower.pc[k]) - upper.pc[k]);
    if (!(apart <= largest)) largest = apart;  // a NaN is kept as the largest
  }
  return largest;
}

// The check in Upper, given the correlations in Lower (and their verdict).
CorrelationVerdict checkedInUpper(const ArmaModel& model, int L, CorrelationVerdict lowerVerdict,
                                  const Correlations<Lower>& lower, TheoreticalCorrelations& out) {
  Correlations<Upper> upper;
  if (correlationsIn(model, L, upper) != CorrelationVerdict::held) {
    // a stationary model has a positive variance: then the precision failed
    return polesInside(model) ? CorrelationVerdict::beyondDouble
                              : CorrelationVerdict::notRepresentable;
  }
  // the same steps in the lower precision measure their error
  if (lowerVerdict != CorrelationVerdict::held) return CorrelationVerdict::beyondDouble;
  if (!(apartOf(lower, upper, L) <= static_cast<Upper>(kLinearRegime))) {
    return CorrelationVerdict::beyondDouble;
  }
  out = resultOf(upper, L);
  return CorrelationVerdict::held;
}

}  // namespace

CorrelationVerdict theoreticalCorrelations(const ArmaModel& model, std::int16_t lags,
                                           TheoreticalCorrelations& out) {
  out = TheoreticalCorrelations{};
  const int L = clamped(lags, kMaxLag);
  Correlations<Lower> lower;
  const CorrelationVerdict lowerVerdict = correlationsIn(model, L, lower);
  if (kScreens && lowerVerdict == CorrelationVerdict::held && rootsWellInside(model)) {
    // Roots at most 0.9 from the origin keep the system well conditioned. The same
    // steps in Screen then measure that condition: their difference from Lower's
    // is Screen's error, and Lower's own is about that times the ratio of the
    // units (2^-11 for double beside extended precision). Within kScreened,
    // Lower's error is below 2^-50, far inside the linear regime, where Upper's
    // check would hold and agree with Lower to that error: Lower's correlations
    // are kept, and Upper's steps (__float128, in software) are left out. (Nearer
    // the circle the errors of the two precisions keep that ratio less well:
    // there Upper checks.)
    Correlations<Screen> quick;
    if (correlationsIn(model, L, quick) == CorrelationVerdict::held &&
        apartOf(quick, lower, L) <= static_cast<Lower>(kScreened)) {
      out = resultOf(lower, L);
      return CorrelationVerdict::held;
    }
  }
  return checkedInUpper(model, L, lowerVerdict, lower, out);
}

CorrelationVerdict checkedTheoreticalCorrelations(const ArmaModel& model, std::int16_t lags,
                                                  TheoreticalCorrelations& out) {
  out = TheoreticalCorrelations{};
  const int L = clamped(lags, kMaxLag);
  Correlations<Lower> lower;
  const CorrelationVerdict lowerVerdict = correlationsIn(model, L, lower);
  return checkedInUpper(model, L, lowerVerdict, lower, out);
}

CorrelationVerdict rememberedTheoreticalCorrelations(const ArmaModel& model, std::int16_t lags,
                                                     TheoreticalCorrelations& out) {
  struct Remembered {
    bool valid = false;
    std::int16_t lags = 0;
    ArmaModel model;
    CorrelationVerdict verdict = CorrelationVerdict::held;
    TheoreticalCorrelations correlations;
  };
  static Remembered last;
  if (!last.valid || last.lags != lags || !(last.model == model)) {
    last.verdict = theoreticalCorrelations(model, lags, last.correlations);
    last.valid = true;
    last.lags = lags;
    last.model = model;
  }
  out = last.correlations;
  return last.verdict;
}
