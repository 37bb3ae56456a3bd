#include "console/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/number_text.h"

namespace {

constexpr long double kLn10 = 2.302585092994045684017991454684364208L;

}  // namespace

Text intToText(std::int16_t a) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(a));
  return Text(buffer);
}

Text realToShortText(double x) {
  if (std::isnan(x)) return Text("nan");
  if (std::isinf(x)) return Text(x < 0 ? "-inf" : "inf");
  // the sign
  const bool negative = x < 0;
  if (negative) x = -x;
  if (x == 0.0) return Text("0");

  // e = floor(log10 x), or one less near exact negative powers (the carry below corrects it)
  const double logarithm = std::log10(x);
  int e = static_cast<int>(std::trunc(logarithm));
  if (x < 1.0) e -= 1;

  // M = (x / 10^(e-4)) / 10 rounded half to even; 10^(e-4) = exp((e-4) ln 10) extended
  const long double power = std::exp(static_cast<long double>(e - 4) * kLn10);
  const double quotient = static_cast<double>(static_cast<long double>(x) / power);
  long mantissa = std::lrint(quotient / 10.0);

  // rounding carried into a fifth digit, or e came out one too low
  if (mantissa >= 10000) {
    e += 1;
    mantissa = 1000;
  }

  // significant digits D: 1000 -> 1, 1200 -> 2, 1230 -> 3, 1234 -> 4
  int digits = 4;
  for (long m = mantissa; digits > 1 && m % 10 == 0; m /= 10) --digits;
  const int significant = digits;

  // a number of ten or more keeps its integer digits, up to four
  if (e > 0 && e + 1 > digits) digits = std::min(4, e + 1);

  Text text;
  if (negative) text.push_back('-');
  if (digits - e > 0 && digits - e < 6) {
    // plain decimal form
    long m = mantissa;
    for (int i = 0; i < 4 - digits && m % 10 == 0; ++i) m /= 10;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%ld", m);
    const std::string_view shown(buffer);
    if (e < 0) {
      text += "0.";
      for (int i = 0; i < -e - 1; ++i) text.push_back('0');
      text += shown;
    } else if (e <= 2 && e + 1 < digits) {
      text += shown.substr(0, static_cast<std::size_t>(e + 1));
      text.push_back('.');
      text += shown.substr(static_cast<std::size_t>(e + 1));
    } else {
      text += shown;
    }
  } else {
    // exponent form with the digits of the mantissa alone
    long m = mantissa;
    while (m % 10 == 0) m /= 10;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%ld", m);
    const std::string_view shown(buffer);
    text += shown.substr(0, 1);
    if (significant > 1) {
      text.push_back('.');
      text += shown.substr(1);
    } else {
      text += ".0";
    }
    if (e != 0) {
      std::snprintf(buffer, sizeof buffer, e > 0 ? "e+%d" : "e%d", e);
      text += buffer;
    }
  }
  return text;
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
