// Least-squares polynomial trend of a series against its positions 0, 1, ..., n-1.
//
// The fit uses polynomials orthogonal over the data points, built by the
// three-term recurrence P_0 = 1, P_1 = x - alpha_1,
//   P_{k+1} = (x - alpha_{k+1}) P_k - beta_{k+1} P_{k-1},
// so no normal equations are formed and high degrees stay well conditioned.
#pragma once

#include <cstdint>

#include "core/records.h"

// The highest degree a trend may have (the fit also stops at n - 1).
inline constexpr int kMaxTrendDegree = 12;

// Fits the trend of the given degree to values[0..n-1], n = series.n; residuals
// are values minus trend. trendInfo and residInfo are copies of series (name and
// flags included) whose ranges, mean and axis fields describe trend and residuals.
void computeTrend(std::int16_t degree, const SeriesInfo& series, SeriesInfo& trendInfo,
                  SeriesInfo& residInfo, const SeriesValues& values, SeriesValues& trend,
                  SeriesValues& residuals);

// The least-squares polynomial in x of the given degree through the points
// (x[i], y[i]), i = 0..m: fitted[i] = sum_k c_k P_k(x[i]). The degree is taken as
// at most m and at most 12 (a higher one has no unique fit); a degree below 1
// gives the mean of y. With no points (m < 0) fitted is left unchanged.
void orthogonalPolynomialFit(const SeriesValues& x, const SeriesValues& y, std::int16_t m,
                             std::int16_t degree, SeriesValues& fitted);

// Recomputes from v[0..n-1], n = info.n: valueMax, valueMin and mean, the index
// range 0..n-1 (indexMin, indexMax, axisIndexFirst, axisIndexLast) and the value
// axis (axisValueTop = valueMax, axisValueBottom = valueMin). No values: every one
// of these fields becomes 0. Other fields are left as they are.
void describeValues(SeriesInfo& info, const SeriesValues& v);
