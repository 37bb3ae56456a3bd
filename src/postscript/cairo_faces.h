// The faces of the painted figures' labels, chosen by the names the figures give
// them: "Symbol" (the Symbol font's labels) and "Times" (upright or italic). The
// native program asks the system's fonts for them (fontconfig, through Cairo's own
// font selection: Standard Symbols PS and Nimbus Roman where Ghostscript's fonts
// are installed); the browser build, whose Cairo has no fontconfig, sets the same
// fonts from the files shipped in the page (cairo_faces_web.cpp).
#pragma once

#include <cairo.h>

// Makes the face of `family` ("Symbol" or "Times") in `slant` the context's font,
// at the size set last; an unknown family is the system's (the page's: Times).
void selectFace(cairo_t* cr, const char* family, cairo_font_slant_t slant);
