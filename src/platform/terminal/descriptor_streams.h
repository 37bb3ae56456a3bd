// The console's two directions as the Terminal reads and writes them, and their
// forms over standard input and output.
//
// ConsoleInput gives bytes one at a time; ConsoleOutput takes bytes and is
// flushed. Neither is an iostream: a run over the descriptors builds no stream and
// no stream buffer, and so never sets up the C++ library's locales, which the
// program does not use on its console (its numbers are written by core/).
//
// The descriptor forms remember why they failed (errno).
// Input: a read interrupted by a signal is tried again, after the before-read hook
// has redrawn the graph when a signal asked for it; a descriptor that would block
// (non-blocking standard input) is waited on with poll; 0 bytes is the end of the
// input, for good; any other failure ends the input, and error() gives its errno. An
// exception of the hook (memory that ran out while redrawing) ends the input too,
// and rethrowHookFailure() throws it again for the reader.
// Output: written when its buffer fills and at every flush; interrupted and
// would-block writes are tried again; a failure is remembered in error() and
// everything after it discarded, so that the run can end with the reason at its
// next read instead of losing its prompts silently.
#pragma once

#include <charconv>
#include <concepts>
#include <exception>
#include <string_view>

class ConsoleInput {
 public:
  virtual ~ConsoleInput() = default;
  // The next byte (0 to 255), or -1 at the end of the input or after a failure;
  // once ended, the input stays ended.
  virtual int get() = 0;
  // Whether a byte is already read ahead: get() would not wait for it.
  virtual bool hasBuffered() const = 0;
};

class ConsoleOutput {
 public:
  virtual ~ConsoleOutput() = default;
  virtual void write(std::string_view bytes) = 0;
  // Hands everything written so far to the console.
  virtual void flush() = 0;

  ConsoleOutput& operator<<(std::string_view text) {
    write(text);
    return *this;
  }
  ConsoleOutput& operator<<(char c) {
    write(std::string_view(&c, 1));
    return *this;
  }
  // An integer in decimal, '-' before a negative one (as a stream writes it).
  template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>)
  ConsoleOutput& operator<<(T value) {
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    write(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
    return *this;
  }
};

class DescriptorInput : public ConsoleInput {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}
  int get() override;
  bool hasBuffered() const override { return next_ < end_; }
  int error() const { return error_; }
  // Throws what the before-read hook threw inside a read, if it did.
  void rethrowHookFailure() const {
    if (hookFailure_) std::rethrow_exception(hookFailure_);
  }

 private:
  int fd_;
  bool ended_ = false;
  int error_ = 0;
  std::exception_ptr hookFailure_;
  char buffer_[4096];
  const char* next_ = buffer_;
  const char* end_ = buffer_;
};

class DescriptorOutput : public ConsoleOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  ~DescriptorOutput() override { drain(); }
  void write(std::string_view bytes) override;
  void flush() override { drain(); }
  int error() const { return error_; }

 private:
  // Writes the buffered bytes; false once a write has failed.
  bool drain();

  int fd_;
  int error_ = 0;
  char buffer_[4096];
  std::size_t used_ = 0;
};
