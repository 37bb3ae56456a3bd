// The browser build's keys: the page's terminal sends each key as it is typed while
// the program asks for keys one at a time, and the pointer's presses, drags and
// releases on the canvas as the pointer sequence (keys.h); there is no terminal mode
// to set, and no signal to answer.
#include <emscripten.h>

#include <string>

#include "platform/terminal/keys.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/terminal.h"

namespace {

// clang-format off
EM_JS(void, askPageForKeys, (int on), {
  self.postMessage({kind: 'keys', on: on !== 0});
});
// clang-format on

constexpr int kKeyRoom = 32;

}  // namespace

bool keysAvailable() { return terminal().isConsole(); }

bool pagingAvailable() { return false; }

ConsoleSize consoleSize() { return {}; }

KeyMode::KeyMode() {
  if (!keysAvailable()) return;
  saved_ = termios{};  // no terminal modes to keep on the page
  askPageForKeys(1);
  active_ = true;
}

KeyMode::~KeyMode() {
  if (active_) askPageForKeys(0);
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
    // the page hands a key's bytes over together: what has not come with them
    // belongs to no sequence
    KeyPress key;
    if (decodeKey(bytes, n, false, key) > 0) return key;
    if (n == kKeyRoom || !in.hasBuffered()) {
      decodeKey(bytes, n, true, key);
      return key;
    }
  }
}
