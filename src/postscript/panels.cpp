/*
 * Appends panel elements to a page figure, where call order matters: whatever is added between
 * beginPanel and endPanel is drawn from that panel's origin.
 */
#include "postscript/panels.h"

#include <algorithm>
#include <utility>

void beginPanel(PageFigure& page, double x, double y) { page.add(PanelBegin{x, y}); }

void endPanel(PageFigure& page) { page.add(PanelEnd{}); }

void describePanelTitle(PageFigure& page, double x, double y, std::string_view title) {
  page.add(PanelTitle{x, y, Text(title)});
}

void describePoleZeroPanel(PageFigure& page, double cx, double cy, double radius,
                           const ArmaModel& model) {
  PoleZeroPanel panel{cx, cy, radius, {}, {}};
  // Roots are read from index 1, so a count of zero or less adds none and one above kMaxRoots
  // stops there.
  const int p = std::clamp<int>(model.p, 0, kMaxRoots);
  const int q = std::clamp<int>(model.q, 0, kMaxRoots);
  for (int k = 1; k <= p; ++k) {
    const Complex z = model.poles[static_cast<std::size_t>(k)];
    panel.poles.push_back({z.re, z.im});
  }
  for (int k = 1; k <= q; ++k) {
    const Complex z = model.zeros[static_cast<std::size_t>(k)];
    panel.zeros.push_back({z.re, z.im});
  }
  page.add(std::move(panel));
}
