// DoubleDouble: a real number carried as the unevaluated sum hi + lo of two
// doubles, |lo| <= ulp(hi) / 2, some 106 bits of significand: the browser build's
// wide accumulator, where long double is a 128-bit type computed in software and
// many times slower. Natively long double (x87, 64 bits) serves.
//
// Sums by Knuth's two-sum and products by Dekker's split (no fused multiply-add:
// the build forbids contraction), each correct to about 2^-104 of the result
// (Shewchuk; Hida, Li and Bailey's double-double arithmetic). Inputs and results
// must stay below about 2^995 in magnitude (the split overflows beyond).
#pragma once

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;

  constexpr DoubleDouble() = default;
  constexpr DoubleDouble(double x) : hi(x) {}  // NOLINT: a double widens exactly
  constexpr DoubleDouble(double h, double l) : hi(h), lo(l) {}
  // The double nearest the value (hi is, by the normalisation).
  explicit constexpr operator double() const { return hi; }
};

namespace double_double_detail {

// s + e == a + b exactly, s = fl(a + b).
constexpr DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

// s + e == a + b exactly, when |a| >= |b| or a == 0.
constexpr DoubleDouble quickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a == hi + lo, each half with at most 26 significant bits.
constexpr void split(double a, double& hi, double& lo) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  hi = t - (t - a);
  lo = a - hi;
}

// p + e == a * b exactly, p = fl(a * b).
constexpr DoubleDouble twoProduct(double a, double b) {
  const double p = a * b;
  double ah = 0, al = 0, bh = 0, bl = 0;
  split(a, ah, al);
  split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

}  // namespace double_double_detail

constexpr DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  using namespace double_double_detail;
  const DoubleDouble s = twoSum(a.hi, b.hi);
  const DoubleDouble t = twoSum(a.lo, b.lo);
  const DoubleDouble u = quickTwoSum(s.hi, s.lo + t.hi);
  return quickTwoSum(u.hi, u.lo + t.lo);
}

constexpr DoubleDouble operator-(DoubleDouble a) { return {-a.hi, -a.lo}; }
constexpr DoubleDouble operator-(DoubleDouble a, DoubleDouble b) { return a + -b; }

constexpr DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
  using namespace double_double_detail;
  const DoubleDouble p = twoProduct(a.hi, b.hi);
  return quickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a / d for a double d != 0: two quotient digits, the remainder's exactly.
constexpr DoubleDouble operator/(DoubleDouble a, double d) {
  using namespace double_double_detail;
  const double q1 = a.hi / d;
  const DoubleDouble r = a - twoProduct(q1, d);
  const double q2 = r.hi / d;
  const DoubleDouble s = r - twoProduct(q2, d);
  return quickTwoSum(q1, q2) + DoubleDouble(s.hi / d);
}

constexpr DoubleDouble& operator+=(DoubleDouble& a, DoubleDouble b) { return a = a + b; }
