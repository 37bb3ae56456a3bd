#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// {fmt} compiled into this file alone: its shortest digits (Dragonbox) and exact
// fixed forms, without a library to load when the program starts.
#define FMT_HEADER_ONLY
#include <fmt/format.h>
// Reading numbers exactly, where the C++ library has no floating-point from_chars.
#include <fast_float/fast_float.h>

#include "core/decimal_digits.h"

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

namespace {

// The decimal digits of v (below 10^17), their count returned: at most 17 digits.
int decimalDigitCount(std::uint64_t v) {
  int n = 1;
  while (n < 17 && v >= kPowersOfTen[n]) ++n;
  return n;
}

// The n digits of v written just before `end`, two at a time.
void putDigits(char* end, std::uint64_t v, int n) {
  for (; n >= 2; n -= 2) {
    const auto pair = static_cast<std::size_t>(v % 100) * 2;
    v /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (n == 1) *--end = static_cast<char>('0' + v % 10);
}

}  // namespace

std::string shortestNumberTextByFmt(double x) {
  // a sign, 17 digits, a point and the exponent, or 22 integer digits
  char buffer[40];
  char* at = buffer;
  if (std::signbit(x)) *at++ = '-';
  if (x == 0.0) {
    *at++ = '0';
    return std::string(buffer, at);
  }
  // x = s 10^e with the fewest digits of s that read back as x
  const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(x));
  std::uint64_t s = decimal.significand;
  int e = decimal.exponent;
  while (s % 10 == 0) {
    s /= 10;
    ++e;
  }
  const int n = decimalDigitCount(s);
  const int first = e + n - 1;  // the exponent of the first digit
  const int magnitude = first < 0 ? -first : first;
  const int exponentLength = n + (n > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
  const int fixedLength = e >= 0 ? first + 1 : (first >= 0 ? n + 1 : n + 1 - first);
  if (exponentLength < fixedLength) {
    // d.ddde+XX
    char digits[17];
    putDigits(digits + n, s, n);
    *at++ = digits[0];
    if (n > 1) {
      *at++ = '.';
      std::memcpy(at, digits + 1, static_cast<std::size_t>(n - 1));
      at += n - 1;
    }
    *at++ = 'e';
    *at++ = first < 0 ? '-' : '+';
    if (magnitude >= 100) {
      *at++ = static_cast<char>('0' + magnitude / 100);
    }
    *at++ = kDigitPairs[(magnitude % 100) * 2];
    *at++ = kDigitPairs[(magnitude % 100) * 2 + 1];
    return std::string(buffer, at);
  }
  if (e >= 0) {
    // an integer is written whole, as printf's %.0f writes it: below 2^53 that is
    // s 10^e itself
    if (std::fabs(x) >= 9007199254740992.0) return fixedNumberTextByFmt(x, 0);
    for (int i = 0; i < e; ++i) s *= 10;
    const int count = n + e;
    putDigits(at + count, s, count);
    return std::string(buffer, at + count);
  }
  if (first >= 0) {
    // ddd.ddd: the decimals, the point, the integer digits
    const int integers = first + 1;
    const int decimals = n - integers;
    putDigits(at + n + 1, s, decimals);
    at[integers] = '.';
    putDigits(at + integers, s / kPowersOfTen[decimals], integers);
    return std::string(buffer, at + n + 1);
  }
  // 0.000ddd
  *at++ = '0';
  *at++ = '.';
  for (int i = 0; i < -first - 1; ++i) *at++ = '0';
  putDigits(at + n, s, n);
  return std::string(buffer, at + n);
}

std::string fixedNumberTextByFmt(double x, int decimals) {
  // room for the largest double's 309 digits, a sign, a point and 300 decimals
  char buffer[640];
  fmt::basic_format_specs<char> form;
  form.precision = std::clamp(decimals, 0, 300);
  form.type = fmt::presentation_type::fixed_lower;
  // the form given as data: no format string to read at each call
  char* const end = fmt::detail::write<char>(buffer, x, form, fmt::detail::locale_ref{});
  return std::string(buffer, end);
}

double numberFromTextByFastFloat(std::string_view s) {
  double x = 0.0;
  const fast_float::from_chars_result r = fast_float::from_chars(s.data(), s.data() + s.size(), x);
  // beyond the doubles it gives infinity or zero, as strtod does; whatever it
  // does not read whole is strtod's
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::strtod(std::string(s).c_str(), nullptr);
  return x;
}

// The shortest text by {fmt} in both builds: as fast as std::to_chars natively, and
// the browser's C++ library has no floating-point std::to_chars.
std::string shortestNumberText(double x) { return shortestNumberTextByFmt(x); }

#ifdef __EMSCRIPTEN__

double numberFromText(std::string_view s) { return numberFromTextByFastFloat(s); }
// The fixed forms that reach here (more than 9 decimals, or numbers beyond the
// console's direct formatter) are faster by the C library's printf in the browser
// than by {fmt}, which takes its multiple-precision path for them.
std::string fixedNumberText(double x, int decimals) { return fixedNumberTextByPrintf(x, decimals); }

#else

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
