/*
 * Offers the diagnostic commands in a menu and carries out the tests of randomness, on the
 * residuals of the last fit or on the current series. The two test commands gather their values,
 * refuse fewer than 3, and pass them to writeRandomnessTests. That function asks for a lag, shows
 * one row for each test and puts the same statistics into the results log. What the commands pass
 * with the values, the number of fitted coefficients and whether they are residuals, changes the
 * degrees of freedom and the centring.
 */
#include "shell/estimation/diagnostics_command.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "analysis/randomness_tests.h"
#include "console/input.h"
#include "console/number_format.h"
#include "platform/terminal/terminal.h"
#include "shell/base/dialogue.h"
#include "shell/base/menu.h"
#include "shell/base/results_log.h"
#include "shell/commands/preconditions.h"
#include "shell/estimation/fit_screens.h"
#include "shell/estimation/residual_check.h"

namespace {

// The lag of the portmanteau tests: RETURN takes 20, or n - 1 for fewer than 21 values.
constexpr int kDefaultPortmanteauLag = 20;

Text chiSquareText(int degrees) {
  return joinText("chi-square(", formatInteger(degrees, 1), ")");
}

// "    name         statistic  distribution      p-value", the p-value "none"
// without one.
void writeTestRow(std::string_view name, const Text& statistic, const Text& distribution,
                  bool havePValue, double pValue) {
  // The name is filled to 22 characters and the distribution to 24. The statistic is not filled
  // here: callers must pass it 12 characters wide, or the columns after it move away from the
  // heading in writeRandomnessTests. pValue is looked at only when havePValue is true.
  Text line("     ");
  line += name;
  for (std::size_t i = name.size(); i < 22; ++i) line += " ";
  line += statistic;
  line += "   ";
  line += distribution;
  for (std::size_t i = distribution.size(); i < 24; ++i) line += " ";
  // a p-value that six decimals would show as 0 is said to be below their last
  if (!havePValue) {
    line += "     none";
  } else if (pValue < 0.5e-6) {
    line += "< 0.000001";
  } else {
    line += formatFixed(pValue, 9, 6);
  }
  writeLine(line);
}

// The row's statistic and p-value (when it has one) in the results.
void recordTest(TableRecording& table, std::string_view name, double statistic, bool havePValue,
                double pValue) {
  // The name becomes part of the key, so each test in a table needs a name of its own.
  table.number(joinText(name, " statistic").view(), statistic);
  if (havePValue) table.number(joinText(name, " p-value").view(), pValue);
}

void writePortmanteau(std::string_view name, const LjungBox& test, TableRecording& table) {
  // The lag is part of the label on the screen and in the results, so that a stored statistic
  // still tells the lag it was made at, as in "Ljung-Box (lag 20) statistic".
  const Text label = joinText(name, " (lag ", formatInteger(test.lag, 1), ")");
  writeTestRow(label.view(), formatFixed(test.statistic, 12, 4),
               chiSquareText(test.degreesOfFreedom), test.havePValue, test.pValue);
  recordTest(table, label.view(), test.statistic, test.havePValue, test.pValue);
}

// The distribution shown is the normal that the count is referred to, with its mean and variance.
// The count is printed whole in 7 characters with 5 blanks after it, 12 in all. Those blanks stand
// where the other rows have their decimal point and four decimals.
void writeNormalTest(std::string_view name, const NormalTest& test, TableRecording& table) {
  recordTest(table, name, test.statistic, test.havePValue, test.pValue);
  const Text distribution = joinText("N(", formatFixedOrExponent(test.mean, 1, 2, 12), ", ",
                                     formatFixedOrExponent(test.variance, 1, 2, 12), ")");
  // the count's last digit under the units of the statistics above it
  writeTestRow(name, joinText(formatInteger(static_cast<long>(test.statistic), 7), "     "),
               distribution, test.havePValue, test.pValue);
}

// The table of every test of x. fitted: p + q of the model whose residuals x are
// (0 for a series), the degrees of freedom the Ljung-Box and Box-Pierce tests lose;
// residuals: whether x are residuals (McLeod-Li squares them as they stand) or a
// series (it squares the deviations from the mean).
void writeRandomnessTests(std::span<const double> x, int fitted, bool residuals, ResultsLog& log,
                          std::string_view title) {
  const int n = static_cast<int>(x.size());
  // The callers' minimum of 3 values keeps the range 1 to n - 1 from being empty. With n = 50
  // RETURN gives 20, with n = 15 it gives 14. A shorter series let through here could leave a
  // question that no number answers.
  const int lag = askIntegerOrDefault("    At which lag are the portmanteau tests to be made?", 1,
                                      n - 1, std::min(kDefaultPortmanteauLag, n - 1));
  // the table joins the results as it is shown
  TableRecording table(log, title);
  writeLine("     test                     statistic   distribution              p-value");
  writeLine();
  // Only this test and the next take fitted into account: at lag 20 with p + q = 3 they are
  // referred to 17 degrees of freedom.
  writePortmanteau("Ljung-Box", ljungBox(x, lag, fitted), table);
  writePortmanteau("Box-Pierce", boxPierce(x, lag, fitted), table);
  // The last argument asks for the deviations from the mean, so it is the reverse of residuals.
  writePortmanteau("McLeod-Li", mcLeodLi(x, lag, !residuals), table);
  writeNormalTest("Turning points", turningPointTest(x), table);
  writeNormalTest("Difference-sign", differenceSignTest(x), table);
  writeNormalTest("Rank", rankTest(x), table);
  const JarqueBera normality = jarqueBera(x);
  writeTestRow("Jarque-Bera", formatFixed(normality.statistic, 12, 4), chiSquareText(2),
               normality.havePValue, normality.pValue);
  recordTest(table, "Jarque-Bera", normality.statistic, normality.havePValue, normality.pValue);
  writeLine();
  // A fitted model without coefficients also has fitted = 0 and gets the second wording, which is
  // true for it, as nothing is taken off the lag.
  if (fitted > 0) {
    writeLine(joinText("     Ljung-Box and Box-Pierce have lag - p - q = ", formatInteger(lag, 1),
                       " - ", formatInteger(fitted, 1), " degrees of freedom,"));
    writeLine("     McLeod-Li (the Ljung-Box test of the squares) has lag; the counts of");
  } else {
    writeLine("     Ljung-Box and Box-Pierce have lag degrees of freedom, and so has");
    writeLine("     McLeod-Li (the Ljung-Box test of the squares); the counts of");
  }
  writeLine("     turning points, rises and rising pairs are referred to the normal, a tie");
  writeLine("     counting as neither, and every p-value is two-sided for them.");
  writeLine();
  const AicOrder order = aicAutoregressionOrder(x);
  if (order.found) {
    writeLine(joinText("     The order that AIC chooses for an autoregression of them (0 to ",
                       formatInteger(order.largest, 1), "): ", formatInteger(order.order, 1)));
    writeLine("     (white noise has order 0)");
    // Recorded only when an order was found, so a constant set of values leaves no such entry in
    // the results.
    table.number("AIC order", order.order);
  } else {
    writeLine("     No autoregression can be fitted to them: they are constant.");
  }
}

}  // namespace

// Asks until it gets an integer from lo to hi, or RETURN for the fallback. The fallback is
// returned without a check against the range, so the caller must choose one that lies in it.
int askIntegerOrDefault(std::string_view question, int lo, int hi, int fallback) {
  for (;;) {
    writeLine(joinText(question, " (RETURN: ", formatInteger(fallback, 1), ")"));
    Text line = terminal().readLine();
    trimBlanks(line);
    writeLine();
    // The blanks are trimmed before this test, so a line of spaces counts as RETURN.
    if (line.empty()) return fallback;
    // The text is checked before it is converted, and the range is tested on the long before the
    // cast to int. Words and numbers outside the range both end in the same alert and a new
    // question.
    if (isIntegerText(line.view())) {
      const long value = integerTextValue(line.view());
      if (value >= lo && value <= hi) return static_cast<int>(value);
    }
    soundAlert();
    writeLine(joinText("    Type an integer from ", formatInteger(lo, 1), " to ",
                       formatInteger(hi, 1), "."));
    writeLine();
  }
}

void residualRandomnessCommand(ProgramState& state) {
  const PagedScreen paged;  // the tests and their notes pass 24 lines
  writeTitle("    TESTS OF RANDOMNESS OF THE RESIDUALS");
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  const ResidualKind kind = askResidualKind(record.fit.statistics);
  SeriesValues residuals{};
  std::size_t count = 0;
  // residualsOfFit has to come first, since it sets the count that the second test reads.
  if (!residualsOfFit(record, kind, residuals, count) || count < 3) {
    soundAlert();
    writeLine("     The residuals of the fitted model are not finite numbers, or too few.");
    estimation::pause();
    return;
  }
  writeLine(joinText("     The ", formatInteger(static_cast<long>(count), 1),
                     kind == ResidualKind::autoregression
                         ? " residuals of the fitted autoregression, as R's ar() gives them"
                         : " innovations of the exact likelihood"));
  writeLine();
  const int fitted = fittedCoefficients(record);
  // The span covers the first count entries only; the unused zeros at the end of the array would
  // otherwise be tested as values.
  writeRandomnessTests(std::span<const double>(residuals.data(), count), fitted, true, state.results,
                       joinText("tests of randomness of the residuals of the ",
                                estimation::fitName(record), " fit")
                           .view());
  estimation::pause();
}

void seriesRandomnessCommand(ProgramState& state) {
  const PagedScreen paged;  // the tests and their notes pass 24 lines
  // Comes before the length is read, as it may supply a series when there is none. If the series
  // is still empty afterwards, n is 0 and the command ends with the message.
  ensureSeries(state);
  writeTitle("    TESTS OF RANDOMNESS OF THE SERIES");
  const SeriesInfo& series = state.series;
  const int n = series.empty ? 0 : series.n;
  if (n < 3) {
    soundAlert();
    writeLine("     The series has fewer than 3 values: there is nothing to test.");
    estimation::pause();
    return;
  }
  writeLine(joinText("     The ", formatInteger(n, 1), " values of ", series.name.view()));
  writeLine();
  // Nothing has been fitted to the series, so 0 is passed: no degrees of freedom are lost, and
  // false makes McLeod-Li take deviations from the mean.
  writeRandomnessTests(std::span<const double>(state.values.data(), static_cast<std::size_t>(n)),
                       0, false, state.results,
                       joinText("tests of randomness of ", series.name.view()).view());
  estimation::pause();
}

void diagnosticsCommand(ProgramState& state) {
  static constexpr std::string_view heading[] = {"", "    DIAGNOSTICS AND SPECTRAL ESTIMATES"};
  // The place in the list is the number the user types, and the entry without a command is the one
  // that leaves. A new entry therefore goes at the end, since one put in earlier would renumber
  // those after it.
  static constexpr MenuEntry entries[] = {
      {"Test the Residuals of the Last Fit for Randomness", residualRandomnessCommand},
      {"Test the Series for Randomness", seriesRandomnessCommand},
      {"Show the Residual Panel of the Last Fit", residualPanelCommand},
      {"Smoothed Periodogram and Spectral Estimates", spectralEstimatesCommand},
      {"Return to the Estimation Menu", nullptr},
      // after the entry that leaves, so that recorded answers that leave by 5 still do
      {"Cumulative Periodogram and Fisher's Test", cumulativePeriodogramCommand},
  };
  // The body is empty because runMenu does the work: the menu comes back after each command for as
  // long as it returns true.
  while (runMenu(Menu{heading, entries}, state)) {
  }
}
