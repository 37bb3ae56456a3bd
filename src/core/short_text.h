// The short text of a real, as graph labels and captions write numbers
// (realToShortText; console/number_format.h has the fixed field forms). It lives
// on the lowest floor because the tick generator (plot/) keeps the labels that
// already name their ticks exactly in this form.
#pragma once

#include "core/text.h"

// At most four significant digits, trailing zeros removed; plain decimal form when
// 0 < D - e < 6, otherwise the exponent form ("1.0e+4", "1.234e-2").
// Examples: 3.14159 -> "3.142", 9999.6 -> "1.0e+4", 0.00015 -> "1.5e-4", -0.0 -> "0".
// Infinities and NaN, which no caller passes, come out as "inf", "-inf" and "nan".
Text realToShortText(double x);
