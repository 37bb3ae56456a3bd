// The keys as terminals send them, decoded one at a time.
#include "platform/terminal/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

KeyPress named(KeyName name, bool shift = false) {
  KeyPress k;
  k.name = name;
  k.shift = shift;
  return k;
}

KeyPress character(char c) {
  KeyPress k;
  k.name = KeyName::character;
  k.character = c;
  return k;
}

// Shift and character keep their defaults. The tests compare whole KeyPress values, so a decoder
// that set either of them for a pointer would fail.
KeyPress pointer(KeyName name, int x, int y) {
  KeyPress k;
  k.name = name;
  k.x = x;
  k.y = y;
  return k;
}

// The fourth argument is true: no more input follows, so an unfinished sequence is settled at
// once. A lone escape byte is then the escape key, and the cut sequence gives none with its 5
// bytes taken. Bytes behind a complete key are left for the next call: "cz" takes 1, and escape
// followed by q takes only the escape.
TEST(DecodeKey, EachSequenceIsOneKey) {
  struct Case {
    std::string bytes;
    KeyPress key;
    int taken;
  };
  const std::vector<Case> cases = {
      {"\x1b[A", named(KeyName::up), 3},
      {"\x1b[B", named(KeyName::down), 3},
      {"\x1b[C", named(KeyName::right), 3},
      {"\x1b[D", named(KeyName::left), 3},
      {"\x1bOA", named(KeyName::up), 3},
      {"\x1bOD", named(KeyName::left), 3},
      {"\x1b[1;2A", named(KeyName::up, true), 6},
      {"\x1b[1;2C", named(KeyName::right, true), 6},
      {"\x1b[1;5C", named(KeyName::right), 6},  // control: an arrow all the same
      {"\t", named(KeyName::tab), 1},
      {"\x1b[Z", named(KeyName::tab, true), 3},
      {"\r", named(KeyName::enter), 1},
      {"\n", named(KeyName::enter), 1},
      {"\x1b", named(KeyName::escape), 1},
      {"\x1bq", named(KeyName::escape), 1},
      {"c", character('c'), 1},
      {"cz", character('c'), 1},
      {"\x1b[A>", named(KeyName::up), 3},
      {"\x1b[<0;120;44M", pointer(KeyName::pointerPressed, 120, 44), 12},
      {"\x1b[<32;121;45M", pointer(KeyName::pointerDragged, 121, 45), 13},
      {"\x1b[<0;121;45m", pointer(KeyName::pointerReleased, 121, 45), 12},
      {"\x1b[<0;121M", named(KeyName::none), 9},   // two numbers: no pointer
      {"\x1b[5~", named(KeyName::none), 4},        // page up: not a key here
      {"\x1b[1;2", named(KeyName::none), 5},       // cut short at the input's end
  };
  for (const Case& c : cases) {
    KeyPress key;
    EXPECT_EQ(decodeKey(c.bytes.data(), static_cast<int>(c.bytes.size()), true, key), c.taken)
        << c.bytes.substr(1);
    EXPECT_EQ(key, c.key) << c.bytes.substr(1);
  }
}

// With false as the fourth argument more bytes may still come, so 0 means that nothing was taken.
// The lone escape byte, a key of its own at the input's end, has to wait here.
TEST(DecodeKey, AnUnfinishedSequenceWaitsForItsRest) {
  for (const std::string bytes : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b[<0;12"}) {
    KeyPress key;
    EXPECT_EQ(decodeKey(bytes.data(), static_cast<int>(bytes.size()), false, key), 0)
        << bytes.substr(1);
  }
  // Even at the input's end, no bytes make no key.
  KeyPress key;
  EXPECT_EQ(decodeKey("", 0, true, key), 0);
}

}  // namespace
