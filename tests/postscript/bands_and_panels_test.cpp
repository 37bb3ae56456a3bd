// The elements of the explore graphs: the stepped band, the lag ranges and the
// dashed curves of the sampling variability, and the panels, their titles and the
// small pole-zero diagram of the four views. Their PostScript statements line by
// line, the bounding box a panel's translate moves, and the painted forms putting
// ink where the PostScript does.
#include "postscript/bands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "postscript/axes_and_curves.h"
#include "postscript/figure_file.h"
#include "postscript/page_elements.h"
#include "postscript/panels.h"
#include "support/raster.h"
#include "support/same_ink.h"
#include "support/scratch_directory.h"

namespace {

using postscript_test::pageFrame;

// Gives the statements of the page's elements alone, without the header, the wrapping and the
// bounding box that writePageDocument adds, so the expected texts stay short.
std::string statementsOf(const PageFigure& page) {
  PostScriptFile file;
  writePageElements(file, page);
  return file.text();
}

// A correlogram frame of 2 lags, 100 by 60 points, its zero line at 30.
PlotFrame twoLagFrame() {
  // The zero line halfway up leaves equal room for both signs. With the extent of 2 used below, a
  // unit is 60 / 2 = 30 points, and lag k stands at k * 100 / 3.
  PlotFrame frame = pageFrame(100, 60);
  frame.originX = 0;
  frame.originY = 30;
  return frame;
}

TEST(ExploreElements, EachIsWrittenAsTheStatementsOfItsGraph) {
  const PlotFrame frame = twoLagFrame();
  CoefficientVector low{}, high{}, band{};
  low[1] = -0.5, high[1] = 0.25, low[2] = 0.0, high[2] = 0.5;
  band[1] = 0.25, band[2] = 0.5;
  SeriesInfo record;
  record.n = 2;
  record.axisValueTop = 2.0;
  record.axisValueBottom = 0.0;
  const std::vector<double> curve = {1.0, 0.5};
  ArmaModel model;
  model.p = 1, model.q = 1;
  model.poles[1] = {0.5, 0.0};
  model.zeros[1] = {0.0, -0.5};
  const struct {
    const char* name;
    std::function<void(PageFigure&)> describe;
    std::string expected;
  } cases[] = {
      {"lag ranges",
       [&](PageFigure& page) {
         describeLagRanges(page, 2, frame, 2.0, low, high);
       },
       "0.5 setlinewidth\n"
       "31.33  15.00  moveto\n31.33  37.50  lineto\n35.33  37.50  lineto\n"
       "35.33  15.00  lineto\nclosepath\n"
       "64.67  30.00  moveto\n64.67  45.00  lineto\n68.67  45.00  lineto\n"
       "68.67  30.00  lineto\nclosepath\n"
       "stroke\n"},
      {"stepped band, held inside the box",
       [&](PageFigure& page) {
         describeSteppedBand(page, 2, frame, 2.0, band);
       },
       "[4 4] 0 setdash\n0.5 setlinewidth\n"
       "16.67  37.50  moveto\n50.00  37.50  lineto\n"
       "16.67  22.50  moveto\n50.00  22.50  lineto\n"
       "50.00  45.00  moveto\n83.33  45.00  lineto\n"
       "50.00  15.00  moveto\n83.33  15.00  lineto\n"
       "stroke\n[] 0 setdash\n"},
      {"dashed curves",
       [&](PageFigure& page) {
         describeDashedCurves(page, record, frame, {curve, curve});
       },
       "[4 4] 0 setdash\n0.5 setlinewidth\n"
       "100.00 45.00 moveto\n0.00 60.00\n  1 {lineto} repeat\nstroke\n"
       "100.00 45.00 moveto\n0.00 60.00\n  1 {lineto} repeat\nstroke\n"
       "[] 0 setdash\n"},
      {"a panel and its title",
       [&](PageFigure& page) {
         describePanelTitle(page, 0.0, 101.0, "ACF");
         beginPanel(page, 195.0, 25.5);
         endPanel(page);
       },
       "/Times-Roman findfont 10 scalefont setfont\n0.00 101.00 moveto\n(ACF) show\n"
       "gsave\n195.00 25.50 translate\ngrestore\n"},
      {"pole-zero panel",
       [&](PageFigure& page) {
         describePoleZeroPanel(page, 100.0, 50.0, 40.0, model, {50.0, 0.0, 150.0, 100.0});
       },
       "0.5 setlinewidth\n"
       "newpath\n100.00 50.00 40.00 0 360 arc\nstroke\n"
       "newpath\n50.00 50.00 moveto\n150.00 50.00 lineto\n"
       "100.00 0.00 moveto\n100.00 100.00 lineto\n"
       "100.00 50.00 moveto\n120.00 50.00 lineto\n"
       "117.00 47.00 moveto\n123.00 53.00 lineto\n"
       "117.00 53.00 moveto\n123.00 47.00 lineto\n"
       "stroke\n"
       "newpath\n100.00 50.00 moveto\n100.00 30.00 lineto\nstroke\n"
       "newpath\n100.00 30.00 2.00 0 360 arc\nstroke\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageFigure page;
    c.describe(page);
    EXPECT_EQ(statementsOf(page), c.expected);
  }
}

TEST(ExploreElements, APanelsInkIsReachedWhereItsTranslatePutsIt) {
  // a 10-point graph, and a 10-point box moved 200 right and 100 up by a panel
  PageFigure page = graphFigure(pageFrame(10, 10), Definitions::single);
  // The same box is added twice with equal coordinates, once on the page and once in the panel, so
  // any difference in where the ink falls comes from the translation alone.
  page.add(FrameBox{0.0, 0.0, 10.0, 10.0, BoxForm::wholeOpen});
  beginPanel(page, 200.0, 100.0);
  page.add(FrameBox{0.0, 0.0, 10.0, 10.0, BoxForm::wholeOpen});
  endPanel(page);
  PostScriptFile file;
  writePageDocument(file, page, Wrapping::standAlone, "", 1);
  const std::optional<PageBox> box = file.box();
  // The box is optional, so its presence is asserted before the pointer-like access below.
  ASSERT_TRUE(box.has_value());
  // The declared box follows from the graph's frame and is not widened by the panel. Only the
  // drawn box takes in the moved ink, with its upper corner rounded up to whole points.
  EXPECT_EQ(box->declared, (BoxCorners{115, 535, 215, 580}));
  // the frame's corner at (160, 560) on the page, the panel's box reaching 370.25, 670.25
  EXPECT_EQ(box->drawn, (BoxCorners{115, 535, 371, 671}));
}

// The command goes through the shell with its output discarded, and only exit status 0 counts as
// success. Callers put file names in single quotes, so a path may hold spaces.
bool runs(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A figure of two panels with every element of the explore graphs in them, in the
// PostScript and the PDF and SVG painted from it: the ink of each within a point
// of the other's.
TEST(ExploreElements, ThePaintedFormsDrawWhatThePostScriptDraws) {
  for (const char* tool : {"gs", "pdftoppm", "rsvg-convert"}) {
    if (!runs(std::string("command -v ") + tool)) GTEST_SKIP() << tool << " missing";
  }
  PageFigure page = graphFigure(pageFrame(340, 270), Definitions::single);
  PlotFrame panel = pageFrame(140, 95);
  double extent = 0.0;
  CoefficientVector rho{}, low{}, high{}, band{};
  for (int k = 1; k <= 10; ++k) {
    rho[k] = (k % 2 ? 0.6 : -0.4) / k;
    low[k] = rho[k] - 0.2, high[k] = rho[k] + 0.2, band[k] = 0.3 + 0.01 * k;
  }
  describePanelTitle(page, 0.0, 261.0, "Ranges");
  beginPanel(page, 0.0, 160.0);
  describeCorrelogramFrame(page, 10, panel, extent, 0.5);
  describeSteppedBand(page, 10, panel, extent, band);
  describeLagRanges(page, 10, panel, extent, low, high);
  describeBars(page, 10, panel, extent, rho);
  endPanel(page);
  SeriesInfo record;
  record.n = 40;
  record.valueMin = 0.0;
  record.valueMax = 4.0;
  std::vector<double> values(41), lower(40), upper(40);
  for (int i = 0; i <= 40; ++i) values[static_cast<std::size_t>(i)] = 1.0 + (i % 7) * 0.3;
  for (int i = 0; i < 40; ++i) {
    lower[static_cast<std::size_t>(i)] = 0.2 + (i % 5) * 0.1;
    upper[static_cast<std::size_t>(i)] = 3.0 + (i % 3) * 0.3;
  }
  beginPanel(page, 195.0, 160.0);
  PlotFrame frequency = pageFrame(40, 95);
  describeFrequencyFrame(page, record, frequency);
  describeDensityCurve(page, record, frequency, values);
  describeDashedCurves(page, record, frequency, {lower, upper});
  endPanel(page);
  ArmaModel model;
  model.p = 2, model.q = 1;
  model.poles[1] = {0.6, 0.6};
  model.poles[2] = {0.6, -0.6};
  model.zeros[1] = {-0.4, 0.0};
  describePanelTitle(page, 195.0, 126.0, "Poles x, zeros o");
  describePoleZeroPanel(page, 265.0, 72.0, 38.0, model, {195.0, 25.0, 335.0, 120.0});

  ScratchDirectory dir;
  for (const char* form : {"ps", "pdf", "svg"}) {
    FigureFile file(dir.path(std::string("explore.") + form));
    file.writePage(page, Wrapping::standAlone, "Explore", 1);
  }
  const std::string ps = dir.path("explore.ps"), pdf = dir.path("explore.pdf");
  const std::string svg = dir.path("explore.svg");
  ASSERT_TRUE(runs("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r144 -sDEVICE=pgmraw -o '" + ps +
                   ".pgm' '" + ps + "'"));
  ASSERT_TRUE(runs("pdftoppm -r 144 -gray -singlefile '" + pdf + "' '" + pdf + "'"));
  ASSERT_TRUE(runs("rsvg-convert -d 144 -p 144 -b white -o '" + svg + ".png' '" + svg + "'"));
  const raster::Image fromPs = raster::readPgm(ps + ".pgm");
  const raster::Image fromPdf = raster::readPgm(pdf + ".pgm");
  const raster::Image fromSvg = raster::readPng(svg + ".png");
  ASSERT_TRUE(fromPs.valid() && fromPdf.valid() && fromSvg.valid());
  EXPECT_GT(fromPs.inkCount(), 1000);
  constexpr double kOnePoint = 2.0;  // 144 dpi: two pixels to the point
  // the PDF and SVG pages are the box of the ink, inside the PostScript's
  raster::expectSameInkOnTheInksPage(fromPs, fromPdf, fromSvg, kOnePoint, 2);
}

}  // namespace
