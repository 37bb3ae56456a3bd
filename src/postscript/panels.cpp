#include "postscript/panels.h"

#include <algorithm>
#include <utility>
#include <vector>

void beginPanel(PageFigure& page, double x, double y) { page.add(PanelBegin{x, y}); }

void endPanel(PageFigure& page) { page.add(PanelEnd{}); }

void describePanelTitle(PageFigure& page, double x, double y, std::string_view title) {
  page.add(PanelTitle{x, y, Text(title)});
}

void describePoleZeroPanel(PageFigure& page, double cx, double cy, double radius,
                           const ArmaModel& model, const ReachArea& frame) {
  // how far a pole's X (6 by 6 points) and a zero's circle (radius 2) reach from
  // the root's point, with half their line
  constexpr double kPoleReach = 3.0 * 1.41421356 + 0.25;
  constexpr double kZeroReach = 2.0 + 0.25;
  PoleZeroPanel panel{cx, cy, radius, {}, {}};
  std::vector<RootBeyond> beyond;  // the roots whose marks would leave the frame
  const auto keep = [&](Complex z, double reach, std::vector<PagePoint>& inside) {
    const RadiusEnd end = radiusEnd(cx, cy, radius, z, ImaginaryAxis::up, insetArea(frame, reach));
    if (end.beyond) {
      beyond.push_back(RootBeyond{{cx, cy}, {end.x, end.y}, true});
    } else {
      inside.push_back({z.re, z.im});
    }
  };
  const int p = std::clamp<int>(model.p, 0, kMaxRoots);
  const int q = std::clamp<int>(model.q, 0, kMaxRoots);
  for (int k = 1; k <= p; ++k) keep(model.poles[static_cast<std::size_t>(k)], kPoleReach, panel.poles);
  for (int k = 1; k <= q; ++k) keep(model.zeros[static_cast<std::size_t>(k)], kZeroReach, panel.zeros);
  page.add(std::move(panel));
  for (const RootBeyond& root : beyond) page.add(root);
}
