#include "series/data_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/number_text.h"
#include "platform/terminal/program_exit.h"

namespace {

constexpr int kMaxNumbersPerLine = 50;
// Non-numeric lines are tolerated among this many lines at the top of a file.
constexpr int kTitleLines = 5;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Opens a regular file for reading. The type is tested before opening and again on
// the open file: opening a pipe without a writer would wait for one, and a device
// (/dev/zero) would never end. Nothing of that name, or a directory, is no file.
FileOpening openRegularFile(const Text& name, int& fd) {
  if (name.view().find('\0') != std::string_view::npos) return FileOpening::noSuchFile;
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return FileOpening::noSuchFile;
  if (!S_ISREG(info.st_mode)) return FileOpening::notRegularFile;
  fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) failFile("open", name.str(), errno);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return S_ISDIR(info.st_mode) ? FileOpening::noSuchFile : FileOpening::notRegularFile;
  }
  return FileOpening::read;
}

// The lines of an open regular file. A line ends at CR, LF or CR LF; characters past
// the 255th of a line are skipped in blocks. A byte-order mark at the start is
// skipped. Read errors end the run (status 3).
class DataLines {
 public:
  DataLines(int fd, const Text& name) : fd_(fd), name_(name.str()) {
    if (fill() && std::string_view(buffer_.data(), size_).starts_with(kByteOrderMark)) {
      pos_ = kByteOrderMark.size();
    }
  }
  ~DataLines() { ::close(fd_); }
  DataLines(const DataLines&) = delete;
  DataLines& operator=(const DataLines&) = delete;

  // The next line without its end; at the end of the file an empty line.
  Text next() {
    Text line;
    for (;;) {
      if (pos_ == size_ && !fill()) return line;
      const char c = buffer_[pos_++];
      if (c == '\n') return line;
      if (c == '\r') {
        if ((pos_ < size_ || fill()) && buffer_[pos_] == '\n') ++pos_;
        return line;
      }
      if (line.size() < kMaxTextLength) {
        line.push_back(c);
      } else {
        skipToLineEnd();
      }
    }
  }

  // True when no character is left after the line just read.
  bool atEnd() { return pos_ == size_ && !fill(); }

 private:
  // Moves to the next CR or LF, or to the end of the file.
  void skipToLineEnd() {
    for (;;) {
      const char* begin = buffer_.data() + pos_;
      const char* end = buffer_.data() + size_;
      const char* found = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
      pos_ = static_cast<std::size_t>(found - buffer_.data());
      if (found != end || !fill()) return;
    }
  }

  // Reads the next block; false at the end of the file.
  bool fill() {
    pos_ = 0;
    size_ = 0;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
      if (got >= 0) {
        size_ = static_cast<std::size_t>(got);
        return got > 0;
      }
      if (errno != EINTR) failFile("read", name_, errno);
    }
  }

  int fd_;
  std::string name_;
  std::array<char, 16384> buffer_{};
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
};

// The numbers of a line, with room for a row name that is dropped.
struct LineNumbers {
  int count = 0;  // at most kMaxNumbersPerLine once the line is read
  std::array<double, kMaxNumbersPerLine + 1> value{};
};

enum class LineKind { numeric, blank, nonNumeric };

struct LineReading {
  LineKind kind = LineKind::numeric;
  LineFault fault = LineFault::noNumber;  // of a non-numeric line
  std::string_view text;                  // the token at fault, inside the line
};

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Token {
  std::string_view text;  // without its quotes
  bool quoted = false;
};

// Takes the next token off rest; false when only separators are left. A token in
// double quotes ends at the closing quote, which must be followed by a separator or
// the end of the line; anything else runs to the next separator.
bool takeToken(std::string_view& rest, Token& token) {
  std::size_t start = 0;
  while (start < rest.size() && isSeparator(rest[start])) ++start;
  if (start == rest.size()) return false;
  if (rest[start] == '"') {
    const std::size_t close = rest.find('"', start + 1);
    if (close != std::string_view::npos &&
        (close + 1 == rest.size() || isSeparator(rest[close + 1]))) {
      token = {rest.substr(start + 1, close - start - 1), true};
      rest.remove_prefix(close + 1);
      return true;
    }
  }
  std::size_t end = start;
  while (end < rest.size() && !isSeparator(rest[end])) ++end;
  token = {rest.substr(start, end - start), false};
  rest.remove_prefix(end);
  return true;
}

// Reads a line into its numbers (the first 50 are kept, after a dropped row name).
LineReading readLine(std::string_view line, LineNumbers& numbers) {
  numbers.count = 0;
  int tokens = 0;
  bool firstQuoted = false;
  std::string_view rest = line;
  Token token;
  while (takeToken(rest, token)) {
    double value = 0.0;
    switch (readDataNumber(token.text, value)) {
      case DataNumber::notANumber:
        return {LineKind::nonNumeric, LineFault::notANumber, token.text};
      case DataNumber::tooLarge:
        return {LineKind::nonNumeric, LineFault::tooLarge, token.text};
      case DataNumber::number:
        break;
    }
    if (tokens++ == 0) firstQuoted = token.quoted;
    if (numbers.count < static_cast<int>(numbers.value.size())) numbers.value[numbers.count++] = value;
  }
  if (tokens == 0) {
    const bool blank = std::all_of(line.begin(), line.end(), isBlankOrTab);
    return {blank ? LineKind::blank : LineKind::nonNumeric, LineFault::noNumber, {}};
  }
  // R's row names: "1",1949,112 is the index 1949 and the observation 112.
  if (firstQuoted && tokens >= 3) {
    std::copy(numbers.value.begin() + 1, numbers.value.begin() + numbers.count, numbers.value.begin());
    --numbers.count;
  }
  numbers.count = std::min(numbers.count, kMaxNumbersPerLine);
  return {};
}

// What the listener is told of the line that ends a reading.
LineProblem problemOf(int line, const LineReading& reading) {
  return {line, reading.fault, Text(reading.text)};
}

enum class Layout { undecided, singleColumn, indexAndObservation, joined };

// The (index, observation) pairs of one reading.
struct Points {
  int count = 0;
  std::array<double, kMaxPoints> index{};
  std::array<double, kMaxPoints> observation{};

  void append(double i, double x) {
    index[count] = i;
    observation[count] = x;
    ++count;
  }
};

// Whether only lines of blanks and tabs are left (they are read).
bool restIsBlank(DataLines& lines) {
  LineNumbers scratch;
  while (!lines.atEnd()) {
    if (readLine(lines.next(), scratch).kind != LineKind::blank) return false;
  }
  return true;
}

// Whether a line of numbers follows, after any lines of blanks and tabs (they are read).
bool numbersFollow(DataLines& lines) {
  LineNumbers scratch;
  while (!lines.atEnd()) {
    const LineKind kind = readLine(lines.next(), scratch).kind;
    if (kind != LineKind::blank) return kind == LineKind::numeric;
  }
  return false;
}

// Reads the lines of the file into points, telling the listener of each decision;
// at most capacity points. Returns the layout the first numeric line fixed.
Layout readPoints(DataLines& lines, int capacity, Points& points, ReadingListener& listener) {
  int linesRead = 0;
  bool alertShown = false;
  // A blank line at the top is a non-numeric line only when content follows it.
  bool alertPending = false;
  bool stop = false;
  bool lineDropped = false;  // a joined line that would pass the capacity
  Layout layout = Layout::undecided;
  LineNumbers numbers;
  while (!stop && points.count < capacity) {
    const Text line = lines.next();
    ++linesRead;
    const LineReading reading = readLine(line, numbers);
    const bool atTop = linesRead <= kTitleLines;
    const int k = numbers.count;
    if (reading.kind == LineKind::blank && linesRead > 1) {
      if (atTop) {
        alertPending = alertPending || !alertShown;
        if (lines.atEnd()) stop = true;
        continue;
      }
      if (restIsBlank(lines)) break;  // blank lines at the end are no content
    }
    if (alertPending) {
      listener.nonNumericAtTop();
      alertShown = true;
      alertPending = false;
    }
    if (reading.kind != LineKind::numeric) {
      if (!atTop) {
        listener.nonNumericBelowTop(points.count, problemOf(linesRead, reading));
        stop = true;
      } else if (!alertShown) {
        listener.nonNumericAtTop();
        alertShown = true;
      }
    } else if (layout == Layout::indexAndObservation && k == 1) {
      // An index without its observation: stop rather than misread the rest.
      listener.nonNumericBelowTop(
          points.count, {linesRead, LineFault::indexWithoutObservation, Text()});
      stop = true;
    } else {
      // A joined line adds all its numbers; a line of the other layouts adds one point.
      const bool joining = layout == Layout::joined || (layout == Layout::undecided && k >= 3);
      const bool overCapacity = points.count + (joining ? k : 1) > capacity;
      if (overCapacity) stop = true;
      if (layout == Layout::undecided) {
        if (k == 1) {
          listener.singleColumn();
          layout = Layout::singleColumn;
        } else if (k == 2) {
          listener.indexAndObservation();
          layout = Layout::indexAndObservation;
        } else if (listener.joinLines(k)) {
          layout = Layout::joined;
        } else {
          stop = true;
        }
      }
      switch (layout) {
        case Layout::singleColumn:
          points.append(points.count, numbers.value[0]);
          break;
        case Layout::indexAndObservation:
          points.append(numbers.value[0], numbers.value[1]);
          break;
        case Layout::joined:
          if (overCapacity) {
            lineDropped = true;
          } else {
            for (int j = 0; j < k; ++j) points.append(points.count, numbers.value[j]);
          }
          break;
        case Layout::undecided:
          break;
      }
    }
    if (lines.atEnd()) stop = true;
  }
  if (lineDropped || (points.count >= capacity && numbersFollow(lines))) {
    listener.moreObservations(points.count);
  }
  return layout;
}

// Indices are written rounded: to 15 significant digits by R and spreadsheets
// (1949.08333333333), to fewer by some programs (a time printed with 6 decimals), and
// 0.1, 0.2, 0.3 are rounded again as doubles. A step equals the first when the two
// differ by at most 1e-9 of the largest magnitude of the indices involved (four
// roundings of numbers written with 10 significant digits) and by at most 1e-4 of the
// first step, so that a clock near 1.7e9 seconds stepping 60 and then 61 is not linear.
bool sameStep(double first, double step, double magnitude) {
  const double difference = std::fabs(step - first);
  return difference <= 1e-9 * magnitude && difference <= 1e-4 * std::fabs(first);
}

}  // namespace

DataNumber readDataNumber(std::string_view token, double& value) {
  std::string_view s = token;
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // the mantissa: digits with at most one point
  std::size_t i = 0;
  int digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (isDigit(s[i])) {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i == 0) return DataNumber::notANumber;
  // the exponent: 'e' or 'E', an optional sign, digits
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    if (digits == 0) return DataNumber::notANumber;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == exponentStart) return DataNumber::notANumber;
  }
  if (i != s.size()) return DataNumber::notANumber;
  // A point alone is zero, as at the console.
  double magnitude = 0.0;
  if (digits > 0) {
    magnitude = numberFromText(s);
  }
  if (!(magnitude <= kLargestDataMagnitude)) return DataNumber::tooLarge;
  value = negative ? -magnitude : magnitude;
  return DataNumber::number;
}

FileOpening readSeriesFile(const Text& name, SeriesInfo& series, SeriesValues& values,
                           std::int16_t lastIndex, ReadingListener& listener) {
  int fd = -1;
  const FileOpening opening = openRegularFile(name, fd);
  if (opening != FileOpening::read) return opening;
  Points points;
  Layout layout;
  {
    DataLines lines(fd, name);
    layout = readPoints(lines, std::clamp(lastIndex + 1, 0, kMaxPoints), points, listener);
  }
  const int n = points.count;
  series.n = static_cast<std::int16_t>(n);

  // The index is linear when every step equals the first, monotonic when no step is
  // negative; a single point counts as linear.
  bool linear = true;
  bool monotonic = true;
  long double sum = 0.0L;
  for (int i = 0; i < n; ++i) {
    const double index = points.index[i];
    const double x = points.observation[i];
    if (i == 0) {
      series.indexMax = series.indexMin = index;
      series.valueMax = series.valueMin = x;
    } else {
      const double step = index - points.index[i - 1];
      const double magnitude = std::max({std::fabs(index), std::fabs(points.index[i - 1]),
                                         std::fabs(points.index[0]), std::fabs(points.index[1])});
      if (!sameStep(points.index[1] - points.index[0], step, magnitude)) linear = false;
      if (step < 0.0) monotonic = false;
      series.indexMax = std::max(series.indexMax, index);
      series.indexMin = std::min(series.indexMin, index);
      series.valueMax = std::max(series.valueMax, x);
      series.valueMin = std::min(series.valueMin, x);
    }
    sum += x;
    values[i] = x;
  }

  if (layout == Layout::indexAndObservation) {
    listener.indexShape(linear      ? IndexShape::linear
                        : monotonic ? IndexShape::monotonic
                                    : IndexShape::nonMonotonic);
  }
  if (n > 0) {
    series.axisIndexFirst = series.indexMin;
    series.axisIndexLast = series.indexMax;
    series.mean = static_cast<double>(sum / n);
  }
  series.empirical = true;
  series.simulated = false;
  series.empty = false;
  // A new series: nothing of the old one's transforms or name applies to it.
  series.logsTaken = false;
  series.differences = 0;
  series.name = "an unnamed series";
  return FileOpening::read;
}
