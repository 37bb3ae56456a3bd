// Helpers of the PostScript tests: the page frame of a figure. Scratch directories,
// whole-file reads and documents as lines come from support/scratch_directory.h.
#pragma once

#include <cstdint>

#include "core/records.h"

namespace postscript_test {

// The page frame of a width and height in points, as the page parameters leave it.
inline PlotFrame pageFrame(std::int16_t width, std::int16_t height) {
  PlotFrame frame;
  frame.left = 0;
  frame.top = 0;
  frame.right = width;
  frame.bottom = height;
  return frame;
}

}  // namespace postscript_test
