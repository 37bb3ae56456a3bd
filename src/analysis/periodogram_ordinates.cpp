#include "analysis/periodogram_ordinates.h"

#include "core/complex_arithmetic.h"

void periodogramOrdinates(const SeriesValues& r, SeriesValues& ordinates, double& top,
                          std::int16_t revisedLength) {
  const int m = revisedLength / 2;
  const double scale = 2.0 * revisedLength;
  // Both ends before the loop overwrites anything, so r may be the result array.
  const double first = scale * (r[0] * r[0]);
  const double last = scale * (r[m] * r[m]);
  ordinates[0] = first;
  ordinates[m] = last;
  top = realMax(last, first);
  for (int j = 1; j <= m - 1; ++j) {
    // I_j = 2n' (r_j^2 + r_{m+j}^2)
    ordinates[j] = scale * (r[j] * r[j] + r[m + j] * r[m + j]);
    top = realMax(top, ordinates[j]);
  }
}
