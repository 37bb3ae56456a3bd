// Test helpers: a headless graphics window whose calls are recorded, and readers
// that pick the drawn labels, lines and marks out of the record.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"

// Opens a headless window in yellow on blue, then records from a clean record.
class RecordedWindow {
 public:
  RecordedWindow() {
    forceHeadless(true);
    int driver = 0;
    int mode = 0;
    DetectGraph(driver, mode);
    InitGraph(driver, mode, " ");
    SetBkColor(1);
    SetColor(14);
    ClearDevice();
    startRecording();
  }
  ~RecordedWindow() {
    stopRecording();
    CloseGraph();
    RestoreCrtMode();
    forceHeadless(false);
  }
  RecordedWindow(const RecordedWindow&) = delete;
  RecordedWindow& operator=(const RecordedWindow&) = delete;

  // The drawing calls recorded so far, one per line, without the size queries
  // (TextWidth, TextHeight) and GetLineSettings.
  std::string drawing() const {
    std::istringstream in(recordedCalls());
    std::string out;
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("TextWidth(") || line.starts_with("TextHeight(") ||
          line.starts_with("GetLineSettings(")) {
        continue;
      }
      out += line;
      out += '\n';
    }
    return out;
  }
  // Clears the record.
  void restart() { startRecording(); }
};

struct DrawnLabel {
  int x;
  int y;
  std::string text;
  bool operator==(const DrawnLabel&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const DrawnLabel& l) {
    return os << "(" << l.x << "," << l.y << ",\"" << l.text << "\")";
  }
};

struct DrawnSegment {
  int x1, y1, x2, y2;
  bool operator==(const DrawnSegment&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const DrawnSegment& s) {
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
  }
};

// The integers in a recorded call such as "MoveTo(12,-5)".
inline std::vector<int> callArguments(const std::string& call) {
  std::vector<int> values;
  const auto open = call.find('(');
  std::istringstream in(call.substr(open + 1));
  int v;
  char separator;
  while (in >> v) {
    values.push_back(v);
    if (!(in >> separator) || separator != ',') break;
  }
  return values;
}

// Every OutText with the MoveTo that placed it, in order.
inline std::vector<DrawnLabel> drawnLabels(const std::string& drawing) {
  std::vector<DrawnLabel> labels;
  std::istringstream in(drawing);
  int x = 0;
  int y = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("MoveTo(")) {
      const std::vector<int> a = callArguments(line);
      x = a[0];
      y = a[1];
    } else if (line.starts_with("OutText(\"")) {
      labels.push_back({x, y, line.substr(9, line.size() - 11)});
    }
  }
  return labels;
}

// Every LineTo with the position it starts from (the last MoveTo or LineTo), and
// every Line, in order.
inline std::vector<DrawnSegment> drawnSegments(const std::string& drawing) {
  std::vector<DrawnSegment> segments;
  std::istringstream in(drawing);
  int x = 0;
  int y = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("MoveTo(")) {
      const std::vector<int> a = callArguments(line);
      x = a[0];
      y = a[1];
    } else if (line.starts_with("LineTo(")) {
      const std::vector<int> a = callArguments(line);
      segments.push_back({x, y, a[0], a[1]});
      x = a[0];
      y = a[1];
    } else if (line.starts_with("Line(")) {
      const std::vector<int> a = callArguments(line);
      segments.push_back({a[0], a[1], a[2], a[3]});
    }
  }
  return segments;
}
