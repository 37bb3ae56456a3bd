/*
 * Runs the augmented Dickey-Fuller and KPSS tests on the series and prints a table for each, then
 * the plain and seasonal differences suggested. The first Dickey-Fuller test is a gate: if it
 * cannot be made, the reason is shown and nothing else runs. The tests read the values through one
 * const span and fill result structs, which the row writers only format, so the series itself
 * stays unchanged. The seasonal part prints nothing for a series without a period.
 */
#include "shell/commands/unit_root_command.h"

#include <span>
#include <string_view>

#include "analysis/seasonal_differences.h"
#include "analysis/unit_root_tests.h"
#include "console/input.h"
#include "console/number_format.h"
#include "series/transforms.h"

namespace {

constexpr int kPauseBlanks = 64;

// "0.0123", or "< 0.01" and "> 0.10" with the reason beyond the table.
Text kpssPValueText(const KpssResult& kpss) {
  // The fixed texts begin with three blanks because a p-value such as 0.0123, six characters in a
  // field of 9, does too; this keeps the column aligned.
  switch (kpss.bound) {
    case TableBound::belowSmallest: return "   < 0.01  (beyond the table)";
    case TableBound::aboveLargest: return "   > 0.10  (beyond the table)";
    case TableBound::within: break;
  }
  return formatFixed(kpss.pValue, 9, 4);
}

// The words of text in lines of at most 80 characters, each after `indent` blanks.
void writeWrapped(std::string_view text, int indent) {
  // substr stops at the end of the literal, so a larger indent gives no more blanks than the
  // literal holds.
  const std::string_view lead = std::string_view("                    ").substr(0, indent);
  Text line(lead);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    // The 1 is the blank before the word: a line of 75 characters still takes a word of 4 (75 + 1
    // + 4 = 80) but not one of 5. The first condition keeps a word too long for any line from
    // pushing out a line of blanks only; it is written whole, past the limit.
    if (line.size() > lead.size() && line.size() + 1 + word.size() > 80) {
      writeLine(line);
      line = Text(lead);
    }
    if (line.size() > lead.size()) line += " ";
    line += word;
    // After the last word this is one past the size, which ends the loop as well.
    at = end + 1;
  }
  writeLine(line);
}

// The label has to be 30 characters long: with the field of 6 the lags then end at column 36,
// under their heading in testForUnitRoot, and the last critical value ends at column 80. The three
// critical values are those for 1%, 5% and 10%, in that order.
void writeAdfRow(std::string_view label, const AdfResult& adf) {
  writeLine(joinText(label, formatInteger(adf.lags, 6), formatFixed(adf.statistic, 10, 4),
                     formatFixed(adf.pValue, 9, 4), formatFixed(adf.critical[0], 9, 3),
                     formatFixed(adf.critical[1], 8, 3), formatFixed(adf.critical[2], 8, 3)));
}

void writeKpssRow(std::string_view label, const KpssResult& kpss) {
  writeLine(joinText(label, formatFixed(kpss.statistic, 11, 4), kpssPValueText(kpss)));
}

// What each test of ndiffs found, one line each.
void writeDifferenceReasons(const DifferenceSuggestion& s) {
  // Indexed by the number of differences already taken, 0 to 2, so s.tests must not exceed 3.
  static constexpr std::string_view kOf[] = {"     the series                ",
                                             "     its first differences     ",
                                             "     its second differences    "};
  writeLine("                                lags  statistic");
  for (int i = 0; i < s.tests; ++i) {
    // The limit belongs to the 5% level named in the heading that testForUnitRoot prints.
    // Statistics of 0.812 and then 0.120 mark the series as not stationary and its first
    // differences as stationary, which fits d = 1.
    const bool rejects = s.statistic[i] > 0.463;
    writeLine(joinText(kOf[i], formatInteger(s.lag[i], 6), formatFixed(s.statistic[i], 11, 4),
                       rejects ? "   above 0.463: not stationary" : "   stationary"));
  }
  // Explains the endings that the rows alone leave open: differences that have become constant, or
  // a third test that still rejects while d stays at 2.
  if (s.constantReached) {
    writeLine(joinText("       the differences of order ", intToText(static_cast<std::int16_t>(s.d)),
                       " are constant"));
  } else if (s.d == 2 && s.tests == 3 && s.statistic[2] > 0.463) {
    writeLine("       no more than two differences are suggested");
  }
}

// nsdiffs' seasonal difference at the series' period, and the d that auto.arima
// then takes; nothing for a series without a period.
void writeSeasonalDifferences(std::span<const double> x, int period) {
  // Leaves before the empty line is written, so that no gap shows where the section would be.
  if (period < 2) return;
  SeasonalDifferenceSuggestion seasonal;
  const Text lag = intToText(static_cast<std::int16_t>(period));
  writeLine();
  if (suggestSeasonalDifferences(x, period, seasonal) != UnitRootOutcome::done) {
    writeLine(joinText("     Seasonal differences suggested: D = 0 at lag ", lag,
                       "; the STL decomposition that"));
    writeLine(joinText("     measures the seasonal strength needs more than two periods (",
                       intToText(static_cast<std::int16_t>(2 * period)), " values)."));
    return;
  }
  const bool exceeds = seasonal.seasonalD == 1;
  writeLine(joinText("     Seasonal differences suggested: D = ", exceeds ? "1" : "0", " at lag ", lag,
                     ": the seasonal strength"));
  writeLine(joinText("     of an STL decomposition, 1 - var(remainder) / var(seasonal + remainder),"));
  writeLine(joinText("     is", formatFixed(seasonal.strength, 7, 4),
                     exceeds ? ", above 0.64." : ", not above 0.64."));
  // The d printed earlier was found without a seasonal difference. Once D is 1 it may no longer
  // fit, so d is worked out again for the seasonally differenced series.
  if (exceeds) {
    ArimaDifferences both;
    chooseArimaDifferences(x, period, both);
    writeLine(joinText("     After that difference the KPSS test suggests d = ",
                       intToText(static_cast<std::int16_t>(both.d)), " (auto.arima's d)."));
  }
}

}  // namespace

void testForUnitRoot(const SeriesInfo& series, const SeriesValues& values) {
  // It has to be a named local: an unnamed object would be destroyed at the end of this statement,
  // while this one lasts through every return and the final pause.
  const PagedScreen paged;  // both tests and the differences pass 24 lines
  clearScreen();
  writeLine();
  writeLine("    TEST FOR A UNIT ROOT");
  writeLine();
  const std::span<const double> x(values.data(), static_cast<std::size_t>(series.n));
  AdfResult level;
  AdfResult trend;
  const UnitRootOutcome outcome = adfTest(x, Deterministic::constant, level);
  // Filled only after the first test succeeded; the return below keeps its unfilled state from
  // reaching the table.
  if (outcome == UnitRootOutcome::done) adfTest(x, Deterministic::constantAndTrend, trend);
  if (outcome != UnitRootOutcome::done) {
    soundAlert();
    writeLine(outcome == UnitRootOutcome::tooShort
                  ? "     At least 10 data values are needed for the tests."
                  : outcome == UnitRootOutcome::constant
                        ? "     The data values are all equal: there is nothing to test."
                        : "     The regressions of the tests cannot be made on these values.");
    writeLine();
    waitForReturn(kPauseBlanks);
    return;
  }
  writeWrapped(joinText("Tests of ", series.name, ", ", intToText(series.n), " values.").view(), 5);
  writeLine();
  writeLine("     The augmented Dickey-Fuller test. Null hypothesis: the series has a unit");
  writeLine("     root, and needs differencing; a small p-value rejects it in favour of a");
  writeLine(joinText("     stationary series. The lagged differences are chosen by AIC, at most ",
                     intToText(static_cast<std::int16_t>(level.largestLag)), "."));
  writeLine();
  writeLine("                                lags statistic  p-value       1%      5%     10%");
  writeAdfRow("     with a constant          ", level);
  writeAdfRow("     with a constant and trend", trend);
  writeLine();

  // One window serves both KPSS rows, so they differ in what the series is tested around and not
  // in the lags.
  const int lag = kpssShortLag(series.n);
  KpssResult kpssLevel;
  KpssResult kpssTrend;
  kpssTest(x, Deterministic::constant, lag, kpssLevel);
  kpssTest(x, Deterministic::constantAndTrend, lag, kpssTrend);
  writeLine("     The KPSS test. Null hypothesis: the series is stationary around a level");
  writeLine("     (or around a linear trend); a small p-value rejects it in favour of a unit");
  writeLine(joinText("     root. The long-run variance has a Bartlett window of ",
                     intToText(static_cast<std::int16_t>(lag)), " lags."));
  writeLine();
  writeLine("                                     statistic  p-value");
  writeKpssRow("     around a level                ", kpssLevel);
  writeKpssRow("     around a trend                ", kpssTrend);
  writeLine();

  DifferenceSuggestion d;
  // The lags used here are printed row by row in writeDifferenceReasons. By the rule in the text
  // below, 100 values give trunc(3 * 10 / 13) = trunc(2.31) = 2.
  suggestDifferences(x, d);
  writeLine(joinText("     Differences suggested: d = ", intToText(static_cast<std::int16_t>(d.d)),
                     ", the fewest after which the KPSS test of a"));
  writeLine("     level (lags trunc(3 sqrt(n) / 13)) does not reject stationarity at 5%:");
  writeDifferenceReasons(d);
  writeSeasonalDifferences(x, seasonalPeriod(series));
  writeLine();
  waitForReturn(kPauseBlanks);
}
