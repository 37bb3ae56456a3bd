// The caption lines a screen graph drew under its frame, read back from the
// recorded drawing calls.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

struct CaptionLine {
  int x;  // where the line starts
  int y;
  std::string text;
  bool operator==(const CaptionLine&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const CaptionLine& l) {
    return os << "(" << l.x << "," << l.y << ",\"" << l.text << "\")";
  }
};

// Every text drawn 60 pixels or more below the frame's lower edge, where the
// caption's first line stands, at the position of the MoveTo before it.
inline std::vector<CaptionLine> captionLines(const std::string& calls, int frameBottom) {
  std::vector<CaptionLine> lines;
  int x = 0;
  int y = 0;
  for (const std::string& call : linesOf(calls)) {
    if (call.starts_with("MoveTo(")) {
      x = std::stoi(call.substr(7));
      y = std::stoi(call.substr(call.find(',') + 1));
    }
    if (call.starts_with("OutText(\"") && y >= frameBottom + 60) {
      lines.push_back({x, y, call.substr(9, call.size() - 11)});
    }
  }
  return lines;
}

// The texts of those lines alone.
inline std::vector<std::string> captionTexts(const std::string& calls, int frameBottom) {
  std::vector<std::string> texts;
  for (const CaptionLine& line : captionLines(calls, frameBottom)) texts.push_back(line.text);
  return texts;
}
