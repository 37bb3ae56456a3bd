/*
 * Computes the periodogram of the current series and shows it over the frequencies from 0 to pi.
 * The command first makes sure of a series and of page parameters, then centres a copy of the
 * values, transforms it and turns the result into ordinates. The transform may shorten the series,
 * so from there on the revised length counts and not the original one. A series that is too short,
 * or ordinates that are not finite, end the command with a message before any graph; the stored
 * values are never changed.
 */
#include "shell/commands/periodogram_command.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "captions/axis_titles.h"
#include "captions/captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "shell/base/figure_tables.h"
#include "shell/base/frequency_figure.h"
#include "shell/base/dialogue.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"

namespace {

constexpr int kPauseBlanks = 66;

constexpr const char* kExplanation[] = {
    "    We use a  mixed-radix FFT to calculate the  periodogram. When a base-2",
    "    FFT is used, the length of the data  sequence  must be a power of two.",
    "    This can  be achieved either by padding the sequence  with zeros or by",
    "    discarding  some  of the data. Neither  recourse is  desirable. In  an",
    "    attempt to  ensure  that  the  efficiencies inherent  in  the  FFT are",
    "    exploited sufficiently to enable a rapid computation, a limited number",
    "    of data points are discarded to produce a sequence length which is the",
    "    product of at least four prime numbers, none of which exceeds 23.",
};

// " = " and the prime factors of n joined by "*".
Text factorText(std::int16_t n) {
  std::int16_t count = 0;
  FactorList factors{};
  factorLength(n, count, factors);
  Text text(" = ");
  for (int i = 1; i <= count; ++i) {
    // factorLength fills the list from place 1, so the star is left out before the first factor:
    // three factors take two stars.
    if (i > 1) text += "*";
    text += intToText(factors[i]);
  }
  return text;
}

// The original length and its factors; a prime length is said to be one. A
// length of 0 or 1 has no factors to show and is no prime.
void writeOriginalLength(std::int16_t n) {
  Text line("    The original length of the data sequence is ");
  line += formatInteger(n, 3);
  std::int16_t count = 0;
  FactorList factors{};
  factorLength(n, count, factors);
  // Tested before the count of factors, so that a length of 0 or 1 can never be called a prime.
  if (n < 2) {
    writeLine(line);
    writeLine();
  } else if (count == 1) {
    line += " which is a prime number";
    writeLine(line);
    writeLine();
    writeLine();
  } else {
    line += factorText(n);
    writeLine(line);
    writeLine();
  }
}

// Whether the ordinates I[0..m] are all numbers.
bool allNumbers(const SeriesValues& ordinates, int m) {
  for (int j = 0; j <= m; ++j) {
    if (!std::isfinite(ordinates[j])) return false;
  }
  return true;
}

// The order of the tests matters. modelCommand and readModelCommand clear simulated when the model
// may have changed, so a series with neither flag set came from an earlier simulation and must not
// be captioned with the present model.
Text periodogramCaption(const SeriesInfo& series, const ArmaModel& model) {
  if (series.simulated) return simulatedPeriodogramCaption(series, model);
  if (series.empirical) return dataPeriodogramCaption(series);
  return earlierSimulationPeriodogramCaption(series);
}

}  // namespace

void periodogramCommand(ProgramState& state) {
  SeriesInfo& series = state.series;
  const SeriesValues& values = state.values;
  ensureSeries(state);
  ensurePageParameters(state);

  writeTitle("    CALCULATE THE PERIODOGRAM");
  for (const char* line : kExplanation) writeLine(line);
  writeLine();

  // a series left empty by the acquisition has no values, whatever n says
  const std::int16_t n = series.empty ? std::int16_t{0} : series.n;
  writeOriginalLength(n);
  // Returns before the transform, which needs at least this many points.
  if (n < kMinTransformLength) {
    Text line("    There are ");
    line += intToText(n);
    line += " data points ";
    writeLine(line);
    writeLine("    More points are needed for calculating the periodogram");
    writeLine();
    waitForReturn(kPauseBlanks);
    return;
  }

  // an empirical series is centred; a simulated one already has mean zero in theory
  SeriesValues x{};
  const double centre = series.empirical ? series.mean : 0.0;
  // Works on a copy, since state.values must keep the series as it is; places from n on stay 0.
  for (int i = 0; i < n; ++i) x[i] = values[i] - centre;

  // Goes in as the full length and comes back as the length actually used, which is why n is kept
  // apart.
  std::int16_t revised = n;
  SeriesValues r{};
  realFourierTransform(x, r, revised);
  Text line("    The revised length of the data sequence is ");
  line += formatInteger(revised, 3);
  line += factorText(revised);
  writeLine(line);

  SeriesValues ordinates{};
  double top = 0.0;
  periodogramOrdinates(r, ordinates, top, revised);
  if (!allNumbers(ordinates, revised / 2)) {
    // the squares of values beyond about 1e152 pass the largest double
    refuseWithPause({"", "     The ordinates of this periodogram are too large to be represented,",
                     "     and no graph of it can be drawn."}, kPauseBlanks);
    return;
  }
  // Lets the user read the lengths before the graph is shown.
  waitForReturn(kPauseBlanks);

  SeriesInfo record;
  record.indexMax = std::numbers::pi;
  record.indexMin = 0.0;
  record.valueMax = top;
  record.valueMin = 0.0;
  // The ordinates run from 0 to half the length, both ends included. A length of 120 gives 60 + 1
  // = 61 of them; an odd length of 135 gives 67 + 1 = 68, as the division drops the half.
  record.n = static_cast<std::int16_t>(revised / 2 + 1);
  const Figure figure{periodogramCaption(series, state.model), CaptionLayout::halved,
                      Definitions::single,                     Numbering::alsoOnScreen,
                      kPeriodogramTitle,                       kFrequencyAxisTitle};
  // The table is made by a callback that refers to the local revised and ordinates, so it may be
  // called only while this method is still running.
  showFrequencyFigure(state, figure, record, ordinates, FrequencyCurve::spread,
                      [&] { return periodogramTable(revised, ordinates); });
}
