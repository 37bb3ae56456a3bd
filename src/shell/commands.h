// The handlers of the main menu's entries. Each returns to the main loop.
#pragma once

#include "shell/program_state.h"

// 2: the model dialogue and the pole-zero diagram; clears series.simulated.
void modelCommand(PlotFrame& screenFrame, PlotFrame& pageFrame, ArmaModel& model);
// 3: read or simulate a series and plot it.
void acquireData(SeriesInfo& series, SeriesValues& values, PlotFrame& screenFrame,
                 PlotFrame& pageFrame, ArmaModel& model);
// 4: logarithms, differences, polynomial trend.
void transformData(SeriesInfo& series, SeriesValues& values);
// 5: sample and theoretical autocorrelation and partial autocorrelation plots.
void plotAutocovariances(SeriesInfo& series, SeriesValues& values, PlotFrame& screenFrame,
                         PlotFrame& pageFrame, ArmaModel& model);
// 6: the spectral density of the model.
void spectralDensityCommand(PlotFrame& screenFrame, PlotFrame& pageFrame, ArmaModel& model);
// 7: the periodogram of the series.
void periodogramCommand(SeriesInfo& series, SeriesValues& values, PlotFrame& screenFrame,
                        PlotFrame& pageFrame, ArmaModel& model);
// 8: save the parameters or the data, return to the menu, or end the run.
void saveAndExit(SeriesInfo& series, SeriesValues& values, ArmaModel& model);
