// The lines a caption is drawn in under a screen graph: pure text layout, no drawing.
//
// Both layouts first try the rule the commands have always used (one line, or
// the split at the blank nearest the middle; or lines of about 70 characters)
// with only the blanks that may break a line. When every line so made fits in
// `width` characters they are the lines, each split blank kept (ending the first
// line, or beginning the next in the wrapped form). Otherwise the caption is
// filled afresh into as few lines of at most `width` characters as it needs,
// those lines made as even as they can be without breaking at a worse place;
// the blanks at such a break are dropped.
//
// Where a line may break, best first: a blank outside parentheses and not next
// to '=' (so "(1 -0.5L )y(t) = (1 +0.3L )e(t)" stays whole when it fits); any
// other blank; before a '+' or '-' that follows another character (between the
// terms of a long operator); anywhere, as the last resort for a word longer than
// a line. So no line is ever longer than `width`.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/text.h"

// A line holds one character at least.
inline constexpr int kMaxCaptionLines = static_cast<int>(kMaxTextLength);

struct CaptionLines {
  std::array<std::string_view, kMaxCaptionLines> line{};  // views into the caption
  int count = 0;
};

// drawCaption's lines: one line up to 65 characters, else two split at the
// blank nearest position L div 2 (the leftmost on a tie); refilled as above
// when a line would be wider than `width` characters (at least 1).
CaptionLines captionLines(std::string_view caption, std::size_t width);

// drawWrappedCaption's lines: one line up to 75 characters, else m = L div 70 + 1
// lines, each split at the blank nearest position L div m of the rest (the later
// one on a tie), the blank beginning the next line; refilled as above when a line
// would be wider than `width` characters (at least 1).
CaptionLines wrappedCaptionLines(std::string_view caption, std::size_t width);
