// Graphics-window control: opening the window for one graph, the caption under
// the graph and the prompt that tells the user how to go on.
//
// One screen graph is: openGraphWindow, the drawing, drawCaption or
// drawWrappedCaption, showClosePrompt, one console line read, CloseGraph,
// RestoreCrtMode, clearScreen. Text is 8 pixels a character wide.
#pragma once

#include <span>
#include <string_view>

#include "core/records.h"

// Opens the window yellow on blue, cleared. On the first opening of the run
// (anchorFrame set) the frame, laid out around (0, 0), is moved to the window
// centre cx = GetMaxX div 2, cy = GetMaxY div 2 - 20, which it keeps in
// centreX/centreY; anchorFrame is cleared. When no graphics can be had writes
// "    FATAL ERROR: graphics initialisation error" and ends the run with status 1.
void openGraphWindow(PlotFrame& screenFrame, bool& anchorFrame);

// "To Continue, Close the Window and Press <RETURN>", centred at y = 10; when the
// terminal view or the page's canvas shows the graph (no window to close) "To
// Continue, Press <RETURN>".
void showClosePrompt();

// Both caption drawers lay the caption out as console/caption_lines.h says, in
// lines no wider than the window (79 characters of a window 640 pixels wide),
// each centred on GetMaxX div 2. Line k (from 1) goes at y = screenFrame.bottom +
// 60 + 15 (k - 1); lines that would pass the foot of the window move up (no
// nearer the frame than 30 pixels) and close up if they must, so every character
// lies inside the window.

// The caption in one line; one of more than 65 characters in two, split after
// the blank nearest its middle (position L div 2, the leftmost on a tie) that
// lies outside parentheses and not next to '='.
void drawCaption(const PlotFrame& screenFrame, std::string_view caption);

// The caption in one line when it has at most 75 characters; otherwise in
// m = L div 70 + 1 lines of about t = L div m characters, each split at the blank
// (of those drawCaption may split at) nearest position t of the remaining text
// (the later one on a tie), the blank ending one line and beginning the next.
void drawWrappedCaption(const PlotFrame& screenFrame, std::string_view caption);

// A piece of a legend line in its colour (a palette number).
struct LegendPart {
  int colour;
  std::string_view text;
};

// The caption as drawCaption lays it, and one line more under it: the legend, its
// parts one after another in their colours, centred as one line. The colour is
// left yellow.
void drawCaptionWithLegend(const PlotFrame& screenFrame, std::string_view caption,
                           std::span<const LegendPart> legend);

// The end of every screen graph: the closing prompt, one console line read and
// discarded, the window closed (CloseGraph, RestoreCrtMode) and the console cleared.
void finishScreenGraph();
