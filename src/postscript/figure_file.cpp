/*
 * Picks a figure's form from the end of its file name and writes the figure in that form. The
 * constructor fixes the form; writePage then builds the PostScript document whatever the form, and
 * either commits its text or hands its box to Cairo and commits the painted bytes. A failed
 * painting throws before the commit. figureNameRefusal applies the name and Cairo checks
 * beforehand and returns a message instead.
 */
#include "postscript/figure_file.h"

#include <cerrno>
#include <string>

#include "platform/terminal/program_exit.h"
#include "postscript/cairo_page.h"
#include "postscript/graph_document.h"
#include "postscript/pole_zero_document.h"

namespace {

struct Extension {
  std::string_view text;
  FigureForm form;
};
// Each text must be lower case, since only the name's letters are folded, and four characters
// long, since onlyAnExtension tests for that size.
constexpr Extension kExtensions[] = {{".pdf", FigureForm::pdf},
                                     {".svg", FigureForm::svg},
                                     {".png", FigureForm::png},
                                     {".csv", FigureForm::csv}};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
bool onlyAnExtension(std::string_view name) {
  // A form other than PostScript means the name ends in a listed extension, so a last part of 4
  // characters is that extension alone: "out/.PDF" is caught, "out/a.pdf" with 5 is not.
  return figureFormOf(name) != FigureForm::postScript && lastPart(name).size() == 4;
}

// The name itself, once it is known to name a figure.
std::string_view figureName(std::string_view name) {
  if (onlyAnExtension(name)) failFile("create", std::string(name), EINVAL);
  return name;
}

}  // namespace

FigureForm figureFormOf(std::string_view name) {
  for (const Extension& extension : kExtensions) {
    if (endsWithIgnoringCase(name, extension.text)) return extension.form;
  }
  return FigureForm::postScript;
}

std::string figureNameRefusal(std::string_view name) {
  if (onlyAnExtension(name)) return fileFailureMessage("create", std::string(name), EINVAL);
  const FigureForm form = figureFormOf(name);
  // Only these forms need Cairo, so a .csv or PostScript name passes without trying to load it.
  if (form == FigureForm::pdf || form == FigureForm::svg || form == FigureForm::png) {
    const std::string reason = pagePaintingUnavailable();
    if (!reason.empty()) return "varelo: cannot write " + std::string(name) + ": " + reason;
  }
  return {};
}

// figureName runs before target_ is constructed, so a bare extension reaches failFile first.
FigureFile::FigureFile(std::string_view name)
    : form_(figureFormOf(name)), target_(figureName(name)) {}

void FigureFile::writePage(const PageFigure& page, Wrapping wrapping, std::string_view caption,
                           std::int16_t figureNumber) {
  PostScriptFile document;
  const bool postScript = form_ == FigureForm::postScript;
  // Painted forms need this document for its box, and get it stand-alone whatever wrapping the
  // caller asked for.
  writePageDocument(document, page, postScript ? wrapping : Wrapping::standAlone, caption,
                    figureNumber);
  if (postScript) {
    std::string widened;
    target_.commit(document.finishedText(widened));
    return;
  }
  const PaintedForm painted = form_ == FigureForm::pdf   ? PaintedForm::pdf
                              : form_ == FigureForm::svg ? PaintedForm::svg
                                                         : PaintedForm::png;
  const Painting painting = paintPage(page, *document.box(), painted);
  if (!painting.painted) {
    throw ProgramExit(kExitFileFailure, "varelo: cannot write " + name() + ": " + painting.failure);
  }
  target_.commit(painting.bytes);
}

void FigureFile::writeTable(const FigureTable& table) {
  target_.commit(table.csv());
}

void writePageDocument(PostScriptFile& file, const PageFigure& page, Wrapping wrapping,
                       std::string_view caption, std::int16_t figureNumber) {
  // A pole-zero page is written without the caption and figure number.
  if (page.layout == PageLayout::poleZero) {
    writePoleZeroDocument(file, page, wrapping);
  } else {
    writeGraphDocument(file, page, wrapping, caption, figureNumber);
  }
}
