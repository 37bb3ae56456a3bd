#include "postscript/panels.h"

#include <algorithm>
#include <ostream>

#include "console/number_format.h"

namespace {

constexpr double kThinReach = 0.25;
constexpr double kCrossHalf = 3.0;
constexpr double kZeroRadius = 2.0;
constexpr double kAxisReach = 1.25;
// A generous advance of the Times-Roman letters, for the bounding box.
constexpr double kTitleAdvance = 6.0;

void writeXY(PostScriptFile& file, double x, double y, const char* op) {
  file.out() << formatFixed(x, 3, 2) << ' ' << formatFixed(y, 3, 2) << ' ' << op << '\n';
}

void segment(PostScriptFile& file, double x1, double y1, double x2, double y2) {
  writeXY(file, x1, y1, "moveto");
  writeXY(file, x2, y2, "lineto");
  file.reach(x1 - kThinReach, y1 - kThinReach, x1 + kThinReach, y1 + kThinReach);
  file.reach(x2 - kThinReach, y2 - kThinReach, x2 + kThinReach, y2 + kThinReach);
}

// A circle of radius r about (x, y) as a path of its own.
void circle(PostScriptFile& file, double x, double y, double r) {
  file.out() << "newpath" << '\n'
             << formatFixed(x, 3, 2) << ' ' << formatFixed(y, 3, 2) << ' '
             << formatFixed(r, 3, 2) << " 0 360 arc" << '\n'
             << "stroke" << '\n';
  file.reach(x - r - kThinReach, y - r - kThinReach, x + r + kThinReach, y + r + kThinReach);
}

}  // namespace

void beginPanel(PostScriptFile& file, double x, double y) {
  file.out() << "gsave" << '\n' << formatFixed(x, 3, 2) << ' ' << formatFixed(y, 3, 2)
             << " translate" << '\n';
  file.shiftDrawing(x, y);
}

void endPanel(PostScriptFile& file, double x, double y) {
  file.out() << "grestore" << '\n';
  file.shiftDrawing(-x, -y);
}

void writePanelTitle(PostScriptFile& file, double x, double y, std::string_view title) {
  file.out() << "/Times-Roman findfont 10 scalefont setfont" << '\n';
  writeXY(file, x, y, "moveto");
  file.out() << '(' << title << ") show" << '\n';
  file.reach(x, y - 3.0, x + kTitleAdvance * static_cast<double>(title.size()), y + 8.0);
}

void writePoleZeroPanel(PostScriptFile& file, double cx, double cy, double radius,
                        const ArmaModel& model) {
  std::ostream& out = file.out();
  out << "0.5 setlinewidth" << '\n';
  circle(file, cx, cy, radius);
  const double reach = kAxisReach * radius;
  out << "newpath" << '\n';
  segment(file, cx - reach, cy, cx + reach, cy);
  segment(file, cx, cy - reach, cx, cy + reach);
  const int p = std::clamp<int>(model.p, 0, kMaxRoots);
  const int q = std::clamp<int>(model.q, 0, kMaxRoots);
  // y upwards on the page: a root z lies at (cx + radius re z, cy + radius im z)
  for (int k = 1; k <= p; ++k) {
    const Complex z = model.poles[static_cast<std::size_t>(k)];
    const double x = cx + radius * z.re, y = cy + radius * z.im;
    segment(file, cx, cy, x, y);
    segment(file, x - kCrossHalf, y - kCrossHalf, x + kCrossHalf, y + kCrossHalf);
    segment(file, x - kCrossHalf, y + kCrossHalf, x + kCrossHalf, y - kCrossHalf);
  }
  out << "stroke" << '\n';
  for (int k = 1; k <= q; ++k) {
    const Complex z = model.zeros[static_cast<std::size_t>(k)];
    const double x = cx + radius * z.re, y = cy + radius * z.im;
    out << "newpath" << '\n';
    segment(file, cx, cy, x, y);
    out << "stroke" << '\n';
    circle(file, x, y, kZeroRadius);
  }
}
