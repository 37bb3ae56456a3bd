#include "analysis/spectral_density.h"

#include <array>
#include <cmath>

namespace {

using Wide = long double;

constexpr double kPi = 3.14159265358979323846;

int clampDegree(int n) { return n < 0 ? 0 : (n > kMaxLag ? kMaxLag : n); }

// The ordinate of spectralOrdinate with each cosine cos(j w), j = 1..max(p, q),
// computed once for both sums: the same arguments and the same additions in the
// same order within each sum, so the same bits, for half the cosines when p = q.
double sharedCosineOrdinate(const CoefficientVector& salpha, const CoefficientVector& smu, int p,
                            int q, double omega) {
  std::array<Wide, kMaxLag + 1> cosine;
  const int terms = p > q ? p : q;
  for (int j = 1; j <= terms; ++j) cosine[j] = std::cos(static_cast<Wide>(j) * omega);
  // N = smu[0] + sum 2 smu[j] cos(j w); D = salpha[0] + sum 2 salpha[j] cos(j w)
  Wide numerator = smu[0];
  for (int j = 1; j <= q; ++j) numerator += 2 * static_cast<Wide>(smu[j]) * cosine[j];
  Wide denominator = salpha[0];
  for (int j = 1; j <= p; ++j) denominator += 2 * static_cast<Wide>(salpha[j]) * cosine[j];
  return static_cast<double>(numerator / denominator);
}

}  // namespace

void coefficientAutocovariances(const CoefficientVector& c, CoefficientVector& s, std::int16_t n) {
  const int degree = clampDegree(n);
  for (int i = 0; i <= degree; ++i) {
    Wide sum = 0;
    for (int j = 0; j <= degree - i; ++j) sum += static_cast<Wide>(c[j]) * c[i + j];
    s[i] = static_cast<double>(sum);
  }
}

double spectralOrdinate(CoefficientVector salpha, CoefficientVector smu, std::int16_t p,
                        std::int16_t q, double omega) {
  // N = smu[0] + sum 2 smu[j] cos(j w); D = salpha[0] + sum 2 salpha[j] cos(j w)
  Wide numerator = smu[0];
  for (int j = 1; j <= clampDegree(q); ++j) numerator += 2 * static_cast<Wide>(smu[j]) * std::cos(static_cast<Wide>(j) * omega);
  Wide denominator = salpha[0];
  for (int j = 1; j <= clampDegree(p); ++j) denominator += 2 * static_cast<Wide>(salpha[j]) * std::cos(static_cast<Wide>(j) * omega);
  return static_cast<double>(numerator / denominator);
}

void spectralDensityCurve(const CoefficientVector& salpha, const CoefficientVector& smu,
                          std::int16_t p, SpectralOrdinates& f, const PlotFrame& frame,
                          SeriesInfo& record, std::int16_t q) {
  int width = frame.right - frame.left;
  if (width > kMaxOrdinates - 1) width = kMaxOrdinates - 1;
  if (width < 1) width = 1;
  record.indexMax = kPi;
  record.indexMin = 0.0;
  record.valueMax = 0.0;
  record.valueMin = 0.0;
  const int numeratorDegree = clampDegree(q);
  const int denominatorDegree = clampDegree(p);
  const double delta = kPi / width;
  double omega = 0.0;
  for (int i = 0; i <= width; ++i) {
    f[i] = sharedCosineOrdinate(salpha, smu, denominatorDegree, numeratorDegree, omega);
    if (f[i] > record.valueMax) record.valueMax = f[i];
    omega = omega + delta;  // accumulated: the last frequency differs from pi by rounding
  }
}
