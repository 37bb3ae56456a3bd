// Page twins of screen/bands.h, in a correlogram frame just written
// (axes_and_curves.h): lag k at originX + W k / (m + 1), the value a at
// originY + H a / E, in points, y upwards.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "postscript/postscript_file.h"

// "0.5 setlinewidth", then per lag 1..m the outline of a box four points wide
// centred on the lag from low[k] to high[k], and "stroke".
void writeLagRanges(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame,
                    double extent, const CoefficientVector& low, const CoefficientVector& high);

// Dashed steps at +band[k] and -band[k] from half a lag before lag k to half a lag
// after it (held inside the box): "[4 4] 0 setdash", "0.5 setlinewidth", the
// steps, "stroke", "[] 0 setdash".
void writeSteppedBand(PostScriptFile& file, std::int16_t lags, const PlotFrame& frame,
                      double extent, const CoefficientVector& band);

// Whether the paths that follow are dashed ("[4 4] 0 setdash" with
// "0.5 setlinewidth") or solid again ("[] 0 setdash").
enum class Dashes { on, off };
void writeDashes(PostScriptFile& file, Dashes dashes);
