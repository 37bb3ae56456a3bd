/*
 * Chooses how often to difference a series before an ARIMA fit. The seasonal decision comes first,
 * from the strength of an STL decomposition; the ordinary one is then made on a working copy
 * already differenced at the seasonal lag, so the order of the two matters.
 */
#include "analysis/seasonal_differences.h"

#include <cmath>
#include <vector>

#include "analysis/stl_decomposition.h"

namespace {

bool isConstant(std::span<const double> x) {
  for (double v : x) {
    if (v != x[0]) return false;
  }
  return true;
}

}  // namespace

UnitRootOutcome suggestSeasonalDifferences(std::span<const double> x, int period,
                                           SeasonalDifferenceSuggestion& suggestion) {
  suggestion = SeasonalDifferenceSuggestion{};
  if (x.empty() || isConstant(x)) return UnitRootOutcome::constant;
  StlDecomposition decomposition;
  if (!decomposeStl(x, stlDefaults(period, kNsdiffsSeasonalWindow), decomposition)) {
    return UnitRootOutcome::tooShort;
  }
  suggestion.strength = seasonalStrength(decomposition);
  suggestion.seasonalD = suggestion.strength > kSeasonalStrengthThreshold ? 1 : 0;
  return UnitRootOutcome::done;
}

UnitRootOutcome chooseArimaDifferences(std::span<const double> x, int period,
                                       ArimaDifferences& differences) {
  differences = ArimaDifferences{};
  std::vector<double> y(x.begin(), x.end());
  if (period >= 2) {
    SeasonalDifferenceSuggestion seasonal;
    // The outcome can be dropped: a constant or too short series leaves seasonalD at 0, and the
    // unit-root test below then sees the undifferenced values.
    suggestSeasonalDifferences(x, period, seasonal);
    differences.seasonalD = seasonal.seasonalD;
    // Running t downward means y[t - period] still holds its original value when it is subtracted.
    if (seasonal.seasonalD == 1) {
      // y(t) - y(t - s)
      for (std::size_t t = y.size(); t-- > static_cast<std::size_t>(period);) y[t] -= y[t - period];
      // The first period entries have no earlier partner: 9 values at period 4 leave 5.
      y.erase(y.begin(), y.begin() + period);
    }
  }
  DifferenceSuggestion plain;
  const UnitRootOutcome outcome = suggestDifferences(y, plain);
  differences.d = outcome == UnitRootOutcome::done ? plain.d : 0;
  return outcome;
}
