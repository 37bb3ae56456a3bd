// What every fuzz target shares: a plain terminal over string streams with a fresh
// program state for one input, and a check that stops the run with a message when
// a promise is broken (libFuzzer then saves the input that broke it).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/terminal/terminal.h"
#include "shell/base/program_state.h"

// Installs a plain terminal reading `input` for its lifetime, with a fresh ProgramState.
class FuzzConsole {
 public:
  explicit FuzzConsole(const std::string& input)
      : in_(input), terminal_(in_, out_, TerminalMode::plain) {
    previousTerminal_ = installTerminal(&terminal_);
  }
  ~FuzzConsole() {
    installTerminal(previousTerminal_);
  }
  FuzzConsole(const FuzzConsole&) = delete;
  FuzzConsole& operator=(const FuzzConsole&) = delete;

  std::string transcript() const { return out_.str(); }
  ProgramState& state() { return state_; }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  Terminal terminal_;
  ProgramState state_;
  Terminal* previousTerminal_;
};

// Ends the run as a crash (so the input is kept) when `holds` is false.
#define FUZZ_CHECK(holds, ...)                                            \
  do {                                                                    \
    if (!(holds)) {                                                       \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #holds); \
      std::fprintf(stderr, __VA_ARGS__);                                  \
      std::fprintf(stderr, "\n");                                         \
      std::abort();                                                       \
    }                                                                     \
  } while (false)
