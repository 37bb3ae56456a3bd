#include "console/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/decimal_digits.h"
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

namespace {

// n blanks then the characters at `from`, put at `out` and cut after the
// kMaxTextLength-th as a Text would be; the count put.
std::size_t putField(char* out, long blanks, const char* from, std::size_t count) {
  std::size_t put = 0;
  for (; blanks > 0 && put < kMaxTextLength; --blanks) out[put++] = ' ';
  const std::size_t n = std::min(count, kMaxTextLength - put);
  std::memcpy(out + put, from, n);
  return put + n;
}

}  // namespace

std::size_t writeInteger(char* out, long v, int width) {
  // the digits from the right, the sign, then the field's blanks
  char digits[24];
  int at = sizeof digits;
  unsigned long magnitude = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0) digits[--at] = '-';
  const long length = static_cast<long>(sizeof digits) - at;
  return putField(out, width - length, digits + at, static_cast<std::size_t>(length));
}

Text formatInteger(long v, int width) {
  char field[kMaxTextLength];
  return Text(std::string_view(field, writeInteger(field, v, width)));
}

namespace {

// The last two digits of `value` written just before `at` (which moves back over
// them), and dropped from the value.
inline void putLastTwoDigits(char*& at, std::uint64_t& value) {
  const auto pair = static_cast<std::size_t>(value % 100) * 2;
  value /= 100;
  *--at = kDigitPairs[pair + 1];
  *--at = kDigitPairs[pair];
}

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
  if (decimals <= 3 && exponent < 0) {
    // m 10^d < 2^63: the same steps in 64 bits (the common case of figures)
    const std::uint64_t product = mantissa * kPowersOfTen[decimals];
    const int shift = -exponent;
    if (shift >= 64) return 0;  // product < 2^63 <= half of 2^shift
    const std::uint64_t rounded = product >> shift;
    const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return rounded + ((rest > half || (rest == half && (rounded & 1) != 0)) ? 1 : 0);
  }
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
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

std::size_t writeFixed(char* out, double x, int width, int decimals) {
  if (x == 0.0) x = 0.0;  // negative zero is written without its sign
  if (decimals < 0 || decimals > kDirectDecimals || !(std::fabs(x) < kDirectLimits[decimals])) {
    // larger numbers and more decimals: what printf's %.*f writes
    const std::string fixed = fixedNumberText(x, decimals);
    return putField(out, width - static_cast<long>(fixed.size()), fixed.data(), fixed.size());
  }
  // The field's length first, then its characters from the right straight into
  // place: decimals two at a time, the point, the integer digits, the sign.
  std::uint64_t scaled = scaledRounded(std::fabs(x), decimals);
  // the digit count from the bit length: 1233 / 4096 is just above log10(2), so the
  // estimate is the count or one less, which the powers of ten settle
  const int bitLength = 64 - __builtin_clzll(scaled | 1);
  int digitCount = (bitLength * 1233) >> 12;
  if (digitCount < 19 && scaled >= kPowersOfTen[digitCount]) ++digitCount;
  if (digitCount == 0) digitCount = 1;
  if (digitCount < decimals + 1) digitCount = decimals + 1;  // 0.05: a zero before the point
  const long length = digitCount + (decimals > 0 ? 1 : 0) + (x < 0 ? 1 : 0);
  const long blanks = width > length ? width - length : 0;
  if (blanks + length > static_cast<long>(kMaxTextLength)) {
    // a field wider than a Text holds: built whole, then cut as a Text is
    char whole[kMaxTextLength + 64];
    const std::size_t count = writeFixed(whole, x, 0, decimals);
    return putField(out, blanks, whole, count);
  }
  for (long i = 0; i < blanks; ++i) out[i] = ' ';
  char* at = out + blanks + length;
  int left = decimals;
  for (; left >= 2; left -= 2) {
    putLastTwoDigits(at, scaled);
  }
  if (left == 1) {
    *--at = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  if (decimals > 0) *--at = '.';
  while (scaled >= 100) {
    putLastTwoDigits(at, scaled);
  }
  if (scaled >= 10) {
    putLastTwoDigits(at, scaled);
  } else {
    *--at = static_cast<char>('0' + scaled);
  }
  while (at > out + blanks + (x < 0 ? 1 : 0)) *--at = '0';  // 0.05: the zero before the point
  if (x < 0) *--at = '-';
  return static_cast<std::size_t>(blanks + length);
}

Text formatFixed(double x, int width, int decimals) {
  char field[kMaxTextLength];
  return Text(std::string_view(field, writeFixed(field, x, width, decimals)));
}

Text formatFixedOrExponent(double x, int width, int decimals, int longest) {
  // the fixed form's length from the integer digits of |x|, before writing it
  const double magnitude = std::fabs(x);
  if (!std::isfinite(x) || magnitude < 1e15) {
    Text fixed = formatFixed(x, 0, decimals);
    if (!std::isfinite(x) || static_cast<int>(fixed.size()) <= longest) {
      return formatFixed(x, width, decimals);
    }
  }
  char exponent[64];
  const int length = std::snprintf(exponent, sizeof exponent, "%.*e", decimals, x);
  Text text;
  for (int i = length; i < width; ++i) text += ' ';
  text += std::string_view(exponent, static_cast<std::size_t>(length));
  return text;
}

std::ostream& operator<<(std::ostream& out, FixedField field) {
  char text[kMaxTextLength];
  return out.write(text, static_cast<std::streamsize>(writeFixed(text, field.x, field.width, field.decimals)));
}

std::ostream& operator<<(std::ostream& out, IntegerField field) {
  char text[kMaxTextLength];
  return out.write(text, static_cast<std::streamsize>(writeInteger(text, field.v, field.width)));
}
