#include "console/graph_window.h"

#include <cstddef>
#include <cstdlib>

#include "console/input.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr int kBlue = 1;
constexpr int kYellow = 14;
constexpr std::string_view kClosePrompt = "To Continue, Close the Window and Press <RETURN>";
constexpr std::size_t kOneLineCaption = 65;
constexpr std::size_t kOneLineWrappedCaption = 75;
constexpr std::size_t kWrappedLineLength = 70;

// Line k (from 1) of a caption, centred under the graph.
void drawCaptionLine(const PlotFrame& frame, std::string_view line, int k) {
  const int x = GetMaxX() / 2 - TextWidth(line) / 2;
  MoveTo(x, frame.bottom + 60 + 15 * (k - 1));
  OutText(line);
}

// Position (from 1) of the blank nearest to `middle`, the leftmost on a tie; 0 for none.
std::size_t blankNearest(std::string_view text, std::size_t middle) {
  std::size_t best = 0;
  std::size_t bestDistance = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (text[i - 1] != ' ') continue;
    const std::size_t distance = i > middle ? i - middle : middle - i;
    if (best == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The first j = 0, 1, ... at which position t - j or t + j (from 1) of r holds a
// blank gives the split, t + j when both do; 0 when r has no blank at all.
std::size_t splitNear(std::string_view r, std::size_t t) {
  auto blankAt = [&](long position) {
    return position >= 1 && position <= static_cast<long>(r.size()) && r[position - 1] == ' ';
  };
  const long target = static_cast<long>(t);
  for (long j = 0; target - j >= 1 || target + j <= static_cast<long>(r.size()); ++j) {
    if (blankAt(target + j)) return static_cast<std::size_t>(target + j);
    if (blankAt(target - j)) return static_cast<std::size_t>(target - j);
  }
  return 0;
}

}  // namespace

void openGraphWindow(PlotFrame& screenFrame, bool& anchorFrame) {
  int driver = 0;
  int mode = 0;
  DetectGraph(driver, mode);
  InitGraph(driver, mode, " ");
  if (GraphResult() != 0) {
    writeLine("    FATAL ERROR: graphics initialisation error");
    throw ProgramExit(kExitNoGraphics, "");
  }
  SetBkColor(kBlue);
  SetColor(kYellow);
  ClearDevice();
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2 - 20;
  if (anchorFrame) {
    screenFrame.originX += cx;
    screenFrame.left = static_cast<std::int16_t>(screenFrame.left + cx);
    screenFrame.right = static_cast<std::int16_t>(screenFrame.right + cx);
    screenFrame.originY += cy;
    screenFrame.top = static_cast<std::int16_t>(screenFrame.top + cy);
    screenFrame.bottom = static_cast<std::int16_t>(screenFrame.bottom + cy);
    screenFrame.centreX = static_cast<std::int16_t>(cx);
    screenFrame.centreY = static_cast<std::int16_t>(cy);
    anchorFrame = false;
  }
}

void showClosePrompt() {
  MoveTo(GetMaxX() / 2 - TextWidth(kClosePrompt) / 2, 10);
  OutText(kClosePrompt);
}

void drawCaption(const PlotFrame& frame, std::string_view caption) {
  const std::size_t length = caption.size();
  const std::size_t split = length > kOneLineCaption ? blankNearest(caption, length / 2) : 0;
  if (split == 0) {
    drawCaptionLine(frame, caption, 1);
    return;
  }
  drawCaptionLine(frame, caption.substr(0, split), 1);
  drawCaptionLine(frame, caption.substr(split), 2);
}

void drawWrappedCaption(const PlotFrame& frame, std::string_view caption) {
  const std::size_t length = caption.size();
  if (length <= kOneLineWrappedCaption) {
    drawCaptionLine(frame, caption, 1);
    return;
  }
  const std::size_t lines = length / kWrappedLineLength + 1;
  const std::size_t target = length / lines;
  std::string_view rest = caption;  // a view of the caller's text: the caption stays whole
  int k = 1;
  for (std::size_t n = 1; n < lines; ++n) {
    const std::size_t split = splitNear(rest, target);
    if (split == 0) break;  // no blank left: the rest is the last line
    drawCaptionLine(frame, rest.substr(0, split), k++);
    rest.remove_prefix(split - 1);  // the next line begins with the blank
  }
  drawCaptionLine(frame, rest, k);
}

void finishScreenGraph() {
  showClosePrompt();
  terminal().readLine();
  CloseGraph();
  RestoreCrtMode();
  clearScreen();
}
