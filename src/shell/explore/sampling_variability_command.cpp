/*
 * Simulates samples from the current model and shows how far their correlations or periodograms
 * scatter about the theoretical values. Both commands follow the same course: the questions, the
 * theoretical values, the simulation, the counts on the console, a pause, then the graph on the
 * screen and in a figure file. Simulated values that are not finite end a command with a refusal
 * before any count is written. Both simulations draw on state.random, and the screen and page
 * halves of a graph work from the same vectors, so they show the same samples.
 */
#include "shell/explore/sampling_variability_command.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/autocovariances.h"
#include "analysis/sampling_variability.h"
#include "analysis/spectral_density.h"
#include "captions/axis_titles.h"
#include "captions/captions.h"
#include "captions/explore_captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "platform/graphics/graphics.h"
#include "postscript/axes_and_curves.h"
#include "postscript/bands.h"
#include "postscript/log_ordinate_frame.h"
#include "screen/bands.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/log_ordinate_frame.h"
#include "shell/commands/autocovariance_plots.h"
#include "shell/base/correlogram_questions.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/log_spectra.h"
#include "shell/base/dialogue.h"
#include "shell/base/menu.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"

namespace {

constexpr int kPauseBlanks = 66;
// Shares of the outside counts at each lag, per console line.
constexpr int kLagsPerLine = 6;

Text count(long v) { return formatInteger(v, 0); }

Text percent(std::int32_t part, std::int32_t whole) {
  // The 100.0 comes first so that the arithmetic is done in double and not by integer division: 3
  // of 40 gives 7.5. A whole of 0 gives 0 instead of a division by zero.
  return formatFixed(whole > 0 ? 100.0 * part / whole : 0.0, 0, 1) + "%";
}

void refuseUnrepresentableSamples() {
  refuseWithPause({"     The simulated values are too large to be represented, and no graph of",
                   "     their variability can be drawn."});
}

// The magnitude of the most negative value of lags 1..L, 0 when none is negative.
double depthOf(const CoefficientVector& v, std::int16_t lags) {
  double depth = 0.0;
  // Starting from 0 makes positive values count for nothing: lags holding 0.4, -0.3 and -0.1 give
  // a depth of 0.3. Lag 0 is left out.
  for (int k = 1; k <= lags; ++k) depth = std::max(depth, -v[k]);
  return depth;
}

// "the 19 lags whose" or "the 1 lag whose".
Text lagsWhose(int lags) { return joinText("the ", count(lags), lags == 1 ? " lag whose" : " lags whose"); }

}  // namespace

// The division of the lags into two groups is made by splitOutsideShares; this function words the
// result. It takes theory and v as they were computed, so the command calls it before inShownSign
// may alter them.
void writeOutsideShares(const CorrelationVariability& v, const CoefficientVector& theory,
                        const CoefficientVector& band, std::int16_t lags, std::int16_t samples,
                        CorrelationKind kind) {
  const bool partial = kind == CorrelationKind::partial;
  const OutsideShares shares = splitOutsideShares(v, theory, band, lags, samples);
  writeLine(joinText("     Of the ", count(v.total), " sample ",
                     partial ? "partial autocorrelations" : "autocorrelations", " (", count(samples),
                     " at each of ", count(lags), " lags),"));
  writeLine(joinText("     outside ", partial ? "the band +-1.96/sqrt(n)" : "Bartlett's band", " fell"));
  // A group without lags gets a sentence of its own, so that no share of the form 0 of 0 is
  // printed.
  if (shares.zeroLags > 0) {
    writeLine(joinText("       at ", lagsWhose(shares.zeroLags),
                       " true value is 0 (within a tenth of the band):"));
    writeLine(joinText("         ", count(shares.zeroOutside), " of ", count(shares.zeroTotal), " (",
                       percent(shares.zeroOutside, shares.zeroTotal),
                       "), the test's size (true zeros rejected);"));
  } else {
    writeLine("       no lag has a true value of 0 (within a tenth of the band);");
  }
  if (shares.otherLags > 0) {
    writeLine(joinText("       at ", lagsWhose(shares.otherLags), " true value is not 0:"));
    writeLine(joinText("         ", count(shares.otherOutside), " of ", count(shares.otherTotal), " (",
                       percent(shares.otherOutside, shares.otherTotal),
                       "), the test's power (false zeros rejected)."));
  } else {
    writeLine("       no lag has a true value other than 0.");
  }
  writeLine("     At each lag:");
  // each share in a column of 12 characters, kLagsPerLine to a line
  Text line;
  for (int k = 1; k <= lags; ++k) {
    // Lag 1 starts at column 0, lag 2 at 12, lag 6 at 60, and lag 7 is back at 0, where the line
    // is begun afresh. The padding then fills up to 7 + column, the 7 being the left margin.
    const std::size_t column = 12 * static_cast<std::size_t>((k - 1) % kLagsPerLine);
    if (column == 0) line = "       ";
    while (line.size() < 7 + column) line += ' ';
    line += count(k);
    line += ": ";
    line += percent(v.outsideAtLag[k], samples);
    // The second condition writes out a last line that is not full: 20 lags give three lines of
    // six and one of two.
    if (k % kLagsPerLine == 0 || k == lags) writeLine(line);
  }
  writeLine();
}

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
  static constexpr std::string_view heading[] = {"", "    SAMPLING VARIABILITY OF THE CORRELATIONS"};
  static constexpr std::string_view functions[] = {"ACF: Autocorrelation Function",
                                                   "PACF: Partial Autocorrelation Function"};
  // Only entry 2 selects the partial autocorrelations; any other answer from the menu means the
  // ACF.
  const CorrelationKind kind =
      chooseEntry(heading, functions) == 2 ? CorrelationKind::partial : CorrelationKind::autocorrelation;
  const bool partial = kind == CorrelationKind::partial;
  writeLine();
  std::int16_t n = 0, samples = 0;
  askSampleSizes(n, samples);
  const std::int16_t lags = askLagCount();

  TheoreticalCorrelations correlations;
  // On failure the command ends here, before anything is simulated.
  if (!modelCorrelations(model, lags, kind, correlations)) return;
  const CoefficientVector& rho = correlations.rho;
  // Copies, because inShownSign is later applied to theory and theoryDepth while correlations
  // keeps its computed values.
  CoefficientVector theory = partial ? correlations.pc : correlations.rho;
  double theoryDepth = partial ? correlations.pcDepth : correlations.rhoDepth;
  CoefficientVector band{};
  // The partial band needs only the sample size, while Bartlett's is built from the theoretical
  // autocorrelations and so can differ from lag to lag.
  if (partial) partialBand(lags, n, band);
  else bartlettBand(rho, lags, n, band);

  // The table of samples is kept on the heap rather than the stack, and is released on every way
  // out, the refusal below included.
  auto table = std::make_unique<CorrelationSamples>();
  CorrelationVariability v;
  correlationVariability(model, kind, n, samples, lags, band, state.random, *table, v);
  if (!v.finite) {
    refuseUnrepresentableSamples();
    return;
  }
  writeOutsideShares(v, theory, band, lags, samples, kind);
  // The pause leaves the counts readable until RETURN, before the graph is opened.
  waitForReturn(kPauseBlanks);

  // drawn in the sign the run shows partial autocorrelations in
  inShownSign(kind, state.conventions, lags, theory, theoryDepth);
  // The quantiles go through the same change as theory, or the boxes and bars could stand on
  // opposite sides of zero. The depth is measured only afterwards, since a change of sign alters
  // what lies below the axis.
  inShownSign(kind, state.conventions, lags, v.low, v.high);

  // room below zero for the bars, the ranges and the band
  const double depth = std::max({theoryDepth, depthOf(v.low, lags),
                                 *std::max_element(band.begin() + 1, band.begin() + lags + 1)});
  const Figure figure{
      .caption = withSignNote(correlationVariabilityCaption(kind, model, samples, n), kind,
                              state.conventions),
      .valueTitle = correlationAxisTitle(kind),
      .indexTitle = kLagAxisTitle};
  // Shared by both halves: the frame call comes first in each, and the band, ranges and bars are
  // then placed with the same extent. The bars come last so that they lie over the band and the
  // boxes.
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
  writeTitle("    SAMPLING VARIABILITY OF THE PERIODOGRAM");
  std::int16_t n = 0, samples = 0;
  askSampleSizes(n, samples);

  // twice the density, one ordinate per pixel column
  const SpectralModel density = spectralModelOf(model);
  SpectralOrdinates twiceDensity{};
  SeriesInfo record;
  spectralDensityCurve(density, twiceDensity, state.screenFrame, record);
  // Columns 0 to width are both included, so a frame 500 pixels wide uses 501 ordinates, unless
  // kMaxOrdinates stops the loop sooner.
  const int width = state.screenFrame.right - state.screenFrame.left;
  bool finite = true;
  for (int i = 0; i <= width && i < kMaxOrdinates; ++i) {
    twiceDensity[i] *= 2.0;
    // The test follows the doubling because a finite density near the largest double can become
    // infinite when doubled.
    finite = finite && std::isfinite(twiceDensity[i]);
  }
  // Refusing here spares the simulation when the theoretical curve could not be drawn anyway.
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
  writeLine(joinText("     Each periodogram uses the first ", count(v.revisedLength), " of the ",
                     count(n), " values of its sample."));
  writeLine(joinText("     Of the ", count(v.total), " ordinates inside 0 < w < pi, ",
                     count(v.outside), " (", percent(v.outside, v.total), ") fell outside"));
  // The limits are the 5% and 95% points of an exponential variable of mean 1, -ln 0.95 = 0.0513
  // and -ln 0.05 = 2.996, the large-sample law of a periodogram ordinate divided by its expected
  // value.
  writeLine("     0.0513 to 2.996 times twice the density, which holds 90% of them in theory.");
  writeLine();
  waitForReturn(kPauseBlanks);

  // record.valueMax still holds the maximum from before the doubling, so it is doubled here. The
  // upper quantiles may then raise it: a density peak of 1.5 gives 3, and a quantile of 8 makes
  // the top 8.
  double top = 2.0 * record.valueMax;
  for (int j = 0; j < v.ordinates; ++j) top = std::max(top, v.high[j]);
  record.valueMax = top;
  // From here on the record describes the quantile curves, which have v.ordinates points, and not
  // the pixel columns of the density.
  record.n = v.ordinates;
  Figure figure{.caption = periodogramVariabilityCaption(model, samples, n),
                .valueTitle = kPeriodogramTitle,
                .indexTitle = kFrequencyAxisTitle};
  // on a logarithmic ordinate (the run's --log-spectra) each curve by its decades
  // above the axis' lower edge, where the envelopes stand apart
  const auto shown = [&](const auto& values, long count) {
    // A view of the first count values without a copy. The limit matters for twiceDensity, whose
    // unused tail is zero and has no logarithm.
    return std::span<const double>(values.data(), static_cast<std::size_t>(count));
  };
  const bool logarithmic = state.conventions.logSpectra;
  // One axis is worked out from all three curves together, so that they stay comparable. It is
  // used only when the logarithmic ordinate is on.
  const LogSpectra log = logSpectraOf({shown(twiceDensity, std::min(width + 1, kMaxOrdinates)),
                                       shown(v.low, v.ordinates), shown(v.high, v.ordinates)});
  // The curves are drawn from copies, so the conversion to decades leaves v.low and v.high on the
  // linear scale for the table.
  std::vector<double> curve(twiceDensity.begin(), twiceDensity.end());
  std::vector<double> low(v.low.begin(), v.low.end()), high(v.high.begin(), v.high.end());
  if (logarithmic) {
    curve = inDecades(log, curve);
    low = inDecades(log, low);
    high = inDecades(log, high);
    figure.caption = logCaption(log, figure.caption);
  }
  showGraph(state, figure, [&] {
    if (logarithmic) {
      drawLogFrequencyFrame(record, state.screenFrame, log.axis);
    } else {
      drawFrequencyFrame(record, state.screenFrame);
    }
    drawFrequencyScale(state.screenFrame);
    drawDensityCurve(record, state.screenFrame, curve);
    LineSettingsType saved;
    // The line style is global to the graphics library, so it is saved before the dashed envelopes
    // and restored after them; otherwise later lines would be dashed too.
    GetLineSettings(saved);
    SetLineStyle(kDashedLine, 0, kNormalWidth);
    drawSeriesCurve(record, state.screenFrame, low);
    drawSeriesCurve(record, state.screenFrame, high);
    SetLineStyle(saved.lineStyle, saved.pattern, saved.thickness);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        if (logarithmic) {
          describeLogFrequencyFrame(page, record, state.pageFrame, log.axis);
        } else {
          describeFrequencyFrame(page, record, state.pageFrame);
        }
        describeFrequencyScale(page, state.pageFrame);
        describeDensityCurve(page, record, state.pageFrame, curve);
        describeDashedCurves(page, record, state.pageFrame, {low, high});
      },
      [&] {
        // The theoretical column is computed afresh at each frequency the table asks for, because
        // twiceDensity holds values at pixel columns. The factor 2 puts it on the periodogram's
        // scale, and the table stays linear even when the graph is logarithmic.
        return periodogramVariabilityTable(v.revisedLength, v.ordinates, v.low, v.high,
                                           [&](double omega) {
                                             return 2.0 * spectralOrdinate(density, omega);
                                           });
      });
}
