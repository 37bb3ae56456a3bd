// The questions a correlogram command asks before it draws: how many lags, and
// what the series is called.
#pragma once

#include <cstdint>

#include "core/records.h"

// Writes "    How Many Lagged AutoCovariances?" and reads a count in 1..50; above 50:
// alert, "    The maximum number of autocovariances is 50!" and an empty line; below
// 1: alert, "    The number of autocovariances must be at least 1!" and an empty
// line; both read again. Writes an empty line after the accepted count.
std::int16_t askLagCount();

// The naming dialogue before a sample correlogram: shows the caption's format,
// reads a name, echoes it and asks whether it is correct, until the answer is yes.
// A non-empty name then replaces series.name; an empty one keeps the old name.
// Does not clear the screen.
void nameSeriesForCaption(SeriesInfo& series);
