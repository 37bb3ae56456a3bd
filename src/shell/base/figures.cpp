#include "shell/base/figures.h"

#include "console/input.h"
#include "shell/base/file_names.h"

std::unique_ptr<FigureFile> askPostScriptFile(Wrapping wrapping) {
  Text name = askFileName("    Name the PostScript File = ");
  // a name that cannot be a figure here is refused as a file that cannot be
  // written, before anything is made: on a console another name is asked
  for (std::string refusal = name.empty() ? std::string() : figureNameRefusal(name.view(), wrapping);
       !refusal.empty(); refusal = figureNameRefusal(name.view(), wrapping)) {
    const std::optional<std::string> other = askAnotherName(refusal);
    if (!other) return nullptr;
    name = Text(*other);
  }
  if (name.empty()) return nullptr;
  return std::make_unique<FigureFile>(name.view(), wrapping);
}

Wrapping wrappingOf(const OutputOptions& options) {
  return options.wantTeXtures ? Wrapping::texTures : Wrapping::standAlone;
}

void nextFigure(OutputOptions& options) {
  options.figureNumber = static_cast<std::int16_t>(options.figureNumber + 1);
}

void captionGraph(const PlotFrame& screenFrame, const Figure& figure) {
  if (figure.layout == CaptionLayout::wrapped) {
    drawWrappedCaption(screenFrame, figure.caption);
  } else {
    drawCaption(screenFrame, figure.caption);
  }
}
