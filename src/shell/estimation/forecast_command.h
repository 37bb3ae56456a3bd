// Entry 6 of the estimation entry: forecasts of the last fit.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/text.h"
#include "shell/base/program_state.h"

// 1 to 100 steps ahead: a table of the forecasts, their standard errors and 95%
// band, then a graph of the last observations and the forecasts with their band.
// Without a fit: the refusal of estimation::refuseWithoutFit.
void forecastCommand(ProgramState& state);

// The graph of a forecast: the last observations of history (at least 40 and
// twice the steps), history[0] at indexFirst and one step apart, then the
// forecasts with their band (dashed), on the screen and in the figure file with
// its table; caption(shown) is the figure's caption.
void showForecastGraph(ProgramState& state, std::span<const double> history, double indexFirst,
                       double step, std::span<const double> centre, std::span<const double> lower,
                       std::span<const double> upper,
                       const std::function<Text(std::int16_t shown)>& caption);
