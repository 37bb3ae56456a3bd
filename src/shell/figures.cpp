/*
 * Supplies the small steps behind a graph's two halves: opening the named file, choosing its
 * wrapping, advancing the figure number and laying the caption.
 */
#include "shell/figures.h"

#include "console/input.h"
#include "shell/file_names.h"

std::unique_ptr<FigureFile> askPostScriptFile() {
  const Text name = askFileName("    Name the PostScript File = ");
  if (name.empty()) return nullptr;
  return std::make_unique<FigureFile>(name.view());
}

Wrapping wrappingOf(const OutputOptions& options) {
  return options.wantTeXtures ? Wrapping::texTures : Wrapping::standAlone;
}

void nextFigure(OutputOptions& options) {
  // The addition is done in int, so the cast marks the narrowing to 16 bits.
  options.figureNumber = static_cast<std::int16_t>(options.figureNumber + 1);
}

void captionGraph(const PlotFrame& screenFrame, const Figure& figure) {
  if (figure.layout == CaptionLayout::wrapped) {
    drawWrappedCaption(screenFrame, figure.caption);
  } else {
    drawCaption(screenFrame, figure.caption);
  }
}
