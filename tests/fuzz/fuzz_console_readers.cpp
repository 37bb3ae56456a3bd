// The console readers on arbitrary lines. The first byte picks the reader
// (readIntegerInRange, readReal, readCount, askYesNo), the next four its bounds; the
// rest is the input, read until it ends. Every value a reader returns must be one
// it promises: within the bounds, within 16 bits, finite. Then every line is given
// to the number tests directly: a text that passes isIntegerText or isRealText must
// have the value the C library reads from it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/input.h"
#include "fuzz_console.h"
#include "platform/terminal/program_exit.h"

namespace {

// realTextValue rounds at each of at most 255 digits and powers of ten.
constexpr double kRelativeTolerance = 1e-12;

std::int16_t readInt16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// strtod's reading of a text isRealText accepted ('-', '.' and '-.' read as zero).
double libraryValue(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  return end == begin ? 0.0 : v;
}

void checkNumberTexts(std::string_view input) {
  while (!input.empty()) {
    const std::size_t lineEnd = input.find('\n');
    Text line = input.substr(0, lineEnd);
    input.remove_prefix(lineEnd == std::string_view::npos ? input.size() : lineEnd + 1);
    if (isIntegerText(line)) {
      const std::int32_t v = integerTextValue(line);
      FUZZ_CHECK(v >= -9999 && v <= 99999, "\"%s\" gives %d", line.c_str(), static_cast<int>(v));
      FUZZ_CHECK(v == std::strtol(line.c_str(), nullptr, 10), "\"%s\" gives %d", line.c_str(),
                 static_cast<int>(v));
    }
    trimBlanks(line);
    if (isRealText(line)) {
      const double v = realTextValue(line);
      const double expected = libraryValue(line.str());
      FUZZ_CHECK(std::isfinite(v), "\"%s\" gives %g", line.c_str(), v);
      FUZZ_CHECK(std::fabs(v - expected) <= kRelativeTolerance * std::fabs(expected),
                 "\"%s\" gives %.17g, strtod %.17g", line.c_str(), v, expected);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return -1;
  const int reader = data[0] % 4;
  const std::int16_t lo = readInt16(data + 1);
  const std::int16_t hi = readInt16(data + 3);
  const std::string input(reinterpret_cast<const char*>(data + 5), size - 5);
  {
    FuzzConsole console(input);
    try {
      for (;;) {
        switch (reader) {
          case 0: {
            const std::int16_t v = readIntegerInRange(lo, hi);
            FUZZ_CHECK(v >= lo && v <= hi, "%d outside [%d, %d]", v, lo, hi);
            break;
          }
          case 1: {
            const double v = readReal();
            FUZZ_CHECK(std::isfinite(v), "readReal gave %g", v);
            break;
          }
          case 2: {
            const std::int16_t v = readCount();
            FUZZ_CHECK(v >= -9999, "readCount gave %d", v);
            break;
          }
          case 3: askYesNo("Go on?"); break;
        }
      }
    } catch (const ProgramExit& end) {
      FUZZ_CHECK(end.status() == kExitInputEnded, "ended with status %d", end.status());
    }
  }
  checkNumberTexts(input);
  return 0;
}
