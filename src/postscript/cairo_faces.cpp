#include "postscript/cairo_faces.h"

// Cairo's font selection (cairo_library.cpp calls libcairo's), which asks fontconfig.
void selectFace(cairo_t* cr, const char* family, cairo_font_slant_t slant) {
  cairo_select_font_face(cr, family, slant, CAIRO_FONT_WEIGHT_NORMAL);
}
