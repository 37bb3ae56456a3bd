// The elements of a page figure as PostScript statements, one statement a line,
// each number in the form the document has always had: "pair (a, b)" is a
// real:5:2, two blanks, b real:5:2; curves write their points real:3:2; whole
// numbers are int:w. Every element reports the ink it puts on the page to the
// file, so the bounding box can take it in.
#pragma once

#include "postscript/page_figure.h"
#include "postscript/postscript_file.h"

// Writes the figure's elements in order, between a document's start and end.
void writePageElements(PostScriptFile& file, const PageFigure& page);
