// The browser build has no Cairo: a figure named .pdf, .svg or .png is refused
// there, through the figure file's failure, and PostScript and TeX are written.
#include "postscript/cairo_page.h"

std::string pagePaintingUnavailable() {
  return "the browser version writes no PDF, SVG or PNG figures (name it .ps or .eps)";
}

Painting paintPage(const PageFigure&, const PageBox&, PaintedForm) {
  Painting refused;
  refused.failure = pagePaintingUnavailable();
  return refused;
}
