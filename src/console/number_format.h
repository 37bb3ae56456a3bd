// Number formatting: the fixed field forms (int:w, real:w:d) of console echoes and
// files, and intToText; the short text of a real (realToShortText) is core/short_text.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/short_text.h"
#include "core/text.h"

// Decimal digits of a without leading zeros or padding, "-" in front of a negative.
Text intToText(std::int16_t a);
// head + i + tail, the index as a plain integer ("root(" 3 ").re =").
Text indexedText(std::string_view head, int i, std::string_view tail);

// int:w - v right-aligned in at least w characters (the field widens, never cuts).
Text formatInteger(long v, int width);

// real:w:d - x in fixed notation with d decimals, right-aligned in at least w
// characters; the minus sign is part of the number. Negative zero is written as 0.
Text formatFixed(double x, int width, int decimals);
