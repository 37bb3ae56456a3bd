// The page figure painted by Cairo as a PDF, an SVG or a PNG: the same elements at
// the same page coordinates as the stand-alone PostScript of the figure, over the
// box of their ink in whole points (tightArea), so that a document placing the
// figure sets it at the size of what it shows, without a blank margin. Lines are black with the PostScript's widths, butt
// ends and miter joins; labels are set at the PostScript's 10 points in a serif
// face (the Symbol font's own where the system has it, else Times), with the
// characters the Symbol font prints: pi for 'p' and the minus sign for '-' (labels
// in exponent form in Times-Roman, as the PostScript sets them); the italic labels
// of the pole-zero diagram in Times Italic.
//
// A PNG has 300 dots per inch, says so in its pHYs chunk (11811 pixels a metre,
// so that office programs place it at its size) and has a white background; PDF
// and SVG are vector pages of the box's size in points.
#pragma once

#include <optional>
#include <string>

#include "postscript/page_figure.h"
#include "postscript/postscript_file.h"

enum class PaintedForm { pdf, svg, png };

inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPngDotsPerInch = 300.0;

// The most a painted page reaches beyond its declared box: a drawing that passes
// it (a curve far off its frame) is cut there,
// so a figure file keeps a size a document can hold and a PNG one that can be
// allocated (at most 18 x 12 cm and its margins, and this much around them).
inline constexpr long kVectorOverreach = 1000;
inline constexpr long kRasterOverreach = 72;

// The rectangle of the page a painting of this form covers: the box the PostScript
// is written with, cut at the form's overreach beyond the declared box.
BoxCorners paintedArea(const PageBox& box, PaintedForm form);

// The rectangle a painting covers: the figure's ink in whole points (none: it draws
// nothing, and the declared box is painted), cut at paintedArea.
BoxCorners tightArea(const std::optional<BoxCorners>& ink, const PageBox& box, PaintedForm form);

// The PNG file `png` with a pHYs chunk after its header saying `dotsPerInch`, in
// pixels per metre rounded to the nearest, for both directions; a file that is
// not a PNG, or already says its resolution, unchanged.
std::string withResolution(const std::string& png, double dotsPerInch);

// The PNG's size in pixels for a painted area: its points at 300 dots per inch,
// rounded up.
long pngPixels(long points);

struct Painting {
  bool painted = false;
  std::string bytes;    // the whole file when painted
  std::string failure;  // Cairo's reason when not
  BoxCorners area{};    // the rectangle of the page painted, in page points
};

// Paints the figure's elements over tightArea of their ink.
Painting paintPage(const PageFigure& page, const PageBox& box, PaintedForm form);

// Empty when pages can be painted here, else the reason they cannot (Cairo is not
// installed; the browser build has none).
std::string pagePaintingUnavailable();

// A label of the Symbol font as the characters it prints, in UTF-8.
std::string symbolText(std::string_view label);
