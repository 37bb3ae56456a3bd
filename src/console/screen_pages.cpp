#include "console/screen_pages.h"

int rowsOf(std::string_view text, int columns) {
  const long width = columns < 1 ? 1 : columns;
  long characters = 0;
  for (const char c : text) {
    // a continuation byte of a UTF-8 sequence adds no character
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  if (characters == 0) return 1;
  return static_cast<int>((characters + width - 1) / width);
}

bool pageEndsBefore(int shown, std::string_view text, int rows, int columns) {
  // a screen of one row still shows a line between its prompts
  return shown > 0 && shown + rowsOf(text, columns) > rows - 1;
}
