/*
 * Fits a polynomial trend by adding one orthogonal polynomial at a time to a running fit, then
 * splits the series into trend and residuals. computeTrend supplies the positions as x, calls the
 * fit, subtracts, and has describeValues refresh both descriptions. Only the current and the
 * previous polynomial are kept, as values at the points, since the recurrence needs no more.
 */
#include "series/trend.h"

#include <array>

namespace {

// c[k], alpha[k], beta[k] for k = 0..degree + 1.
using RecurrenceArray = std::array<double, kMaxLag + 1>;
// The last pass of the fit, k = degree, still writes alpha[k + 1] and beta[k + 1], so index degree
// + 1 must exist.
static_assert(kMaxTrendDegree + 1 <= kMaxLag, "recurrence arrays too small for the degree");

}  // namespace

void computeTrend(std::int16_t degree, const SeriesInfo& series, SeriesInfo& trendInfo,
                  SeriesInfo& residInfo, const SeriesValues& values, SeriesValues& trend,
                  SeriesValues& residuals) {
  // The copies come first because describeValues takes its count from info.n.
  trendInfo = series;
  residInfo = series;
  const int n = series.n;
  SeriesValues x{};
  for (int i = 0; i < n; ++i) x[i] = i;
  // The fit takes the last index, not the count; an empty series passes -1 and returns at once.
  orthogonalPolynomialFit(x, values, static_cast<std::int16_t>(n - 1), degree, trend);
  for (int i = 0; i < n; ++i) residuals[i] = values[i] - trend[i];
  describeValues(trendInfo, trend);
  describeValues(residInfo, residuals);
}

void orthogonalPolynomialFit(const SeriesValues& x, const SeriesValues& y, std::int16_t m,
                             std::int16_t degree, SeriesValues& fitted) {
  if (m < 0) return;
  const int points = m + 1;
  int d = degree;
  // Four points (m = 3) asked for degree 5 get degree 3, which already passes through them all.
  if (d > m) d = m;
  if (d > kMaxTrendDegree) d = kMaxTrendDegree;

  RecurrenceArray c{};
  RecurrenceArray alpha{};
  RecurrenceArray beta{};
  double sumY = 0.0;
  double sumX = 0.0;
  for (int i = 0; i < points; ++i) {
    sumY = sumY + y[i];
    sumX = sumX + x[i];
  }
  c[0] = sumY / points;
  alpha[1] = sumX / points;
  // The squared norm of P_0 = 1 is the number of points.
  double prevNorm = points;

  // P holds P_k at the points, previous P_{k-1}.
  SeriesValues p;
  SeriesValues previous;
  for (int i = 0; i < points; ++i) {
    previous[i] = 1.0;
    p[i] = x[i] - alpha[1];
    fitted[i] = c[0];
  }
  // For x = 0, 1, 2 and y = 1, 3, 5: c[0] = 3, alpha[1] = 1 and P_1 = -1, 0, 1, so norm = 2, sumPY
  // = 4, c[1] = 2 and fitted becomes 1, 3, 5.
  for (int k = 1; k <= d; ++k) {
    double norm = 0.0;
    double sumPY = 0.0;
    double sumXPP = 0.0;
    for (int i = 0; i < points; ++i) {
      const double square = p[i] * p[i];
      norm = norm + square;
      sumPY = sumPY + p[i] * y[i];
      sumXPP = sumXPP + x[i] * square;
    }
    // A polynomial that vanishes on the points ends the fit.
    if (norm == 0.0) break;
    // c_k = <P_k, y> / <P_k, P_k>, alpha_{k+1} = <x P_k, P_k> / <P_k, P_k>,
    // beta_{k+1} = <P_k, P_k> / <P_{k-1}, P_{k-1}>
    c[k] = sumPY / norm;
    alpha[k + 1] = sumXPP / norm;
    beta[k + 1] = norm / prevNorm;
    prevNorm = norm;
    for (int i = 0; i < points; ++i) {
      fitted[i] = fitted[i] + p[i] * c[k];
      // P_k must be saved before p[i] is overwritten, as it becomes P_{k-1} of the next pass.
      const double current = p[i];
      p[i] = (x[i] - alpha[k + 1]) * p[i] - beta[k + 1] * previous[i];
      previous[i] = current;
    }
  }
}

void describeValues(SeriesInfo& info, const SeriesValues& v) {
  const int n = info.n;
  double largest = 0.0;
  double smallest = 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    if (i == 0) {
      largest = v[0];
      smallest = v[0];
    } else {
      if (v[i] > largest) largest = v[i];
      if (v[i] < smallest) smallest = v[i];
    }
    sum = sum + v[i];
  }
  info.mean = n > 0 ? sum / n : 0.0;
  info.valueMax = largest;
  info.valueMin = smallest;
  const double last = n > 0 ? n - 1 : 0;
  info.indexMin = 0.0;
  info.indexMax = last;
  info.axisIndexFirst = 0.0;
  info.axisIndexLast = last;
  info.axisValueTop = largest;
  info.axisValueBottom = smallest;
}
