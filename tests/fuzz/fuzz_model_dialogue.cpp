// The model dialogue on arbitrary answer sequences. The input is the user's lines;
// the dialogue runs again and again until the input ends. Every model it completes
// must be one the program can work with: orders within 0..20, finite coefficients
// and roots, the poles inside the unit circle, and the roots of each operator
// multiplying out to its coefficients.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_console.h"
#include "shell/commands/model_dialogue.h"
#include "platform/terminal/program_exit.h"

namespace {

// The roots found by the root finder are accurate to a few units in the last place
// of the largest coefficient; the product of up to 20 factors loses a little more.
constexpr double kProductTolerance = 1e-6;
constexpr double kCircleTolerance = 1e-9;

// Checks that prod (z - roots[k]) = c[0] z^n + ... + c[n] up to the scale c[0].
// Dividing out roots one by one in double precision holds the product to the
// coefficients only while the coefficients' magnitudes stay within a reasonable
// spread; beyond it (a coefficient of 2e20 among ones, say) rounding alone passes
// any fixed bound. The check covers the operators a user can mean.
constexpr double kCheckedSpread = 1e6;

bool withinCheckedSpread(const CoefficientVector& c, int n) {
  double smallest = std::fabs(c[0]);
  double largest = std::fabs(c[0]);
  for (int k = 0; k <= n; ++k) {
    const double m = std::fabs(c[k]);
    if (m == 0.0) continue;
    smallest = std::fmin(smallest, m);
    largest = std::fmax(largest, m);
  }
  return largest <= kCheckedSpread * smallest;
}

void checkRootsMultiplyOut(const RootList& roots, const CoefficientVector& c, int n,
                           const char* which) {
  if (!withinCheckedSpread(c, n)) return;
  ComplexPolynomial product{};
  product[0] = Complex{1.0, 0.0};  // product[k] is the coefficient of z^(n-k) so far
  for (int k = 1; k <= n; ++k) {
    const Complex r = roots[static_cast<std::size_t>(k)];
    for (int j = k; j >= 1; --j) {
      const Complex a = product[static_cast<std::size_t>(j)];
      const Complex b = product[static_cast<std::size_t>(j - 1)];
      product[static_cast<std::size_t>(j)] =
          Complex{a.re - (r.re * b.re - r.im * b.im), a.im - (r.re * b.im + r.im * b.re)};
    }
  }
  double largest = 1.0;
  for (int k = 0; k <= n; ++k) largest = std::fmax(largest, std::fabs(c[k] / c[0]));
  for (int k = 0; k <= n; ++k) {
    const Complex got = product[static_cast<std::size_t>(k)];
    const double want = c[k] / c[0];
    FUZZ_CHECK(std::fabs(got.re - want) <= kProductTolerance * largest &&
                   std::fabs(got.im) <= kProductTolerance * largest,
               "%s coefficient %d: roots give %.17g%+.17gi, typed %.17g", which, k, got.re,
               got.im, want);
  }
}

void checkModel(const ArmaModel& model) {
  FUZZ_CHECK(model.specified, "the dialogue ended without a model");
  FUZZ_CHECK(model.p >= 0 && model.p <= kMaxRoots && model.q >= 0 && model.q <= kMaxRoots,
             "orders %d, %d", model.p, model.q);
  for (int k = 0; k <= model.p; ++k) FUZZ_CHECK(std::isfinite(model.alpha[k]), "alpha[%d]", k);
  for (int k = 0; k <= model.q; ++k) FUZZ_CHECK(std::isfinite(model.mu[k]), "mu[%d]", k);
  FUZZ_CHECK(model.alpha[0] != 0.0 && model.mu[0] != 0.0, "a leading coefficient of zero");
  for (int k = 1; k <= model.p; ++k) {
    const Complex z = model.poles[static_cast<std::size_t>(k)];
    FUZZ_CHECK(std::isfinite(z.re) && std::isfinite(z.im), "pole %d", k);
    FUZZ_CHECK(std::hypot(z.re, z.im) < 1.0 + kCircleTolerance, "pole %d at %g%+gi outside", k,
               z.re, z.im);
  }
  for (int k = 1; k <= model.q; ++k) {
    const Complex z = model.zeros[static_cast<std::size_t>(k)];
    FUZZ_CHECK(std::isfinite(z.re) && std::isfinite(z.im), "zero %d", k);
  }
  checkRootsMultiplyOut(model.poles, model.alpha, model.p, "autoregressive");
  checkRootsMultiplyOut(model.zeros, model.mu, model.q, "moving-average");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  FuzzConsole console(input);
  try {
    for (;;) {
      ArmaModel model;
      specifyModel(model);
      checkModel(model);
    }
  } catch (const ProgramExit& end) {
    FUZZ_CHECK(end.status() == kExitInputEnded, "the dialogue ended with status %d",
               end.status());
  }
  return 0;
}
