/*
 * Reads and writes a dialogue line by line through abstract console streams, and keeps the
 * program-wide pointers to the current terminal, the hook run before a read and the time source. A
 * read runs the hook, flushes the output and checks it for failure before taking characters, so a
 * prompt is out before its answer is awaited. Failures and the end of input leave as ProgramExit.
 * The mode decides which control bytes a clear, an alert or a background change sends.
 */
#include "platform/terminal/terminal.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <istream>
#include <ostream>
#include <thread>

#include "platform/terminal/program_exit.h"
#include "platform/terminal/signals.h"

namespace {

// Borrowed, not owned: whoever installs a terminal keeps it alive until another pointer replaces
// it.
Terminal* installed = nullptr;

TimeOfDay clockTimeOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Milliseconds into the current second, cut to hundredths: 987 ms gives 98, so the result stays
  // within 0..99.
  const auto sinceSecond = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
  return TimeOfDay{local.tm_min, local.tm_sec, static_cast<int>(sinceSecond.count() / 10)};
}

// Never null, since the setter turns nullptr back into the clock; timeOfDay can therefore call it
// without a test.
TimeOfDaySource timeSource = clockTimeOfDay;
BeforeReadHook beforeRead = nullptr;

}  // namespace

int StreamInput::get() {
  const int c = in_.get();
  if (c != std::char_traits<char>::eof()) return c;
  in_.clear(in_.rdstate() & ~std::ios::failbit);  // its end stays: a later read ends at once
  return -1;
}

// in_avail can return -1 when the sequence has ended, hence the test for more than zero.
bool StreamInput::hasBuffered() const { return in_.rdbuf()->in_avail() > 0; }

void StreamOutput::write(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void StreamOutput::flush() { out_.flush(); }

Terminal::Terminal(ConsoleInput& in, ConsoleOutput& out, TerminalMode mode)
    : in_(in), out_(out), mode_(mode) {}

// The class declares the two optionals before the references, so they are constructed first and
// in_ and out_ can bind to the objects inside them.
Terminal::Terminal(std::istream& in, std::ostream& out, TerminalMode mode)
    : streamIn_(std::in_place, in), streamOut_(std::in_place, out), in_(*streamIn_), out_(*streamOut_),
      mode_(mode) {}

namespace {

std::string streamFailure(const char* what, int error) {
  return std::string("varelo: cannot ") + what + ": " + std::strerror(error);
}

}  // namespace

void Terminal::watchStreams(const DescriptorInput* input, const DescriptorOutput* output) {
  watchedInput_ = input;
  watchedOutput_ = output;
}

std::string Terminal::outputFailure() const {
  if (watchedOutput_ == nullptr || watchedOutput_->error() == 0) return {};
  return streamFailure("write the output", watchedOutput_->error());
}

Text Terminal::readLine() {
  ++readsSinceClear_;
  if (beforeRead) beforeRead();
  out_.flush();
  // the prompt just written is lost: the user cannot know what is asked
  if (const std::string failure = outputFailure(); !failure.empty()) {
    throw ProgramExit(kExitFileFailure, failure);
  }
  Text line;
  bool sawAnything = false;
  bool lastWasReturn = false;  // a carriage return kept past the 255th character does not count
  std::size_t length = 0;      // of the whole line, beyond the 255 characters kept
  char lastCharacter = 0;
  for (;;) {
    const int c = in_.get();
    if (c < 0) {
      // Comes first, so an exception thrown here takes precedence over the read error and the end
      // of input below.
      if (watchedInput_ != nullptr) watchedInput_->rethrowHookFailure();
      if (watchedInput_ != nullptr && watchedInput_->error() != 0) {
        throw ProgramExit(kExitFileFailure, streamFailure("read the input", watchedInput_->error()));
      }
      // A last line without a newline is still returned; the end is reported by the next call,
      // which reads nothing.
      if (!sawAnything) throw ProgramExit(kExitInputEnded, "varelo: the input ended");
      break;
    }
    sawAnything = true;
    if (c == '\n') break;
    // The size is tested before push_back, so this is true only for a return that still fits in
    // the line.
    lastWasReturn = (c == '\r') && line.size() < kMaxTextLength;
    lastCharacter = static_cast<char>(c);
    line.push_back(lastCharacter);
    ++length;
  }
  // With 254 characters and a return, the return is stored and removed here. With 255 and a
  // return, length is 256 but the return was not kept, so nothing is removed and the line does not
  // count as cut.
  if (lastWasReturn && !line.empty() && line.back() == '\r') line.truncate(line.size() - 1);
  // a carriage return at the end belongs to the line end, not to the line
  lastLineCut_ = length > kMaxTextLength && !(length == kMaxTextLength + 1 && lastCharacter == '\r');
  return line;
}

// The rest of the line is consumed too, so it cannot answer the next question.
char Terminal::readFirstCharacter() {
  const Text line = readLine();
  return line.empty() ? '\n' : line[0];
}

void Terminal::clear() {
  // Both counters change in every mode, even in plain, where no byte is written.
  ++clears_;
  readsSinceClear_ = 0;
  switch (mode_) {
    case TerminalMode::console: out_ << "\x1b[2J\x1b[H"; break;
    case TerminalMode::marked: out_ << '\f'; break;
    case TerminalMode::plain: break;
  }
}

void Terminal::setBackground(int colour) {
  if (mode_ != TerminalMode::console) return;
  // Colour 1 is blue; colour 0 returns to the terminal's own default colours,
  // which is black on the usual dark terminal and keeps text visible on a light one.
  out_ << (colour == 1 ? "\x1b[44m" : "\x1b[0m");
  // Noted so that the SIGCONT handler can put the blue back after a stop.
  noteBlueBackground(colour == 1);
}

void Terminal::alert() {
  switch (mode_) {
    case TerminalMode::console:
      out_ << '\a';
      // Without this flush the bell could sit in the buffer until after the pause.
      out_.flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(90));
      break;
    case TerminalMode::marked: out_ << '\a'; break;
    case TerminalMode::plain: break;
  }
}

Terminal& terminal() { return *installed; }

Terminal* installTerminal(Terminal* t) {
  Terminal* old = installed;
  installed = t;
  return old;
}

void runBeforeReadHook() {
  if (beforeRead) beforeRead();
}

BeforeReadHook setBeforeReadHook(BeforeReadHook hook) {
  const BeforeReadHook old = beforeRead;
  beforeRead = hook;
  return old;
}

TimeOfDay timeOfDay() { return timeSource(); }

TimeOfDaySource setTimeOfDaySource(TimeOfDaySource source) {
  const TimeOfDaySource old = timeSource;
  timeSource = source ? source : clockTimeOfDay;
  return old;
}

std::string fileFailureMessage(const std::string& action, const std::string& fileName,
                               int errorNumber) {
  // the message is a C string: a NUL in the name would cut it short there
  std::string shown;
  for (const char c : fileName) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  std::string message = "varelo: cannot " + action + " " + shown;
  // With errorNumber 0 the message ends after the file's name.
  if (errorNumber != 0) message += std::string(": ") + std::strerror(errorNumber);
  return message;
}

void failFile(const std::string& action, const std::string& fileName, int errorNumber) {
  throw ProgramExit(kExitFileFailure, fileFailureMessage(action, fileName, errorNumber));
}
