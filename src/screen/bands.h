// Screen marks of how far sample correlations stray: the band that holds most of
// the sample values at each lag, and a band about zero whose half-width may change
// from lag to lag. Drawn into a correlogram frame just drawn (frames.h): lag k at
// originX + round(W k / (m + 1)), the value a at originY - round((a / E) H).
// Window pixels, y downwards; call only while the graphics window is open.
#pragma once

#include <cstdint>

#include "core/records.h"

// Per lag 1..m an open box four pixels wide centred on the lag's column, from
// low[k] to high[k].
void drawLagRanges(std::int16_t lags, const PlotFrame& frame, double extent,
                   const CoefficientVector& low, const CoefficientVector& high);

// Dashed steps at +band[k] and -band[k], each from half a lag before lag k to half
// a lag after it (held inside the box), for k = 1..m.
void drawSteppedBand(std::int16_t lags, const PlotFrame& frame, double extent,
                     const CoefficientVector& band);
