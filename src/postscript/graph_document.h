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

#include <ostream>
#include <string_view>

#include "postscript/postscript_file.h"
#include "shell/program_state.h"

// Header (bounding box 115 535 W+205 H+570, or "\special{postscript"), the tick
// definitions showxhatch and showyhatch, with `boxes` also the bar definitions
// blackbox and whitebox, the line width, and the translate of the placement.
void beginGraphDocument(PostScriptFile& file, const PlotFrame& frame, bool tex, bool boxes);

// "showpage" and the trailer with the figure comment "%% Figure N. caption", or,
// TeX-wrapped, the reserved box and the paragraph "Figure N." + caption; then
// programState().outputOptions.figureNumber advances by one.
void endGraphDocument(PostScriptFile& file, const PlotFrame& frame, std::string_view caption,
                      bool tex);

// Writes text so that TeX typesets it as it reads: the characters TeX treats
// specially (\ { } $ & # ^ _ % ~) become $\backslash$, $\{$, $\}$, \$, \&, \#,
// \^{}, \_, \%, \~{}; control characters become blanks. Every other character is
// written as it is.
void writeTeXText(std::ostream& out, std::string_view text);
