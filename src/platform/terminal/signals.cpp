#include "platform/terminal/signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSlots = 4;
constexpr std::size_t kPathRoom = 4096;

constexpr char kDefaultColours[] = "\x1b[0m";
constexpr char kClearAndHome[] = "\x1b[2J\x1b[H";
constexpr char kBlue[] = "\x1b[44m";
constexpr char kShowCursor[] = "\x1b[?25h";

// Written by the program's thread, read by the handlers: each slot's path is
// complete before its flag is set, and the flag cleared before it is reused.
char temporaryPaths[kSlots][kPathRoom];
volatile sig_atomic_t temporaryInUse[kSlots];

std::atomic<const char*> viewEnter{nullptr};
std::atomic<const char*> viewLeave{nullptr};
volatile sig_atomic_t consoleOutput = 0;
volatile sig_atomic_t blueBackground = 0;
volatile sig_atomic_t redrawAsked = 0;
// the key mode's terminal modes, complete before keyModes is set
termios rawModes{};
termios savedModes{};
volatile sig_atomic_t keyModes = 0;

void restoreSavedModes() {
  if (keyModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void writeAll(const char* text) {
  if (text == nullptr) return;
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, text, left);
    if (n <= 0) return;  // nothing more can be done for the console inside a handler
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

void removeTemporaryFiles() {
  for (int i = 0; i < kSlots; ++i) {
    if (temporaryInUse[i]) ::unlink(temporaryPaths[i]);
  }
}

void leaveViewAndColours() {
  restoreSavedModes();
  if (!consoleOutput) return;
  writeAll(viewLeave.load());
  writeAll(kDefaultColours);
  writeAll(kShowCursor);
}

// Ends the run by the signal itself, with its default action, so the parent sees
// how it ended.
void endBy(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signalNumber);
}

void onEndingSignal(int signalNumber) {
  const int saved = errno;
  removeTemporaryFiles();
  leaveViewAndColours();
  if (consoleOutput) writeAll(kClearAndHome);
  endBy(signalNumber);
  errno = saved;
}

void onStop(int signalNumber) {
  const int saved = errno;
  leaveViewAndColours();
  endBy(signalNumber);  // stops here until SIGCONT
  // going on: the handler again for the next stop
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
  errno = saved;
}

void onContinue(int) {
  const int saved = errno;
  if (keyModes) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
    redrawAsked = 1;
  }
  if (consoleOutput) {
    if (blueBackground) writeAll(kBlue);
    const char* enter = viewEnter.load();
    if (enter != nullptr) {
      writeAll(enter);
      redrawAsked = 1;
    }
  }
  errno = saved;
}

void onResize(int) {
  if (viewEnter.load() != nullptr) redrawAsked = 1;
}

void handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // an ending signal waits while another one is being handled
  for (const int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = 0;  // no SA_RESTART: a read blocked on the console returns
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installSignalHandlers(bool console) {
  consoleOutput = console ? 1 : 0;
  handle(SIGXFSZ, SIG_IGN);
  handle(SIGPIPE, SIG_IGN);
  for (const int s : kEndingSignals) {
    // a signal the run was started ignoring (nohup) stays ignored
    struct sigaction previous {};
    sigaction(s, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) handle(s, onEndingSignal);
  }
  struct sigaction previous {};
  sigaction(SIGTSTP, nullptr, &previous);
  if (previous.sa_handler != SIG_IGN) handle(SIGTSTP, onStop);
  handle(SIGCONT, onContinue);
  handle(SIGWINCH, onResize);
}

void undoForFailure() {
  removeTemporaryFiles();
  for (int i = 0; i < kSlots; ++i) temporaryInUse[i] = 0;  // removed: nothing left to undo
  leaveViewAndColours();
  if (consoleOutput) writeAll(kClearAndHome);
  setViewSequences(nullptr, nullptr);
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int s : kEndingSignals) sigaddset(&ending, s);
  pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int rememberTemporaryFile(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= kPathRoom) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (temporaryInUse[i]) continue;
    std::memcpy(temporaryPaths[i], path, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    temporaryInUse[i] = 1;
    return i;
  }
  return -1;
}

void forgetTemporaryFile(int slot) {
  if (slot >= 0 && slot < kSlots) temporaryInUse[slot] = 0;
}

void setViewSequences(const char* enter, const char* leave) {
  // leave first: a stop between the two calls finds either both or neither
  if (enter == nullptr) {
    viewEnter.store(nullptr);
    viewLeave.store(nullptr);
  } else {
    viewLeave.store(leave);
    viewEnter.store(enter);
  }
}

void setKeyModes(const termios* raw, const termios* saved) {
  keyModes = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (raw == nullptr || saved == nullptr) return;
  rawModes = *raw;
  savedModes = *saved;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  keyModes = 1;
}

void noteBlueBackground(bool blue) { blueBackground = blue ? 1 : 0; }

bool redrawRequested() { return redrawAsked != 0; }

bool takeRedrawRequest() {
  const bool asked = redrawAsked != 0;
  redrawAsked = 0;
  return asked;
}
