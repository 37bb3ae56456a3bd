#include "series/data_file_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/input.h"
#include "platform/terminal/program_exit.h"

namespace {

constexpr int kMaxNumbersPerLine = 50;
// Non-numeric lines are tolerated among this many lines at the top of a file.
constexpr int kTitleLines = 5;

// The lines of an open data file. A line ends at CR, LF or CR LF; characters past
// the 255th of a line are skipped. Read errors end the run (status 3).
class DataLines {
 public:
  explicit DataLines(const Text& name) : name_(name.str()) {
    file_ = std::fopen(name_.c_str(), "rb");
    if (file_ == nullptr) failFile("open", name_, errno);
  }
  ~DataLines() { std::fclose(file_); }
  DataLines(const DataLines&) = delete;
  DataLines& operator=(const DataLines&) = delete;

  // The next line without its end; at the end of the file an empty line.
  Text next() {
    Text line;
    for (;;) {
      const int c = get();
      if (c == EOF || c == '\n') break;
      if (c == '\r') {
        const int after = get();
        if (after != '\n' && after != EOF) std::ungetc(after, file_);
        break;
      }
      line.push_back(static_cast<char>(c));  // cut after the 255th character
    }
    return line;
  }

  // True when no character is left after the line just read.
  bool atEnd() {
    const int c = get();
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
  }

 private:
  int get() {
    const int c = std::fgetc(file_);
    if (c == EOF && std::ferror(file_)) failFile("read", name_, errno);
    return c;
  }

  std::string name_;
  std::FILE* file_ = nullptr;
};

struct LineNumbers {
  int count = 0;  // at most kMaxNumbersPerLine
  std::array<double, kMaxNumbersPerLine> value{};
};

bool isDataCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.' || c == ' ' ||
         c == '\t';
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A plain decimal number with an optional sign: '+' or '-', then digits with at most
// one point ('5.', '.5' and '.' pass as the console's numbers do). A lone sign, an
// inner sign and a second point do not pass.
bool isDataNumber(std::string_view token) {
  if (!token.empty() && token.front() == '+') {
    token.remove_prefix(1);
    if (!token.empty() && token.front() == '-') return false;
  }
  return isRealText(token) && token != "-";
}

double dataNumberValue(std::string_view token) {
  if (token.front() == '+') token.remove_prefix(1);
  return realTextValue(token);
}

// Splits a numeric line into its numbers (the first 50 are kept). Returns false for a
// non-numeric line: an empty one, one with a character outside the data set, one
// without any number, or one holding a token that is not a number.
bool readNumbers(std::string_view line, LineNumbers& numbers) {
  numbers.count = 0;
  if (!std::all_of(line.begin(), line.end(), isDataCharacter)) return false;
  std::size_t pos = 0;
  bool anyNumber = false;
  while (pos < line.size()) {
    while (pos < line.size() && isSeparator(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !isSeparator(line[pos])) ++pos;
    if (pos == start) break;
    const std::string_view token = line.substr(start, pos - start);
    if (!isDataNumber(token)) return false;
    anyNumber = true;
    if (numbers.count < kMaxNumbersPerLine) numbers.value[numbers.count++] = dataNumberValue(token);
  }
  return anyNumber;
}

enum class Layout { Undecided, SingleColumn, IndexAndObservation, Joined };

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

// Reads the lines of the file into points, telling the listener of each decision;
// at most capacity points. Returns the layout the first numeric line fixed.
Layout readPoints(DataLines& lines, int capacity, Points& points, ReadingListener& listener) {
  int linesRead = 0;
  bool alertShown = false;
  bool stop = false;
  Layout layout = Layout::Undecided;
  LineNumbers numbers;
  while (!stop && points.count < capacity) {
    const Text line = lines.next();
    ++linesRead;
    const bool numeric = readNumbers(line, numbers);
    const int k = numbers.count;
    if (!numeric) {
      if (linesRead > kTitleLines) {
        listener.nonNumericBelowTop(points.count);
        stop = true;
      } else if (!alertShown) {
        listener.nonNumericAtTop();
        alertShown = true;
      }
    } else if (layout == Layout::IndexAndObservation && k == 1) {
      // An index without its observation: stop rather than misread the rest.
      listener.nonNumericBelowTop(points.count);
      stop = true;
    } else {
      // A joined line adds all its numbers; a line of the other layouts adds one point.
      const bool joining = layout == Layout::Joined || (layout == Layout::Undecided && k >= 3);
      if (points.count + (joining ? k : 1) > capacity) stop = true;
      if (layout == Layout::Undecided) {
        if (k == 1) {
          listener.singleColumn();
          layout = Layout::SingleColumn;
        } else if (k == 2) {
          listener.indexAndObservation();
          layout = Layout::IndexAndObservation;
        } else if (listener.joinLines(k)) {
          layout = Layout::Joined;
        } else {
          stop = true;
        }
      }
      switch (layout) {
        case Layout::SingleColumn:
          points.append(points.count, numbers.value[0]);
          break;
        case Layout::IndexAndObservation:
          points.append(numbers.value[0], numbers.value[1]);
          break;
        case Layout::Joined:
          if (!stop) {
            for (int j = 0; j < k; ++j) points.append(points.count, numbers.value[j]);
          }
          break;
        case Layout::Undecided:
          break;
      }
    }
    if (lines.atEnd()) stop = true;
  }
  return layout;
}

}  // namespace

void readSeriesFile(const Text& name, SeriesInfo& series, SeriesValues& values,
                    std::int16_t lastIndex, ReadingListener& listener) {
  Points points;
  Layout layout;
  {
    DataLines lines(name);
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
      if (step != points.index[1] - points.index[0]) linear = false;
      if (step < 0.0) monotonic = false;
      series.indexMax = std::max(series.indexMax, index);
      series.indexMin = std::min(series.indexMin, index);
      series.valueMax = std::max(series.valueMax, x);
      series.valueMin = std::min(series.valueMin, x);
    }
    sum += x;
    values[i] = x;
  }

  if (layout == Layout::IndexAndObservation) {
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
}
