// The number of seasonal differences D that forecast::nsdiffs(x) suggests with its
// default test ("seas", max.D = 1), and the differences d and D that
// forecast::auto.arima takes.
//
// nsdiffs: D = 1 when the seasonal strength of the STL decomposition of x
// (stl_decomposition.h, with s.window = 11 as forecast::mstl takes it for one
// period) exceeds 0.64, otherwise 0; 0 for a constant series, and for a series of
// two periods or fewer, which STL cannot decompose.
// auto.arima: D by nsdiffs, then d by ndiffs (the KPSS test, unit_root_tests.h)
// of the series differenced D times at lag s.
#pragma once

#include <span>

#include "analysis/unit_root_tests.h"

inline constexpr double kSeasonalStrengthThreshold = 0.64;
inline constexpr int kNsdiffsSeasonalWindow = 11;

struct SeasonalDifferenceSuggestion {
  int seasonalD = 0;
  double strength = 0.0;  // the seasonal strength, where there is a decomposition
};

// nsdiffs on x at period s >= 2: done with the strength; tooShort (n <= 2 s) or
// constant with D = 0 and no strength.
UnitRootOutcome suggestSeasonalDifferences(std::span<const double> x, int period,
                                           SeasonalDifferenceSuggestion& suggestion);

struct ArimaDifferences {
  int d = 0;
  int seasonalD = 0;
};

// auto.arima's d and D for x at period s (s < 2: no seasonal part, D = 0); the
// outcome of ndiffs on the seasonally differenced series (d = 0 where that is
// constant or too short).
UnitRootOutcome chooseArimaDifferences(std::span<const double> x, int period,
                                       ArimaDifferences& differences);
