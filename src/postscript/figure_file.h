// A figure file in the form its name asks for by its extension, case-insensitively:
//   .pdf  a PDF of the page figure      .svg  an SVG of it
//   .png  a PNG of it at 300 dpi on white
//   .csv  the numbers behind the graph (figure_table.h)
//   .tex  a LaTeX figure environment to \input, with the figure's caption (and
//         legend), beside an EPS and a PDF of the figure named like it, NAME.eps
//         and NAME.pdf, both of the box of its ink: \includegraphics{NAME} takes
//         the EPS under latex and dvips, the PDF under pdflatex
//   any other name (.ps, .eps, none): the PostScript document, stand-alone or
//   wrapped for TeXtures as the page parameters chose.
// Whatever the form, the file is written whole through OutputFile (a temporary
// file renamed over the target), so a failure leaves no partial file.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files/output_file.h"
#include "postscript/figure_table.h"
#include "postscript/page_figure.h"
#include "postscript/postscript_file.h"

enum class FigureForm { postScript, pdf, svg, png, csv, tex };

// The form a file name asks for. With the TeXtures form chosen in the page
// parameters a .tex name keeps the PostScript wrapped in TeX, the form a TeX file
// of this program has always held there: only figures written stand-alone take
// the LaTeX figure for a .tex name.
FigureForm figureFormOf(std::string_view name, Wrapping wrapping = Wrapping::standAlone);

// Empty when `name` can be written as a figure here; else the message of a file
// that cannot be written: "varelo: cannot create .pdf: Invalid argument" for a
// name that is nothing but a painted or tabled form's extension, "varelo: cannot
// write a.pdf: <reason>" for a painted form (and a .tex, which includes a PDF)
// where pages cannot be painted.
std::string figureNameRefusal(std::string_view name, Wrapping wrapping = Wrapping::standAlone);

class FigureFile {
 public:
  // Creates the file now, replacing one of that name. A name whose last part is
  // nothing but the extension of a painted or tabled form (".pdf", "figures/.CSV")
  // names no figure and is refused like any name that cannot be created: the run
  // ends with status 3 naming it; so is a directory.
  explicit FigureFile(std::string_view name, Wrapping wrapping = Wrapping::standAlone);
  FigureFile(const FigureFile&) = delete;
  FigureFile& operator=(const FigureFile&) = delete;

  FigureForm form() const { return form_; }
  const std::string& name() const { return target_.targetName(); }

  // Writes the page figure in the file's form and puts the file in place: the
  // PostScript document with `wrapping` (its end carrying the caption and the figure
  // number of a graph), or Cairo's painting over the box of the stand-alone
  // document. A painting Cairo cannot make ends the run like a failed write (status
  // 3, the reason Cairo gives), the target left as it was. A .tex file is written
  // after the EPS and the PDF it includes. Not for a .csv file.
  void writePage(const PageFigure& page, Wrapping wrapping, std::string_view caption,
                 std::int16_t figureNumber);
  // Writes the table and puts the file in place.
  void writeTable(const FigureTable& table);

 private:
  void writeLatexFigure(const PageFigure& page, const PostScriptFile& document,
                        std::string_view caption);

  FigureForm form_;
  OutputFile target_;
};

// The LaTeX figure of a .tex file: a comment saying how to use it, then the figure
// environment, \includegraphics of `graphic` (the name without an extension) a
// line wide, the caption with TeX's special characters escaped (writeTeXText) and
// the figure's legend, when it has one, in a line of small type under it.
std::string latexFigure(std::string_view graphic, std::string_view caption,
                        std::string_view legend);

// The stand-alone document's text with its %%BoundingBox line saying `box`.
std::string withBoundingBox(const PostScriptFile& document, const BoxCorners& box);

// The whole PostScript document of a page figure, of either layout.
void writePageDocument(PostScriptFile& file, const PageFigure& page, Wrapping wrapping,
                       std::string_view caption, std::int16_t figureNumber);
