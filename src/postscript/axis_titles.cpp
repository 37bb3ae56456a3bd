/*
 * Scans a page's elements twice, first for the frame box and then for the ticks, to find how far
 * the labels reach below and left of the frame, and adds one titles element beyond them.
 */
#include "postscript/axis_titles.h"

#include <algorithm>
#include <optional>

#include "postscript/postscript_file.h"

namespace {

// Horizontal labels have their baseline 20 points below their tick; vertical ones
// end 15 points left of theirs.
constexpr double kBelowTick = 20.0;
constexpr double kLeftOfTick = 15.0;

}  // namespace

// Call this once the ticks are on the page: a tick added later is not measured, and its label
// could run into a title.
void describeAxisTitles(PageFigure& page, std::string_view valueTitle,
                        std::string_view indexTitle) {
  if (valueTitle.empty() && indexTitle.empty()) return;
  std::optional<FrameBox> frame;
  for (const PageElement& element : page.elements) {
    if (const auto* box = std::get_if<FrameBox>(&element)) {
      frame = *box;
      break;
    }
  }
  if (!frame) return;
  // the frame's lower edge is `top`, its upper `bottom` (y grows upwards)
  double lowest = std::min(frame->top, frame->bottom);
  double leftmost = std::min(frame->left, frame->right);
  for (const PageElement& element : page.elements) {
    const auto* tick = std::get_if<Tick>(&element);
    if (tick == nullptr) continue;
    if (tick->direction == TickDirection::horizontal) {
      lowest = std::min(lowest, tick->y - kBelowTick);
    } else {
      const double width = PostScriptFile::labelWidth(tick->label.view());
      // A vertical tick at x = 0 with a label 18 points wide reaches 0 - 15 - 18 = -33, which puts
      // the value title at x = -38.
      leftmost = std::min(leftmost, tick->x - kLeftOfTick - width);
    }
  }
  const double middleX = (frame->left + frame->right) / 2.0;
  const double middleY = (frame->top + frame->bottom) / 2.0;
  page.add(AxisTitles{{middleX, lowest - kIndexTitleDrop},
                      {leftmost - kValueTitleGap, middleY},
                      Text(indexTitle),
                      Text(valueTitle)});
}
