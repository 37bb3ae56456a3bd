// The titles of a graph's axes, placed from what the graph already draws, so that
// every graph of one frame and ticks takes them alike: the index title centred
// under the frame, its baseline 14 points below the lowest baseline of the index
// labels (or of the frame's lower edge); the value title centred beside the frame's
// height, turned to read upwards, its baseline 5 points left of the leftmost value
// label (or of the frame's left edge).
#pragma once

#include <string_view>

#include "postscript/page_figure.h"

inline constexpr double kIndexTitleDrop = 14.0;  // below the lowest index label's baseline
inline constexpr double kValueTitleGap = 5.0;    // left of the leftmost value label

// Adds the AxisTitles element to a graph whose frame box the page holds, after the
// elements so far; nothing for a page without a frame box or with both titles empty.
void describeAxisTitles(PageFigure& page, std::string_view valueTitle,
                        std::string_view indexTitle);
