// The discrete Fourier transform by its definition, carried in long double: the
// oracle the fast transform and the periodogram are checked against.
#pragma once

#include <cmath>
#include <vector>

namespace direct_dft {

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

struct Spectrum {
  std::vector<long double> re;
  std::vector<long double> im;
};

// X_k = sum_t z_t e^{-2 pi i k t / N} of z_t = re[t] + i im[t], t = 0..n-1. The angle
// is reduced as (k t mod n) / n before it is formed, so it stays exact.
template <class Values>
Spectrum transform(const Values& re, const Values& im, int n) {
  Spectrum out{std::vector<long double>(n), std::vector<long double>(n)};
  for (int k = 0; k < n; ++k) {
    long double sr = 0, si = 0;
    for (int t = 0; t < n; ++t) {
      const long double a = 2 * kPi * ((static_cast<long>(k) * t) % n) / n;
      sr += re[t] * std::cos(a) + im[t] * std::sin(a);
      si += im[t] * std::cos(a) - re[t] * std::sin(a);
    }
    out.re[k] = sr;
    out.im[k] = si;
  }
  return out;
}

// The same of a real sequence x[0..n-1].
template <class Values>
Spectrum realTransform(const Values& x, int n) {
  std::vector<long double> zero(n, 0.0L);
  std::vector<long double> re(x.begin(), x.begin() + n);
  return transform(re, zero, n);
}

}  // namespace direct_dft
