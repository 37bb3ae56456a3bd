// PNG snapshots of the canvas, for tests and for looking at graphs without a display.
#pragma once

#include <string>

#include "platform/graphics/canvas.h"

// Writes the canvas as an 8-bit RGB PNG in the palette's colours; false (and no
// file left behind) when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);
