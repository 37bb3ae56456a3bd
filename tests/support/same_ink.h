// Whether the renders of one figure's PostScript (Ghostscript), PDF (pdftoppm) and
// SVG (rsvg-convert) at one resolution put their ink at the same places.
#pragma once

#include <gtest/gtest.h>

#include "support/raster.h"

namespace raster {

// Every ink pixel of each render lies within `tolerance` pixels of ink of the
// other: the PostScript's beside the PDF's, the SVG's beside the PDF's. Ghostscript
// inks every pixel a shape touches; pdftoppm and rsvg-convert shade the pixels a
// shape covers in part, so their faintest ink counts where another's must be found.
inline void expectSameInk(const Image& fromPs, const Image& fromPdf, const Image& fromSvg,
                          double tolerance) {
  int wx = 0, wy = 0;
  EXPECT_LE(inkDistance(fromPs, fromPdf.anyInk(), 4, &wx, &wy), tolerance)
      << "PostScript ink at pixel " << wx << ", " << wy;
  EXPECT_LE(inkDistance(fromPdf, fromPs, 4, &wx, &wy), tolerance)
      << "PDF ink at pixel " << wx << ", " << wy;
  EXPECT_LE(inkDistance(fromSvg, fromPdf.anyInk(), 4, &wx, &wy), tolerance)
      << "SVG ink at pixel " << wx << ", " << wy;
  EXPECT_LE(inkDistance(fromPdf, fromSvg.anyInk(), 4, &wx, &wy), tolerance)
      << "PDF ink beside the SVG at pixel " << wx << ", " << wy;
}

}  // namespace raster
