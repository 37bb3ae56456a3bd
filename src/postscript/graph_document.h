// The start and end of every graph document: header, drawing definitions and
// placement on the page; page output, trailer or TeX caption, figure number.
//
// A stand-alone document is EPS-like PostScript with a %%BoundingBox; a TeX-wrapped
// one (for TeXtures) is a \special{postscript ...} followed by a box reserving the
// figure's height and a caption paragraph. The graph is drawn in page points in the
// box of the page frame, (left, top) = (0, 0) its lower-left corner and
// (right, bottom) = (W, H) its upper-right corner; the placement moves that corner
// to (160, 560) on the page, or centres the graph in a 12 cm wide TeX box.
#pragma once

#include <cstdint>
#include <string_view>

#include "postscript/page_figure.h"
#include "postscript/postscript_file.h"
#include "core/records.h"

// Header (bounding box 115 535 W+205 H+570, or "\special{postscript"), the tick
// definitions showxhatch and showyhatch, for two series also the bar definitions
// blackbox and whitebox, the line width, and the translate of the placement.
void beginGraphDocument(PostScriptFile& file, const PlotFrame& frame, Wrapping wrapping,
                        Definitions definitions);

// "showpage" and the trailer with the figure comment "%% Figure N. caption", or,
// TeX-wrapped, the reserved box (H + 35 points, and extraDepth more for axis
// titles under the index labels) and the paragraph "Figure N." + caption, N being
// figureNumber.
void endGraphDocument(PostScriptFile& file, const PlotFrame& frame, std::string_view caption,
                      Wrapping wrapping, std::int16_t figureNumber, long extraDepth = 0);

// The whole document of a graph figure: its start, its elements, its end with the
// caption and figure number.
void writeGraphDocument(PostScriptFile& file, const PageFigure& page, Wrapping wrapping,
                        std::string_view caption, std::int16_t figureNumber);

// Writes text so that TeX typesets it as it reads: the characters TeX treats
// specially (\ { } $ & # ^ _ % ~) become $\backslash$, $\{$, $\}$, \$, \&, \#,
// \^{}, \_, \%, \~{}; control characters become blanks. Every other character is
// written as it is.
void writeTeXText(DocumentWriter& out, std::string_view text);
