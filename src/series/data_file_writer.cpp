#include "series/data_file_writer.h"

#include <algorithm>
#include <cstdio>

#include "console/number_format.h"

namespace {

constexpr int kSerialWidth = 5;
constexpr int kValueWidth = 10;
constexpr int kDecimals = 5;

}  // namespace

bool linesCanBeReadBack(const SeriesInfo& series, const SeriesValues& values, bool serialNumbers) {
  const int n = std::min<int>(series.n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    const int digits = std::snprintf(nullptr, 0, "%.*f", kDecimals, values[i]);
    const int length = (serialNumbers ? kSerialWidth : 0) + 2 + std::max(digits, kValueWidth);
    if (length > static_cast<int>(kMaxTextLength)) return false;
  }
  return true;
}

void writeDataLines(std::ostream& out, const SeriesInfo& series, const SeriesValues& values,
                    bool serialNumbers) {
  const int n = std::min<int>(series.n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    if (serialNumbers) out << formatInteger(i, kSerialWidth);
    out << "  " << formatFixed(values[i], kValueWidth, kDecimals) << "\r\n";
  }
}
