// The model's roots stay visible over a dense cloud of fitted ones: in every figure
// form, rendered, and in the window's PNG, the pixel at the model's pole is the
// model's red, though a cloud of fitted poles covers it; the cloud's own colour is
// there beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics.h"
#include "postscript/cairo_page.h"
#include "postscript/figure_file.h"
#include "postscript/pole_zero_document.h"
#include "screen/root_cloud.h"
#include "support/raster.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

// ARMA(1, 1): the pole 0.5, the zero -0.4, and 300 fitted poles and zeros in
// rings of 0.05 and less around them, over the model's own points.
struct Cloud {
  ArmaModel model;
  std::vector<Complex> poles, zeros;
};
Cloud denseCloud() {
  Cloud c;
  c.model.p = 1;
  c.model.q = 1;
  c.model.poles[1] = {0.5, 0.0};
  c.model.zeros[1] = {-0.4, 0.0};
  for (int k = 0; k < 300; ++k) {
    const double r = 0.05 * (k % 10) / 10.0, a = 0.37 * k;
    c.poles.push_back({0.5 + r * std::cos(a), r * std::sin(a)});
    c.zeros.push_back({-0.4 + r * std::cos(a), r * std::sin(a)});
  }
  return c;
}

bool runs(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

constexpr unsigned char kRed[3] = {217, 0, 0};      // 0.85 0 0
constexpr unsigned char kCyan[3] = {0, 153, 204};   // 0 0.6 0.8

TEST(RootCloudColours, TheModelsPoleIsRedOverTheCloudInEveryFigureForm) {
  for (const char* tool : {"gs", "pdftoppm", "rsvg-convert"}) {
    if (!haveCommand(tool)) GTEST_SKIP() << tool << " missing";
  }
  const Cloud c = denseCloud();
  const PageFigure page = describePoleZeroDiagram(c.model, c.poles, c.zeros);
  ScratchDirectory dir;
  for (const char* name : {"cloud.ps", "cloud.pdf", "cloud.svg", "cloud.png", "cloud.tex"}) {
    FigureFile(dir.path(name)).writePage(page, Wrapping::standAlone, "The cloud", 1);
  }
  PostScriptFile document;
  writePageDocument(document, page, Wrapping::standAlone, "", 1);
  const PageBox box = *document.box();
  const BoxCorners painted = paintPage(page, box, PaintedForm::pdf).area;
  constexpr double kDpi = 144.0;
  const std::string r = std::to_string(static_cast<int>(kDpi));
  const auto gs = [&](const std::string& eps) {
    return runs("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r" + r + " -sDEVICE=png16m -o '" +
                dir.path(eps) + ".png' '" + dir.path(eps) + "'");
  };
  ASSERT_TRUE(gs("cloud.ps"));
  ASSERT_TRUE(gs("cloud.eps"));
  ASSERT_TRUE(runs("pdftoppm -r " + r + " -png -singlefile '" + dir.path("cloud.pdf") + "' '" +
                   dir.path("cloud.pdf") + "'"));
  ASSERT_TRUE(runs("rsvg-convert -d " + r + " -p " + r + " -b white -o '" + dir.path("cloud.svg") +
                   ".png' '" + dir.path("cloud.svg") + "'"));
  const struct {
    const char* render;
    BoxCorners area;  // the page points the render covers
    double dpi;
  } renders[] = {{"cloud.ps.png", box.declared, kDpi},  {"cloud.eps.png", painted, kDpi},
                 {"cloud.pdf.png", painted, kDpi},      {"cloud.svg.png", painted, kDpi},
                 {"cloud.png", painted, 300.0}};
  for (const auto& render : renders) {
    SCOPED_TRACE(render.render);
    const raster::ColourImage image = raster::readColourPng(dir.path(render.render));
    ASSERT_TRUE(image.valid());
    const double scale = render.dpi / 72.0;
    const auto column = [&](double re) {
      return static_cast<int>(std::floor((box.placeX + 55.0 * re - render.area.left) * scale));
    };
    const int row = static_cast<int>(std::floor((render.area.top - box.placeY) * scale));
    // the X's crossing at the pole, the circle's left edge at the zero
    EXPECT_TRUE(image.colourNear(column(0.5), row, 1, kRed, 60)) << "no red at the pole";
    EXPECT_TRUE(image.colourNear(column(-0.4 - 4.0 / 55.0), row, 2, kRed, 60))
        << "no red at the zero";
    // the cloud's dots beside the model's marks
    EXPECT_TRUE(image.colourNear(column(0.5), row, static_cast<int>(3 * scale), kCyan, 60))
        << "no cyan in the cloud";
  }
}

TEST(RootCloudColours, TheModelsPoleIsLightRedOverTheCloudInTheWindowsPng) {
  const Cloud c = denseCloud();
  forceHeadless(true);
  PlotFrame frame{};
  frame.centreX = 320;
  frame.centreY = 220;
  int driver = 0, mode = 0;
  DetectGraph(driver, mode);
  InitGraph(driver, mode, "");
  SetBkColor(1);
  SetColor(kDiagramColour);
  ClearDevice();
  drawRootCloudDiagram(frame, c.model, c.poles, c.zeros);
  ScratchDirectory dir;
  ASSERT_TRUE(writeCanvasPng(dir.path("window.png")));
  CloseGraph();
  forceHeadless(false);
  const int x = 320 + 54, y = 220;  // 0.5 at 108 pixels to the unit
  EXPECT_EQ(GetPixel(x, y), kModelRootColour);
  const raster::ColourImage image = raster::readColourPng(dir.path("window.png"));
  ASSERT_TRUE(image.valid());
  const std::uint32_t rgb = kPaletteRgb[kModelRootColour];
  const unsigned char lightRed[3] = {static_cast<unsigned char>(rgb >> 16),
                                     static_cast<unsigned char>(rgb >> 8 & 0xff),
                                     static_cast<unsigned char>(rgb & 0xff)};
  EXPECT_TRUE(image.colourNear(x, y, 0, lightRed, 0));
  // the zero's circle of radius 6 left of -0.4, and cloud dots under the marks
  EXPECT_EQ(GetPixel(320 - 43 - 6, y), kModelRootColour);
  int cloudPixels = 0;
  for (int v = y - 8; v <= y + 8; ++v) {
    for (int u = x - 8; u <= x + 8; ++u) cloudPixels += GetPixel(u, v) == kCloudColour;
  }
  EXPECT_GT(cloudPixels, 0);
}

}  // namespace
