/*
 * Plots the sample and theoretical autocorrelations and partial autocorrelations, with one routine
 * for the sample functions and one for the theoretical ones, each told the kind by a
 * CorrelationKind. Both make sure of their series or model, ask the number of lags, compute the
 * correlations, put them in the sign the run shows and hand them to showCorrelogram. The
 * theoretical routine goes on to a paired graph when the series was simulated or the model was
 * fitted to it. What cannot be computed is refused with a message and a pause, and control returns
 * to the caller.
 */
#include "shell/commands/autocovariance_plots.h"

#include <cstdint>
#include <string_view>

#include "analysis/autocovariances.h"
#include "analysis/sample_autocovariances.h"
#include "analysis/theoretical_correlations.h"
#include "captions/axis_titles.h"
#include "captions/captions.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/base/correlogram_questions.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/correlogram_figure.h"
#include "shell/base/dialogue.h"
#include "shell/base/menu.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"

namespace {

// One value has no spread about its own mean, so its variance is zero and no correlation can be
// formed.
constexpr std::int16_t kFewestValues = 2;


bool isPartial(CorrelationKind kind) { return kind == CorrelationKind::partial; }

// The correlations of the kind asked for from the autocovariances gamma[0..L],
// in the sign the run shows them in, with their negative extent.
void correlationsOf(CorrelationKind kind, const Conventions& conventions, std::int16_t lags,
                    const CoefficientVector& gamma, CoefficientVector& correlations,
                    double& depth) {
  // The two functions take their arguments in a different order: gamma comes before the result for
  // the partial ones and after it for the others.
  if (isPartial(kind)) {
    partialAutocorrelations(lags, gamma, correlations, depth);
  } else {
    autocorrelations(lags, correlations, gamma, depth);
  }
  // The sign is applied last and to depth as well, so that the extent still belongs to the values
  // as they are shown.
  inShownSign(kind, conventions, lags, correlations, depth);
}

// Whether values[0..n-1] are all the same.
bool isConstant(const SeriesInfo& series, const SeriesValues& values) {
  // The comparison is exact, so the slightest difference makes a series vary. With n of 0 or 1 the
  // loop does not run and the answer is true; the caller has dealt with those lengths before.
  for (int i = 1; i < series.n; ++i) {
    if (values[i] != values[0]) return false;
  }
  return true;
}

// A series with no sample correlations: fewer than 2 values, or all of them equal.
// Says why, with the alert and a pause; false when the series has correlations.
bool refuseSeriesWithoutCorrelations(CorrelationKind kind, const SeriesInfo& series,
                                     const SeriesValues& values) {
  const std::string_view what =
      isPartial(kind) ? "partial autocorrelations." : "autocorrelations.";
  // The length is tested before constancy, because a single value would also pass as constant and
  // get the wrong message.
  if (series.empty || series.n < kFewestValues) {
    soundAlert();
    Text line("     The series has ");
    // An empty series is reported as 0 values whatever n still holds.
    line += intToText(series.empty ? std::int16_t{0} : series.n);
    // The singular is for exactly one value: "The series has 1 value; at least 2 are needed for
    // the sample".
    line += series.n == 1 && !series.empty ? " value; " : " values; ";
    line += "at least 2 are needed for the sample";
    writeLine(line);
    writeLine(Text("     ") + what);
  } else if (isConstant(series, values)) {
    soundAlert();
    writeLine("     The series is constant: its variance is zero, and it has no sample");
    writeLine(Text("     ") + what);
  } else {
    return false;
  }
  writeLine();
  waitForReturn(kRefusalPauseBlanks);
  return true;
}

// Control runs from getting a series, through the refusal and the lag question, to the graph; a
// refusal leaves before any lag count is asked.
void plotSampleCorrelogram(CorrelationKind kind, ProgramState& state) {
  const bool partial = isPartial(kind);
  SeriesInfo& series = state.series;
  const SeriesValues& values = state.values;
  // A series already present is used as it is and its name is not asked again.
  if (series.empty) {
    ensureSeries(state);
    // naming a series that did not come is no use
    if (!partial && !series.empty && series.n >= kFewestValues) nameSeriesForCaption(series);
  }
  writeTitle(partial ? "    SAMPLE PARTIAL AUTOCORRELATION FUNCTION"
                     : "    SAMPLE AUTOCORRELATION FUNCTION");
  // This must come before the computation: autocorrelations are divided by the variance, which is
  // zero for a constant series. It also catches the case where ensureSeries brought no series.
  if (refuseSeriesWithoutCorrelations(kind, series, values)) return;
  const std::int16_t lags = askLagCount();

  CoefficientVector covariances{};
  CoefficientVector correlations{};
  double depth = 0.0;
  sampleAutocovariancesForCorrelations(lags, series, values, covariances);
  // covariances holds gamma[0..lags] from the call above; correlations and depth are filled from
  // it, already in the shown sign.
  correlationsOf(kind, state.conventions, lags, covariances, correlations, depth);

  showCorrelogram(state,
                  Figure{.caption = withSignNote(sampleCorrelationCaption(kind, series), kind,
                                                 state.conventions),
                         .valueTitle = correlationAxisTitle(kind),
                         .indexTitle = kLagAxisTitle},
                  lags, depth, correlations, partial ? nullptr : &series);
}

// The theoretical function t beside the sample function u of the simulated series.
// The caption says whether the series was simulated from the model or the model
// fitted to the series.
void showComparison(CorrelationKind kind, std::int16_t lags, ProgramState& state, const CoefficientVector& t,
                    double theoreticalDepth, const CoefficientVector& u, double sampleDepth,
                    bool fitted) {
  const bool partial = isPartial(kind);
  const SeriesInfo& series = state.series;
  // Both functions share one frame, so it must reach down to the deeper of the two: depths of 0.2
  // and 0.35 give 0.35.
  const double depth = sampleDepth > theoreticalDepth ? sampleDepth : theoreticalDepth;
  const Figure figure{withSignNote(fitted ? fittedComparisonCaption(kind, series)
                                          : comparisonCaption(kind, series),
                                   kind, state.conventions),
                      partial ? CaptionLayout::wrapped : CaptionLayout::halved,
                      Definitions::twoSeries,
                      Numbering::byDocument,
                      correlationAxisTitle(kind),
                      kLagAxisTitle};
  // Both drawings capture extent by reference. It is zero until the frame call, and the band lines
  // and bars are passed what it holds afterwards, so the frame has to come first in each.
  double extent = 0.0;
  showGraph(state, figure, [&] {
    drawCorrelogramFrame(lags, state.screenFrame, extent, depth);
    // Band lines belong to the autocorrelations only; the partial graph is drawn without them,
    // here and on the page.
    if (!partial) drawBandLines(series, state.screenFrame, extent, depth);
    drawPairedBars(lags, state.screenFrame, extent, t, u);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeCorrelogramFrame(page, lags, state.pageFrame, extent, depth);
        describePairedBars(page, lags, state.pageFrame, extent, t, u);
        if (!partial) describeBandLines(page, series, state.pageFrame, extent, depth);
      },
      [&] { return comparisonTable(lags, t, u); });
}

// Shows the theoretical function alone first, then beside the sample function when the series in
// memory is related to the model. A refusal by modelCorrelations ends both.
void plotTheoreticalCorrelogram(CorrelationKind kind, ProgramState& state) {
  const bool partial = isPartial(kind);
  const SeriesInfo& series = state.series;
  ensureModel(state);
  const ArmaModel& model = state.model;
  writeTitle(partial ? "    THEORETICAL PARTIAL AUTOCORRELATION FUNCTION"
                     : "    THEORETICAL AUTOCORRELATION FUNCTION");
  const std::int16_t lags = askLagCount();
  // a simulated series that a missing data file has since emptied (n = 0) has no
  // sample functions to compare
  const bool simulated = series.simulated && !series.empty && series.n >= kFewestValues;
  // a model fitted to the series and made current is compared with it too
  const bool fitted = !simulated && series.n >= kFewestValues &&
                      modelIsFittedToSeries(state.estimation, model, series, state.values);

  TheoreticalCorrelations theory;
  // The reason has been shown and the pause made by modelCorrelations, so there is nothing left to
  // say here.
  if (!modelCorrelations(model, lags, kind, theory)) return;
  // t is a copy, so the change of sign below leaves theory as it was computed. The same t serves
  // both graphs, and its sign must not be changed a second time.
  CoefficientVector t = partial ? theory.pc : theory.rho;
  double theoreticalDepth = partial ? theory.pcDepth : theory.rhoDepth;
  inShownSign(kind, state.conventions, lags, t, theoreticalDepth);

  showCorrelogram(state,
                  Figure{.caption = withSignNote(theoreticalCorrelationCaption(kind, model),
                                                 kind, state.conventions),
                         .valueTitle = correlationAxisTitle(kind),
                         .indexTitle = kLagAxisTitle},
                  lags, theoreticalDepth, t);
  // With neither relation the sample values would have nothing to do with this model, so no
  // comparison is drawn.
  if (!simulated && !fitted) return;

  CoefficientVector covariances{};
  CoefficientVector u{};
  double sampleDepth = 0.0;
  // The lag count of the first graph is used again, so that t and u have a bar each at the same
  // lags.
  sampleAutocovariancesForCorrelations(lags, series, state.values, covariances);
  correlationsOf(kind, state.conventions, lags, covariances, u, sampleDepth);
  showComparison(kind, lags, state, t, theoreticalDepth, u, sampleDepth, fitted);
}

}  // namespace

// True means correlations can be used. On false the reason has been shown and the user has pressed
// RETURN, so a caller should just stop and not read correlations.
bool modelCorrelations(const ArmaModel& model, std::int16_t lags, CorrelationKind kind,
                       TheoreticalCorrelations& correlations) {
  const CorrelationVerdict verdict = rememberedTheoreticalCorrelations(model, lags, correlations);
  if (verdict == CorrelationVerdict::held) return true;
  const char* what = isPartial(kind) ? "partial autocorrelations" : "autocorrelations";
  soundAlert();
  // The two refusals differ: here the autocovariances themselves overflow what can be represented,
  // while in the other case the model's roots lie too near the unit circle for the precision at
  // hand.
  if (verdict == CorrelationVerdict::notRepresentable) {
    writeLine("     The autocovariances of this model are too large to be represented,");
    writeLine(Text("     and it has no theoretical ") + what + ".");
  } else {
    writeLine(Text("     The theoretical ") + what + " of this model cannot be held in");
    writeLine("     double precision: its roots lie too near the unit circle.");
  }
  writeLine();
  waitForReturn(kRefusalPauseBlanks);
  return false;
}

// One graph is shown for each call, after which control goes back to the caller. The result of
// runMenu can be dropped because none of these entries has a null run, so it is true whichever is
// chosen.
void plotAutocovariances(ProgramState& state) {
  static constexpr std::string_view heading[] = {"", "    PLOT THE AUTOCOVARIANCE FUNCTIONS"};
  static constexpr MenuEntry entries[] = {
      {"SACF: Sample Autocorrelation Function", plotSampleAcf},
      {"SPACF: Sample Partial Autocorrelation Function", plotSamplePacf},
      {"TACF: Theoretical Autocorrelation Function", plotTheoreticalAcf},
      {"TPACF: Theoretical Partial Autocorrelation Function", plotTheoreticalPacf},
  };
  // This comes before the menu because every entry draws a graph in the frames set here.
  ensurePageParameters(state);
  runMenu(Menu{heading, entries}, state);
}

// The four functions below bind a kind to its routine, since a menu entry holds a plain function
// pointer that takes only the state. They do not call ensurePageParameters themselves; the menu
// command above does it for them.
void plotSampleAcf(ProgramState& state) { plotSampleCorrelogram(CorrelationKind::autocorrelation, state); }

void plotSamplePacf(ProgramState& state) { plotSampleCorrelogram(CorrelationKind::partial, state); }

void plotTheoreticalAcf(ProgramState& state) {
  plotTheoreticalCorrelogram(CorrelationKind::autocorrelation, state);
}

void plotTheoreticalPacf(ProgramState& state) {
  plotTheoreticalCorrelogram(CorrelationKind::partial, state);
}
