// Keys one at a time, for a dialogue that answers every key at once (moving the
// roots of a model) on a real terminal and on the page.
//
// While a KeyMode lives, the terminal at standard input is in raw mode (no echo,
// no line editing, bytes as they are typed, signals still sent by their keys), and
// readKey returns one key at a time from the installed terminal's input. The modes
// as they were come back when the KeyMode ends, when an ending signal ends the run,
// when a failure no dialogue answers ends it (undoForFailure), and while the run is
// stopped (SIGTSTP); SIGCONT puts raw mode back and asks for a redraw.
//
// The keys, as terminals send them:
//
// | bytes                                  | key                                 |
// |----------------------------------------|-------------------------------------|
// | ESC [ A / B / C / D (or ESC O A..D)    | up, down, right, left               |
// | ESC [ 1 ; 2 A..D                       | the same with shift                 |
// | TAB, ESC [ Z                           | tab, tab with shift                 |
// | CR or LF                               | enter                               |
// | ESC alone (nothing after it in 30 ms)  | escape                              |
// | ESC [ < b ; x ; y M or m               | pointer: pressed (b 0) or dragged   |
// |                                        | (b 32) at (x, y), or released (m)   |
// | any other sequence ESC [ ... final     | ignored (none)                      |
// | any other byte                         | character                           |
//
// The page sends the pointer sequence with (x, y) in the pixels of its 640 x 480
// canvas; no terminal is asked to report its mouse.
#pragma once

#include <cstdint>

#include <termios.h>

enum class KeyName : std::uint8_t {
  none, character, up, down, left, right, tab, enter, escape,
  pointerPressed, pointerDragged, pointerReleased,
};

struct KeyPress {
  KeyName name = KeyName::none;
  bool shift = false;
  char character = 0;
  int x = 0;  // a pointer's position
  int y = 0;
  bool operator==(const KeyPress&) const = default;
};

// Whether keys can be read one at a time: the installed terminal is a console, and
// standard input is a terminal (on the page: always).
bool keysAvailable();

// Whether a long screen may stop for RETURN between its pages: keys are available
// and no KeyMode lives (its keys are not lines). Never on the page, whose console
// scrolls back.
bool pagingAvailable();

// The console's size in character cells, standard output's window as the terminal
// says it; 24 x 80 when it does not.
struct ConsoleSize {
  int rows = 24;
  int columns = 80;
};
ConsoleSize consoleSize();

class KeyMode {
 public:
  KeyMode();
  ~KeyMode();
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  bool active_ = false;
  termios saved_{};
};

// Flushes the output, runs the before-read hook (the window shows the picture),
// and reads one key. At the end of the input throws ProgramExit(kExitInputEnded).
KeyPress readKey();

// One key from the bytes bytes[0..n): how many bytes it took (0 when they do not yet
// make a whole key, as ESC [ 1 ; without its end). `complete` says no more bytes
// follow, so that a lone ESC is the escape key. For tests and for readKey.
int decodeKey(const char* bytes, int n, bool complete, KeyPress& key);
