// Finding a NaN or an infinity written as text: what printf makes of them.
#pragma once

#include <algorithm>
#include <string>

// Where "nan" or "inf" stands as a word of its own (either case, with a sign or
// not, "infinity" too), or npos. Words such as "information" do not count.
inline std::size_t nonFiniteAt(const std::string& text) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    if (i > 0 && isLetter(text[i - 1])) continue;
    std::string word = text.substr(i, 3);
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return c | 0x20; });
    if (word != "nan" && word != "inf") continue;
    std::size_t end = i + 3;
    if (word == "inf" && text.compare(end, 5, "inity") == 0) end += 5;
    if (end < text.size() && isLetter(text[end])) continue;
    return i;
  }
  return std::string::npos;
}

// Whether a written file holds its numbers as text that nonFiniteAt can read: the
// PDF and PNG forms are compressed bytes, in which "nan" may stand by chance
// (their numbers are those of the page description the PostScript and SVG forms
// write as text, and are checked there).
inline bool holdsNumbersAsText(const std::string& name) {
  return !name.ends_with(".pdf") && !name.ends_with(".png");
}
