// Number formatting: the fixed field forms (int:w, real:w:d) of console echoes and
// files, and intToText; the short text of a real (realToShortText) is core/short_text.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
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

// x as formatFixed(x, width, decimals) writes it while that takes at most
// `longest` characters; a larger magnitude in exponent form with `decimals`
// digits after the point ("1.290000e+306"), right-aligned in at least `width`
// characters, so that a number never runs into its neighbours or fills a line.
Text formatFixedOrExponent(double x, int width, int decimals, int longest);

// The characters of formatFixed(x, width, decimals) put at `out`, which has room
// for kMaxTextLength of them; their count returned. For writers that put many
// numbers into one document.
std::size_t writeFixed(char* out, double x, int width, int decimals);
std::size_t writeInteger(char* out, long v, int width);

// out << FixedField{x, w, d} writes what formatFixed(x, w, d) holds, and
// IntegerField{v, w} what formatInteger(v, w) holds, straight into the stream.
struct FixedField {
  double x;
  int width, decimals;
};
struct IntegerField {
  long v;
  int width;
};
std::ostream& operator<<(std::ostream& out, FixedField field);
std::ostream& operator<<(std::ostream& out, IntegerField field);
