// The tests for a unit root of the transform menu: the augmented Dickey-Fuller test
// and the KPSS test, each with a constant and with a constant and a trend, their
// hypotheses said in words, and the differences they suggest.
#pragma once

#include "core/records.h"

// The screen of the tests on the current series, then a pause; a series of fewer
// than 10 values, or of values all equal, gets a message and a pause instead.
void testForUnitRoot(const SeriesInfo& series, const SeriesValues& values);
