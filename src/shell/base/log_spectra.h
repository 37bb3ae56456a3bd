// Spectra on a logarithmic ordinate (plot/log_ordinate.h): the axis chosen for the
// curves of one graph, the curves in decades above its lower edge, and the
// caption's note.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "core/text.h"
#include "plot/log_ordinate.h"

struct LogSpectra {
  LogOrdinate axis;
  bool clipped = false;  // some value lies on the lower edge: at or below it, or not positive
};

// The axis of all the curves, and whether any of their values is clipped to its
// lower edge.
LogSpectra logSpectraOf(std::initializer_list<std::span<const double>> curves);

// decadesAbove of each value.
std::vector<double> inDecades(const LogSpectra& log, std::span<const double> values);

// The caption with withLogOrdinateNote (captions/log_captions.h).
Text logCaption(const LogSpectra& log, const Text& caption);
