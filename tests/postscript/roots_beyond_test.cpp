// Zeros far outside the unit circle in every form of the three figures that draw
// roots: the pole-zero diagram, the diagram with a cloud of fitted roots, and the
// small diagram of the four views. Each form renders without error (Ghostscript
// for the PostScript, pdftoppm, rsvg-convert, the PNG as Cairo wrote it), keeps its
// declared box and its ink inside the picture, the four-views panel inside its
// frame, and draws every radius towards its root.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "document_test_support.h"
#include "postscript/cairo_page.h"
#include "postscript/figure_file.h"
#include "postscript/panels.h"
#include "postscript/pole_zero_document.h"
#include "support/raster.h"
#include "support/scratch_directory.h"
#include "support/tool_run.h"

namespace {

using postscript_test::pageFrame;

bool haveTool(const char* name) {
  return runTool(std::string("command -v ") + name).status == 0;
}

// The zeros, by modulus, each off the axes so that a radius drawn the wrong way
// cannot be mistaken for an axis.
struct Zeros {
  const char* name;
  std::vector<Complex> zeros;
};

Complex polar(double modulus, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {modulus * std::cos(a), modulus * std::sin(a)};
}

const std::vector<Zeros>& zeroCases() {
  static const std::vector<Zeros> cases = {
      {"10", {polar(10.0, 200.0)}},
      {"a pair at 1000", {polar(1000.0, 60.0), polar(1000.0, -60.0)}},
      {"1e5", {polar(1e5, 135.0)}},
      {"1e10", {polar(1e10, -30.0)}},
  };
  return cases;
}

ArmaModel modelWith(const std::vector<Complex>& zeros) {
  ArmaModel model;
  model.q = static_cast<std::int16_t>(zeros.size());
  for (std::size_t k = 0; k < zeros.size(); ++k) model.zeros[k + 1] = zeros[k];
  return model;
}

// A figure, the centre of its diagram and its scale in figure points, and the
// rectangle its ink must keep to (figure points; none beyond the box for the
// whole diagrams).
struct RootFigure {
  const char* name;
  PageFigure page;
  double cx, cy, scale;
  // where a radius is looked for: these distances from the centre, in points
  std::vector<double> probes;
  bool radii;
  bool panelOnly;  // the four views' panel: its ink inside its frame
};

// The four views' pole-zero panel as four_views_command lays it out: the figure 340
// by 270 points, the panel's frame 140 by 95 at (195, 25), the diagram about (265, 72)
// at 38 points to the unit.
constexpr double kPanelLeft = 195.0, kPanelBottom = 25.0, kPanelRight = 335.0, kPanelTop = 120.0;

std::vector<RootFigure> figuresOf(const std::vector<Complex>& zeros) {
  const ArmaModel model = modelWith(zeros);
  std::vector<RootFigure> figures;
  figures.push_back({"pole-zero diagram", describePoleZeroDiagram(model), 0.0, 0.0, 55.0,
                     {35.0, 70.0}, true, false});
  figures.push_back({"cloud of fitted roots",
                     describePoleZeroDiagram(ArmaModel{}, std::vector<Complex>{}, zeros), 0.0, 0.0,
                     55.0, {}, false, false});
  PageFigure four = graphFigure(pageFrame(340, 270), Definitions::single);
  describePoleZeroPanel(four, 265.0, 72.0, 38.0, model,
                        {kPanelLeft, kPanelBottom, kPanelRight, kPanelTop});
  figures.push_back({"four views' panel", four, 265.0, 72.0, 38.0, {20.0, 33.0}, true, true});
  return figures;
}

constexpr double kDpi = 144.0;

// A rendered picture of a figure's box and where a point of the figure falls in it.
struct Picture {
  raster::Image image;
  double dpi;
  BoxCorners box;    // page points
  double placeX, placeY;
  int column(double x) const { return static_cast<int>(std::floor((placeX + x - box.left) * dpi / 72.0)); }
  int row(double y) const { return static_cast<int>(std::floor((box.top - placeY - y) * dpi / 72.0)); }
  // ink within `reach` pixels of the figure point
  bool inkNear(double x, double y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        const int u = column(x) + dx, v = row(y) + dy;
        if (u >= 0 && v >= 0 && u < image.width && v < image.height && image.ink(u, v)) return true;
      }
    }
    return false;
  }
};

// No ink on the picture's outermost pixels: nothing was cut at its edge.
void expectClearEdges(const raster::Image& image) {
  int edgeInk = 0;
  for (int x = 0; x < image.width; ++x) edgeInk += image.ink(x, 0) + image.ink(x, image.height - 1);
  for (int y = 0; y < image.height; ++y) edgeInk += image.ink(0, y) + image.ink(image.width - 1, y);
  EXPECT_EQ(edgeInk, 0);
}

TEST(RootsBeyondTheFrame, EveryFormKeepsItsBoxAndPointsEachRadiusTowardsItsRoot) {
  for (const char* tool : {"gs", "pdftoppm", "rsvg-convert"}) {
    if (!haveTool(tool)) GTEST_SKIP() << tool << " missing";
  }
  for (const Zeros& c : zeroCases()) {
    for (const RootFigure& figure : figuresOf(c.zeros)) {
      SCOPED_TRACE(std::string(c.name) + ", " + figure.name);
      ScratchDirectory dir;
      for (const char* form : {"ps", "pdf", "svg", "png"}) {
        FigureFile file(dir.path(std::string("roots.") + form));
        file.writePage(figure.page, Wrapping::standAlone, "Roots", 1);
      }
      const std::string ps = dir.path("roots.ps"), pdf = dir.path("roots.pdf");
      const std::string svg = dir.path("roots.svg"), png = dir.path("roots.png");
      // the box as the figure declares it, whatever the roots
      PostScriptFile document;
      writePageDocument(document, figure.page, Wrapping::standAlone, "Roots", 1);
      const PageBox box = *document.box();
      EXPECT_EQ(box.drawn, box.declared);
      const std::string text = readWholeFile(ps);
      EXPECT_NE(text.find(figure.panelOnly ? "%%BoundingBox:115  535  545  840\n"
                                           : "%%BoundingBox:95  567  415  740\n"),
                std::string::npos);
      if (figure.panelOnly) {
        EXPECT_EQ(box.declared.width() - 90, 340);  // the figure and its 45-point margins
      }

      // Ghostscript: no error, its ink inside the declared box
      const ToolRun bbox = runTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + ps + "'");
      EXPECT_EQ(bbox.status, 0) << bbox.output;
      EXPECT_EQ(bbox.output.find("Error"), std::string::npos) << bbox.output;
      double l = 0, b = 0, r = 0, t = 0;
      const std::size_t at = bbox.output.find("%%HiResBoundingBox:");
      ASSERT_NE(at, std::string::npos) << bbox.output;
      ASSERT_EQ(std::sscanf(bbox.output.c_str() + at, "%%%%HiResBoundingBox:%lf %lf %lf %lf", &l,
                            &b, &r, &t), 4);
      EXPECT_GE(l, box.declared.left);
      EXPECT_GE(b, box.declared.bottom);
      EXPECT_LE(r, box.declared.right);
      EXPECT_LE(t, box.declared.top);
      if (figure.panelOnly) {
        // the panel's ink inside its frame, off the other panels' places (its
        // vertical axis, 1.25 radius each way, passes the frame by half a point)
        EXPECT_GE(l, box.placeX + kPanelLeft - 1.0);
        EXPECT_GE(b, box.placeY + kPanelBottom - 1.0);
        EXPECT_LE(r, box.placeX + kPanelRight + 1.0);
        EXPECT_LE(t, box.placeY + kPanelTop + 1.0);
      }

      // every form rendered over the box
      const std::string r144 = std::to_string(static_cast<int>(kDpi));
      const ToolRun gs = runTool("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r" + r144 +
                                 " -sDEVICE=pgmraw -o '" + ps + ".pgm' '" + ps + "'");
      const ToolRun fromPdf =
          runTool("pdftoppm -r " + r144 + " -gray -singlefile '" + pdf + "' '" + pdf + "'");
      const ToolRun fromSvg = runTool("rsvg-convert -d " + r144 + " -p " + r144 +
                                      " -b white -o '" + svg + ".png' '" + svg + "'");
      for (const ToolRun* run : {&gs, &fromPdf, &fromSvg}) {
        EXPECT_EQ(run->status, 0) << run->output;
        EXPECT_EQ(run->output.find("rror"), std::string::npos) << run->output;
      }
      const struct {
        const char* form;
        raster::Image image;
        double dpi;
      } pictures[] = {{"ps", raster::readPgm(ps + ".pgm"), kDpi},
                      {"pdf", raster::readPgm(pdf + ".pgm"), kDpi},
                      {"svg", raster::readPng(svg + ".png"), kDpi},
                      {"png", raster::readPng(png), 300.0}};
      // the painted forms cover the box of the ink, inside the declared box; the
      // PostScript's ink within 2 points of its edges
      const BoxCorners painted = paintPage(figure.page, box, PaintedForm::pdf).area;
      EXPECT_GE(painted.left, box.declared.left);
      EXPECT_LE(painted.right, box.declared.right);
      EXPECT_GE(painted.bottom, box.declared.bottom);
      EXPECT_LE(painted.top, box.declared.top);
      EXPECT_LE(l - painted.left, 2.0);
      EXPECT_LE(b - painted.bottom, 2.0);
      EXPECT_LE(painted.right - r, 2.0);
      EXPECT_LE(painted.top - t, 2.0);
      for (const auto& p : pictures) {
        SCOPED_TRACE(p.form);
        ASSERT_TRUE(p.image.valid());
        const bool postScript = std::string(p.form) == "ps";
        const BoxCorners& area = postScript ? box.declared : painted;
        const Picture picture{p.image, p.dpi, area, box.placeX, box.placeY};
        EXPECT_NEAR(p.image.width, area.width() * p.dpi / 72.0, 1.0);
        EXPECT_NEAR(p.image.height, area.height() * p.dpi / 72.0, 1.0);
        if (postScript) expectClearEdges(p.image);
        if (!figure.radii) continue;
        // each radius on its root's side of the centre, and none on the other
        for (const Complex& z : c.zeros) {
          const double m = std::hypot(z.re, z.im), ux = z.re / m, uy = z.im / m;
          for (double d : figure.probes) {
            EXPECT_TRUE(picture.inkNear(figure.cx + d * ux, figure.cy + d * uy, 2))
                << "no radius " << d << " points towards " << z.re << " " << z.im;
            EXPECT_FALSE(picture.inkNear(figure.cx - d * ux, figure.cy - d * uy, 1))
                << "ink " << d << " points away from " << z.re << " " << z.im;
          }
        }
      }
    }
  }
}

}  // namespace
