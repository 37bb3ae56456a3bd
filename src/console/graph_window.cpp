#include "console/graph_window.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "console/caption_lines.h"
#include "console/input.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr int kBlue = 1;
constexpr int kYellow = 14;
constexpr std::string_view kWindowPrompt = "To Continue, Close the Window and Press <RETURN>";
constexpr std::string_view kConsolePrompt = "To Continue, Press <RETURN>";
constexpr int kCaptionDrop = 60;      // line 1's top below the frame
constexpr int kCaptionSpacing = 15;   // from one line's top to the next
constexpr int kLabelClearance = 30;   // below the frame: the index labels end at 28

// The widest line, in characters, that centred on GetMaxX div 2 still starts
// inside the window: 79 in a window 640 pixels wide.
std::size_t captionWidth() {
  const int half = GetMaxX() / 2;
  const int halfCharacter = std::max(1, TextWidth("M") / 2);
  return static_cast<std::size_t>(std::max(1, half / halfCharacter));
}

// The lines centred under the graph, 15 pixels apart from frame.bottom + 60 on.
// When they would pass the foot of the window they move up, no nearer the frame
// than its index labels, and close up to one pixel between lines if they must:
// every character stays inside the window.
// `extra` more lines are laid out after the caption's, drawn by the caller: the
// top of the first of them is returned.
int drawCaptionLines(const PlotFrame& frame, const CaptionLines& lines, int extra = 0) {
  const int gaps = std::max(0, lines.count + extra - 1);
  const int textHeight = TextHeight("M");
  const int lastTop = GetMaxY() + 1 - textHeight;
  int top = frame.bottom + kCaptionDrop;
  int spacing = kCaptionSpacing;
  if (top + spacing * gaps > lastTop) {
    top = std::max(frame.bottom + kLabelClearance, lastTop - spacing * gaps);
    if (gaps > 0 && top + spacing * gaps > lastTop) {
      spacing = std::max(textHeight + 1, (lastTop - top) / gaps);
    }
    if (top + spacing * gaps > lastTop) top = std::max(0, lastTop - spacing * gaps);
  }
  for (int k = 0; k < lines.count; ++k) {
    const std::string_view line = lines.line[static_cast<std::size_t>(k)];
    MoveTo(GetMaxX() / 2 - TextWidth(line) / 2, top + spacing * k);
    OutText(line);
  }
  return top + spacing * lines.count;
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
  // in the terminal view and on the page there is no window to close
  const std::string_view prompt = NoWindowToClose() ? kConsolePrompt : kWindowPrompt;
  MoveTo(GetMaxX() / 2 - TextWidth(prompt) / 2, 10);
  OutText(prompt);
}

void drawCaption(const PlotFrame& frame, std::string_view caption) {
  drawCaptionLines(frame, captionLines(caption, captionWidth()));
}

void drawWrappedCaption(const PlotFrame& frame, std::string_view caption) {
  // views of the caller's text: the caption stays whole for the page figure
  drawCaptionLines(frame, wrappedCaptionLines(caption, captionWidth()));
}

void drawCaptionWithLegend(const PlotFrame& frame, std::string_view caption,
                           std::span<const LegendPart> legend) {
  const int top = drawCaptionLines(frame, captionLines(caption, captionWidth()), 1);
  int width = 0;
  for (const LegendPart& part : legend) width += TextWidth(part.text);
  MoveTo(GetMaxX() / 2 - width / 2, top);
  for (const LegendPart& part : legend) {
    SetColor(part.colour);
    OutText(part.text);
  }
  SetColor(kYellow);
}

void finishScreenGraph() {
  showClosePrompt();
  terminal().readLine();
  CloseGraph();
  RestoreCrtMode();
  clearScreen();
}
