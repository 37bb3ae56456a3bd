#include "shell/commands/data_acquisition.h"

#include <cmath>
#include <span>

#include "analysis/simulation.h"
#include "captions/axis_titles.h"
#include "captions/captions.h"
#include "console/input.h"
#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/commands/data_files.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"

namespace {

// The reader fills at most values[0..9999].
constexpr std::int16_t kLastIndex = kMaxPoints - 1;
// Sample sizes a simulation accepts: the dialogue's 16 to 500, so that answer files
// replay as they always have (a series read from a file holds up to kMaxPoints).
constexpr std::int16_t kSmallestSample = 16;
constexpr std::int16_t kLargestSample = 500;

// The menu; the third entry only while there is a series to plot.
int chooseAcquisition(const SeriesInfo& series) {
  clearScreen();
  writeLine();
  writeLine("       ACQUIRE A DATA SERIES");
  writeLine();
  writeLine("          1.  Read Empirical Data");
  writeLine();
  writeLine("          2.  Generate Simulated Data");
  if (!series.empty) {
    writeLine();
    writeLine("          3.  Plot the Existing  Data Sequence");
    writeLine();
    writeLine("       Select a number and press RETURN");
    return readIntegerInRange(1, 3);
  }
  writeLine();
  writeLine("       Select a number and press RETURN");
  return readIntegerInRange(1, 2);
}

constexpr int kPauseBlanks = 64;
// A simulated series is kept only when its values are below 1e255 in magnitude,
// the largest a line of a data file can hold: every later computation on a series
// (sums of 10,000 values, second differences, a trend of degree 12 over
// 10,000 positions) then stays far inside the range of doubles.
constexpr double kLargestValue = 1e255;

// The model first when there is none, then the sample size and the simulation.
// A model whose values pass that bound (a leading coefficient near zero, zeros
// far outside the circle) is said so, and the series is kept as it was; false then.
bool simulate(ProgramState& state) {
  ensureModel(state);
  writeLine();
  writeLine("    What is size n of the data sample?");
  SeriesInfo simulated = state.series;
  simulated.n = readIntegerInRange(kSmallestSample, kLargestSample);
  // A new series: nothing of the old one's transforms or name applies to it.
  simulated.logsTaken = false;
  simulated.differences = 0;
  simulated.transforms = TransformChain{};
  simulated.name = "an unnamed series";
  clearScreen();
  SeriesValues drawn{};
  simulateSeries(state.model, simulated, drawn, state.random);
  for (int i = 0; i < simulated.n; ++i) {
    if (std::fabs(drawn[i]) < kLargestValue) continue;  // false for NaN too
    soundAlert();
    writeLine();
    writeLine("     The simulated values are too large to be represented, and the data");
    writeLine("     series is left as it was.");
    writeLine();
    waitForReturn(kPauseBlanks);
    return false;
  }
  state.series = simulated;
  state.values = drawn;
  return true;
}

}  // namespace

Text dataGraphCaption(const SeriesInfo& series, const ArmaModel& model) {
  if (series.empirical) return dataSeriesCaption(series);
  if (series.simulated) return simulatedSeriesCaption(series, model);
  return earlierSimulationCaption(series);
}

void plotDataSeries(ProgramState& state, const Text& caption) {
  SeriesInfo& series = state.series;
  if (series.empty || series.n <= 1) return;
  ensurePageParameters(state);
  const std::span<const double> points(state.values);

  const Figure figure{.caption = caption, .valueTitle = kValueAxisTitle, .indexTitle = kIndexAxisTitle};
  showGraph(state, figure, [&] {
    drawDataFrame(series, state.screenFrame);
    drawSeriesCurve(series, state.screenFrame, points);
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeDataFrame(page, series, state.pageFrame);
        describeSeriesCurve(page, series, state.pageFrame, points);
      },
      [&] { return seriesTable(series, points); });
}

void acquireData(ProgramState& state) {
  switch (chooseAcquisition(state.series)) {
    case 1: readDataFile(state.series, state.values, kLastIndex); break;
    case 2:
      if (!simulate(state)) return;
      break;
    default: break;  // 3: the series already present
  }
  plotDataSeries(state, dataGraphCaption(state.series, state.model));
}
