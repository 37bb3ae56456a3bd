#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The decimal m * 10^e in printf's exponent form with `digits` significant digits.
struct Decimal {
  std::uint64_t mantissa = 0;  // exactly `digits` digits (0 for zero)
  int exponent = 0;            // of the first digit
  int digits = 1;
};

std::string digitsOf(const Decimal& d) {
  std::string text = std::to_string(d.mantissa);
  text.insert(0, static_cast<std::size_t>(d.digits) - std::min<std::size_t>(text.size(), d.digits), '0');
  return text;
}

double valueOf(const Decimal& d) {
  const std::string text = digitsOf(d) + "e" + std::to_string(d.exponent - d.digits + 1);
  return std::strtod(text.c_str(), nullptr);
}

// x (positive) correctly rounded to `digits` significant digits.
Decimal rounded(double x, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, x);
  Decimal d;
  d.digits = digits;
  const char* c = buffer;
  for (; *c != 'e'; ++c) {
    if (*c != '.') d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  d.exponent = std::atoi(c + 1);
  return d;
}

// The decimal with the fewest significant digits that reads back as x (positive):
// the nearest one of each length, or when that misses, a neighbour of it (beside a
// power of two the values that read back lie closer on one side than the other).
Decimal shortestDecimal(double x) {
  for (int digits = 1; digits < 17; ++digits) {
    const Decimal nearest = rounded(x, digits);
    if (valueOf(nearest) == x) return nearest;
    for (const int step : {1, -1}) {
      Decimal neighbour = nearest;
      neighbour.mantissa += static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
      if (std::to_string(neighbour.mantissa).size() != static_cast<std::size_t>(digits)) continue;
      if (valueOf(neighbour) == x) return neighbour;
    }
  }
  return rounded(x, 17);
}

std::string fixedForm(const std::string& digits, int exponent) {
  const int n = static_cast<int>(digits.size());
  if (exponent >= n - 1) return digits + std::string(static_cast<std::size_t>(exponent - n + 1), '0');
  if (exponent >= 0) {
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string exponentForm(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return text + power;
}

}  // namespace

std::string shortestNumberTextByPrintf(double x) {
  const std::string sign = std::signbit(x) ? "-" : "";
  if (x == 0.0) return sign + "0";
  const Decimal d = shortestDecimal(std::fabs(x));
  std::string digits = digitsOf(d);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const std::string fixed = fixedForm(digits, d.exponent);
  const std::string exponent = exponentForm(digits, d.exponent);
  if (exponent.size() < fixed.size()) return sign + exponent;
  // an integer beyond its shortest digits is written whole, as printf's %.0f writes it
  if (d.exponent >= static_cast<int>(digits.size())) return fixedNumberTextByPrintf(x, 0);
  return sign + fixed;
}

std::string fixedNumberTextByPrintf(double x, int decimals) {
  // room for the largest double's 309 digits, a sign, a point and 300 decimals
  char buffer[640];
  const int size = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(size, 0, static_cast<int>(sizeof buffer) - 1)));
}

#ifdef __EMSCRIPTEN__

std::string shortestNumberText(double x) { return shortestNumberTextByPrintf(x); }
// strtod reads exactly, as from_chars does
double numberFromText(std::string_view s) { return std::strtod(std::string(s).c_str(), nullptr); }
std::string fixedNumberText(double x, int decimals) { return fixedNumberTextByPrintf(x, decimals); }

#else

std::string shortestNumberText(double x) {
  char buffer[32];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, r.ptr);
}

double numberFromText(std::string_view s) {
  double x = 0.0;
  const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), x);
  // too large or too small for a double: strtod gives infinity or (nearly) zero
  if (r.ec != std::errc()) return std::strtod(std::string(s).c_str(), nullptr);
  return x;
}

std::string fixedNumberText(double x, int decimals) {
  // without printf's multiple-precision arithmetic
  char digits[400];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return fixedNumberTextByPrintf(x, decimals);
  return std::string(digits, r.ptr);
}

#endif
