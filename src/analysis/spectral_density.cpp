#include "analysis/spectral_density.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace {

using Wide = long double;

// Wider than Wide where the compiler has such a type (the per-root set-up only):
// 1 - |r|^2 of a Cartesian root is exact in it, since re^2 and im^2 of doubles are.
#if defined(__SIZEOF_FLOAT128__) && LDBL_MANT_DIG < 113
using Exact = __float128;
#else
using Exact = long double;
#endif

constexpr double kPi = 3.14159265358979323846;

// pi/2 = kHalfPiHigh + kHalfPiLow, the first rounded to Wide
constexpr Wide kHalfPiHigh = 0xc.90fdaa22168c235p-3L;
constexpr Wide kHalfPiLow = -2.508278806334166011778664e-20L;
constexpr Wide kQuarterPi = 0.785398163397448309615660845819875721L;
// beyond this the half frequency is reduced by the library (spectralOrdinate
// may be asked anywhere; the curve stays below pi/2 + rounding)
constexpr Wide kSeriesLimit = 1.6L;  // pi/2 + 0.029
constexpr Wide kDegreesToHalfRadians = 3.14159265358979323846264338327950288L / 360;

int clampDegree(int n, int most) { return n < 0 ? 0 : (n > most ? most : n); }

// The Taylor coefficients (-1)^k / (2k+1)! (sine) and (-1)^k / (2k)! (cosine).
constexpr int kSeriesTerms = 12;
struct SeriesTerms {
  std::array<Wide, kSeriesTerms> sine{};
  std::array<Wide, kSeriesTerms> cosine{};
};
constexpr SeriesTerms kTerms = [] {
  SeriesTerms t;
  Wide factorial = 1;
  for (int n = 0; n < 2 * kSeriesTerms; ++n) {
    if (n > 0) factorial *= n;
    const Wide term = ((n / 2) % 2 == 0 ? 1 : -1) / factorial;
    if (n % 2 == 0) {
      t.cosine[n / 2] = term;
    } else {
      t.sine[n / 2] = term;
    }
  }
  return t;
}();

// sin t = t (a0 + u (a1 + ...)), cos t = b0 + u (b1 + ...), u = t^2, with the
// first `terms` coefficients: 12 reach 2^-80 of the sum for |t| <= pi/4, 6 (sine)
// and 7 (cosine) for |t| <= 0.031.
constexpr Wide seriesSine(Wide t, int terms) {
  const Wide u = t * t;
  Wide sum = kTerms.sine[terms - 1];
  for (int k = terms - 2; k >= 0; --k) sum = sum * u + kTerms.sine[k];
  return t * sum;
}
constexpr Wide seriesCosine(Wide t, int terms) {
  const Wide u = t * t;
  Wide sum = kTerms.cosine[terms - 1];
  for (int k = terms - 2; k >= 0; --k) sum = sum * u + kTerms.cosine[k];
  return sum;
}
// The short series' coefficients as doubles (a double loads faster than a long
// double): beyond the leading 1, each term is below 2^-9 of the sum for |r| <= 0.031,
// so rounding its coefficient to double moves the sum by less than 2^-62.
constexpr int kShortSine = 6;
constexpr int kShortCosine = 7;
struct ShortTerms {
  std::array<double, kShortSine> sine{};
  std::array<double, kShortCosine> cosine{};
};
constexpr ShortTerms kShort = [] {
  ShortTerms t;
  for (int k = 0; k < kShortSine; ++k) t.sine[k] = static_cast<double>(kTerms.sine[k]);
  for (int k = 0; k < kShortCosine; ++k) t.cosine[k] = static_cast<double>(kTerms.cosine[k]);
  return t;
}();
constexpr Wide shortSine(Wide r) {
  const Wide u = r * r;
  Wide sum = kShort.sine[kShortSine - 1];
  for (int k = kShortSine - 2; k >= 0; --k) sum = sum * u + kShort.sine[k];
  return r * sum;
}
constexpr Wide shortCosine(Wide r) {
  const Wide u = r * r;
  Wide sum = kShort.cosine[kShortCosine - 1];
  for (int k = kShortCosine - 2; k >= 0; --k) sum = sum * u + kShort.cosine[k];
  return sum;
}

// Angles a_k near k pi/64, each a double, k = 0..16, with their sines and cosines.
constexpr int kTableSteps = 16;
struct AngleTable {
  std::array<double, kTableSteps + 1> angle{};
  std::array<Wide, kTableSteps + 1> sine{};
  std::array<Wide, kTableSteps + 1> cosine{};
};
constexpr double kTableStep = static_cast<double>(kQuarterPi / kTableSteps);
constexpr AngleTable kTable = [] {
  AngleTable t;
  for (int k = 0; k <= kTableSteps; ++k) {
    t.angle[k] = k * kTableStep;
    t.sine[k] = seriesSine(t.angle[k], kSeriesTerms);
    t.cosine[k] = seriesCosine(t.angle[k], kSeriesTerms);
  }
  return t;
}();

// sin t and cos t for -0.031 <= t <= pi/4 + 2^-60: t = a_k + r with the nearest
// table angle (k = 0 below pi/128, so a small t keeps its relative accuracy), r
// exact by Sterbenz's lemma, and the sum formulas with the short series of r.
// (Inlined with the others below: a long double passed through memory costs more
// than the arithmetic.)
#define VARELO_INLINE [[gnu::always_inline]] inline
VARELO_INLINE void tableSineCosine(Wide t, Wide& s, Wide& c) {
  // the index in double: truncating a long double resets the x87 control word, slowly
  constexpr double kInverseStep = 1 / kTableStep;
  const int k = static_cast<int>(static_cast<double>(t) * kInverseStep + 0.5);  // 0 for t < 0
  const Wide r = t - kTable.angle[k];
  const Wide sr = shortSine(r);
  const Wide cr = shortCosine(r);
  s = kTable.sine[k] * cr + kTable.cosine[k] * sr;
  c = kTable.cosine[k] * cr - kTable.sine[k] * sr;
}

// sin(w/2) and cos(w/2) in extended precision, each to a few units of its last
// place (relative, also where it is small). The density is even in w. Up to
// pi/4 directly; above, from pi/2 - w/2, whose subtraction is exact for the high
// part of pi/2 and then carries its low part.
VARELO_INLINE void halfAngle(double omega, Wide& s, Wide& c) {
  const Wide x = std::fabs(static_cast<Wide>(omega)) / 2;
  if (x <= kQuarterPi) {
    tableSineCosine(x, s, c);
  } else if (x <= kSeriesLimit) {
    tableSineCosine((kHalfPiHigh - x) + kHalfPiLow, c, s);
  } else {
    s = std::sin(x);
    c = std::cos(x);
  }
}

// One root's factor |e^iw - r|^2 = (1 - |r|)^2 + 4 |r| sin^2((w - arg r) / 2),
// with sin((w - t)/2) = sin(w/2) cos(t/2) - cos(w/2) sin(t/2).
struct RootFactor {
  Wide modulus;
  Wide offCircle;  // 1 - |r|
  Wide halfCos;
  Wide halfSin;
};

// A root typed as modulus and argument in degrees: both exact as typed, the real
// roots (0 and 180 degrees) with exact half angles.
RootFactor polarFactor(PolarRoot root) {
  Wide modulus = root.modulus;
  Wide degrees = root.argument;
  if (modulus < 0) {  // -m at t is m at t + 180
    modulus = -modulus;
    degrees += 180;
  }
  if (degrees == 0) return {modulus, 1 - modulus, 1, 0};
  if (std::fabs(degrees) == 180) return {modulus, 1 - modulus, 0, 1};
  const Wide half = degrees * kDegreesToHalfRadians;
  return {modulus, 1 - modulus, std::cos(half), std::sin(half)};
}

// A root typed as real and imaginary parts: 1 - |r| = (1 - re^2 - im^2) / (1 + |r|)
// from the exact squares, and the half angles from cos t = re/|r| without the
// cancellation of 1 + cos t near t = pi (arg in (-pi, pi], so cos(t/2) >= 0).
RootFactor cartesianFactor(Complex root) {
  if (root.im == 0) {
    const Wide modulus = std::fabs(static_cast<Wide>(root.re));
    return {modulus, 1 - modulus, root.re >= 0 ? 1.0L : 0.0L, root.re >= 0 ? 0.0L : 1.0L};
  }
  const Exact re = root.re;
  const Exact im = root.im;
  const Exact squared = re * re + im * im;
  const Wide modulus = std::sqrt(static_cast<Wide>(squared));
  const Wide offCircle = static_cast<Wide>(1 - squared) / (1 + modulus);
  const Wide twice = 2 * modulus;
  if (root.re >= 0) {
    const Wide halfCos = std::sqrt((modulus + root.re) / twice);
    return {modulus, offCircle, halfCos, root.im / (twice * halfCos)};
  }
  const Wide size = std::sqrt((modulus - root.re) / twice);
  return {modulus, offCircle, std::fabs(static_cast<Wide>(root.im)) / (twice * size),
          root.im < 0 ? -size : size};
}

// Roots this far from the unit circle have their factors evaluated in double: an
// error e in sin((w - t)/2) moves the factor by at most 2 e / |1 - |r||, 2^-49 here.
// Their moduli are kept below 2^20, so that their product in double lies within
// 2^-120 and 2^840.
constexpr Wide kFarFromCircle = 0.125L;
constexpr Wide kLargestFar = 1048576.0L;

bool isFar(const RootFactor& f) {
  return std::fabs(f.offCircle) >= kFarFromCircle && f.modulus <= kLargestFar;
}

void storeFactor(DensityOperator& op, const RootFactor& f, bool pair) {
  RootFactors& group = isFar(f) ? op.far : op.near;
  // the pairs fill the entries from 0, the singles from the end
  const int entry = pair ? group.pairs++ : kMaxRoots - 1 - group.singles++;
  group.offCircle[entry] = static_cast<double>(f.offCircle * f.offCircle);
  group.weight[entry] = static_cast<double>(4 * f.modulus);
  if (isFar(f)) {
    op.farHalfCos[entry] = static_cast<double>(f.halfCos);
    op.farHalfSin[entry] = static_cast<double>(f.halfSin);
  } else {
    op.nearHalfCos[entry] = f.halfCos;
    op.nearHalfSin[entry] = f.halfSin;
  }
}

// Which representation is exact depends on how the operator was given. Roots typed
// by the user are exact, and their coefficients are products rounded to double: a
// triple root at 0.999 has alpha(1) = 1e-9 from coefficients near 3 whose rounding
// alone moves it by 1e-15 relative, and the three roots by 1e-5. Coefficients typed
// (or fitted) are exact, and their roots are what the root finder found: 1 - |r| of
// a root at 1 - 1e-12 carries the finder's 1e-16 as a relative error of 1e-4. So
// each operator is evaluated from what it was given as.
DensityOperator operatorOf(OperatorForm form, const CoefficientVector& c, int order,
                           const RootList& cart, const PolarRootList& polar) {
  DensityOperator op;
  op.degree = clampDegree(order, kMaxRoots);
  op.leading = c[0];
  op.byRoots = form != OperatorForm::coefficients;
  for (int j = 0; j <= op.degree; ++j) op.coefficients[j] = c[j];
  if (!op.byRoots) return op;
  std::array<RootFactor, kMaxRoots> roots{};
  for (int k = 0; k < op.degree; ++k) {
    roots[k] = form == OperatorForm::polarRoots ? polarFactor(polar[k + 1])
                                                : cartesianFactor(cart[k + 1]);
  }
  // a root followed by its conjugate (as the dialogue lists pairs) shares an entry
  for (int k = 0; k < op.degree; ++k) {
    const RootFactor& a = roots[k];
    if (k + 1 < op.degree) {
      const RootFactor& b = roots[k + 1];
      if (a.modulus == b.modulus && a.offCircle == b.offCircle && a.halfCos == b.halfCos &&
          a.halfSin == -b.halfSin) {
        storeFactor(op, a, true);
        ++k;
        continue;
      }
    }
    storeFactor(op, a, false);
  }
  return op;
}

// |p(e^iw)|^2 and |q(e^iw)|^2 of two operators given by coefficients, s = sin(w/2),
// c = cos(w/2). Goertzel's recurrence b[k] = c[k] + 2 cos w b[k+1] - b[k+2] gives
// p(e^iw) = b[0] - e^-iw b[1] with one product a step, where Horner's rule has four.
// Near w = 0 and w = pi it would lose the digits of 1 -+ cos w; Reinsch's form
// carries them as l = -4 s^2 (or 4 c^2) and the differences d[k] = b[k] -+ b[k+1],
// and is as accurate as Horner's rule. The two recurrences run in one loop, so
// that the arithmetic of one fills the other's waits (the coefficients past an
// operator's degree are 0 and leave b and d at 0).
VARELO_INLINE void reinschPair(const DensityOperator& p, const DensityOperator& q, Wide s,
                               Wide c, Wide& pSize, Wide& qSize) {
  const int n = p.degree > q.degree ? p.degree : q.degree;
  const bool nearZero = s <= c;  // w <= pi/2
  const Wide l = nearZero ? -4 * s * s : 4 * c * c;
  Wide pb = 0, pd = 0, qb = 0, qd = 0;  // b[k+1] and d[k+1]
  // (b[k] is formed beside d[k], not from it: one product and one sum a step on
  // the path from b[k+1] to b[k])
  if (nearZero) {
    // d[k] = (c[k] + d[k+1]) + l b[k+1], b[k] = (b[k+1] + (c[k] + d[k+1])) + l b[k+1]
    for (int k = n; k >= 0; --k) {
      const Wide pt = p.coefficients[k] + pd;
      const Wide qt = q.coefficients[k] + qd;
      const Wide pm = l * pb;
      const Wide qm = l * qb;
      pd = pt + pm;
      qd = qt + qm;
      pb = (pb + pt) + pm;
      qb = (qb + qt) + qm;
    }
  } else {
    // d[k] = (c[k] - d[k+1]) + l b[k+1], b[k] = ((c[k] - d[k+1]) - b[k+1]) + l b[k+1]
    for (int k = n; k >= 0; --k) {
      const Wide pt = p.coefficients[k] - pd;
      const Wide qt = q.coefficients[k] - qd;
      const Wide pm = l * pb;
      const Wide qm = l * qb;
      pd = pt + pm;
      qd = qt + qm;
      pb = (pt - pb) + pm;
      qb = (qt - qb) + qm;
    }
  }
  // b is now b[0]: b[1] = b[0] -+ d[0], Re = d[0] - (l/2) b[1], Im = sin w b[1]
  const Wide sine = 2 * s * c;
  const Wide pNext = nearZero ? pb - pd : pd - pb;
  const Wide qNext = nearZero ? qb - qd : qd - qb;
  const Wide pRe = pd - l / 2 * pNext;
  const Wide qRe = qd - l / 2 * qNext;
  pSize = pRe * pRe + (sine * pNext) * (sine * pNext);
  qSize = qRe * qRe + (sine * qNext) * (sine * qNext);
}

// An operator of degree 0 with coefficient 0, the idle partner of one recurrence.
const DensityOperator kNoOperator{};

// The product of one group's factors, s = sin(w/2) and c = cos(w/2), all its
// arithmetic in T (Wide near the circle, double far from it).
template <typename T>
VARELO_INLINE Wide groupProduct(const RootFactors& group,
                                const std::array<T, kMaxRoots>& halfCos,
                                const std::array<T, kMaxRoots>& halfSin, T s, T c) {
  T product = 1;
  for (int k = 0; k < group.pairs; ++k) {
    // sin((w -+ t)/2) = a -+ b for the root at t and its conjugate at -t
    const T a = s * halfCos[k];
    const T b = c * halfSin[k];
    const T minus = a - b;
    const T plus = a + b;
    const T d = group.offCircle[k];
    const T w = group.weight[k];
    product *= (d + w * minus * minus) * (d + w * plus * plus);
  }
  for (int k = kMaxRoots - group.singles; k < kMaxRoots; ++k) {
    const T half = s * halfCos[k] - c * halfSin[k];
    product *= group.offCircle[k] + group.weight[k] * half * half;
  }
  return product;
}

// |c(e^iw)|^2 of one operator, s = sin(w/2) and c = cos(w/2): a product of
// factors that are never negative, or the squared modulus of Horner's
// sum c[n] z^n + ... + c[0] at z = e^iw by Reinsch's recurrence (reinschPair),
// whose error is a few units of extended precision times sum |c[j]| (times the
// degree at most).
VARELO_INLINE Wide squaredModulus(const DensityOperator& op, Wide s, Wide c) {
  if (op.byRoots) {
    return op.leading * op.leading *
           groupProduct(op.near, op.nearHalfCos, op.nearHalfSin, s, c) *
           groupProduct(op.far, op.farHalfCos, op.farHalfSin, static_cast<double>(s),
                        static_cast<double>(c));
  }
  Wide size = 0;
  Wide none = 0;
  reinschPair(op, kNoOperator, s, c, size, none);
  return size;
}

}  // namespace

SpectralModel spectralModelOf(const ArmaModel& model) {
  SpectralModel m;
  m.numerator = operatorOf(model.zeroForm, model.mu, model.q, model.zeros, model.polarZeros);
  m.denominator =
      operatorOf(model.poleForm, model.alpha, model.p, model.poles, model.polarPoles);
  return m;
}

SpectralModel coefficientSpectralModel(const CoefficientVector& alpha, std::int16_t p,
                                       const CoefficientVector& mu, std::int16_t q) {
  const RootList noRoots{};
  const PolarRootList noPolarRoots{};
  SpectralModel m;
  m.numerator = operatorOf(OperatorForm::coefficients, mu, q, noRoots, noPolarRoots);
  m.denominator = operatorOf(OperatorForm::coefficients, alpha, p, noRoots, noPolarRoots);
  return m;
}

void coefficientAutocovariances(const CoefficientVector& c, CoefficientVector& s, std::int16_t n) {
  const int degree = clampDegree(n, kMaxLag);
  for (int i = 0; i <= degree; ++i) {
    Wide sum = 0;
    for (int j = 0; j <= degree - i; ++j) sum += static_cast<Wide>(c[j]) * c[i + j];
    s[i] = static_cast<double>(sum);
  }
}

double spectralOrdinate(const SpectralModel& model, double omega) {
  Wide s;
  Wide c;
  halfAngle(omega, s, c);
  // f(w) = |mu(e^iw)|^2 / |alpha(e^iw)|^2
  Wide numerator;
  Wide denominator;
  if (!model.numerator.byRoots && !model.denominator.byRoots) {
    reinschPair(model.numerator, model.denominator, s, c, numerator, denominator);
  } else {
    numerator = squaredModulus(model.numerator, s, c);
    denominator = squaredModulus(model.denominator, s, c);
  }
  return static_cast<double>(numerator / denominator);
}

void spectralDensityCurve(const SpectralModel& model, SpectralOrdinates& f,
                          const PlotFrame& frame, SeriesInfo& record) {
  int width = frame.right - frame.left;
  if (width > kMaxOrdinates - 1) width = kMaxOrdinates - 1;
  if (width < 1) width = 1;
  record.indexMax = kPi;
  record.indexMin = 0.0;
  record.valueMax = 0.0;
  record.valueMin = 0.0;
  const double delta = kPi / width;
  double omega = 0.0;
  for (int i = 0; i <= width; ++i) {
    f[i] = spectralOrdinate(model, omega);
    if (f[i] > record.valueMax) record.valueMax = f[i];
    omega = omega + delta;  // accumulated: the last frequency differs from pi by rounding
  }
}

#undef VARELO_INLINE
