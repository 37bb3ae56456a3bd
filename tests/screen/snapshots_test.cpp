// Draws one graph of each kind as the commands do and writes the canvas as a PNG
// into the build tree (screen_snapshots/ beside the test program), for looking at
// the graphs without a display. Each picture is also checked to be yellow on blue.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "captions/captions.h"
#include "console/graph_window.h"
#include "platform/graphics/graphics.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/pole_zero.h"
#include "support/console_fixture.h"

namespace {

// Drives the drawing functions on a headless canvas of 640 by 480 pixels and checks the result by
// reading pixels back. The picture tests open the window, draw the frame, its curves or bars, the
// caption and the prompt, then call snapshot and last closeWindow, so that the canvas is read
// while the finished picture is on it. The frame lives in the console's state and is shared by
// reference, so the drawing calls and the pixel checks work from the same edges. The caption test
// saves no picture: it compares the number of yellow pixels with the number of lit bits in the
// glyphs.
constexpr int kBlue = 1;
constexpr int kYellow = 14;

// Finds the program through /proc/self/exe, so the pictures land beside it whatever the working
// directory. A directory that already exists is no error; other failures throw, as no error code
// is passed.
std::filesystem::path snapshotDirectory() {
  const std::filesystem::path dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screen_snapshots";
  std::filesystem::create_directories(dir);
  return dir;
}

// A console, a fresh state with the frame of a 15 cm x 10 cm page, and the
// headless window.
class SnapshotTest : public ::testing::Test {
 protected:
  SnapshotTest() {
    // A reference into the shared state. The edges are set about zero, 426 pixels wide and 290
    // high, while the tests use them as canvas positions after openGraphWindow has had the frame
    // and the anchor flag.
    PlotFrame& f = state().screenFrame;
    f.left = -213;
    f.right = 213;
    f.top = -145;
    f.bottom = 145;
    state().anchorScreenFrame = true;
    forceHeadless(true);
  }
  // Undoes the constructor's switch, so that a later test in the same program does not inherit
  // headless mode.
  ~SnapshotTest() override { forceHeadless(false); }

  ProgramState& state() { return console_.state(); }
  PlotFrame& frame() { return state().screenFrame; }

  // Writes the canvas and checks the picture: blue background, a yellow box
  // corner (or the pole-zero centre), and yellow text in the prompt line.
  void snapshot(const std::string& name, int yellowX, int yellowY) {
    const std::filesystem::path path = snapshotDirectory() / (name + ".png");
    // A failed assertion here leaves snapshot but not the calling test, which goes on to close its
    // window.
    ASSERT_TRUE(writeCanvasPng(path.string())) << path;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(GetPixel(2, 470), kBlue) << name;
    EXPECT_EQ(GetPixel(yellowX, yellowY), kYellow) << name;
    int promptPixels = 0;
    // Looks at 8 rows of 384 columns, 3072 pixels in all. Each comparison adds 0 or 1, and more
    // than 100 yellow pixels are taken as text.
    for (int y = 10; y < 18; ++y) {
      for (int x = 127; x < 127 + 384; ++x) promptPixels += GetPixel(x, y) == kYellow;
    }
    EXPECT_GT(promptPixels, 100) << name;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int c = GetPixel(x, y);
        // Asserted rather than expected: the first pixel of a third colour ends the sweep, which
        // otherwise could report up to 307,200 failures.
        ASSERT_TRUE(c == kBlue || c == kYellow) << name << " " << x << "," << y;
      }
    }
  }

  // Comes after snapshot has read the canvas. A test with two pictures calls it between them, so
  // that the second starts with a newly opened window.
  void closeWindow() {
    CloseGraph();
    RestoreCrtMode();
  }

 private:
  ScriptedConsole console_;
};

// 120 observations of an AR(1)-like series with a slow cycle, values around 580.
SeriesInfo makeSeries(SeriesValues& v, int n, double level) {
  // Fills v[0] to v[n-1] and returns the record that describes them. n must be at least 1, since
  // the extremes start from v[0], and must fit in 16 bits.
  SeriesInfo series;
  series.empty = false;
  series.empirical = true;
  series.n = static_cast<std::int16_t>(n);
  series.name = "an unidentified data series";
  double e = 0.0;
  // A fixed seed, so the series is the same on every run. The unsigned product below wraps around
  // by definition.
  unsigned state = 12345;
  for (int i = 0; i < n; ++i) {
    state = state * 1103515245u + 12345u;
    // Takes 16 bits of the state as a fraction and centres it: 49152 gives 0.75 - 0.5 = 0.25. The
    // result lies from -0.5 up to, but not including, 0.5.
    const double u = static_cast<double>((state >> 8) & 0xFFFF) / 65536.0 - 0.5;
    // With the factor 0.6 the sum stays below 0.5 / (1 - 0.6) = 1.25 in size, so the noise adds
    // less than 3.75 to a value.
    e = 0.6 * e + u;
    v[static_cast<std::size_t>(i)] = level + 8.0 * std::sin(i * 0.11) + 3.0 * e + 0.05 * i;
  }
  // Starting from a real value matters: from 0, the minimum of a series around 580 would stay at 0
  // and flatten the curve.
  series.valueMin = v[0];
  series.valueMax = v[0];
  for (int i = 0; i < n; ++i) {
    series.valueMin = std::min(series.valueMin, v[static_cast<std::size_t>(i)]);
    series.valueMax = std::max(series.valueMax, v[static_cast<std::size_t>(i)]);
  }
  series.indexMin = 1950;
  // Both ends count, so 120 yearly values run from 1950 to 2069.
  series.indexMax = 1950 + n - 1;
  series.axisIndexFirst = series.indexMin;
  series.axisIndexLast = series.indexMax;
  return series;
}

ArmaModel arma21() {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.p = 2;
  model.q = 1;
  // Element 0 holds the leading 1 of each polynomial, while poles and zeros are stored from
  // element 1.
  model.alpha = {1.0, -0.9, 0.4};
  model.mu = {1.0, 0.5};
  // The roots must match the coefficients by hand: z^2 - 0.9z + 0.4 = 0 gives 0.45 ± i sqrt(0.4 -
  // 0.2025), about 0.4444, and z + 0.5 = 0 gives the zero at -0.5.
  model.poles[1] = {0.45, 0.4444};
  model.poles[2] = {0.45, -0.4444};
  model.zeros[1] = {-0.5, 0.0};
  return model;
}

TEST_F(SnapshotTest, DataGraph) {
  SeriesValues v{};
  SeriesInfo series = makeSeries(v, 120, 580.0);
  openGraphWindow(frame(), state().anchorScreenFrame);
  drawDataFrame(series, frame());
  drawSeriesCurve(series, frame(), v);
  drawCaption(frame(), dataSeriesCaption(series));
  showClosePrompt();
  snapshot("data", frame().left, frame().top);
  closeWindow();
}

TEST_F(SnapshotTest, TrendAndResidualGraphs) {
  SeriesValues v{};
  SeriesInfo series = makeSeries(v, 120, 20.0);
  SeriesValues trend{};
  SeriesValues residuals{};
  SeriesInfo residualSeries = series;
  // The extremes start at 0, so the residual scale includes the zero level even if the residuals
  // were all of one sign.
  residualSeries.valueMin = 0;
  residualSeries.valueMax = 0;
  for (int i = 0; i < 120; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Shares the level, drift and phase of the data but has amplitude 6 instead of 8, so the
    // residuals keep a wave of amplitude 2 plus the noise.
    trend[k] = 20.0 + 6.0 * std::sin(i * 0.11) + 0.05 * i;
    residuals[k] = v[k] - trend[k];
    residualSeries.valueMin = std::min(residualSeries.valueMin, residuals[k]);
    residualSeries.valueMax = std::max(residualSeries.valueMax, residuals[k]);
  }
  // the data with the trend on the data's scale, then the residuals alone
  openGraphWindow(frame(), state().anchorScreenFrame);
  drawDataFrame(series, frame());
  drawSeriesCurve(series, frame(), v);
  // Passes the data's record, not one for the trend, which puts both curves on one scale.
  drawSeriesCurve(series, frame(), trend);
  drawWrappedCaption(frame(), trendCaption(3, series));
  showClosePrompt();
  snapshot("trend", frame().left, frame().top);
  closeWindow();
  openGraphWindow(frame(), state().anchorScreenFrame);
  drawDataFrame(residualSeries, frame());
  drawSeriesCurve(residualSeries, frame(), residuals);
  drawWrappedCaption(frame(), residualCaption(3, residualSeries));
  showClosePrompt();
  snapshot("residuals", frame().left, frame().top);
  closeWindow();
}

TEST_F(SnapshotTest, SpectralDensityGraph) {
  const ArmaModel model = arma21();
  openGraphWindow(frame(), state().anchorScreenFrame);
  const int w = frame().right - frame().left;
  // One ordinate for each pixel column, both edges included: a width of 426 needs 427.
  std::vector<double> f(static_cast<std::size_t>(w) + 1);
  SeriesInfo record;
  record.n = static_cast<std::int16_t>(w + 1);
  record.indexMin = 0;
  record.indexMax = std::numbers::pi;
  for (int i = 0; i <= w; ++i) {
    const double omega = std::numbers::pi * i / w;
    // The squared size of 1 + 0.5z on the unit circle. At frequency 0 it is 2.25, and the
    // denominator is (1 - 0.9 + 0.4)^2 = 0.25, so the density there is 9.
    const double ma = 1.0 + 2.0 * 0.5 * std::cos(omega) + 0.25;
    const double ar = std::norm(std::complex<double>(1.0 - 0.9 * std::cos(omega) +
                                                         0.4 * std::cos(2.0 * omega),
                                                     0.9 * std::sin(omega) -
                                                         0.4 * std::sin(2.0 * omega)));
    f[static_cast<std::size_t>(i)] = ma / ar;
    record.valueMax = std::max(record.valueMax, ma / ar);
  }
  drawFrequencyFrame(record, frame());
  drawFrequencyScale(frame());
  drawDensityCurve(record, frame(), f);
  drawCaption(frame(), spectrumCaption(model));
  showClosePrompt();
  snapshot("spectral_density", frame().left, frame().top);
  closeWindow();
}

TEST_F(SnapshotTest, CorrelogramGraph) {
  const std::int16_t m = 20;
  CoefficientVector r{};
  double depth = 0.0;
  for (int k = 1; k <= m; ++k) {
    r[k] = std::pow(0.8, k) * std::cos(0.9 * k);
    // Keeps the deepest negative bar as a positive number, or 0 if none is negative. Here lag 3
    // decides it, with about 0.463.
    depth = std::max(depth, -r[k]);
  }
  SeriesInfo series;
  series.n = 120;
  series.name = "an unidentified data series";
  openGraphWindow(frame(), state().anchorScreenFrame);
  // The same variable goes to the frame first and then to the band lines and bars, so the frame
  // has to be drawn before them.
  double extent = 0.0;
  drawCorrelogramFrame(m, frame(), extent, depth);
  drawBandLines(series, frame(), extent, depth);
  drawBars(m, frame(), extent, r);
  drawCaption(frame(), sampleCorrelationCaption(CorrelationKind::autocorrelation, series));
  showClosePrompt();
  snapshot("correlogram", frame().left, frame().top);
  closeWindow();
}

TEST_F(SnapshotTest, PairedBarsWithBand) {
  const std::int16_t m = 15;
  CoefficientVector t{};
  CoefficientVector s{};
  double depth = 0.0;
  for (int k = 1; k <= m; ++k) {
    // Alternates in sign, so lag 1 sets the depth at 0.7; the second set differs from the first by
    // at most 0.08.
    t[k] = std::pow(-0.7, k);
    s[k] = t[k] + 0.08 * std::sin(3.1 * k);
    depth = std::max({depth, -t[k], -s[k]});
  }
  SeriesInfo series;
  series.n = 200;
  openGraphWindow(frame(), state().anchorScreenFrame);
  double extent = 0.0;
  drawCorrelogramFrame(m, frame(), extent, depth);
  drawPairedBars(m, frame(), extent, t, s);
  drawBandLines(series, frame(), extent, depth);
  drawCaption(frame(), comparisonCaption(CorrelationKind::autocorrelation, series));
  showClosePrompt();
  snapshot("paired_bars", frame().left, frame().top);
  closeWindow();
}

TEST_F(SnapshotTest, PoleZeroDiagram) {
  const ArmaModel model = arma21();
  openGraphWindow(frame(), state().anchorScreenFrame);
  drawPoleZeroDiagram(frame(), model);
  drawCaption(frame(), poleZeroCaption(model));
  showClosePrompt();
  snapshot("pole_zero", frame().centreX, frame().centreY);
  closeWindow();
}

// Captions wider than the window, drawn under the tallest frame (12 cm): every
// character lies wholly inside the window, none over another, so the canvas holds
// exactly the pixels of all their glyphs.
TEST_F(SnapshotTest, CaptionsWiderThanTheWindowLieWhollyInsideIt) {
  // Makes the frame 348 pixels high instead of 290, which leaves less room for the caption.
  frame().top = -174;
  frame().bottom = 174;
  SeriesValues v{};
  SeriesInfo named = makeSeries(v, 120, 580.0);
  named.name = "/home/student/time-series/exercises/week-7/great-lakes/lake-huron-levels-1875-1972.txt";  // 120 in all
  ArmaModel ar20;
  ar20.p = 20;
  // Twenty nonzero coefficients of alternating sign, -0.0123, 0.0228 and so on, make the caption
  // long.
  for (int j = 1; j <= 20; ++j) ar20.alpha[static_cast<std::size_t>(j)] = (j % 2 ? -0.0123 : 0.0456) / j;
  SeriesInfo simulated = named;
  simulated.n = 500;
  const struct {
    const char* name;
    Text caption;
    bool wrapped;
  } cases[] = {
      {"data series with a long file name", dataSeriesCaption(named), false},
      {"periodogram of an AR(20) simulation", simulatedPeriodogramCaption(simulated, ar20), false},
      {"trend through a long file name", trendCaption(3, named), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards the premise of the test, and stands before the window is opened so that a failure
    // leaves none open.
    ASSERT_GE(c.caption.size(), 120u) << c.caption.view();
    openGraphWindow(frame(), state().anchorScreenFrame);
    if (c.wrapped) {
      drawWrappedCaption(frame(), c.caption);
    } else {
      drawCaption(frame(), c.caption);
    }
    // Neither a frame nor the prompt is drawn here, so the yellow pixels come from the caption
    // alone. A clipped or overlapped glyph would make the drawn count smaller than this one.
    long glyphPixels = 0;
    for (char ch : c.caption.view()) {
      for (std::uint8_t row : glyphFor(ch)) glyphPixels += std::popcount(row);
    }
    long drawn = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) drawn += GetPixel(x, y) == kYellow;
    }
    EXPECT_EQ(drawn, glyphPixels) << c.caption.view();
    closeWindow();
  }
}

}  // namespace
