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

// The render of the stand-alone PostScript (its declared box) seen through the
// page of the PDF, which is painted over the box of the figure's ink, whole points
// inside it: of the offsets in whole points (`pixelsPerPoint` pixels each) next to
// the one the inks' corners give, the one the inks agree best at, since an extreme
// glyph may be set a pixel apart.
inline Image postScriptThroughPdfPage(const Image& fromPs, const Image& fromPdf,
                                      int pixelsPerPoint) {
  const InkBounds psInk = inkBounds(fromPs.anyInk());
  const InkBounds pdfInk = inkBounds(fromPdf.anyInk());
  const auto wholePoints = [&](int d) {
    return pixelsPerPoint * static_cast<int>(std::lround(static_cast<double>(d) / pixelsPerPoint));
  };
  Image best;
  double closest = 1e9;
  for (int ox = -1; ox <= 1; ++ox) {
    for (int oy = -1; oy <= 1; ++oy) {
      Image seen = window(fromPs, wholePoints(psInk.left - pdfInk.left) + ox * pixelsPerPoint,
                          wholePoints(psInk.top - pdfInk.top) + oy * pixelsPerPoint,
                          fromPdf.width, fromPdf.height);
      const double apart = inkDistance(seen, fromPdf.anyInk(), 4) + inkDistance(fromPdf, seen, 4);
      if (apart < closest) closest = apart, best = std::move(seen);
    }
  }
  return best;
}

// expectSameInk for a PostScript render of its declared box beside the PDF's and
// SVG's renders of the box of the ink; none of the PostScript's ink may fall
// outside the PDF's page.
inline void expectSameInkOnTheInksPage(const Image& fromPs, const Image& fromPdf,
                                       const Image& fromSvg, double tolerance,
                                       int pixelsPerPoint) {
  const Image seen = postScriptThroughPdfPage(fromPs, fromPdf, pixelsPerPoint);
  EXPECT_EQ(seen.inkCount(), fromPs.inkCount()) << "PostScript ink outside the PDF's page";
  expectSameInk(seen, fromPdf, fromSvg, tolerance);
}

}  // namespace raster
