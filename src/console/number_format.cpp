#include "console/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

Text intToText(std::int16_t a) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(a));
  return Text(buffer);
}

Text formatInteger(long v, int width) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*ld", width, v);
  return Text(buffer);
}

Text formatFixed(double x, int width, int decimals) {
  if (x == 0.0) x = 0.0;  // negative zero is written without its sign
  // std::to_chars in fixed form writes what printf's %.*f writes, without its
  // multiple-precision arithmetic; the field is then filled from the left.
  char digits[400];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
    return Text(buffer);
  }
  Text text;
  for (long i = r.ptr - digits; i < width; ++i) text.push_back(' ');
  for (const char* c = digits; c != r.ptr; ++c) text.push_back(*c);
  return text;
}
