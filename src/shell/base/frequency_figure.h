// The graph of a function of frequency over 0 to pi, shared by the spectral density
// and the periodogram: the frequency frame and scale, and the curve, on the screen
// and then in the figure file.
#pragma once

#include <functional>
#include <span>

#include "shell/base/figures.h"

// How the curve runs: one ordinate per pixel column (or point) of the width, or the
// values spread evenly from the left edge to the right one.
enum class FrequencyCurve { perColumn, spread };

// Both halves of the graph of `values` described by record (indexMin..indexMax and
// valueMax; its axis fields are set here); `table` gives the numbers behind it,
// asked for only when they are written (a .csv figure). With the run's logSpectra
// the value axis is logarithmic (log_spectra.h), chosen from the values shown, and
// the caption says so.
void showFrequencyFigure(ProgramState& state, const Figure& figure, SeriesInfo& record,
                         std::span<const double> values, FrequencyCurve curve,
                         const std::function<FigureTable()>& table);
