#include "platform/terminal/keys.h"

namespace {

constexpr char kEscape = '\x1b';

bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

KeyName arrowOf(char c) {
  switch (c) {
    case 'A': return KeyName::up;
    case 'B': return KeyName::down;
    case 'C': return KeyName::right;
    case 'D': return KeyName::left;
    default: return KeyName::none;
  }
}

// The numbers of "b;x;y" in bytes[from, to); false when there are not three.
bool pointerNumbers(const char* bytes, int from, int to, int (&number)[3]) {
  int k = 0;
  number[0] = number[1] = number[2] = 0;
  bool digits = false;
  for (int i = from; i < to; ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (number[k] < 100000) number[k] = number[k] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && k < 2) {
      ++k;
      digits = false;
    } else {
      return false;
    }
  }
  return k == 2 && digits;
}

// ESC [ ... from bytes[2]: parameters, then the final byte.
int decodeControlSequence(const char* bytes, int n, bool complete, KeyPress& key) {
  int i = 2;
  while (i < n && isParameterByte(bytes[i])) ++i;
  if (i == n) {
    if (!complete) return 0;
    key = KeyPress{};  // cut short: nothing to act on
    return n;
  }
  const char final = bytes[i];
  const int taken = i + 1;
  key = KeyPress{};
  if (!isFinalByte(final)) return taken;  // not a sequence after all
  if (bytes[2] == '<' && (final == 'M' || final == 'm')) {
    int number[3];
    if (!pointerNumbers(bytes, 3, i, number)) return taken;
    key.x = number[1];
    key.y = number[2];
    if (final == 'm') {
      key.name = KeyName::pointerReleased;
    } else {
      key.name = (number[0] & 32) != 0 ? KeyName::pointerDragged : KeyName::pointerPressed;
    }
    return taken;
  }
  if (final == 'Z' && i == 2) {
    key.name = KeyName::tab;
    key.shift = true;
    return taken;
  }
  const KeyName arrow = arrowOf(final);
  if (arrow == KeyName::none) return taken;
  // no parameters, or "1;m" with the modifier m: 2 is shift
  if (i == 2) {
    key.name = arrow;
  } else if (i == 5 && bytes[2] == '1' && bytes[3] == ';') {
    key.name = arrow;
    key.shift = bytes[4] == '2';
  }
  return taken;
}

}  // namespace

int decodeKey(const char* bytes, int n, bool complete, KeyPress& key) {
  if (n <= 0) return 0;
  key = KeyPress{};
  const char b0 = bytes[0];
  if (b0 == '\t') {
    key.name = KeyName::tab;
    return 1;
  }
  if (b0 == '\r' || b0 == '\n') {
    key.name = KeyName::enter;
    return 1;
  }
  if (b0 != kEscape) {
    key.name = KeyName::character;
    key.character = b0;
    return 1;
  }
  if (n == 1) {
    if (!complete) return 0;
    key.name = KeyName::escape;
    return 1;
  }
  if (bytes[1] == '[') return decodeControlSequence(bytes, n, complete, key);
  if (bytes[1] == 'O') {
    if (n == 2) return complete ? 2 : 0;
    key.name = arrowOf(bytes[2]);
    return 3;
  }
  // ESC and then a key of its own: the escape key first
  key.name = KeyName::escape;
  return 1;
}
