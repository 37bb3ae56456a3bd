// A window of several graphs side by side: a title above each panel's frame.
#pragma once

#include <string_view>

#include "core/records.h"

// The title with its left end at the frame's left edge, its top 14 pixels above
// the box. Call only while the graphics window is open.
void drawPanelTitle(const PlotFrame& frame, std::string_view title);
