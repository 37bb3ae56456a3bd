// The four views of one model in the window: the theoretical ACF and PACF above,
// the spectral density and the pole-zero diagram below, on a window of 640 x 480
// pixels. Item 5 of the explore menu puts its caption under them; moving the
// roots puts its status lines there and draws them again at every key.
#pragma once

#include <cstdint>

#include "analysis/spectral_density.h"
#include "core/records.h"
#include "plot/root_reach.h"

// Where the panels stand: two above, two below, the caption or status under them.
struct FourViewsScreen {
  PlotFrame acf;
  PlotFrame pacf;
  PlotFrame density;
  int poleZeroX = 500;
  int poleZeroY = 314;
  int poleZeroRadius = 56;
  ReachArea poleZeroFrame{384, 244, 616, 384};  // the density's frame, mirrored
  PlotFrame caption;
  FourViewsScreen();
};

// What the panels show: the correlations of lags 0..lags (the PACF in the sign the
// run shows), the density at the density frame's columns with its record.
struct FourViews {
  std::int16_t lags = 1;
  CoefficientVector acf{};
  double acfDepth = 0.0;
  CoefficientVector pacf{};
  double pacfDepth = 0.0;
  SpectralOrdinates density{};
  SeriesInfo record;
};

// The density of `model` for the frame's width into f, with its record; false
// when an ordinate cannot be represented.
bool densityFor(const ArmaModel& model, const PlotFrame& frame, SpectralOrdinates& f,
                SeriesInfo& record);

// The four panels with their titles on the open window (no caption). With
// correlations false the correlograms have their frames and no bars; with density
// false the density panel its frame and no curve.
void drawFourViewPanels(const FourViews& views, const ArmaModel& model, bool correlations = true,
                        bool density = true);
