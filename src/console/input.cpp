#include "console/input.h"

#include <string>

#include "console/screen_pages.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/terminal.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The innermost copy open, or nullptr.
ConsoleCopy* openCopy = nullptr;

// The count of the rows of a screen (screen_pages.h): the terminal's clears when
// it began, the lines read on the screen before its page began, the rows written
// on the page, and the text of a line begun by write and not yet ended.
struct Paging {
  unsigned long clears = 0;
  unsigned long readsBefore = 0;
  int shown = 0;
  std::string open;
};
Paging paging;
int pagedScreens = 0;  // the PagedScreens living

// A clear starts a new screen; the rows of the page so far, each line typed one.
int pageRows() {
  const Terminal& t = terminal();
  if (t.clears() != paging.clears) {
    paging.clears = t.clears();
    paging.readsBefore = 0;
    paging.shown = 0;
  }
  return paging.shown + static_cast<int>(t.readsSinceClear() - paging.readsBefore);
}

// Before the first text of a line: the prompt, a line read and the prompt's row
// erased when the line would push a row of the page off the screen.
void startLine(std::string_view text) {
  if (pagedScreens == 0 || !pagingAvailable()) return;
  const ConsoleSize size = consoleSize();
  if (!pageEndsBefore(pageRows(), text, size.rows, size.columns)) return;
  Terminal& t = terminal();
  t.out() << kPagePrompt;
  t.readLine();
  // up to the prompt's row and clear it: the next line takes its place
  t.out() << "\x1b[1A\x1b[2K";
  paging.readsBefore = t.readsSinceClear();
  paging.shown = 0;
}

// A line ended: its rows count.
void endLine(std::string_view text) {
  if (!pagingAvailable()) return;
  pageRows();
  paging.shown += rowsOf(text, consoleSize().columns);
}

// Text written through the count, lines ended by '\n'.
void writeCounted(ConsoleOutput& out, std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    const std::string_view part = text.substr(0, end);
    if (paging.open.empty()) startLine(part);
    out << part;
    if (end == std::string_view::npos) {
      paging.open += part;
      return;
    }
    out << '\n';
    paging.open += part;
    endLine(paging.open);
    paging.open.clear();
    text.remove_prefix(end + 1);
  }
}

}  // namespace

ConsoleCopy::ConsoleCopy() : outer_(openCopy) { openCopy = this; }

ConsoleCopy::~ConsoleCopy() { openCopy = outer_; }

void ConsoleCopy::append(std::string_view text) {
  for (ConsoleCopy* copy = this; copy != nullptr; copy = copy->outer_) copy->text_ += text;
}

PagedScreen::PagedScreen() { ++pagedScreens; }

PagedScreen::~PagedScreen() { --pagedScreens; }

void write(std::string_view text) {
  writeCounted(terminal().out(), text);
  if (openCopy != nullptr) openCopy->append(text);
}

void writeLine(std::string_view text) {
  ConsoleOutput& out = terminal().out();
  if (paging.open.empty()) startLine(text);
  out << text << '\n';
  paging.open += text;
  endLine(paging.open);
  paging.open.clear();
  if (openCopy != nullptr) {
    openCopy->append(text);
    openCopy->append("\n");
  }
}

bool askYesNo(std::string_view question) {
  for (;;) {
    writeCounted(terminal().out(), std::string(question) + " Y/N?\n");
    const char c = terminal().readFirstCharacter();
    if (c == 'Y' || c == 'y') return true;
    if (c == 'N' || c == 'n') return false;
  }
}

std::int16_t readCount() {
  for (;;) {
    Text line = terminal().readLine();
    if (line.empty()) continue;
    // Nothing trims the line here, so a blank before or after the digits gets it refused, whereas
    // readReal strips blanks first.
    if (!isIntegerText(line)) {
      soundAlert();
      writeLine("Type a positive integer not exceeding 50! ");
      continue;
    }
    const std::int32_t v = integerTextValue(line);
    // Five characters hold at most 99999, so v cannot overflow. The comparison must come before
    // the narrowing to 16 bits, which would change a value such as 40000; the lowest possible
    // value, -9999, fits.
    if (v > 32767) {
      soundAlert();
      writeLine("This integer  exceeds 32767! (Try again).");
      continue;
    }
    return static_cast<std::int16_t>(v);
  }
}

namespace {

// An integer in lo..hi or, when `also` is given, that one value besides.
std::int16_t readIntegerIn(std::int16_t lo, std::int16_t hi, const std::int16_t* also) {
  ConsoleOutput& out = terminal().out();
  for (;;) {
    Text line = terminal().readLine();
    if (line.empty()) continue;
    if (!isIntegerText(line)) {
      soundAlert();
      out << "    Type an integer in the interval [" << lo << ", " << hi << "] " << '\n' << '\n';
      continue;
    }
    const std::int32_t v = integerTextValue(line);
    if (also != nullptr && v == *also) return *also;
    if (v > hi) {
      soundAlert();
      out << "    This integer exceeds " << hi << "! (Try again)." << '\n';
      continue;
    }
    if (v < lo) {
      soundAlert();
      out << "    This integer is less than " << lo << "! (Try again)." << '\n';
      continue;
    }
    return static_cast<std::int16_t>(v);
  }
}

}  // namespace

std::int16_t readIntegerInRange(std::int16_t lo, std::int16_t hi) {
  return readIntegerIn(lo, hi, nullptr);
}

std::int16_t readIntegerInRangeOr(std::int16_t lo, std::int16_t hi, std::int16_t also) {
  return readIntegerIn(lo, hi, &also);
}

double readReal() {
  for (;;) {
    Text line = terminal().readLine();
    trimBlanks(line);
    // An empty line is not skipped as in the integer readers: isRealText refuses it, so it sounds
    // the alert.
    if (isRealText(line)) return realTextValue(line);
    soundAlert();
    write("Type a number ! ");
  }
}

void soundAlert() { terminal().alert(); }

char toLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void clearScreen() { terminal().clear(); }

void writeReturnMark(int blanks) {
  const std::size_t count = static_cast<std::size_t>(blanks < 0 ? 0 : blanks);
  writeCounted(terminal().out(), std::string(count, ' ') + "<RETURN>\n");
}

void waitForReturn(int blanks) {
  writeReturnMark(blanks);
  terminal().readLine();
}

void trimBlanks(Text& s) {
  std::size_t start = 0;
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
  s.erase(0, start);
  // Measured after the erase, which may have shortened s. A text of blanks alone is already empty
  // here, and the end > 0 test keeps the loop from reading before its start.
  std::size_t end = s.size();
  while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  s.truncate(end);
}

bool isIntegerText(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  if (!isDigit(s[0]) && s[0] != '-') return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!isDigit(s[i])) return false;
  }
  return true;
}

std::int32_t integerTextValue(std::string_view s) {
  const bool negative = !s.empty() && s[0] == '-';
  std::int32_t v = 0;
  for (std::size_t i = negative ? 1 : 0; i < s.size(); ++i) v = 10 * v + (s[i] - '0');
  return negative ? -v : v;
}

bool isRealText(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] != '-' && s[0] != '.' && !isDigit(s[0])) return false;
  // The loop starts at the second character, so a leading point is counted here: ".5." reaches 2
  // and is refused.
  int points = s[0] == '.' ? 1 : 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '.') {
      ++points;
    } else if (!isDigit(s[i])) {
      return false;
    }
  }
  return points <= 1;
}

double realTextValue(std::string_view s) {
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  const std::size_t point = s.find('.');
  std::size_t k = 0;
  // k counts the digits after the point. "-12.5" loses its sign, the point is at 2 and k = 4 - 2 -
  // 1 = 1; the digits give 125, and 125 / 10 negated is -12.5.
  if (point != std::string_view::npos) k = s.size() - point - 1;
  double acc = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i == point) continue;
    // acc = 10 acc + digit, held as a double after each step
    acc = 10.0 * acc + static_cast<double>(s[i] - 48);
  }
  double d = 1.0;
  for (std::size_t i = 0; i < k; ++i) d *= 10.0;
  const double result = acc / d;
  return negative ? -result : result;
}
