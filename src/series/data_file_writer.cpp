/*
 * Writes a series as text lines and picks for each value a form that the data file reader turns
 * back into the same double. Five fixed decimals are tried first, and the reader's own parser
 * decides whether they suffice.
 */
#include "series/data_file_writer.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "console/number_format.h"
#include "series/data_file_reader.h"

namespace {

constexpr int kSerialWidth = 5;
constexpr int kValueWidth = 10;
constexpr int kDecimals = 5;

// Whether text reads back as x.
bool readsBackAs(const Text& text, double x) {
  std::string_view number = text.view();
  // Text of blanks alone gives npos here; the minimum turns that into the whole length, leaving an
  // empty token that is no number.
  number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
  double back = 0.0;
  return readDataNumber(number, back) == DataNumber::number && back == x;
}

}  // namespace

bool linesCanBeReadBack(const SeriesInfo& series, const SeriesValues& values, bool) {
  const int n = std::min<int>(series.n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    // Negating the comparison makes a NaN fail as well as a value that is too large.
    if (!(std::fabs(values[i]) <= kLargestDataMagnitude)) return false;
  }
  return true;
}

Text dataValueText(double x, bool serialNumbers) {
  const std::size_t room = kMaxTextLength - (serialNumbers ? kSerialWidth : 0) - 2;
  const Text fixed = formatFixed(x, kValueWidth, kDecimals);
  // 6.5e-06 in five decimals is 0.00001, another number, so it falls through to the shortest text.
  if (fixed.size() <= room && readsBackAs(fixed, x)) return fixed;
  // the shortest text that reads back as x, in fixed or exponent form, whichever is shorter
  const std::string shortest = shortestNumberText(x);
  Text text;
  for (std::size_t i = shortest.size(); i < static_cast<std::size_t>(kValueWidth); ++i) text += ' ';
  text += shortest;
  return text;
}

void writeDataLines(std::ostream& out, const SeriesInfo& series, const SeriesValues& values,
                    bool serialNumbers) {
  const int n = std::min<int>(series.n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    if (serialNumbers) out << IntegerField{i, kSerialWidth};
    out << "  " << dataValueText(values[i], serialNumbers) << "\r\n";
  }
}
