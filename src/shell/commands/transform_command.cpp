#include "shell/commands/transform_command.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "captions/captions.h"
#include "console/input.h"
#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/commands/data_files.h"
#include "series/transforms.h"
#include "series/trend.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"

namespace {

constexpr int kPauseBlanks = 64;
constexpr int kReturnIndent = 60;

int chooseTransform() {
  clearScreen();
  writeLine();
  writeLine();
  writeLine("    TRANSFORM THE DATA");
  writeLine();
  writeLine();
  writeLine("         1.  Take Natural Logarithms");
  writeLine();
  writeLine("         2.  Take Differences");
  writeLine();
  writeLine("         3.  Estimate a Polynomial Regression");
  writeLine();
  writeLine("         4.  Return to Main Menu");
  writeLine();
  writeLine("                      Select a number and press RETURN");
  return readIntegerInRange(1, 4);
}

// An alerted message, an empty line and the pause.
void refuse(std::string_view message) {
  soundAlert();
  writeLine(message);
  writeLine();
  waitForReturn(kPauseBlanks);
}

// A confirmation, an empty line and the pause.
void confirm(std::string_view message) {
  writeLine(message);
  writeLine();
  waitForReturn(kPauseBlanks);
}

void logarithmsChoice(SeriesInfo& series, SeriesValues& values) {
  if (series.logsTaken) {
    refuse("     You have already taken logarithms of the data.");
    return;
  }
  switch (takeLogarithms(series, values)) {
    case LogarithmOutcome::noValues:
      soundAlert();
      writeLine("     The data series has no values of which to take logarithms.");
      break;
    case LogarithmOutcome::notPositive:
      writeLine("     The data contains elements with values which are zero or negative.");
      writeLine();
      writeLine("     The operation of taking logarithms of the data must be aborted");
      break;
    case LogarithmOutcome::taken:
      writeLine("     The  original data has been replaced by its logarithms.");
      break;
  }
  waitForReturn(kPauseBlanks);
}

// The first or second differences, and what became of them.
bool difference(SeriesInfo& series, SeriesValues& values) {
  if (takeDifferences(series, values)) return true;
  soundAlert();
  writeLine("     At least two data values are needed for taking differences.");
  waitForReturn(kPauseBlanks);
  return false;
}

// At most one differencing per run of the choice.
void differencesChoice(SeriesInfo& series, SeriesValues& values) {
  if (series.differences >= 2) {
    refuse("     You have already taken second differences of the data.");
  } else if (series.differences == 1) {
    soundAlert();
    writeLine("     You have already taken first differences of the data.");
    if (!askYesNo("     Do you wish to take second differences")) return;
    if (difference(series, values)) {
      confirm("     The 1st differences have been replaced by 2nd differences.");
    }
  } else if (difference(series, values)) {
    confirm("     The original data has been replaced by its first differences. ");
  }
}

void showTrendTitle() {
  clearScreen();
  writeLine();
  writeLine("     FIT A POLYNOMIAL TREND");
  writeLine();
}

// One figure of the trend dialogue: the console hint, then the screen graph of the
// data frame with the curves drawn by drawCurves and the wrapped caption; then,
// when PostScript is wanted, the same in a file the user names (or the numbers
// that tabulate() gives, for a .csv).
template <typename DrawCurves, typename Tabulate>
void showTrendFigure(ProgramState& state, SeriesInfo& series, const Text& caption,
                     DrawCurves drawCurves, Tabulate tabulate) {
  clearScreen();
  writeLine();
  writeReturnMark(kReturnIndent);
  const Figure figure{caption, CaptionLayout::wrapped, Definitions::single,
                      Numbering::alsoWhenAsked};
  showGraph(state, figure, [&] {
    drawDataFrame(series, state.screenFrame);
    drawCurves([&](std::span<const double> values) {
      drawSeriesCurve(series, state.screenFrame, values);
    });
  });
  writeGraphFile(
      state, figure,
      [&](PageFigure& page) {
        describeDataFrame(page, series, state.pageFrame);
        drawCurves([&](std::span<const double> values) {
          describeSeriesCurve(page, series, state.pageFrame, values);
        });
      },
      tabulate);
}

}  // namespace

void transformData(ProgramState& state) {
  SeriesInfo& series = state.series;
  SeriesValues& values = state.values;
  if (series.empty) {
    soundAlert();
    readDataSeries(series, values);
  }
  switch (chooseTransform()) {
    case 1: logarithmsChoice(series, values); break;
    case 2: differencesChoice(series, values); break;
    case 3: fitPolynomialTrend(state); break;
    default: break;  // 4: back to the main menu
  }
}

void fitPolynomialTrend(ProgramState& state) {
  SeriesInfo& series = state.series;
  SeriesValues& values = state.values;
  ensurePageParameters(state);
  if (series.empty) {
    soundAlert();
    readDataSeries(series, values);
  }
  showTrendTitle();
  if (series.n < 1) {
    refuse("     There are no data values to which a trend could be fitted.");
    return;
  }
  // a polynomial of degree n - 1 already passes through every point
  const auto highest = static_cast<std::int16_t>(std::min(kMaxTrendDegree, series.n - 1));
  writeLine("    What is the degree of the polynomial?");
  const std::int16_t degree = readIntegerInRange(0, highest);

  SeriesInfo trendInfo;
  SeriesInfo residInfo;
  SeriesValues trend{};
  SeriesValues residuals{};
  computeTrend(degree, series, trendInfo, residInfo, values, trend, residuals);

  // the data with the trend on the data's scale, then the residuals alone
  showTrendFigure(
      state, series, trendCaption(degree, series),
      [&](auto curve) {
        curve(values);
        curve(trend);
      },
      [&] { return trendTable(series, values, trend); });
  showTrendFigure(
      state, residInfo, residualCaption(degree, series), [&](auto curve) { curve(residuals); },
      [&] { return residualTable(residInfo, residuals); });

  showTrendTitle();
  if (!askYesNo("    Do you wish to replace the data series by the residual series")) return;
  series = residInfo;
  values = residuals;
  describeValues(series, values);
}
