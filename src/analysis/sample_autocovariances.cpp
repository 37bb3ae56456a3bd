#include "analysis/sample_autocovariances.h"

void sampleAutocovariances(std::int16_t L, const SeriesInfo& series, const SeriesValues& values,
                           CoefficientVector& c) {
  using Wide = long double;
  const int lags = L > kMaxLag ? kMaxLag : L;
  const int n = series.n > kMaxPoints ? kMaxPoints : series.n;
  if (n <= 0) {
    for (int k = 0; k <= lags; ++k) c[k] = 0.0;
    return;
  }
  // mean = sum x[i] / N, rounded to double (exact for a constant series: the
  // extended sum of at most 501 equal values has no rounding)
  Wide sum = 0;
  for (int i = 0; i < n; ++i) sum += values[i];
  const double mean = static_cast<double>(sum / n);

  for (int k = 0; k <= lags; ++k) {
    Wide products = 0;
    for (int j = k; j < n; ++j) {
      products += (static_cast<Wide>(values[j - k]) - mean) * (static_cast<Wide>(values[j]) - mean);
    }
    c[k] = static_cast<double>(products / n);
  }
}
