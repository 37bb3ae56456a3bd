#include "analysis/fitted_root_cloud.h"

#include <chrono>
#include <span>

#include "analysis/arma_fit.h"
#include "analysis/scaled_fit.h"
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

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sampleFittedRoots(const ArmaModel& model, std::int16_t n, std::int16_t samples,
                       RandomState& random, FittedRootCloud& cloud, const CloudClock& clock,
                       double seconds) {
  const int p = model.p < 0 ? 0 : model.p;
  const int q = model.q < 0 ? 0 : model.q;
  const double deadline = clock() + seconds;
  bool stopped = false;
  FitOptions options{StandardErrors::skipped};
  // the first starts only: a sample's fit stopping short on a lesser optimum moves
  // one point of the cloud, and the spread of starts would take several times the
  // work of each fit
  options.starts = SearchStarts::few;
  options.stop = [&] { return stopped = stopped || clock() >= deadline; };
  SeriesValues values{};
  for (int s = 0; s < samples && clock() < deadline; ++s) {
    simulateArmaFromStream(model, n, values, random);
    FittedModel fit;
    const FitOutcome outcome =
        fitAtAnyScale(FitMethod::maximumLikelihood,
                      std::span<const double>(values.data(), static_cast<std::size_t>(n)), p, q,
                      fit, options);
    if (stopped) break;  // the time ran out in the middle of this fit
    if (outcome == FitOutcome::noOptimiser) {
      cloud.noOptimiser = true;
      break;
    }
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
