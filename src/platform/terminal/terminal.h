// Terminal: the text console every dialogue talks through.
//
// One Terminal holds a console input, a console output and a mode. main()
// installs one over standard input and output (descriptor_streams.h: no iostream);
// tests install one over string streams and compare the transcript exactly.
//
//   mode Console  - output is a real terminal: ANSI colours and clear, BEL plus a
//                   90 ms pause for the alert.
//   mode Plain    - output is a pipe or a file: plain text only, no pauses.
//   mode Marked   - for tests: plain text, and every alert is written as '\a' and
//                   every clear as '\f' where it happens, so transcripts show them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "core/text.h"
#include "platform/terminal/descriptor_streams.h"

enum class TerminalMode { console, plain, marked };

// A console input and output over iostreams (the tests' string streams).
class StreamInput : public ConsoleInput {
 public:
  explicit StreamInput(std::istream& in) : in_(in) {}
  int get() override;
  bool hasBuffered() const override;

 private:
  std::istream& in_;
};

class StreamOutput : public ConsoleOutput {
 public:
  explicit StreamOutput(std::ostream& out) : out_(out) {}
  void write(std::string_view bytes) override;
  void flush() override;

 private:
  std::ostream& out_;
};

class Terminal {
 public:
  Terminal(ConsoleInput& in, ConsoleOutput& out, TerminalMode mode);
  // Over iostreams, through a StreamInput and a StreamOutput of its own.
  Terminal(std::istream& in, std::ostream& out, TerminalMode mode);
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  ConsoleOutput& out() { return out_; }
  // The input, for readers of single keys (keys.h).
  ConsoleInput& in() { return in_; }
  TerminalMode mode() const { return mode_; }
  bool isConsole() const { return mode_ == TerminalMode::console; }

  // Flushes the output, then reads one line. A trailing carriage return belongs to
  // the line end; a line longer than 255 characters is cut and its rest consumed
  // (lastLineCut() then says so). At end of input throws
  // ProgramExit(kExitInputEnded). With watched streams (watchStreams): an output
  // that has failed throws ProgramExit(kExitFileFailure) with "varelo: cannot
  // write the output: <reason>" before the read, and a failed read throws it with
  // "varelo: cannot read the input: <reason>".
  Text readLine();
  // Whether the line readLine returned last was cut to 255 characters.
  bool lastLineCut() const { return lastLineCut_; }

  // The descriptors' input and output under the console, whose failures
  // readLine reports; nullptr for one that is not watched.
  void watchStreams(const DescriptorInput* input, const DescriptorOutput* output);
  // "varelo: cannot write the output: <reason>" when the watched output has
  // failed, otherwise empty.
  std::string outputFailure() const;

  // Flushes, reads one line and returns its first character, or '\n' for an empty line.
  char readFirstCharacter();

  // Fills the console with the current background and homes the cursor.
  void clear();
  // How many clears have been made, and how many lines read since the last: the
  // pages of a long screen count from a clear, each line typed taking a row.
  unsigned long clears() const { return clears_; }
  unsigned long readsSinceClear() const { return readsSinceClear_; }
  // Sets the console background to colour 0 (black: the terminal's own default
  // colours) or 1 (blue); the text colour is kept.
  void setBackground(int colour);
  // The audible alert: BEL and a 90 ms pause on a console.
  void alert();

 private:
  std::optional<StreamInput> streamIn_;
  std::optional<StreamOutput> streamOut_;
  ConsoleInput& in_;
  ConsoleOutput& out_;
  TerminalMode mode_;
  bool lastLineCut_ = false;
  unsigned long clears_ = 0;
  unsigned long readsSinceClear_ = 0;
  const DescriptorInput* watchedInput_ = nullptr;
  const DescriptorOutput* watchedOutput_ = nullptr;
};

// The installed terminal. Reading or writing before one is installed is a fault.
Terminal& terminal();
// Installs t (nullptr uninstalls); returns the one it replaces.
Terminal* installTerminal(Terminal* t);

// A function readLine and readFirstCharacter call before they flush and read: the
// graphics library shows its window then. nullptr for none; returns the old one.
using BeforeReadHook = void (*)();
BeforeReadHook setBeforeReadHook(BeforeReadHook hook);
// Calls the hook, if one is set: a read interrupted by a signal that asked for a
// redraw calls it before it reads again.
void runBeforeReadHook();

// Time of day, the seed of the random generator.
struct TimeOfDay {
  int minutes;     // 0..59
  int seconds;     // 0..59
  int hundredths;  // 0..99
};
using TimeOfDaySource = TimeOfDay (*)();
// The local time of day from the installed source (the system clock unless replaced).
TimeOfDay timeOfDay();
// Replaces the time-of-day source (nullptr restores the clock); returns the old one.
TimeOfDaySource setTimeOfDaySource(TimeOfDaySource source);
