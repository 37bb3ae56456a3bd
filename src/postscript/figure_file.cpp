/*
 * Chooses a figure's output form from its name and writes it whole. The form is fixed at
 * construction, when the target is also opened; writePage then builds a PostScript document in
 * memory, and either commits it, paints the page over its box, or adds an EPS and a PDF beside a
 * LaTeX file. Tables skip all that and commit their text. The target changes only through a
 * commit, so each failure thrown here comes before it.
 */
#include "postscript/figure_file.h"

#include <cerrno>
#include <string>

#include "platform/terminal/program_exit.h"
#include "postscript/cairo_page.h"
#include "postscript/document_writer.h"
#include "postscript/graph_document.h"
#include "postscript/pole_zero_document.h"

namespace {

struct Extension {
  std::string_view text;
  FigureForm form;
};
// Entries are lower case because only the name is folded when they are compared, and four
// characters long because onlyAnExtension and the .tex base name count on that length.
constexpr Extension kExtensions[] = {{".pdf", FigureForm::pdf},
                                     {".svg", FigureForm::svg},
                                     {".png", FigureForm::png},
                                     {".csv", FigureForm::csv},
                                     {".tex", FigureForm::tex}};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The tail must already be lower case; a name shorter than it cannot match, which also keeps the
// substr start from wrapping below zero.
bool endsWithIgnoringCase(std::string_view name, std::string_view tail) {
  if (name.size() < tail.size()) return false;
  const std::string_view end = name.substr(name.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (lowerAscii(end[i]) != tail[i]) return false;
  }
  return true;
}

// The last part of a path, after its last '/'.
std::string_view lastPart(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// A name that is nothing but the extension of a painted or tabled form.
bool onlyAnExtension(std::string_view name, Wrapping wrapping) {
  // A matching form means the name ends in a listed extension, so a last part of four characters
  // is that extension and nothing else: "figures/.CSV" is caught, "figures/a.csv" is not. Under
  // the TeXtures wrapping ".tex" counts as PostScript and passes.
  return figureFormOf(name, wrapping) != FigureForm::postScript && lastPart(name).size() == 4;
}

// The name itself, once it is known to name a figure.
std::string_view figureName(std::string_view name, Wrapping wrapping) {
  // This check runs while the target's constructor argument is being computed, so a refused name
  // is turned away before any output file is opened.
  if (onlyAnExtension(name, wrapping)) failFile("create", std::string(name), EINVAL);
  return name;
}

}  // namespace

FigureForm figureFormOf(std::string_view name, Wrapping wrapping) {
  for (const Extension& extension : kExtensions) {
    if (!endsWithIgnoringCase(name, extension.text)) continue;
    // Leaving the loop gives the PostScript form, which for this wrapping is the document wrapped
    // in TeX.
    if (extension.form == FigureForm::tex && wrapping == Wrapping::texTures) break;
    return extension.form;
  }
  return FigureForm::postScript;
}

// Gives the refusal as text without opening a file, so a name can be tested before any work is
// done. The bare-extension test comes first, as it does when a FigureFile is built.
std::string figureNameRefusal(std::string_view name, Wrapping wrapping) {
  if (onlyAnExtension(name, wrapping)) {
    return fileFailureMessage("create", std::string(name), EINVAL);
  }
  const FigureForm form = figureFormOf(name, wrapping);
  if (form == FigureForm::pdf || form == FigureForm::svg || form == FigureForm::png ||
      form == FigureForm::tex) {
    const std::string reason = pagePaintingUnavailable();
    // An empty reason means that pages can be painted here, and the name is accepted.
    if (!reason.empty()) return "varelo: cannot write " + std::string(name) + ": " + reason;
  }
  return {};
}

FigureFile::FigureFile(std::string_view name, Wrapping wrapping)
    : form_(figureFormOf(name, wrapping)), target_(figureName(name, wrapping)) {}

void FigureFile::writePage(const PageFigure& page, Wrapping wrapping, std::string_view caption,
                           std::int16_t figureNumber) {
  PostScriptFile document;
  const bool postScript = form_ == FigureForm::postScript;
  // Painted and LaTeX forms need the stand-alone document whatever wrapping was asked for, because
  // its box is dereferenced below to set the painted area.
  writePageDocument(document, page, postScript ? wrapping : Wrapping::standAlone, caption,
                    figureNumber);
  if (postScript) {
    std::string widened;
    target_.commit(document.finishedText(widened));
    return;
  }
  if (form_ == FigureForm::tex) {
    writeLatexFigure(page, document, caption);
    return;
  }
  // The last branch takes every form not yet handled, so a .csv figure must go to writeTable
  // instead.
  const PaintedForm painted = form_ == FigureForm::pdf   ? PaintedForm::pdf
                              : form_ == FigureForm::svg ? PaintedForm::svg
                                                         : PaintedForm::png;
  const Painting painting = paintPage(page, *document.box(), painted);
  if (!painting.painted) {
    throw ProgramExit(kExitFileFailure, "varelo: cannot write " + name() + ": " + painting.failure);
  }
  target_.commit(painting.bytes);
}

void FigureFile::writeLatexFigure(const PageFigure& page, const PostScriptFile& document,
                                  std::string_view caption) {
  // the graphics beside the .tex: the same name less its extension
  const std::string base = name().substr(0, name().size() - 4);
  // Painting comes before either companion file is opened, so a refusal leaves no new EPS or PDF
  // behind.
  const Painting painting = paintPage(page, *document.box(), PaintedForm::pdf);
  if (!painting.painted) {
    throw ProgramExit(kExitFileFailure,
                      "varelo: cannot write " + base + ".pdf: " + painting.failure);
  }
  // the EPS cropped to the ink the PDF is painted over, so that latex and pdflatex
  // set the figure at one size
  OutputFile eps(base + ".eps");
  eps.commit(withBoundingBox(document, painting.area));
  OutputFile pdf(base + ".pdf");
  pdf.commit(painting.bytes);
  target_.commit(latexFigure(base, caption, page.legend.view()));
}

std::string latexFigure(std::string_view graphic, std::string_view caption,
                        std::string_view legend) {
  DocumentWriter out;
  out << "% A LaTeX figure: \\input it in a document that has \\usepackage{graphicx}; latex" << '\n'
      << "% and dvips take " << graphic << ".eps, pdflatex takes " << graphic << ".pdf." << '\n';
  out << "\\begin{figure}[htbp]" << '\n' << "\\centering" << '\n';
  out << "\\includegraphics[width=\\linewidth]{" << graphic << "}" << '\n';
  out << "\\caption{";
  writeTeXText(out, caption);
  out << "}" << '\n';
  // The braces confine \small to the legend, and \par stands inside them so that the paragraph is
  // set with the small type's line spacing.
  if (!legend.empty()) {
    out << "{\\small ";
    writeTeXText(out, legend);
    out << "\\par}" << '\n';
  }
  out << "\\end{figure}" << '\n';
  return std::string(out.text());
}

std::string withBoundingBox(const PostScriptFile& document, const BoxCorners& box) {
  std::string text = document.text();
  const std::string_view key = "%%BoundingBox:";
  const std::size_t at = text.find(key);
  // A document without the key is returned unchanged.
  if (at == std::string::npos) return text;
  // The newline itself is not replaced, so the line keeps its ending. Were there none, replace
  // would clamp the length to the end of the text.
  const std::size_t end = text.find('\n', at);
  const std::string line = std::string(key) + std::to_string(box.left) + "  " +
                           std::to_string(box.bottom) + "  " + std::to_string(box.right) + "  " +
                           std::to_string(box.top);
  text.replace(at, end - at, line);
  return text;
}

void FigureFile::writeTable(const FigureTable& table) {
  target_.commit(table.csv());
}

void writePageDocument(PostScriptFile& file, const PageFigure& page, Wrapping wrapping,
                       std::string_view caption, std::int16_t figureNumber) {
  // The pole-zero layout has no use for the caption or figure number, so both are dropped there.
  if (page.layout == PageLayout::poleZero) {
    writePoleZeroDocument(file, page, wrapping);
  } else {
    writeGraphDocument(file, page, wrapping, caption, figureNumber);
  }
}
