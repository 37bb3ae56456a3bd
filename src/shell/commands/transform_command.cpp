/*
 * Offers eight choices on the current series and changes it in place, through the record and the
 * values held in the program state. The transform choices ask whatever they need, call a take
 * function and turn its outcome into a message and a pause. The trend choice works differently: it
 * computes trend and residuals into local arrays, shows two figures, and replaces the series only
 * if the user agrees. Record and values describe the same data, so they are passed and replaced
 * together. The unit root choice only reads them.
 */
#include "shell/commands/transform_command.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/box_cox_lambda.h"
#include "captions/axis_titles.h"
#include "captions/captions.h"
#include "console/number_format.h"
#include "console/input.h"
#include "postscript/axes_and_curves.h"
#include "screen/curves.h"
#include "screen/frames.h"
#include "shell/commands/data_files.h"
#include "shell/commands/unit_root_command.h"
#include "series/transforms.h"
#include "series/trend.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"

namespace {

constexpr int kPauseBlanks = 64;
constexpr int kReturnIndent = 60;

// The numbers shown here are the case labels of transformData, so the two must change together; 4
// has no case of its own there and goes to the default.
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
  writeLine("         5.  Take Seasonal Differences");
  writeLine();
  writeLine("         6.  Take Square Roots");
  writeLine();
  writeLine("         7.  Take a Box-Cox Transform");
  writeLine();
  writeLine("         8.  Test for a Unit Root");
  writeLine();
  writeLine("                      Select a number and press RETURN");
  return readIntegerInRange(1, 8);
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
  // Also ends messages of several lines that have already sounded the alert, where refuse would
  // sound it a second time.
  writeLine(message);
  writeLine();
  waitForReturn(kPauseBlanks);
}

// The chain of transforms remembered with the series has no room for another.
void refuseFullChain() {
  refuse(joinText("     The series has had ", intToText(kMaxTransformSteps),
                  " transforms, as many as are remembered: no more can be taken."));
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
    case LogarithmOutcome::chainFull:
      // refuse has paused already; a break here would lead to the shared pause below and ask for
      // RETURN twice.
      refuseFullChain();
      return;
  }
  waitForReturn(kPauseBlanks);
}

// The first or second differences, and what became of them.
bool difference(SeriesInfo& series, SeriesValues& values) {
  // takeDifferences answers only true or false, and false is reported below as too few values, so
  // a full chain has to be ruled out first to get its own message.
  if (!transformChainHasRoom(series)) {
    refuseFullChain();
    return false;
  }
  if (takeDifferences(series, values)) return true;
  soundAlert();
  writeLine("     At least two data values are needed for taking differences.");
  waitForReturn(kPauseBlanks);
  return false;
}

// At most one differencing per run of the choice.
void differencesChoice(SeriesInfo& series, SeriesValues& values) {
  // The count series.differences tells the stage reached: 0 leads to first differences, 1 to
  // second differences after a question, 2 to a refusal. Each step works on the values as they
  // stand, so 1, 4, 9 becomes 3, 5 and, on a later run, 2.
  if (series.differences >= 2) {
    refuse("     You have already taken second differences of the data.");
  } else if (series.differences == 1) {
    soundAlert();
    writeLine("     You have already taken first differences of the data.");
    if (!askYesNo("     Do you wish to take second differences")) return;
    // On false nothing is added, because difference has already given the reason and paused.
    if (difference(series, values)) {
      confirm("     The 1st differences have been replaced by 2nd differences.");
    }
  } else if (difference(series, values)) {
    confirm("     The original data has been replaced by its first differences. ");
  }
}

// The seasonal lag: the index's period when it has one and the user takes it,
// otherwise the lag typed.
int askSeasonalLag(const SeriesInfo& series) {
  const std::int16_t period = seasonalPeriod(series);
  // A period of 12 is called monthly and any other positive one quarterly, so a further kind of
  // period would need its own word here.
  if (period > 0) {
    const Text offer = joinText("     Take seasonal differences at lag ", intToText(period),
                                ", the period of the ", period == 12 ? "monthly" : "quarterly",
                                " index");
    if (askYesNo(offer.view())) return period;
  }
  writeLine("    What is the seasonal lag s?");
  // The upper bound is the program's capacity, not the length of this series: a lag of 20 for 15
  // values can pass here and is turned down later as lagTooLong.
  return readIntegerInRange(1, kMaxPoints - 1);
}

void seasonalDifferencesChoice(SeriesInfo& series, SeriesValues& values) {
  if (series.n < 2) {
    refuse("     At least two data values are needed for taking seasonal differences.");
    return;
  }
  // Tested before the lag is asked for, so that the user does not answer a question whose answer
  // could not be used.
  if (!transformChainHasRoom(series)) {
    refuseFullChain();
    return;
  }
  const int lag = askSeasonalLag(series);
  switch (takeSeasonalDifferences(series, values, lag)) {
    case SeasonalDifferenceOutcome::taken:
      confirm(joinText("     The data has been replaced by its seasonal differences at lag ",
                       intToText(static_cast<std::int16_t>(lag)), "."));
      break;
    // A lag s leaves n - s values: with n = 15 a lag of 12 leaves 3, while a lag of 15 would leave
    // none and ends up here.
    case SeasonalDifferenceOutcome::lagTooLong:
      soundAlert();
      writeLine(joinText("     A seasonal lag of ", intToText(static_cast<std::int16_t>(lag)),
                         " is not below the ", intToText(series.n), " values of the series:"));
      confirm("     no differences would be left, and the data is left as it was.");
      break;
    case SeasonalDifferenceOutcome::chainFull: refuseFullChain(); break;
  }
}

void squareRootsChoice(SeriesInfo& series, SeriesValues& values) {
  // Nothing is asked of the user first, so no check is needed beforehand: an empty series and a
  // full chain come back as outcomes like the others.
  switch (takeSquareRoots(series, values)) {
    case PowerOutcome::taken:
      confirm("     The data has been replaced by its square roots.");
      break;
    case PowerOutcome::noValues:
      refuse("     The data series has no values of which to take square roots.");
      break;
    case PowerOutcome::notDefined:
      soundAlert();
      writeLine("     The data contains negative values, which have no square roots:");
      confirm("     the data is left as it was.");
      break;
    case PowerOutcome::chainFull: refuseFullChain(); break;
  }
}

// Lambda typed, or chosen by Guerrero's method over subseries of the seasonal
// period (of 2 values when the series has no period).
bool askLambda(const SeriesInfo& series, const SeriesValues& values, double& lambda) {
  // The answer is in lambda only when true is returned. On false the message and the pause have
  // been given, and the caller just leaves.
  if (!askYesNo("     Do you wish lambda to be chosen by Guerrero's method")) {
    writeLine("    What is lambda?");
    lambda = readReal();
    return true;
  }
  const std::span<const double> x(values.data(), static_cast<std::size_t>(series.n));
  // Written as "not above zero" so that a NaN, for which every such comparison is false, is
  // refused along with zero and negative values.
  if (std::any_of(x.begin(), x.end(), [](double v) { return !(v > 0.0); })) {
    soundAlert();
    writeLine("     Guerrero's method needs values that are all positive:");
    confirm("     the data is left as it was.");
    return false;
  }
  const std::int16_t period = seasonalPeriod(series);
  const int length = std::max<int>(2, period);
  // With a period of 12 the method needs at least 25 values, since 24 are only two seasons. With a
  // period of 0 the limit is 2 * 1 = 2, so 3 values are enough.
  if (series.n <= 2 * std::max<int>(1, period)) {
    writeLine(joinText("     With no more than two seasons of ", intToText(static_cast<std::int16_t>(length)),
                       " values Guerrero's method gives lambda 1."));
    lambda = 1.0;
    return true;
  }
  // The method gets the period itself; length, raised to at least 2, only serves the messages.
  // Lambda is shown with 4 decimals but handed back unrounded.
  lambda = guerreroLambda(x, period);
  writeLine(joinText("     Guerrero's method, over subseries of ", intToText(static_cast<std::int16_t>(length)),
                     " values, chooses lambda ", formatFixed(lambda, 0, 4).view(), "."));
  return true;
}

void boxCoxChoice(SeriesInfo& series, SeriesValues& values) {
  // Must come before askLambda, which makes a span of n values: a negative n would turn into a
  // huge length in the cast to std::size_t.
  if (series.n < 1) {
    refuse("     The data series has no values to transform.");
    return;
  }
  if (!transformChainHasRoom(series)) {
    refuseFullChain();
    return;
  }
  double lambda = 1.0;
  if (!askLambda(series, values, lambda)) return;
  switch (takeBoxCox(series, values, lambda)) {
    case PowerOutcome::taken:
      confirm(joinText("     The data has been replaced by its Box-Cox transform with lambda ",
                       lambdaText(lambda), "."));
      break;
    case PowerOutcome::notDefined:
      soundAlert();
      writeLine(joinText("     With lambda ", lambdaText(lambda),
                         " the transform is defined for positive values only:"));
      confirm("     the data is left as it was.");
      break;
    case PowerOutcome::noValues:
    case PowerOutcome::chainFull: refuseFullChain(); break;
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
  const Figure figure{caption,          CaptionLayout::wrapped, Definitions::single,
                      Numbering::alsoWhenAsked, kValueAxisTitle, kIndexAxisTitle};
  // drawCurves serves both media: here it is given a function that draws on the screen, and below
  // one that describes the curve to the page. The caller thus lists its curves once, and both
  // graphs show the same ones in the same order. The two functions have different types, which is
  // why the callers' lambdas take an auto parameter.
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
  // References, not copies: whatever a choice does to them is done to the program's own series.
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
    case 5: seasonalDifferencesChoice(series, values); break;
    case 6: squareRootsChoice(series, values); break;
    case 7: boxCoxChoice(series, values); break;
    case 8: testForUnitRoot(series, values); break;
    default: break;  // 4: back to the main menu
  }
}

void fitPolynomialTrend(ProgramState& state) {
  SeriesInfo& series = state.series;
  SeriesValues& values = state.values;
  ensurePageParameters(state);
  // When the call comes from transformData the series has been asked for already; this covers a
  // direct call, as the function is also declared in the header.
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

  // The results go into locals, and the state's series is overwritten only after the yes at the
  // end; any other answer drops them when the function returns.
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
  // The residuals come with a record of their own, so this frame is drawn from residInfo and not
  // from the record of the data.
  showTrendFigure(
      state, residInfo, residualCaption(degree, series), [&](auto curve) { curve(residuals); },
      [&] { return residualTable(residInfo, residuals); });

  showTrendTitle();
  if (!askYesNo("    Do you wish to replace the data series by the residual series")) return;
  // The order matters: copying the record after recordTrendRemoved would wipe out what that call
  // notes in it. describeValues comes last, when record and values both belong to the residuals.
  series = residInfo;
  values = residuals;
  recordTrendRemoved(series, degree);
  describeValues(series, values);
}
