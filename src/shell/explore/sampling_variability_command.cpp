#include "shell/explore/sampling_variability_command.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

#include "analysis/autocovariances.h"
#include "analysis/sampling_variability.h"
#include "analysis/spectral_density.h"
#include "captions/captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "platform/graphics/graphics.h"
#include "postscript/axes_and_curves.h"
#include "postscript/bands.h"
#include "screen/bands.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/commands/autocovariance_plots.h"
#include "shell/base/correlogram_questions.h"
#include "shell/explore/explore_command.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"

namespace {

constexpr int kPauseBlanks = 66;
// Shares of the outside counts at each lag, per console line.
constexpr int kLagsPerLine = 6;

std::string percent(std::int32_t part, std::int32_t whole) {
  return formatFixed(whole > 0 ? 100.0 * part / whole : 0.0, 0, 1).str() + "%";
}

void refuseUnrepresentableSamples() {
  soundAlert();
  writeLine("     The simulated values are too large to be represented, and no graph of");
  writeLine("     their variability can be drawn.");
  writeLine();
  waitForReturn(kPauseBlanks);
}

Text sampleCountText(std::int16_t samples, std::int16_t n) {
  Text text(intToText(samples));
  text += " samples of ";
  text += intToText(n);
  return text;
}

void writeOutsideShares(const CorrelationVariability& v, std::int16_t lags, std::int16_t samples,
                        bool partial) {
  writeLine("     Of the " + std::to_string(v.total) + " sample " +
            (partial ? "partial autocorrelations" : "autocorrelations") + " (" +
            std::to_string(samples) + " at each of " + std::to_string(lags) + " lags),");
  writeLine("     " + std::to_string(v.outside) + " (" + percent(v.outside, v.total) + ") fell outside " +
            (partial ? "the band +-1.96/sqrt(n)." : "Bartlett's band."));
  writeLine("     At each lag:");
  std::string line;
  for (int k = 1; k <= lags; ++k) {
    if (!line.empty()) line.resize(std::max<std::size_t>(line.size(), 12 * ((k - 1) % kLagsPerLine)), ' ');
    line += std::to_string(k) + ": " + percent(v.outsideAtLag[k], samples);
    if (k % kLagsPerLine == 0 || k == lags) {
      writeLine("       " + line);
      line.clear();
    }
  }
  writeLine();
}

// The magnitude of the most negative value of lags 1..L, 0 when none is negative.
double depthOf(const CoefficientVector& v, std::int16_t lags) {
  double depth = 0.0;
  for (int k = 1; k <= lags; ++k) depth = std::max(depth, -v[k]);
  return depth;
}

}  // namespace

void askSampleSizes(std::int16_t& n, std::int16_t& samples) {
  writeLine("    What is size n of each sample?");
  n = readIntegerInRange(kShortestSample, kLongestSample);
  writeLine("    How many samples K are to be drawn?");
  samples = readIntegerInRange(kFewestSamples, kMostSamples);
  writeLine();
}

void correlationVariabilityCommand(ProgramState& state) {
  ensureModel(state);
  ensurePageParameters(state);
  const ArmaModel& model = state.model;
  writeExploreTitle("    SAMPLING VARIABILITY OF THE CORRELATIONS");
  writeLine("       1.  ACF: Autocorrelation Function");
  writeLine();
  writeLine("       2.  PACF: Partial Autocorrelation Function");
  writeLine();
  writeLine("                      Select a number and press RETURN");
  const bool partial = readIntegerInRange(1, 2) == 2;
  writeLine();
  std::int16_t n = 0, samples = 0;
  askSampleSizes(n, samples);
  const std::int16_t lags = askLagCount();

  TheoreticalCorrelations correlations;
  if (!modelCorrelations(model, lags, partial, correlations)) return;
  const CoefficientVector& rho = correlations.rho;
  const CoefficientVector theory = partial ? correlations.pc : correlations.rho;
  const double theoryDepth = partial ? correlations.pcDepth : correlations.rhoDepth;
  CoefficientVector band{};
  if (partial) partialBand(lags, n, band);
  else bartlettBand(rho, lags, n, band);

  auto table = std::make_unique<CorrelationSamples>();
  CorrelationVariability v;
  correlationVariability(model, partial ? CorrelationKind::partial : CorrelationKind::autocorrelation,
                         n, samples, lags, band, state.random, *table, v);
  if (!v.finite) {
    refuseUnrepresentableSamples();
    return;
  }
  writeOutsideShares(v, lags, samples, partial);
  waitForReturn(kPauseBlanks);

  // room below zero for the bars, the ranges and the band
  const double depth = std::max({theoryDepth, depthOf(v.low, lags),
                                 *std::max_element(band.begin() + 1, band.begin() + lags + 1)});
  Text caption(partial ? " PACF of " : " ACF of ");
  caption += describeModel(model);
  caption += ": 5-95% of ";
  caption += sampleCountText(samples, n);
  caption += partial ? ", band 1.96/sqrt(n)" : ", Bartlett's band";
  const Figure figure{caption};
  double extent = 0.0;
  showGraph(state, figure, [&] {
    drawCorrelogramFrame(lags, state.screenFrame, extent, depth);
    drawSteppedBand(lags, state.screenFrame, extent, band);
    drawLagRanges(lags, state.screenFrame, extent, v.low, v.high);
    drawBars(lags, state.screenFrame, extent, theory);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeCorrelogramFrame(page, lags, state.pageFrame, extent, depth);
        describeSteppedBand(page, lags, state.pageFrame, extent, band);
        describeLagRanges(page, lags, state.pageFrame, extent, v.low, v.high);
        describeBars(page, lags, state.pageFrame, extent, theory);
      },
      [&] { return correlationVariabilityTable(lags, theory, v.low, v.high, band); });
}

void periodogramVariabilityCommand(ProgramState& state) {
  ensureModel(state);
  ensurePageParameters(state);
  const ArmaModel& model = state.model;
  writeExploreTitle("    SAMPLING VARIABILITY OF THE PERIODOGRAM");
  std::int16_t n = 0, samples = 0;
  askSampleSizes(n, samples);

  // twice the density, one ordinate per pixel column
  const SpectralModel density = spectralModelOf(model);
  SpectralOrdinates twiceDensity{};
  SeriesInfo record;
  spectralDensityCurve(density, twiceDensity, state.screenFrame, record);
  const int width = state.screenFrame.right - state.screenFrame.left;
  bool finite = true;
  for (int i = 0; i <= width && i < kMaxOrdinates; ++i) {
    twiceDensity[i] *= 2.0;
    finite = finite && std::isfinite(twiceDensity[i]);
  }
  if (!finite) {
    refuseDensityWithoutGraph();
    return;
  }

  auto table = std::make_unique<PeriodogramSamples>();
  PeriodogramVariability v;
  periodogramVariability(model, n, samples, state.random, *table, v);
  if (!v.finite) {
    refuseUnrepresentableSamples();
    return;
  }
  writeLine("     Each periodogram uses the first " + std::to_string(v.revisedLength) + " of the " +
            std::to_string(n) + " values of its sample.");
  writeLine("     Of the " + std::to_string(v.total) + " ordinates inside 0 < w < pi, " +
            std::to_string(v.outside) + " (" + percent(v.outside, v.total) + ") fell outside");
  writeLine("     0.0513 to 2.996 times twice the density, which holds 90% of them in theory.");
  writeLine();
  waitForReturn(kPauseBlanks);

  double top = 2.0 * record.valueMax;
  for (int j = 0; j < v.ordinates; ++j) top = std::max(top, v.high[j]);
  record.valueMax = top;
  record.n = v.ordinates;
  Text caption(" Twice the density (the periodogram's scale) of ");
  caption += describeModel(model);
  caption += "; 5-95% of ";
  caption += intToText(samples);
  caption += " periodograms of ";
  caption += intToText(n);
  const Figure figure{caption};
  showGraph(state, figure, [&] {
    drawFrequencyFrame(record, state.screenFrame);
    drawFrequencyScale(state.screenFrame);
    drawDensityCurve(record, state.screenFrame, twiceDensity);
    LineSettingsType saved;
    GetLineSettings(saved);
    SetLineStyle(kDashedLine, 0, kNormalWidth);
    drawSeriesCurve(record, state.screenFrame, v.low);
    drawSeriesCurve(record, state.screenFrame, v.high);
    SetLineStyle(saved.lineStyle, saved.pattern, saved.thickness);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeFrequencyFrame(page, record, state.pageFrame);
        describeFrequencyScale(page, state.pageFrame);
        describeDensityCurve(page, record, state.pageFrame, twiceDensity);
        describeDashedCurves(page, record, state.pageFrame, {v.low, v.high});
      },
      [&] {
        return periodogramVariabilityTable(v.revisedLength, v.ordinates, v.low, v.high,
                                           [&](double omega) {
                                             return 2.0 * spectralOrdinate(density, omega);
                                           });
      });
}
