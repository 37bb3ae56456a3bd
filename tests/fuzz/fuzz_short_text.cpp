// realToShortText on every double: 8 input bytes are the bits of x. The text is
// never empty; for a finite x it has at most a dozen characters and reads back as x
// to its four significant digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/number_format.h"
#include "fuzz_console.h"

namespace {

constexpr std::size_t kMaxShortText = 12;
// Four significant digits round to within half a unit of the fourth: 5e-4 of the
// value, with room for the rounding of the text's own arithmetic.
constexpr long double kRelativeTolerance = 5.0001e-4L;
// The gap between neighbouring subnormal doubles.
constexpr long double kSmallestGap = 4.9406564584124654e-324L;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size != sizeof(double)) return -1;  // not kept in the corpus
  double x;
  std::memcpy(&x, data, sizeof x);
  const Text text = realToShortText(x);
  FUZZ_CHECK(!text.empty(), "x = %a", x);
  if (!std::isfinite(x)) return 0;
  FUZZ_CHECK(text.size() <= kMaxShortText, "x = %.17g (%a) gives \"%s\"", x, x, text.c_str());
  // Read back in extended precision: 1.798e+308 is beyond double but a fine label.
  char* end = nullptr;
  const long double back = std::strtold(text.c_str(), &end);
  FUZZ_CHECK(end != text.c_str() && *end == '\0', "x = %.17g gives \"%s\", not a number", x,
             text.c_str());
  const long double error = std::fabs(back - static_cast<long double>(x));
  FUZZ_CHECK(error <= kRelativeTolerance * std::fabs(static_cast<long double>(x)) + kSmallestGap,
             "x = %.17g (%a) gives \"%s\"", x, x, text.c_str());
  // The sign survives, and zero is shown as "0".
  FUZZ_CHECK((x < 0) == (text[0] == '-'), "x = %.17g gives \"%s\"", x, text.c_str());
  return 0;
}
