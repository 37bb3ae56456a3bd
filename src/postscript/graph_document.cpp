#include "postscript/graph_document.h"

#include <algorithm>
#include <cmath>

#include "console/number_format.h"
#include "postscript/page_elements.h"

namespace {

// 12 cm in points: 12 * 72 / 2.54, the width of the TeX box the graph is centred in.
constexpr double kTeXBoxWidth = 340.15748031496;

bool isControl(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and pass for controls; unsigned,
  // they are kept, so UTF-8 text survives.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

void writeLines(DocumentWriter& out, std::initializer_list<const char*> lines) {
  for (const char* line : lines) out << line << '\n';
}

void writeTickDefinitions(DocumentWriter& out) {
  // Operands come as x, y, label and are popped in reverse. The label is measured in the current
  // font, which must be set before the call: showxhatch steps back half its width to centre it,
  // showyhatch the full width to right-align it.
  writeLines(out, {"/xunits{1.00 mul} def",
                   "/yunits{1.00 mul} def",
                   "/showxhatch",
                   "{/label exch def",
                   "/y exch def",
                   "/x exch def",
                   "x xunits y yunits moveto",
                   "0  5 rlineto",
                   "stroke",
                   "x xunits y yunits moveto",
                   "0 -20 rmoveto",
                   "label dup stringwidth pop 2 div neg 0 rmoveto show} def",
                   "/showyhatch",
                   "{/label exch def",
                   "/y exch def",
                   "/x exch def",
                   "x xunits y yunits moveto",
                   " 5 0 rlineto",
                   "stroke",
                   "x xunits y yunits moveto",
                   "-15 -2 rmoveto",
                   "label dup stringwidth pop neg 0 rmoveto show} def"});
}

// blackbox: x, y of the base, y of the top; fills a bar 3 points wide left of x.
// whitebox: the same arguments; outlines a bar 3 points wide right of x.
void writeBarDefinitions(DocumentWriter& out) {
  // gsave and grestore keep the bar's gray and line width from later drawing; grestore also brings
  // back the caller's path, which newpath then clears.
  writeLines(out, {"/blackbox{",
                   "/ytop exch def",
                   "/ybase exch def",
                   "/xbase exch def",
                   "gsave",
                   "0 setgray",
                   "xbase ybase moveto",
                   "xbase ytop lineto",
                   "xbase 3 sub ytop lineto",
                   "xbase 3 sub ybase lineto",
                   "closepath",
                   "fill",
                   "grestore",
                   "newpath",
                   "}def",
                   "/whitebox{",
                   "/ytop exch def",
                   "/ybase exch def",
                   "/xbase exch def",
                   "gsave",
                   "0.5 setlinewidth",
                   "xbase ybase moveto",
                   "xbase ytop lineto",
                   "xbase 3 add ytop lineto",
                   "xbase 3 add ybase lineto",
                   "closepath",
                   "stroke",
                   "grestore",
                   "newpath",
                   "}def"});
}

// How far the index title reaches below the index labels, whose baselines lie 20
// points below the frame and which the described TeX box just holds: the
// title's baseline and the depth of its letters (3 points), in whole points; 0
// without titles.
long titlesDepth(const PageFigure& page) {
  constexpr double kLabelsDepth = 20.0;
  constexpr double kTitleDescent = 3.0;
  for (const PageElement& element : page.elements) {
    const auto* titles = std::get_if<AxisTitles>(&element);
    if (titles == nullptr || titles->indexTitle.empty()) continue;
    const double below = -(titles->index.y - kTitleDescent) - kLabelsDepth;
    return below > 0.0 ? static_cast<long>(std::ceil(below)) : 0;
  }
  return 0;
}

}  // namespace

void writeTeXText(DocumentWriter& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out << "$\\backslash$"; break;
      case '{': out << "$\\{$"; break;
      case '}': out << "$\\}$"; break;
      case '$': out << "\\$"; break;
      case '&': out << "\\&"; break;
      case '#': out << "\\#"; break;
      // The empty group takes the accent, which would otherwise land on the caption's next
      // character.
      case '^': out << "\\^{}"; break;
      case '_': out << "\\_"; break;
      case '%': out << "\\%"; break;
      case '~': out << "\\~{}"; break;
      default: out << (isControl(c) ? ' ' : c);
    }
  }
}

void beginGraphDocument(PostScriptFile& file, const PlotFrame& frame, Wrapping wrapping,
                        Definitions definitions) {
  DocumentWriter& out = file.out();
  const bool tex = wrapping == Wrapping::texTures;
  const long width = frame.right - frame.left;
  const long height = frame.bottom - frame.top;

  // the header
  if (tex) {
    out << "\\special{postscript" << '\n';
  } else {
    out << kEpsFirstLine << '\n' << "%%Creator: Quorvin" << '\n';
    // The box leaves 45 points left and right of the frame, 25 below and 10 above. For W = 300 and
    // H = 200 it is 115 535 505 770 around a frame from (160, 560) to (460, 760).
    file.writeBoundingBox(115, 535, width + 205, height + 570, 3);
  }
  // the tick definitions, and the bar definitions for two series
  writeTickDefinitions(out);
  if (definitions == Definitions::twoSeries) writeBarDefinitions(out);
  // the line width of frames and ticks
  out << "newpath" << '\n' << "0.5 setlinewidth" << '\n';
  // the placement: the frame's lower-left corner to (160, 560), or centred in the
  // TeX box, tx = round((12 cm - W) / 2), its top 15 points below the box's top
  if (tex) {
    // For W = 300 and H = 200, tx = 20 and ty = -215, so the frame's top lies at -15. A frame
    // wider than the box gets a negative tx.
    const long tx = std::lrint((kTeXBoxWidth - static_cast<double>(width)) / 2.0);
    const long ty = -(height + 15);
    out << IntegerField{tx, 2} << "  " << IntegerField{ty, 2} << "  translate" << '\n';
    file.placeDrawing(static_cast<double>(tx), static_cast<double>(ty));
  } else {
    out << IntegerField{160, 3} << "  " << IntegerField{560, 3} << " translate " << '\n';
    file.placeDrawing(160.0, 560.0);
  }
}

void endGraphDocument(PostScriptFile& file, const PlotFrame& frame, std::string_view caption,
                      Wrapping wrapping, std::int16_t figureNumber, long extraDepth) {
  DocumentWriter& out = file.out();
  const long height = frame.bottom - frame.top + std::max(0L, extraDepth);
  if (wrapping == Wrapping::texTures) {
    out << "showpage}" << '\n';
    out << "\\vbox to " << IntegerField{height + 35, 3} << " pt" << '\n';
    out << " {\\hrule width 12cm height 0cm depth 0cm \\vfill}" << '\n';
    out << "\\medskip" << '\n';
    out << "{\\par\\noindent{\\bf Figure " << IntegerField{figureNumber, 1} << ".} ";
    writeTeXText(out, caption);
    out << "\\par}" << '\n';
    out << "\\medskip" << '\n';
  } else {
    out << "showpage" << '\n' << "%%Trailer" << '\n' << "%%EOF" << '\n';
    out << "%% Figure " << IntegerField{figureNumber, 1} << ". ";
    // The comment stays one line whatever the caption holds.
    for (char c : caption) out << (isControl(c) ? ' ' : c);
    out << '\n';
  }
}

void writeGraphDocument(PostScriptFile& file, const PageFigure& page, Wrapping wrapping,
                        std::string_view caption, std::int16_t figureNumber) {
  beginGraphDocument(file, page.frame, wrapping, page.definitions);
  writePageElements(file, page);
  endGraphDocument(file, page.frame, caption, wrapping, figureNumber, titlesDepth(page));
}
