/*
 * Copies a fit's operator coefficients into a model record and derives the roots from them; the
 * overload for a whole fit calls the one for operators first, then overwrites its unit noise
 * variance.
 */
#include "analysis/fitted_model.h"

#include <cstdint>

#include "model/polynomial_roots.h"

ArmaModel modelOf(const ArmaOperators& fit) {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.noiseVariance = 1.0;
  model.p = static_cast<std::int16_t>(fit.p);
  model.q = static_cast<std::int16_t>(fit.q);
  ComplexPolynomial c{};
  for (int j = 0; j <= fit.p; ++j) {
    model.alpha[j] = fit.alpha[j];
    c[j] = Complex{fit.alpha[j], 0.0};
  }
  coefficientsToRoots(model.p, c, model.poles, model.polarPoles);
  // Clears alpha's coefficients: with p = 2 and q = 1, c[2] would otherwise still hold alpha[2].
  c = ComplexPolynomial{};
  for (int j = 0; j <= fit.q; ++j) {
    model.mu[j] = fit.mu[j];
    c[j] = Complex{fit.mu[j], 0.0};
  }
  coefficientsToRoots(model.q, c, model.zeros, model.polarZeros);
  // Complex roots of real coefficients come in conjugate pairs, so im > 0 counts each pair once:
  // 0.5 + 0.3i, 0.5 - 0.3i and 0.8 give 1.
  for (int i = 1; i <= model.p; ++i) model.arPairs += model.poles[i].im > 0.0 ? 1 : 0;
  for (int i = 1; i <= model.q; ++i) model.maPairs += model.zeros[i].im > 0.0 ? 1 : 0;
  return model;
}

ArmaModel modelOf(const FittedModel& fit) {
  ArmaModel model = modelOf(fit.operators);
  model.mean = fit.operators.mean;
  model.noiseVariance = fit.statistics.sigma2;
  return model;
}
