#include "console/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/number_text.h"

Text intToText(std::int16_t a) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(a));
  return Text(buffer);
}

Text indexedText(std::string_view head, int i, std::string_view tail) {
  Text t(head);
  t += intToText(static_cast<std::int16_t>(i));
  t += tail;
  return t;
}

Text formatInteger(long v, int width) {
  // the digits from the right, the sign, then the field's blanks
  char digits[24];
  int at = sizeof digits;
  unsigned long magnitude = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0) digits[--at] = '-';
  Text text;
  for (int i = static_cast<int>(sizeof digits) - at; i < width; ++i) text.push_back(' ');
  text.append(std::string_view(digits + at, sizeof digits - static_cast<std::size_t>(at)));
  return text;
}

namespace {

constexpr int kDirectDecimals = 9;  // 10^9 m stays below 2^83
// |x| below 10^(18 - d): x 10^d, rounded, fits 64 bits
constexpr double kDirectLimits[kDirectDecimals + 1] = {1e18, 1e17, 1e16, 1e15, 1e14,
                                                        1e13, 1e12, 1e11, 1e10, 1e9};

// x (0 <= x < 10^(18 - d)) to d <= 9 decimals as the exact binary value rounded to
// the nearest multiple of 10^-d, ties to even: what printf's %.*f and
// std::to_chars write. With x = m 2^e, x 10^d = m 10^d 2^e is an integer shifted
// right by -e, and its rounding is read off the bits shifted out. x = m 2^e is
// read from the bits of the double.
std::uint64_t scaledRounded(double x, int decimals) {
  constexpr std::uint64_t kPowers[kDirectDecimals + 1] = {1,         10,         100,
                                                          1000,      10000,      100000,
                                                          1000000,   10000000,   100000000,
                                                          1000000000};
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);  // x >= 0: no sign bit
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = 0;
  if (biased == 0) {
    exponent = -1074;  // subnormal (or zero)
  } else {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowers[decimals];
  if (exponent >= 0) return static_cast<std::uint64_t>(scaled << exponent);
  const int shift = -exponent;
  if (shift >= 100) return 0;  // below 2^-47: far less than half of 10^-9
  const unsigned __int128 one = 1;
  std::uint64_t rounded = static_cast<std::uint64_t>(scaled >> shift);
  const unsigned __int128 rest = scaled & ((one << shift) - 1);
  const unsigned __int128 half = one << (shift - 1);
  if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
  return rounded;
}

}  // namespace

Text formatFixed(double x, int width, int decimals) {
  if (x == 0.0) x = 0.0;  // negative zero is written without its sign
  Text text;              // the one text returned (no copy on the way out)
  char digits[400];
  int at = sizeof digits;  // the number is digits[at..]
  if (decimals >= 0 && decimals <= kDirectDecimals && std::fabs(x) < kDirectLimits[decimals]) {
    // the digits from the right: decimals, point, integer digits, sign
    std::uint64_t scaled = scaledRounded(std::fabs(x), decimals);
    for (int i = 0; i < decimals; ++i) {
      digits[--at] = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    }
    if (decimals > 0) digits[--at] = '.';
    do {
      digits[--at] = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    } while (scaled != 0);
    if (x < 0) digits[--at] = '-';
  } else {
    // larger numbers and more decimals: what printf's %.*f writes
    const std::string fixed = fixedNumberText(x, decimals);
    for (long i = static_cast<long>(fixed.size()); i < width; ++i) text.push_back(' ');
    text.append(std::string_view(fixed));
    return text;
  }
  // the field filled from the left
  for (int i = static_cast<int>(sizeof digits) - at; i < width; ++i) text.push_back(' ');
  text.append(std::string_view(digits + at, sizeof digits - static_cast<std::size_t>(at)));
  return text;
}
