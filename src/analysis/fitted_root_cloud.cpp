#include "analysis/fitted_root_cloud.h"

#include <algorithm>
#include <span>

#include "analysis/arma_fit.h"
#include "analysis/simulation.h"
#include "model/polynomial_roots.h"

namespace {

// The auxiliary roots of c[0..n] appended to `to`.
void addRootsOf(const std::array<double, kMaxArmaState + 1>& c, int n,
                std::vector<Complex>& to) {
  if (n <= 0) return;
  ComplexPolynomial operatorCoefficients{};
  for (int j = 0; j <= n; ++j) operatorCoefficients[j] = Complex{c[j], 0.0};
  RootList roots{};
  PolarRootList polar{};
  coefficientsToRoots(static_cast<std::int16_t>(n), operatorCoefficients, roots, polar);
  for (int k = 1; k <= n; ++k) to.push_back(roots[k]);
}

}  // namespace

void sampleFittedRoots(const ArmaModel& model, std::int16_t n, std::int16_t samples,
                       RandomState& random, FittedRootCloud& cloud, std::int64_t workLimit) {
  const int p = model.p < 0 ? 0 : model.p;
  const int q = model.q < 0 ? 0 : model.q;
  const std::int64_t workPerLikelihood = (n + 160) * (std::max(p, q + 1) + 1) * (p + q + 1);
  SeriesValues values{};
  for (int s = 0; s < samples && cloud.work < workLimit; ++s) {
    simulateArma(model, n, values, random);
    FittedModel fit;
    std::int64_t likelihoods = 0;
    // the first starts only: a sample's fit stopping short on a lesser optimum
    // moves one point of the cloud, and the spread of starts would take several
    // times the work of each fit
    const FitOutcome outcome =
        fitArmaByMaximumLikelihood(std::span<const double>(values.data(), static_cast<std::size_t>(n)),
                                   p, q, fit,
                                   FitOptions{StandardErrors::skipped, &likelihoods, SearchStarts::few});
    cloud.work += likelihoods * workPerLikelihood;
    ++cloud.tried;
    if (outcome != FitOutcome::fitted) {
      ++cloud.failed;
      continue;
    }
    ++cloud.fitted;
    addRootsOf(fit.operators.alpha, p, cloud.poles);
    addRootsOf(fit.operators.mu, q, cloud.zeros);
  }
}
