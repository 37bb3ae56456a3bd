#include "platform/terminal/keys.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/program_exit.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"

namespace {

// How long the bytes after an ESC may take to come: a terminal sends a key's
// sequence at once, a person types the next key much later.
constexpr int kSequenceWaitMs = 30;
constexpr int kKeyRoom = 32;

// Whether another byte is there or comes within the wait.
bool moreComes(const ConsoleInput& in) {
  if (in.hasBuffered()) return true;
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return ::poll(&fd, 1, kSequenceWaitMs) > 0;
}

}  // namespace

bool keysAvailable() { return terminal().isConsole() && ::isatty(STDIN_FILENO) == 1; }

namespace {
int keyModesLiving = 0;
}  // namespace

bool pagingAvailable() { return keyModesLiving == 0 && keysAvailable(); }

ConsoleSize consoleSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row < 2 || size.ws_col < 2) {
    return {};
  }
  return {size.ws_row, size.ws_col};
}

KeyMode::KeyMode() {
  ++keyModesLiving;
  if (!keysAvailable() || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
  termios raw = saved_;
  // bytes as typed, without echo or line editing; Ctrl-C and Ctrl-Z still signal
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  setKeyModes(&raw, &saved_);
  active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  if (!active_) setKeyModes(nullptr, nullptr);
}

KeyMode::~KeyMode() {
  --keyModesLiving;
  if (!active_) return;
  setKeyModes(nullptr, nullptr);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

KeyPress readKey() {
  Terminal& t = terminal();
  runBeforeReadHook();
  t.out().flush();
  if (const std::string failure = t.outputFailure(); !failure.empty()) {
    throw ProgramExit(kExitFileFailure, failure);
  }
  ConsoleInput& in = t.in();
  char bytes[kKeyRoom];
  int n = 0;
  for (;;) {
    const int c = in.get();
    if (c < 0) {
      if (n == 0) throw ProgramExit(kExitInputEnded, "varelo: the input ended");
      KeyPress key;
      decodeKey(bytes, n, true, key);
      return key;
    }
    bytes[n++] = static_cast<char>(c);
    // read byte by byte, so a whole key takes every byte read
    KeyPress key;
    if (decodeKey(bytes, n, false, key) > 0) return key;
    if (n == kKeyRoom || !moreComes(in)) {
      decodeKey(bytes, n, true, key);
      return key;
    }
  }
}
