#include "model/polynomial_roots.h"

#include <cmath>

#include "core/complex_arithmetic.h"

namespace {

constexpr long double kDegenerate = 1e-15L;   // |D|, |A|, |B|, |E| below this are taken as zero
constexpr long double kConverged = 1e-10L;    // a step or |a(x)| below this ends the iteration
constexpr int kMaxIterations = 60;
constexpr int kRestarts = 8;  // starting guesses tried after a search that found no root
constexpr long double kPi = 3.141592653589793238462643383279502884L;

constexpr long double kOnNegativeAxis = 1e-9L;  // radians past 180 degrees still shown as 180

enum class Stop { none, degenerate, flat };


// Polar form with the argument in degrees in (-180, 180]: +-90 near the
// imaginary axis; a negative real part gives atan(y/x) + 180, less 360 above 180.
PolarRoot rootToPolarDegrees(Complex root) {
  const long double x = root.re;
  const long double y = root.im;
  long double theta;
  if (std::fabs(x) < 1e-10L) {
    theta = y >= 0 ? kPi / 2 : -kPi / 2;
  } else if (x < 0) {
    theta = std::atan(y / x) + kPi;
    // 190 degrees is shown as -170; a real root whose imaginary part is a rounding
    // error below zero stays at 180
    if (theta > kPi + kOnNegativeAxis) theta -= 2 * kPi;
  } else {
    theta = std::atan(y / x);
  }
  PolarRoot polar;
  polar.modulus = static_cast<double>(std::sqrt(x * x + y * y));
  polar.argument = static_cast<double>(theta * (180 / kPi));
  return polar;
}

}  // namespace

void evaluateAndDeflate(ComplexPolynomial a, std::int16_t n, Complex x, ComplexPolynomial& q,
                        Complex& v) {
  // q[n-1] = a[n]; q[n-1-k] = q[n-k] x + a[n-k]; v = q[0] x + a[0]
  q[n - 1] = a[n];
  for (int k = 1; k <= n - 1; ++k) {
    Complex t;
    complexMultiply(q[n - k], x, t);
    complexAdd(t, a[n - k], q[n - 1 - k]);
  }
  Complex t;
  complexMultiply(q[0], x, t);
  complexAdd(t, a[0], v);
}

namespace {

// Muller's search from g; true when it converged.
bool mullerSearch(const ComplexPolynomial& a, std::int16_t n, Complex& g, ComplexPolynomial& q) {
  Complex x0{-0.75 * g.re - 1.0, g.im};
  Complex x1{0.75 * g.re, 1.2 * g.im + 1.0};
  Complex x2 = g;
  Complex x3{0.0, 0.0};
  Complex f0;
  Complex f1;
  Complex f2;
  Complex f3;
  evaluateAndDeflate(a, n, x2, q, f2);
  evaluateAndDeflate(a, n, x1, q, f1);
  evaluateAndDeflate(a, n, x0, q, f0);

  Complex A{0.0, 0.0};
  Complex B{0.0, 0.0};
  Complex C{0.0, 0.0};
  int iterations = 0;
  Stop stop = Stop::none;
  bool converged = false;
  while (!converged && stop == Stop::none && iterations < kMaxIterations) {
    // the quadratic A h^2 + B h + C in h = x - x2 through the three points
    Complex d1, d0, h1, h0, h10, D;
    complexSubtract(f1, f2, d1);
    complexSubtract(f0, f2, d0);
    complexSubtract(x1, x2, h1);
    complexSubtract(x0, x2, h0);
    complexSubtract(x1, x0, h10);
    complexMultiply(h1, h0, D);
    complexMultiply(D, h10, D);
    if (complexModulus(D) < kDegenerate) {
      stop = Stop::degenerate;  // A, B, C keep their last values
    } else {
      // A = (h0 d1 - h1 d0) / D; B = (h1^2 d0 - h0^2 d1) / D; C = f2
      Complex t1, t2, u;
      complexMultiply(h0, d1, t1);
      complexMultiply(h1, d0, t2);
      complexSubtract(t1, t2, u);
      complexDivide(u, D, A);
      complexMultiply(t1, h0, t1);
      complexMultiply(t2, h1, t2);
      complexSubtract(t2, t1, u);
      complexDivide(u, D, B);
      C = f2;
    }
    if (complexModulus(A) <= kDegenerate && complexModulus(B) <= kDegenerate) stop = Stop::flat;

    // s = sqrt(B^2 - 4 A C); E = B +- s, whichever is larger
    Complex bb, ac, s, E;
    complexMultiply(B, B, bb);
    complexMultiply(A, C, ac);
    complexMultiply(Complex{4.0, 0.0}, ac, ac);
    complexSubtract(bb, ac, s);
    complexSqrt(s, s);
    if (B.re * s.re + B.im * s.im > 0) {
      complexAdd(B, s, E);
    } else {
      complexSubtract(B, s, E);
    }

    // x3 = x2 - 2C / E
    Complex t;
    if (complexModulus(E) < kDegenerate) {
      x3 = Complex{0.0, 0.0};
      complexMultiply(A, C, t);
    } else {
      Complex twoC;
      complexAdd(C, C, twoC);
      complexDivide(twoC, E, t);
      complexSubtract(x2, t, x3);
    }
    evaluateAndDeflate(a, n, x3, q, f3);
    if (complexModulus(t) < kConverged || complexModulus(f3) < kConverged) converged = true;

    x0 = x1;
    f0 = f1;
    x1 = x2;
    f1 = f2;
    x2 = x3;
    f2 = f3;
    ++iterations;
  }
  g = x3;
  return converged;
}

// |a(x)| beside the size of the terms it sums, sum |a[k]| |x|^k; 0 when every
// term is 0.
long double relativeResidual(const ComplexPolynomial& a, std::int16_t n, Complex x) {
  ComplexPolynomial q{};
  Complex value;
  evaluateAndDeflate(a, n, x, q, value);
  const long double r = complexModulus(x);
  long double size = 0;
  for (int k = n; k >= 0; --k) size = size * r + complexModulus(a[k]);
  if (size == 0) return 0;
  return complexModulus(value) / size;
}

// True when |a(x)| is small beside the size of the terms it sums: x is a root of
// a to within rounding, not a point where a search stalled or the polynomial is
// merely small.
bool isRootOf(const ComplexPolynomial& a, std::int16_t n, Complex x) {
  constexpr long double kRelativeResidual = 1e-6L;
  return relativeResidual(a, n, x) <= kRelativeResidual;
}

// (|a[0]| / |a[n]|)^(1/n), the geometric mean of the moduli of the roots of a;
// 0.5 when a has a root at 0.
long double restartRadius(const ComplexPolynomial& a, std::int16_t n) {
  const long double low = complexModulus(a[0]);
  const long double high = complexModulus(a[n]);
  if (low == 0 || high == 0) return 0.5L;
  return std::pow(low / high, 1.0L / n);
}

}  // namespace

void findRoot(ComplexPolynomial a, std::int16_t n, Complex& g, ComplexPolynomial& q) {
  mullerSearch(a, n, g, q);
}

void findAllRoots(std::int16_t n, const ComplexPolynomial& a, ComplexPolynomial& w,
                  RootList& roots) {
  if (n < 1) return;
  if (n > kMaxRoots) n = kMaxRoots;
  w = a;
  for (int k = 1; k <= n - 1; ++k) {
    const auto degree = static_cast<std::int16_t>(n - k + 1);
    Complex g{0.0, 0.0};
    ComplexPolynomial q{};
    const bool converged = mullerSearch(w, degree, g, q);
    if (!converged || !isRootOf(w, degree, g)) {
      // From 0 the search can stall where the polynomial is nearly flat (for
      // z^n + c, everywhere well inside the circle of its roots) and end on a
      // point that is no root; deflating by it would spoil every later root.
      // Start again on the circle whose radius is the mean modulus of the roots,
      // and keep the first search that converges on a root. With large
      // coefficients a search can sit on a root and still stop short of its
      // absolute thresholds; when none converges, the point of smallest residual
      // beside the size of the polynomial's terms is kept, never one merely
      // found first.
      long double best = relativeResidual(w, degree, g);
      if (!std::isfinite(static_cast<double>(best))) best = HUGE_VALL;
      const long double radius = restartRadius(w, degree);
      for (int i = 0; i < kRestarts; ++i) {
        const long double angle = (i + 0.3L) * (2 * kPi / kRestarts);
        Complex retry{static_cast<double>(radius * std::cos(angle)),
                      static_cast<double>(radius * std::sin(angle))};
        ComplexPolynomial retryQuotient{};
        const bool retryConverged = mullerSearch(w, degree, retry, retryQuotient);
        const long double residual = relativeResidual(w, degree, retry);
        if (retryConverged && isRootOf(w, degree, retry)) {
          g = retry;
          q = retryQuotient;
          break;
        }
        if (std::isfinite(static_cast<double>(residual)) && residual < best) {
          best = residual;
          g = retry;
          q = retryQuotient;
        }
      }
    }
    roots[k] = g;
    w = q;
  }
  // the remaining linear factor a[n] z + w[0]
  roots[n] = Complex{-w[0].re / a[n].re, -w[0].im / a[n].re};
}

void coefficientsToRoots(std::int16_t n, const ComplexPolynomial& c, RootList& roots,
                         PolarRootList& polar) {
  if (n < 1) return;
  if (n > kMaxRoots) n = kMaxRoots;
  // a[i] = c[n - i]: the auxiliary polynomial, leading coefficient c[0]
  ComplexPolynomial a{};
  for (int i = 0; i <= n; ++i) a[i] = Complex{c[n - i].re, 0.0};
  ComplexPolynomial w{};
  findAllRoots(n, a, w, roots);
  for (int r = 1; r <= n; ++r) polar[r] = rootToPolarDegrees(roots[r]);
}

void rootsToCoefficients(std::int16_t n, const RootList& r, ComplexPolynomial& c) {
  if (n > kMaxRoots) n = kMaxRoots;
  c[0] = Complex{1.0, 0.0};
  for (int i = 1; i <= n; ++i) {
    c[i] = Complex{0.0, 0.0};
    // c[k] = c[k] - r[i] c[k - 1], from the top so that c[k - 1] is the old value
    for (int k = i; k >= 1; --k) {
      Complex product;
      complexMultiply(r[i], c[k - 1], product);
      complexSubtract(c[k], product, c[k]);
    }
  }
}

Complex cartesianOfPolar(PolarRoot r) {
  constexpr double kPi = 3.14159265358979323846;
  if (std::fabs(r.argument) < 1e-12) return Complex{r.modulus, 0.0};
  const double theta = r.argument * (kPi / 180);
  return Complex{std::cos(theta) * r.modulus, std::sin(theta) * r.modulus};
}

double withinHalfTurn(double degrees) {
  if (!std::isfinite(degrees)) return degrees;
  double a = std::fmod(degrees, 360.0);
  if (a > 180.0) a -= 360.0;
  if (a <= -180.0) a += 360.0;
  return a;
}
