/*
 * Picks the Box-Cox lambda at which the spread of the seasons, scaled by a power of their level,
 * varies least. guerreroLambda sets the bounds and hands guerreroCriterion to brentMinimum, which
 * cuts the subseries anew for each lambda tried.
 */
#include "analysis/box_cox_lambda.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

double mean(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return s / static_cast<double>(v.size());
}

// The sample standard deviation (divisor m - 1).
double standardDeviation(const std::vector<double>& v) {
  const double m = mean(v);
  double s = 0.0;
  for (double x : v) s += (x - m) * (x - m);
  return std::sqrt(s / static_cast<double>(v.size() - 1));
}

}  // namespace

double guerreroCriterion(std::span<const double> x, int length, double lambda) {
  const int n = static_cast<int>(x.size());
  const int seasons = n / length;
  // The remainder is skipped at the front: 26 values at length 12 give 2 seasons, starting at
  // index 2.
  const int start = n - seasons * length;
  std::vector<double> ratios;
  for (int j = 0; j < seasons; ++j) {
    std::vector<double> sub(x.begin() + start + j * length, x.begin() + start + (j + 1) * length);
    ratios.push_back(standardDeviation(sub) / std::pow(mean(sub), 1.0 - lambda));
  }
  return standardDeviation(ratios) / mean(ratios);
}

double guerreroLambda(std::span<const double> x, int period) {
  const int n = static_cast<int>(x.size());
  // R's frequency() of a series without a period is 1
  if (n <= 2 * std::max(period, 1)) return 1.0;
  // A subseries of one value would make the divisor m - 1 zero, hence at least 2.
  const int length = std::max(2, period);
  const bool positive = std::all_of(x.begin(), x.end(), [](double v) { return v > 0.0; });
  const double lower = positive ? kGuerreroLower : std::max(kGuerreroLower, 0.0);
  return brentMinimum([&](double lambda) { return guerreroCriterion(x, length, lambda); }, lower,
                      kGuerreroUpper, std::pow(DBL_EPSILON, 0.25));
}
