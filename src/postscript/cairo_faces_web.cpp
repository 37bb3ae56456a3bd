// The browser build's faces: the fonts the native figures are set in, shipped in
// the page's program (web/page.cmake embeds them under /fonts) and opened with
// FreeType once, at their first use; each face then lasts the run. Without
// fontconfig Cairo's own font selection has only its built-in stroked face, so the
// faces are chosen here by their names.
#include "postscript/cairo_faces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace {

struct ShippedFace {
  const char* family;
  cairo_font_slant_t slant;
  const char* file;
  cairo_font_face_t* face;
};

// Standard Symbols PS and Nimbus Roman (fonts-urw-base35): what fontconfig gives
// the native program for "Symbol", "Times" and "Times:italic"
ShippedFace shipped[] = {
    {"Symbol", CAIRO_FONT_SLANT_NORMAL, "/fonts/StandardSymbolsPS.otf", nullptr},
    {"Times", CAIRO_FONT_SLANT_NORMAL, "/fonts/NimbusRoman-Regular.otf", nullptr},
    {"Times", CAIRO_FONT_SLANT_ITALIC, "/fonts/NimbusRoman-Italic.otf", nullptr},
};

// The Cairo face of a shipped font, opened at its first use; nullptr when the file
// cannot be read as a font (a page built without its fonts).
cairo_font_face_t* opened(ShippedFace& wanted) {
  static FT_Library library = nullptr;
  if (wanted.face != nullptr) return wanted.face;
  if (library == nullptr && FT_Init_FreeType(&library) != 0) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, wanted.file, 0, &face) != 0) return nullptr;
  wanted.face = cairo_ft_font_face_create_for_ft_face(face, 0);
  return wanted.face;
}

}  // namespace

void selectFace(cairo_t* cr, const char* family, cairo_font_slant_t slant) {
  ShippedFace* chosen = &shipped[slant == CAIRO_FONT_SLANT_NORMAL ? 1 : 2];
  for (ShippedFace& face : shipped) {
    if (std::strcmp(face.family, family) == 0 && face.slant == slant) chosen = &face;
  }
  cairo_font_face_t* face = opened(*chosen);
  if (face != nullptr) {
    cairo_set_font_face(cr, face);
  } else {
    cairo_select_font_face(cr, family, slant, CAIRO_FONT_WEIGHT_NORMAL);
  }
}
