#include "console/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/number_text.h"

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
  // what printf's %.*f writes; the field is then filled from the left
  const std::string digits = fixedNumberText(x, decimals);
  Text text;
  for (long i = static_cast<long>(digits.size()); i < width; ++i) text.push_back(' ');
  for (const char c : digits) text.push_back(c);
  return text;
}
