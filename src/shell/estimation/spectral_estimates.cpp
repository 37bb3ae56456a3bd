// The spectral estimates of the series: its periodogram, the periodogram smoothed
// by modified Daniell kernels of the spans typed, the spectrum of the
// autoregression AIC chooses and, after a fit to this series, the fitted model's
// spectrum, on one graph of this program's scales.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "analysis/randomness_tests.h"
#include "analysis/smoothed_spectrum.h"
#include "analysis/spectral_density.h"
#include "captions/axis_titles.h"
#include "console/input.h"
#include "console/number_format.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/terminal.h"
#include "postscript/axes_and_curves.h"
#include "postscript/bands.h"
#include "postscript/log_ordinate_frame.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "screen/log_ordinate_frame.h"
#include "shell/base/dialogue.h"
#include "shell/base/figures.h"
#include "shell/base/log_spectra.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"
#include "shell/estimation/diagnostics_command.h"
#include "shell/estimation/fit_screens.h"

namespace {

// The question in askSpans spells this pair out and its RETURN branch sets the count to 2, so a
// change here must be made in those two places as well.
constexpr std::array<int, 2> kDefaultSpans = {3, 5};

// Only the first count entries mean anything. The zeros after them never reach modifiedDaniell,
// because askSpans hands over a span cut to count.
struct Spans {
  int count = 0;
  std::array<int, kMaxSpans> span{};
};

// The spans typed (blanks or commas between them), or RETURN's 3 and 5; a word
// that is not an integer of at least 3 is refused and the question asked again.
Spans askSpans(int revisedLength, DaniellKernel& kernel) {
  // The loop is left only by the return of accepted spans, and kernel is then the one built from
  // them. Each pass starts with fresh Spans, so no word of a refused answer is carried into the
  // next one.
  for (;;) {
    writeLine("    Which spans of modified Daniell kernels are to smooth it? (RETURN: 3 5)");
    Text line = terminal().readLine();
    trimBlanks(line);
    writeLine();
    Spans spans;
    bool refused = false;
    if (line.empty()) {
      spans.count = 2;
      std::copy(kDefaultSpans.begin(), kDefaultSpans.end(), spans.span.begin());
    } else {
      const std::string_view answer = line.view();
      std::size_t at = 0;
      // Cuts the answer into words by hand: "3, 5" gives "3" at 0, skips the comma and the blank,
      // then gives "5" at 3. An answer of commas alone leaves count at 0 without being refused
      // here, so modifiedDaniell decides on it.
      while (at < answer.size() && !refused) {
        if (answer[at] == ' ' || answer[at] == ',' || answer[at] == '\t') {
          ++at;
          continue;
        }
        std::size_t end = at;
        while (end < answer.size() && answer[end] != ' ' && answer[end] != ',' && answer[end] != '\t') ++end;
        const std::string_view word = answer.substr(at, end - at);
        at = end;
        // The text is checked before its value is taken, and the limit of 501 keeps the conversion
        // to int below exact. The test of count comes before the store, so one word too many
        // refuses the whole answer instead of writing past the array.
        if (!isIntegerText(word) || integerTextValue(word) < 3 || integerTextValue(word) > 501 ||
            spans.count == kMaxSpans) {
          refused = true;
          break;
        }
        spans.span[static_cast<std::size_t>(spans.count++)] = static_cast<int>(integerTextValue(word));
      }
    }
    // The order matters: a refused answer builds no kernel, and reach is read only once
    // modifiedDaniell has succeeded. The last test keeps the kernel from reaching round half the
    // ordinates or more: a reach of 3 needs a trimmed length of at least 7.
    if (!refused && modifiedDaniell(std::span<const int>(spans.span.data(),
                                                         static_cast<std::size_t>(spans.count)),
                                    kernel) &&
        2 * kernel.reach < revisedLength) {
      return spans;
    }
    // Reached both by a word that was refused and by spans whose kernel cannot be used, so the
    // message names both rules.
    soundAlert();
    writeLine("    Type up to 8 integers of at least 3, the kernels reaching less than half");
    writeLine("    the trimmed length.");
    writeLine();
  }
}

// Gives "3 5" for the default spans. The notes on the screen and the caption of the figure both
// use it, so they name the spans alike.
Text spansText(const Spans& spans) {
  Text text;
  for (int i = 0; i < spans.count; ++i) {
    if (i > 0) text += " ";
    text += formatInteger(spans.span[static_cast<std::size_t>(i)], 1);
  }
  return text;
}

// "    Is the ordinate to be logarithmic, in powers of ten? (RETURN: n)", RETURN
// giving the run's choice (--log-spectra: y); anything but y or n is refused with
// the alert and asked again.
bool askLogarithmic(bool fallback) {
  // The same letter is shown in the question and in the reminder after a refusal, so both name the
  // answer that RETURN gives.
  const char* shown = fallback ? "y" : "n";
  for (;;) {
    writeLine(joinText("    Is the ordinate to be logarithmic, in powers of ten? (RETURN: ", shown, ")"));
    Text line = terminal().readLine();
    trimBlanks(line);
    writeLine();
    if (line.empty()) return fallback;
    if (line.view() == "y" || line.view() == "Y") return true;
    if (line.view() == "n" || line.view() == "N") return false;
    soundAlert();
    writeLine(joinText("    Type y or n (RETURN: ", shown, ")."));
    writeLine();
  }
}

// What the command computes once and the screen, the page and the table then read. The two series
// hold ordinates 0 to revised/2, where revised is the trimmed length and not that of the series.
// The fields fitted and fittedVariance count only with haveFit, and log only with logarithmic.
struct Estimates {
  int revised = 0;
  SeriesValues periodogram{};
  SeriesValues smoothed{};
  AicAutoregression autoregression;
  bool haveFit = false;
  SpectralModel fitted;
  double fittedVariance = 0.0;
  bool logarithmic = false;
  LogSpectra log;  // the axis when logarithmic, chosen at the screen's width
};

// The two spectra of models at each column of a frame's width.
void modelCurves(const Estimates& e, long width, std::vector<double>& ar, std::vector<double>& fit) {
  // There is one value for each column with both edges included, hence width + 1. Without a fit
  // the second curve stays all zeros, which cannot raise the maximum that recordOf takes. The
  // width must be positive, as it divides below.
  ar.assign(static_cast<std::size_t>(width + 1), 0.0);
  fit.assign(static_cast<std::size_t>(width + 1), 0.0);
  for (long i = 0; i <= width; ++i) {
    // Column 0 is frequency 0 and the last column is pi; with a width of 600, column 300 is pi/2.
    const double omega = std::numbers::pi * static_cast<double>(i) / static_cast<double>(width);
    // The factor 2 on the fitted model puts its spectrum on the periodogram's scale, whose
    // expectation is twice the spectral density.
    ar[static_cast<std::size_t>(i)] = autoregressiveSpectrum(e.autoregression, omega);
    if (e.haveFit)
      fit[static_cast<std::size_t>(i)] = 2.0 * e.fittedVariance * spectralOrdinate(e.fitted, omega);
  }
}

// Gives the ranges of the frame: 0 to pi across, and 0 up to the highest value of the curves, so
// that none passes the top. It compares the curves with the raw ordinates, so ar and fit must come
// in before they are turned into decades.
SeriesInfo recordOf(const Estimates& e, const std::vector<double>& ar, const std::vector<double>& fit) {
  SeriesInfo record;
  record.empty = false;
  record.indexMin = 0.0;
  record.indexMax = std::numbers::pi;
  record.valueMin = 0.0;
  const int m = e.revised / 2;
  double top = 0.0;
  for (int j = 0; j <= m; ++j) top = std::max({top, e.periodogram[j], e.smoothed[j]});
  for (double v : ar) top = std::max(top, v);
  for (double v : fit) top = std::max(top, v);
  record.valueMax = top;
  // Both ends count: a trimmed length of 100 has ordinates 0 to 50, which is 51 points, the last
  // at 2 pi 50/100 = pi.
  record.n = static_cast<std::int16_t>(m + 1);
  return record;
}

// The table has a row for each Fourier frequency, not for each column of the graph, so the models'
// spectra are computed again at those frequencies. Its values are the plain ones even when the
// graph is logarithmic.
FigureTable estimatesTable(const Estimates& e) {
  FigureTable table{"frequency", "periodogram", "smoothed", "autoregression", "fitted"};
  const int m = e.revised / 2;
  for (int j = 0; j <= m; ++j) {
    const double omega = 2.0 * std::numbers::pi * j / e.revised;
    table.addRowWithGaps({omega, e.periodogram[j], e.smoothed[j],
                          autoregressiveSpectrum(e.autoregression, omega),
                          e.haveFit ? std::optional<double>(2.0 * e.fittedVariance *
                                                            spectralOrdinate(e.fitted, omega))
                                    : std::nullopt});
  }
  return table;
}

// The curves as drawn: as they are, or by their decades above the lower edge.
std::vector<double> drawn(const Estimates& e, std::span<const double> values) {
  // The decades are counted on the axis in e.log, so that axis must have been chosen before this
  // is called with logarithmic set.
  if (e.logarithmic) return inDecades(e.log, values);
  return std::vector<double>(values.begin(), values.end());
}

// Draws the same curves on the screen and on the page. The periodogram and its smoothed form do
// not depend on the width and are converted once; the models' spectra are computed for each
// frame's own columns. The lambdas hold local vectors by reference, so they must have run before
// this function returns.
void showEstimates(ProgramState& state, const Figure& figure, const Estimates& e) {
  const int m = e.revised / 2;
  const std::vector<double> periodogram =
      drawn(e, std::span<const double>(e.periodogram.data(), static_cast<std::size_t>(m + 1)));
  const std::vector<double> smoothed =
      drawn(e, std::span<const double>(e.smoothed.data(), static_cast<std::size_t>(m + 1)));
  showGraph(state, figure, [&] {
    PlotFrame& frame = state.screenFrame;
    std::vector<double> ar, fit;
    modelCurves(e, frame.right - frame.left, ar, fit);
    // Must stand before the next two lines: the record needs the plain values, while the curves
    // are drawn in decades when the ordinate is logarithmic.
    SeriesInfo record = recordOf(e, ar, fit);
    ar = drawn(e, ar);
    fit = drawn(e, fit);
    if (e.logarithmic) {
      drawLogFrequencyFrame(record, frame, e.log.axis);
    } else {
      drawFrequencyFrame(record, frame);
    }
    drawFrequencyScale(frame);
    drawSeriesCurve(record, frame, periodogram);
    // The line style stays in force until it is set again, so the normal width is put back after
    // each thick curve; otherwise the dashed curve after it would be thick too.
    SetLineStyle(kSolidLine, 0, kThickWidth);
    drawSeriesCurve(record, frame, smoothed);
    SetLineStyle(kSolidLine, 0, kNormalWidth);
    drawDashedDensityCurve(record, frame, ar);
    if (e.haveFit) {
      SetLineStyle(kSolidLine, 0, kThickWidth);
      drawDashedDensityCurve(record, frame, fit);
    }
    SetLineStyle(kSolidLine, 0, kNormalWidth);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        PlotFrame& frame = state.pageFrame;
        std::vector<double> ar, fit;
        // The page has its own width and so its own number of columns; the vectors made for the
        // screen would not fit it.
        modelCurves(e, frame.right - frame.left, ar, fit);
        SeriesInfo record = recordOf(e, ar, fit);
        ar = drawn(e, ar);
        fit = drawn(e, fit);
        if (e.logarithmic) {
          describeLogFrequencyFrame(page, record, frame, e.log.axis);
        } else {
          describeFrequencyFrame(page, record, frame);
        }
        describeFrequencyScale(page, frame);
        describeSeriesCurve(page, record, frame, periodogram);
        describeSeriesCurve(page, record, frame, smoothed);
        // the models' spectra dashed, as curves through their columns' points
        SeriesInfo perColumn = record;
        // These curves have a point for each column, not for each Fourier frequency, so the copy
        // changes only the number of points and keeps the ranges. The count must fit in 16 bits.
        perColumn.n = static_cast<std::int16_t>(ar.size());
        if (e.haveFit) {
          describeDashedCurves(page, perColumn, frame, {std::span<const double>(ar), std::span<const double>(fit)});
        } else {
          describeDashedCurves(page, perColumn, frame, {std::span<const double>(ar)});
        }
      },
      [&] { return estimatesTable(e); });
}

}  // namespace

// The order of the steps is fixed: the transform settles the trimmed length, which limits the
// spans; the spans give the kernel for the smoothing; and the logarithmic axis needs all the
// curves, so it comes after the autoregression and the check of the fit. Each early return leaves
// before anything is drawn.
void spectralEstimatesCommand(ProgramState& state) {
  const PagedScreen paged;  // the estimates' numbers and notes pass 24 lines
  ensureSeries(state);
  writeTitle("    SMOOTHED PERIODOGRAM AND SPECTRAL ESTIMATES");
  const SeriesInfo& series = state.series;
  // An empty series counts as length 0 and so takes the same refusal as one that is too short.
  const int n = series.empty ? 0 : series.n;
  if (n < kMinTransformLength) {
    soundAlert();
    writeLine(joinText("     The series has fewer than ", formatInteger(kMinTransformLength, 1),
                       " values: it has no periodogram."));
    estimation::pause();
    return;
  }
  Estimates e;
  SeriesValues x{};
  const double centre = series.empirical ? series.mean : 0.0;
  for (int t = 0; t < n; ++t) x[t] = state.values[t] - centre;
  // Goes in as the full length and comes back as the trimmed one. From here on the ordinates, the
  // kernel and the bandwidth go by revised, not by n.
  std::int16_t revised = static_cast<std::int16_t>(n);
  SeriesValues r{};
  realFourierTransform(x, r, revised);
  e.revised = revised;
  double top = 0.0;
  periodogramOrdinates(r, e.periodogram, top, revised);
  writeLine("     The periodogram is (2/n')|sum x(t) exp(-iwt)|^2 on the trimmed length n' =");
  writeLine(joinText("     ", formatInteger(revised, 1),
                     " of the FFT, twice R's untapered spec.pgram; the spectra of models"));
  writeLine("     over it are 2 s2 |mu(exp(iw))|^2 / |alpha(exp(iw))|^2, with no 1/(2 pi).");
  writeLine();
  DaniellKernel kernel;
  const Spans spans = askSpans(revised, kernel);
  smoothPeriodogram(e.periodogram, revised, kernel, e.smoothed);
  double lower = 0.0, upper = 0.0;
  // The factors depend on the degrees of freedom alone, so one pair serves at each frequency:
  // factors of 0.5 and 3 would put a smoothed value of 2 between 1 and 6.
  intervalFactors(kernel.degreesOfFreedom, lower, upper);
  writeLine(joinText("     Modified Daniell kernels of spans ", spansText(spans), ":"));
  writeLine(joinText("       degrees of freedom     ", formatFixed(kernel.degreesOfFreedom, 1, 4)));
  // The kernel holds its bandwidth multiplied by the length, so the division by the trimmed length
  // is made here: 4 on a length of 100 gives 0.04 cycles per observation.
  writeLine(joinText("       bandwidth              ",
                     formatFixed(kernel.bandwidthTimesLength / revised, 1, 6),
                     " cycles per observation"));
  writeLine(joinText("       95% interval           ", formatFixed(lower, 1, 4), " to ",
                     formatFixed(upper, 1, 4), " times the smoothed value"));
  writeLine();
  // Takes all n values as they stand in the state, neither centred here nor trimmed, unlike the
  // periodogram above.
  e.autoregression = aicAutoregression(std::span<const double>(state.values.data(), static_cast<std::size_t>(n)));
  // The code after this return evaluates the autoregression's spectrum without asking whether one
  // was found, so this test must stay ahead of it.
  if (!e.autoregression.found) {
    soundAlert();
    writeLine("     The series is constant: it has no spectrum to estimate.");
    estimation::pause();
    return;
  }
  // R's own largest order, floor(10 log10 n), is held to the 20 this program fits
  writeLine(joinText("     The autoregression that AIC chooses among orders 0 to ",
                     formatInteger(largestAicOrder(n), 1), " (R's spec.ar):"));
  writeLine(joinText("       order ", formatInteger(e.autoregression.order, 1), ", variance ",
                     formatFixedOrExponent(e.autoregression.variance, 1, 6, 16)));
  const EstimationRecord& record = state.estimation;
  // a seasonal fit's model is of the differences of another series: not drawn here
  e.haveFit = record.haveFit && !record.seasonal.active && record.fittedCount == series.n &&
              std::equal(state.values.begin(), state.values.begin() + n, record.fittedValues.begin());
  if (e.haveFit) {
    const ArmaOperators& o = record.fit.operators;
    // The vectors start at zero, so the places past the copied coefficients hold 0. The copies
    // take the whole of each operator, which must therefore not be longer than a
    // CoefficientVector.
    CoefficientVector alpha{}, mu{};
    std::copy(o.alpha.begin(), o.alpha.end(), alpha.begin());
    std::copy(o.mu.begin(), o.mu.end(), mu.begin());
    e.fitted = coefficientSpectralModel(alpha, static_cast<std::int16_t>(o.p), mu,
                                        static_cast<std::int16_t>(o.q));
    e.fittedVariance = record.fit.statistics.sigma2;
    writeLine("     The last fit was made to this series: its spectrum is drawn too.");
  }
  writeLine();
  e.logarithmic = askLogarithmic(state.conventions.logSpectra);
  if (e.logarithmic) {
    // The models' spectra are computed here at the screen's columns just to choose the axis. The
    // page draws on that same axis, so the two graphs have the same decades.
    std::vector<double> ar, fit;
    modelCurves(e, state.screenFrame.right - state.screenFrame.left, ar, fit);
    const auto shown = [&](const SeriesValues& v) {
      return std::span<const double>(v.data(), static_cast<std::size_t>(revised / 2 + 1));
    };
    // Without a fit its vector is all zeros, and these must not take part in choosing a scale of
    // powers of ten.
    e.log = e.haveFit ? logSpectraOf({shown(e.periodogram), shown(e.smoothed), ar, fit})
                      : logSpectraOf({shown(e.periodogram), shown(e.smoothed), ar});
    writeLine(joinText("     The ordinate runs from ", decadeLabel(e.log.axis, e.log.axis.low), " to ",
                       decadeLabel(e.log.axis, e.log.axis.high), ", a tick at each power of ten."));
    if (e.log.clipped) {
      writeLine(joinText("     Values at or below ", decadeLabel(e.log.axis, e.log.axis.low),
                         " (the periodogram's 0 at frequency 0 among"));
      writeLine("     them) lie on its lower edge.");
    }
    writeLine();
  }
  writeLine("     On the graph: the periodogram, the smoothed periodogram (thick), the");
  writeLine(e.haveFit
                ? "     autoregression's spectrum (dashed) and the fitted model's (thick dashed)."
                : "     autoregression's spectrum (dashed).");
  estimation::pause();
  ensurePageParameters(state);
  // short enough to stay whole (255 characters) with the log scale's note after it
  Figure figure{joinText(" The periodogram of ", series.name.view(),
                         ", smoothed (modified Daniell kernels, spans ", spansText(spans), "), with the ",
                         e.haveFit ? "spectra" : "spectrum", " of the AR(",
                         formatInteger(e.autoregression.order, 1), ") AIC chooses",
                         e.haveFit ? " and of the fitted model" : "",
                         " (twice the density, no 1/(2 pi))"),
                      CaptionLayout::wrapped, Definitions::single, Numbering::byDocument,
                      kSpectrumEstimateTitle, kFrequencyAxisTitle};
  // Works on the finished caption and replaces it, so it must follow the making of the figure and
  // run once.
  if (e.logarithmic) figure.caption = logCaption(e.log, figure.caption);
  showEstimates(state, figure, e);
}
