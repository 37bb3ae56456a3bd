/*
 * Starts a page figure of either layout with an empty element list, which callers fill in drawing
 * order.
 */
#include "postscript/page_figure.h"

PageFigure graphFigure(const PlotFrame& pageFrame, Definitions definitions) {
  PageFigure page;
  page.layout = PageLayout::graph;
  page.frame = pageFrame;
  page.definitions = definitions;
  return page;
}

PageFigure poleZeroFigure() {
  PageFigure page;
  page.layout = PageLayout::poleZero;
  return page;
}
