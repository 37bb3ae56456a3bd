// The graph of one correlation function of lags 1..L, as the correlogram commands
// and the residual check draw it: on the screen, then in its figure file.
#pragma once

#include <cstdint>

#include "shell/base/figures.h"

// The correlogram frame with room for `depth` below zero, the 95% band lines of
// a sample of bandOf->n values when bandOf is given, and the bars of
// correlations[1..L]; its .csv table is lag,value.
void showCorrelogram(ProgramState& state, const Figure& figure, std::int16_t lags, double depth,
                     const CoefficientVector& correlations, const SeriesInfo* bandOf = nullptr);
