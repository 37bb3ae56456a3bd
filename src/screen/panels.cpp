/*
 * Writes a panel's title above its box, measured from the frame's top left corner.
 */
#include "screen/panels.h"

#include "platform/graphics/graphics.h"

namespace {

constexpr int kTitleRise = 14;

}  // namespace

void drawPanelTitle(const PlotFrame& frame, std::string_view title) {
  MoveTo(frame.left, frame.top - kTitleRise);
  OutText(title);
}
