// The Box-Cox parameter lambda chosen by Guerrero's method.
//
// Guerrero, V. M. (1993), "Time-series analysis supported by power transformations",
// Journal of Forecasting 12, 37-48: the series is cut into subseries of a season's
// length (the last whole seasons, the first values left over dropped); lambda is the
// one in [lower, upper] that makes the ratios sd_j / mean_j^(1 - lambda) of the
// subseries most alike, their coefficient of variation smallest. As
// forecast::BoxCox.lambda(x, method = "guerrero") chooses it: bounds -1 and 2 (the
// lower 0 when a value is zero or negative), subseries of length max(2, period), the
// minimum by Brent's method with tolerance eps^(1/4) as R's optimize() searches, and
// lambda 1 when the series holds no more than two seasons.
#pragma once

#include <cfloat>
#include <cmath>
#include <span>

inline constexpr double kGuerreroLower = -1.0;
inline constexpr double kGuerreroUpper = 2.0;

// The coefficient of variation of the subseries' ratios at lambda.
double guerreroCriterion(std::span<const double> x, int length, double lambda);

// Guerrero's lambda for x with seasonal period `period` (0 or 1: none, subseries of
// length 2). Values must be positive; x at least 2 values.
double guerreroLambda(std::span<const double> x, int period);

// The minimum of f on [a, b] by Brent's method of golden sections and parabolic
// interpolation (Brent, R. P. 1973, Algorithms for Minimization without Derivatives,
// ch. 5), to the tolerance tol, as R's optimize() finds it.
template <class F>
double brentMinimum(F f, double a, double b, double tol) {
  const double c = (3.0 - std::sqrt(5.0)) * 0.5;  // the golden section
  const double eps = std::sqrt(DBL_EPSILON);
  double v = a + c * (b - a);
  double w = v;
  double x = v;
  double d = 0.0;
  double e = 0.0;
  double fx = f(x);
  double fv = fx;
  double fw = fx;
  const double tol3 = tol / 3.0;
  for (;;) {
    const double xm = (a + b) * 0.5;
    const double tol1 = eps * std::fabs(x) + tol3;
    const double t2 = tol1 * 2.0;
    if (std::fabs(x - xm) <= t2 - (b - a) * 0.5) break;
    double p = 0.0;
    double q = 0.0;
    double r = 0.0;
    if (std::fabs(e) > tol1) {  // a parabola through x, w and v
      r = (x - w) * (fx - fv);
      q = (x - v) * (fx - fw);
      p = (x - v) * q - (x - w) * r;
      q = (q - r) * 2.0;
      if (q > 0.0) {
        p = -p;
      } else {
        q = -q;
      }
      r = e;
      e = d;
    }
    double u = 0.0;
    if (std::fabs(p) >= std::fabs(q * 0.5 * r) || p <= q * (a - x) || p >= q * (b - x)) {
      e = x < xm ? b - x : a - x;  // a golden-section step
      d = c * e;
    } else {
      d = p / q;  // a parabolic step, not too near the ends
      u = x + d;
      if (u - a < t2 || b - u < t2) {
        d = tol1;
        if (x >= xm) d = -d;
      }
    }
    // never closer to x than tol1
    if (std::fabs(d) >= tol1) {
      u = x + d;
    } else if (d > 0.0) {
      u = x + tol1;
    } else {
      u = x - tol1;
    }
    const double fu = f(u);
    if (fu <= fx) {
      if (u < x) {
        b = x;
      } else {
        a = x;
      }
      v = w;
      w = x;
      x = u;
      fv = fw;
      fw = fx;
      fx = fu;
    } else {
      if (u < x) {
        a = u;
      } else {
        b = u;
      }
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  return x;
}
