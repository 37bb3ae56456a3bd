// The two complete figure files of the polynomial-trend dialogue: the data with
// the fitted trend, and the residual series.
#pragma once

#include <span>
#include <string_view>

#include "shell/program_state.h"

// Asks for the file name (askPostScriptFile); when one is given, writes the data
// graph of `data` with the curve of `trend` on the same scale and the caption, and
// closes the file. Either way the figure number then advances by one more.
void writeTrendPostScript(SeriesInfo& series, PlotFrame& frame, std::span<const double> data,
                          std::string_view caption, std::span<const double> trend);

// The same for the residual series alone.
void writeResidualPostScript(SeriesInfo& series, PlotFrame& frame,
                             std::span<const double> residuals, std::string_view caption);
