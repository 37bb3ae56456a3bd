// The browser build has no libpng: canvas snapshots, made for tests and for
// looking at graphs without a display, are not written there.
#include "platform/graphics/png_snapshot.h"

bool writePng(const Canvas&, const std::string&) { return false; }
