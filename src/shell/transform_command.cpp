/*
 * Offers the transformations of the data series: logarithms, differences, or a polynomial trend
 * whose residuals may replace the data. The series record and its values are changed in place and
 * belong together, and the record's logsTaken and differences decide what is still allowed.
 * Refusals and confirmations pause for RETURN, so that they can be read before the next screen.
 */
#include "shell/transform_command.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "captions/captions.h"
#include "console/input.h"
#include "postscript/trend_documents.h"
#include "screen/curves.h"
#include "series/series_file.h"
#include "series/transforms.h"
#include "series/trend.h"
#include "shell/page_parameters.h"

namespace {

constexpr int kPauseBlanks = 64;

// The range accepted here must match both the printed list and the cases in transformData, where a
// number without a case falls to the default and does nothing.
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

// logsTaken serves twice: before the call it blocks a second logarithm, and after it tells whether
// takeLogarithms succeeded, as no result is taken from the call itself.
void logarithmsChoice(SeriesInfo& series, SeriesValues& values) {
  if (series.logsTaken) {
    refuse("     You have already taken logarithms of the data.");
    return;
  }
  takeLogarithms(series, values);
  // a refusal has been explained by the transform itself
  if (!series.logsTaken) return;
  writeLine("     The  original data has been replaced by its logarithms.");
  waitForReturn(kPauseBlanks);
}

// At most one differencing per run of the choice; a series too short to be
// differenced has been refused by the transform, which says so itself.
void differencesChoice(SeriesInfo& series, SeriesValues& values) {
  // The count picks the path: 0 differences at once, 1 asks first, and 2 or more refuses.
  if (series.differences >= 2) {
    refuse("     You have already taken second differences of the data.");
  } else if (series.differences == 1) {
    soundAlert();
    writeLine("     You have already taken first differences of the data.");
    // Answering no leaves the series in its first differences.
    if (!askYesNo("     Do you wish to take second differences")) return;
    if (takeDifferences(series, values)) {
      confirm("     The 1st differences have been replaced by 2nd differences.");
    }
  } else if (takeDifferences(series, values)) {
    confirm("     The original data has been replaced by its first differences. ");
  }
}

void showTrendTitle() {
  clearScreen();
  writeLine();
  writeLine("     FIT A POLYNOMIAL TREND");
  writeLine();
}

}  // namespace

void transformData(SeriesInfo& series, SeriesValues& values) {
  // Data are read before the menu appears, so that the choice applies to a loaded series.
  if (series.empty) {
    soundAlert();
    readDataSeries(series, values);
  }
  ProgramState& state = programState();
  switch (chooseTransform()) {
    case 1: logarithmsChoice(series, values); break;
    case 2: differencesChoice(series, values); break;
    case 3: fitPolynomialTrend(series, state.screenFrame, state.pageFrame, values); break;
    default: break;  // 4: back to the main menu
  }
}

// Fits the trend, shows it and then its residuals, each on the screen and, if wanted, in a
// PostScript file, and last offers the residuals as the new data. It makes its own check for an
// empty series, so it does not depend on transformData having loaded one.
void fitPolynomialTrend(SeriesInfo& series, PlotFrame& screenFrame, PlotFrame& pageFrame,
                        SeriesValues& values) {
  ensurePageParameters();
  if (series.empty) {
    soundAlert();
    readDataSeries(series, values);
  }
  showTrendTitle();
  // This must come before the degree is asked for: with n = 0 the highest degree would be -1 and
  // the range from 0 would hold no answer.
  if (series.n < 1) {
    refuse("     There are no data values to which a trend could be fitted.");
    return;
  }
  // a polynomial of degree n - 1 already passes through every point
  const auto highest = static_cast<std::int16_t>(std::min(kMaxTrendDegree, series.n - 1));
  writeLine("    What is the degree of the polynomial?");
  // A single value allows only degree 0, and four values allow at most degree 3.
  const std::int16_t degree = readIntegerInRange(0, highest);

  // The fit gets records and arrays of its own, so the residuals reach the caller's series only
  // through the assignments at the end.
  SeriesInfo trendInfo;
  SeriesInfo residInfo;
  SeriesValues trend{};
  SeriesValues residuals{};
  computeTrend(degree, series, trendInfo, residInfo, values, trend, residuals);
  const bool wantPostScript = programState().outputOptions.wantPostScript;

  const Text trendText = trendCaption(degree, series);
  showTrendGraph(series, screenFrame, values, trendText, trend);
  if (wantPostScript) writeTrendPostScript(series, pageFrame, values, trendText, trend);

  const Text residualText = residualCaption(degree, series);
  showResidualGraph(residInfo, screenFrame, residuals, residualText);
  if (wantPostScript) writeResidualPostScript(residInfo, pageFrame, residuals, residualText);

  showTrendTitle();
  // On a no, the trend and the residuals are dropped with the local variables.
  if (!askYesNo("    Do you wish to replace the data series by the residual series")) return;
  // Record and values are replaced together, and describeValues runs only when both are those of
  // the residuals.
  series = residInfo;
  values = residuals;
  describeValues(series, values);
}
