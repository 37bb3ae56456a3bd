#include "series/data_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

  // Back to the start of the file, past its byte-order mark.
  void rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) failFile("read", name_, errno);
    pos_ = 0;
    size_ = 0;
    if (fill() && std::string_view(buffer_.data(), size_).starts_with(kByteOrderMark)) {
      pos_ = kByteOrderMark.size();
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

// The numbers of a line, with room for a row name that is dropped; a missing value
// holds 0 and is marked.
struct LineNumbers {
  int count = 0;  // at most kMaxNumbersPerLine once the line is read
  std::array<double, kMaxNumbersPerLine + 1> value{};
  std::array<bool, kMaxNumbersPerLine + 1> missing{};
};

enum class LineKind { numeric, blank, nonNumeric };

struct LineReading {
  LineKind kind = LineKind::numeric;
  LineFault fault = LineFault::noNumber;  // of a non-numeric line
  std::string_view text;                  // the token at fault, inside the line
};

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// How the tokens of a line are told apart: blanks and tabs always separate, and so
// does the delimiter (',' or ';'), around which an empty field is a missing value.
// Where the comma is no delimiter it is a decimal mark.
struct LineSyntax {
  char delimiter = ',';  // '\0': only blanks and tabs separate

  bool separates(char c) const { return isBlankOrTab(c) || (delimiter != '\0' && c == delimiter); }
  bool commaIsDecimal() const { return delimiter != ','; }
};

// Whether the line holds a semicolon outside double quotes.
bool holdsSemicolon(std::string_view line) {
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) return true;
  }
  return false;
}

// The syntax of a line: a semicolon makes it a line of a decimal-comma
// spreadsheet; otherwise commas separate unless the file's commas are decimal marks.
LineSyntax syntaxOf(std::string_view line, bool commaIsDecimal) {
  if (holdsSemicolon(line)) return {';'};
  return {commaIsDecimal ? '\0' : ','};
}

struct Token {
  std::string_view text;  // without its quotes
  bool quoted = false;
  bool empty = false;     // an empty field between delimiters
};

// Where the tokenizer stands between the delimiters of a line.
struct FieldState {
  bool tokenless = true;       // no token since the last delimiter or the start
  bool delimiterSeen = false;  // the line holds a delimiter so far
};

// Takes the next token off rest; false when nothing but blanks and tabs is left. A
// token in double quotes ends at the closing quote, which must be followed by a
// separator or the end of the line; anything else runs to the next separator. A
// delimiter with no token since the previous one (or the start of the line) gives an
// empty field before it, and a delimiter that ends the line one after it.
bool takeToken(std::string_view& rest, const LineSyntax& syntax, FieldState& state, Token& token) {
  for (;;) {
    std::size_t start = 0;
    while (start < rest.size() && isBlankOrTab(rest[start])) ++start;
    rest.remove_prefix(start);
    if (rest.empty()) {
      if (!state.delimiterSeen || !state.tokenless) return false;
      state.tokenless = false;  // the empty field that ends the line, given once
      token = {{}, false, true};
      return true;
    }
    if (syntax.delimiter == '\0' || rest.front() != syntax.delimiter) break;
    rest.remove_prefix(1);
    state.delimiterSeen = true;
    if (state.tokenless) {
      token = {{}, false, true};
      return true;
    }
    state.tokenless = true;
  }
  state.tokenless = false;
  if (rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close != std::string_view::npos &&
        (close + 1 == rest.size() || syntax.separates(rest[close + 1]))) {
      token = {rest.substr(1, close - 1), true, false};
      rest.remove_prefix(close + 1);
      return true;
    }
  }
  std::size_t end = 0;
  while (end < rest.size() && !syntax.separates(rest[end])) ++end;
  token = {rest.substr(0, end), false, false};
  rest.remove_prefix(end);
  return true;
}

bool isMissingToken(const Token& token) {
  return token.empty || token.text.empty() || token.text == "NA" || token.text == "NaN" ||
         token.text == ".";
}

// Reads a number whose decimal mark may be a comma: one comma in a token without a
// point is taken for a point.
DataNumber readNumberWithComma(std::string_view text, double& value) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos ||
      text.find('.') != std::string_view::npos) {
    return readDataNumber(text, value);
  }
  std::array<char, kMaxTextLength> copy{};
  const std::size_t size = std::min(text.size(), copy.size());
  std::copy_n(text.begin(), size, copy.begin());
  copy[comma] = '.';
  return readDataNumber(std::string_view(copy.data(), size), value);
}

// Reads a line into its numbers and missing values (the first 50 are kept, after a
// dropped row name).
LineReading readLine(std::string_view line, LineNumbers& numbers, bool commaIsDecimal) {
  const LineSyntax syntax = syntaxOf(line, commaIsDecimal);
  numbers.count = 0;
  int tokens = 0;
  bool rowName = false;  // the first token is a quoted number
  FieldState state;
  std::string_view rest = line;
  Token token;
  while (takeToken(rest, syntax, state, token)) {
    double value = 0.0;
    const bool missing = isMissingToken(token);
    if (!missing) {
      const DataNumber number = syntax.commaIsDecimal() || token.quoted
                                    ? readNumberWithComma(token.text, value)
                                    : readDataNumber(token.text, value);
      switch (number) {
        case DataNumber::notANumber:
          return {LineKind::nonNumeric, LineFault::notANumber, token.text};
        case DataNumber::tooLarge:
          return {LineKind::nonNumeric, LineFault::tooLarge, token.text};
        case DataNumber::number:
          break;
      }
    }
    if (tokens++ == 0) rowName = token.quoted && !missing;
    if (numbers.count < static_cast<int>(numbers.value.size())) {
      numbers.value[numbers.count] = missing ? 0.0 : value;
      numbers.missing[numbers.count] = missing;
      ++numbers.count;
    }
  }
  if (tokens == 0) {
    const bool blank = std::all_of(line.begin(), line.end(), isBlankOrTab);
    return {blank ? LineKind::blank : LineKind::nonNumeric, LineFault::noNumber, {}};
  }
  // R's row names: "1",1949,112 is the index 1949 and the observation 112.
  if (rowName && tokens >= 3) {
    std::copy(numbers.value.begin() + 1, numbers.value.begin() + numbers.count, numbers.value.begin());
    std::copy(numbers.missing.begin() + 1, numbers.missing.begin() + numbers.count,
              numbers.missing.begin());
    --numbers.count;
  }
  numbers.count = std::min(numbers.count, kMaxNumbersPerLine);
  return {};
}

// What the listener is told of the line that ends a reading.
LineProblem problemOf(int line, const LineReading& reading) {
  return {line, reading.fault, Text(reading.text)};
}

// A line of two unsigned integers joined by one comma and nothing else: "1,5".
bool isIntegerPair(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isBlankOrTab(line[i])) ++i;
  const std::size_t firstDigits = i;
  while (i < line.size() && isDigit(line[i])) ++i;
  if (i == firstDigits || i == line.size() || line[i] != ',') return false;
  const std::size_t secondDigits = ++i;
  while (i < line.size() && isDigit(line[i])) ++i;
  if (i == secondDigits) return false;
  while (i < line.size() && isBlankOrTab(line[i])) ++i;
  return i == line.size();
}

// A heading that names two columns: two comma-separated names, each one word
// (quoted or not), as "time","value" or year, count.
bool namesTwoColumns(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) {
    return false;
  }
  const auto isName = [](std::string_view field) {
    while (!field.empty() && isBlankOrTab(field.front())) field.remove_prefix(1);
    while (!field.empty() && isBlankOrTab(field.back())) field.remove_suffix(1);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
      field = field.substr(1, field.size() - 2);
    }
    return !field.empty() && std::none_of(field.begin(), field.end(), isBlankOrTab);
  };
  return isName(line.substr(0, comma)) && isName(line.substr(comma + 1));
}

enum class Layout { undecided, singleColumn, indexAndObservation, joined };

// The (index, observation) pairs of one reading, each with the line it came from
// and whether its index or observation is missing (1) or not (0). The first count
// entries are the points; the columns grow with the file read (up to the capacity
// of a series, 22 bytes a point), so a short file takes little room, and none of it
// on the stack.
struct Points {
  int count = 0;
  std::vector<double> index;
  std::vector<double> observation;
  std::vector<std::uint8_t> indexMissing;
  std::vector<std::uint8_t> observationMissing;
  std::vector<int> line;

  void append(int fromLine, double i, bool iMissing, double x, bool xMissing) {
    const auto at = static_cast<std::size_t>(count);
    if (at == index.size()) {
      index.push_back(i);
      observation.push_back(x);
      indexMissing.push_back(iMissing ? 1 : 0);
      observationMissing.push_back(xMissing ? 1 : 0);
      line.push_back(fromLine);
    } else {
      index[at] = i;
      observation[at] = x;
      indexMissing[at] = iMissing ? 1 : 0;
      observationMissing[at] = xMissing ? 1 : 0;
      line[at] = fromLine;
    }
    ++count;
  }
  bool complete(int i) const { return !indexMissing[i] && !observationMissing[i]; }
};

// Whether only lines of blanks and tabs are left (they are read).
bool restIsBlank(DataLines& lines, bool commaIsDecimal) {
  LineNumbers scratch;
  while (!lines.atEnd()) {
    if (readLine(lines.next(), scratch, commaIsDecimal).kind != LineKind::blank) return false;
  }
  return true;
}

// Whether a line of numbers follows, after any lines of blanks and tabs (they are read).
bool numbersFollow(DataLines& lines, bool commaIsDecimal) {
  LineNumbers scratch;
  while (!lines.atEnd()) {
    const LineKind kind = readLine(lines.next(), scratch, commaIsDecimal).kind;
    if (kind != LineKind::blank) return kind == LineKind::numeric;
  }
  return false;
}

// Whether the commas of the file may be decimal marks: every data line is an integer
// pair, and the lines above them are at most five of titles (blank lines aside),
// none naming two columns. Reads the whole file at most; it stops at the first line
// that rules the question out.
bool commaIsAmbiguous(DataLines& lines) {
  int linesRead = 0;
  bool pairSeen = false;
  LineNumbers scratch;
  while (!lines.atEnd()) {
    const Text line = lines.next();
    ++linesRead;
    if (isIntegerPair(line.view())) {
      pairSeen = true;
      continue;
    }
    const LineKind kind = readLine(line.view(), scratch, false).kind;
    if (kind == LineKind::blank) continue;
    if (pairSeen || kind == LineKind::numeric || linesRead > kTitleLines ||
        namesTwoColumns(line.view())) {
      return false;
    }
  }
  return pairSeen;
}

// What one reading found, beyond its points.
struct ReadingResult {
  Layout layout = Layout::undecided;
  int droppedAtStart = 0;  // missing values (or lines) before the first number, not stored
  int missingRead = 0;     // missing values met on the data lines, dropped or stored
  bool numberSeen = false;
};

// Reads the lines of the file into points, telling the listener of each decision;
// at most capacity points. Missing values before the first number (in the
// index-and-observation layout, lines before the first complete line) are counted,
// not stored.
ReadingResult readPoints(DataLines& lines, int capacity, bool ambiguousComma, Points& points,
                         ReadingListener& listener) {
  ReadingResult result;
  int linesRead = 0;
  int position = 0;  // the index of the next value in the single-column and joined layouts
  bool commaIsDecimal = false;
  bool alertShown = false;
  // A blank line at the top is a non-numeric line only when content follows it.
  bool alertPending = false;
  bool stop = false;
  bool lineDropped = false;  // a joined line that would pass the capacity
  Layout& layout = result.layout;
  LineNumbers numbers;
  while (!stop && points.count < capacity) {
    const Text line = lines.next();
    ++linesRead;
    LineReading reading = readLine(line.view(), numbers, commaIsDecimal);
    const bool atTop = linesRead <= kTitleLines;
    if (reading.kind == LineKind::blank && linesRead > 1) {
      if (atTop) {
        alertPending = alertPending || !alertShown;
        if (lines.atEnd()) stop = true;
        continue;
      }
      if (restIsBlank(lines, commaIsDecimal)) break;  // blank lines at the end are no content
    }
    if (alertPending) {
      listener.nonNumericAtTop();
      alertShown = true;
      alertPending = false;
    }
    if (reading.kind == LineKind::numeric && layout == Layout::undecided && ambiguousComma &&
        listener.commaIsDecimalMark(linesRead, line)) {
      commaIsDecimal = true;
      reading = readLine(line.view(), numbers, commaIsDecimal);
    }
    const int k = numbers.count;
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
      // The tokens a line gives: all of a joined line, the first of a single column,
      // the first two of an index-and-observation line.
      const Layout lineLayout = layout != Layout::undecided ? layout
                                : k == 1                   ? Layout::singleColumn
                                : k == 2                   ? Layout::indexAndObservation
                                                           : Layout::joined;
      const int used = lineLayout == Layout::joined ? k
                       : lineLayout == Layout::indexAndObservation ? 2
                                                                  : 1;
      // Missing values before the first number are not stored.
      int leadingMissing = 0;
      if (!result.numberSeen) {
        if (lineLayout == Layout::indexAndObservation) {
          leadingMissing = numbers.missing[0] || numbers.missing[1] ? used : 0;
        } else {
          while (leadingMissing < used && numbers.missing[leadingMissing]) ++leadingMissing;
        }
      }
      // A joined line adds all its numbers; a line of the other layouts adds one point.
      const bool joining = lineLayout == Layout::joined;
      const int adding = joining ? k - leadingMissing : (leadingMissing > 0 ? 0 : 1);
      const bool overCapacity = points.count + adding > capacity;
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
      const int lineMissing = static_cast<int>(
          std::count(numbers.missing.begin(), numbers.missing.begin() + used, true));
      switch (layout) {
        case Layout::singleColumn:
          result.missingRead += lineMissing;
          if (leadingMissing > 0) {
            ++result.droppedAtStart;
          } else {
            points.append(linesRead, position, false, numbers.value[0], numbers.missing[0]);
          }
          ++position;
          break;
        case Layout::indexAndObservation:
          result.missingRead += lineMissing;
          if (leadingMissing > 0) {
            ++result.droppedAtStart;
          } else {
            points.append(linesRead, numbers.value[0], numbers.missing[0], numbers.value[1],
                          numbers.missing[1]);
          }
          break;
        case Layout::joined:
          if (overCapacity) {
            lineDropped = true;
          } else {
            result.missingRead += lineMissing;
            result.droppedAtStart += leadingMissing;
            position += leadingMissing;
            for (int j = leadingMissing; j < k; ++j) {
              points.append(linesRead, position++, false, numbers.value[j], numbers.missing[j]);
            }
          }
          break;
        case Layout::undecided:
          break;
      }
      if (points.count > 0) result.numberSeen = true;
    }
    if (lines.atEnd()) stop = true;
  }
  if (lineDropped || (points.count >= capacity && numbersFollow(lines, commaIsDecimal))) {
    listener.moreObservations(points.count);
  }
  return result;
}

// Fills the missing entries of column[0..n-1] on the line between the known ones
// around each gap, by position; the first and the last entries are known. A filled
// value is kept between its neighbours, which rounding could pass by a unit in the
// last place, so that no value passes the largest a data file holds.
void interpolate(std::span<double> column, std::span<const std::uint8_t> missing) {
  int known = 0;
  const int n = static_cast<int>(column.size());
  for (int i = 1; i < n; ++i) {
    if (missing[i]) continue;
    const double from = column[known];
    const double to = column[i];
    for (int j = known + 1; j < i; ++j) {
      const double t = static_cast<double>(j - known) / (i - known);
      column[j] = std::clamp(from + (to - from) * t, std::min(from, to), std::max(from, to));
    }
    known = i;
  }
}

// Drops the incomplete points at the end and asks what to do with missing values
// inside; the points are then complete, or none are left.
void settleMissingValues(const ReadingResult& result, Points& points, ReadingListener& listener) {
  if (result.missingRead == 0) return;
  if (!result.numberSeen) {
    points.count = 0;
    listener.allMissing(result.missingRead, result.layout == Layout::indexAndObservation);
    return;
  }
  const bool pairs = result.layout == Layout::indexAndObservation;
  MissingValues missing;
  missing.pairs = pairs;
  missing.droppedAtStart = result.droppedAtStart;
  while (points.count > 0 && !points.complete(points.count - 1)) {
    --points.count;
    ++missing.droppedAtEnd;
  }
  int firstGap = -1;
  for (int i = 0; i < points.count; ++i) {
    if (points.complete(i)) continue;
    if (firstGap < 0) firstGap = i;
    missing.within += (points.indexMissing[i] ? 1 : 0) + (points.observationMissing[i] ? 1 : 0);
  }
  if (firstGap >= 0) missing.firstLine = points.line[firstGap];
  const MissingChoice choice = listener.missingValues(missing);
  if (firstGap < 0) return;
  switch (choice) {
    case MissingChoice::readToFirst:
      points.count = firstGap;
      break;
    case MissingChoice::interpolate: {
      const auto n = static_cast<std::size_t>(points.count);
      interpolate(std::span(points.index.data(), n), std::span(points.indexMissing.data(), n));
      interpolate(std::span(points.observation.data(), n),
                  std::span(points.observationMissing.data(), n));
      break;
    }
    case MissingChoice::stop:
      points.count = 0;
      break;
  }
}

// Tells the listener how the first three data lines that gave points were read.
void tellFirstLines(const Points& points, Layout layout, ReadingListener& listener) {
  constexpr int kLinesShown = 3;
  std::array<LineReadAs, kLinesShown> shown{};
  int lines = 0;
  for (int i = 0; i < points.count; ++i) {
    if (lines == 0 || shown[lines - 1].line != points.line[i]) {
      if (lines == kLinesShown) break;
      shown[lines++].line = points.line[i];
    }
    LineReadAs& read = shown[lines - 1];
    if (read.points < kShownPerLine) {
      const auto j = static_cast<std::size_t>(read.points);
      read.index[j] = points.index[i];
      read.value[j] = points.observation[i];
      read.indexFilled[j] = points.indexMissing[i];
      read.valueFilled[j] = points.observationMissing[i];
    }
    ++read.points;
  }
  if (lines > 0) {
    listener.firstLinesRead(std::span(shown.data(), static_cast<std::size_t>(lines)),
                            layout == Layout::joined);
  }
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

Text seriesNameOfFile(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
  if (base.empty()) return Text("an unnamed series");
  return Text(base);
}

FileOpening readSeriesFile(const Text& name, SeriesInfo& series, SeriesValues& values,
                           std::int16_t lastIndex, ReadingListener& listener) {
  int fd = -1;
  const FileOpening opening = openRegularFile(name, fd);
  if (opening != FileOpening::read) return opening;
  Points points;
  ReadingResult result;
  {
    DataLines lines(fd, name);
    const bool ambiguousComma = commaIsAmbiguous(lines);
    lines.rewind();
    result = readPoints(lines, std::clamp(lastIndex + 1, 0, kMaxPoints), ambiguousComma, points,
                        listener);
  }
  settleMissingValues(result, points, listener);
  const Layout layout = result.layout;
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

  tellFirstLines(points, layout, listener);
  if (layout == Layout::indexAndObservation && n > 0) {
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
  // A new series: nothing of the old one's transforms or name applies to it; it
  // goes by the name of its file.
  series.logsTaken = false;
  series.differences = 0;
  series.transforms = TransformChain{};
  series.name = seriesNameOfFile(name.view());
  return FileOpening::read;
}
