// Number formatting: short texts for graph labels and captions, and the fixed
// field forms (int:w, real:w:d) of console echoes and files.
#pragma once

#include <cstdint>

#include "core/text.h"

// Decimal digits of a without leading zeros or padding, "-" in front of a negative.
Text intToText(std::int16_t a);

// At most four significant digits, trailing zeros removed; plain decimal form when
// 0 < D - e < 6, otherwise the exponent form ("1.0e+4", "1.234e-2").
// Examples: 3.14159 -> "3.142", 9999.6 -> "1.0e+4", 0.00015 -> "1.5e-4", -0.0 -> "0".
// Infinities and NaN, which no caller passes, come out as "inf", "-inf" and "nan".
Text realToShortText(double x);

// int:w - v right-aligned in at least w characters (the field widens, never cuts).
Text formatInteger(long v, int width);

// real:w:d - x in fixed notation with d decimals, right-aligned in at least w
// characters; the minus sign is part of the number. Negative zero is written as 0.
Text formatFixed(double x, int width, int decimals);
