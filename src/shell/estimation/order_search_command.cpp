#include "shell/estimation/order_search_command.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "analysis/auto_arima_fit.h"
#include "console/input.h"
#include "console/number_format.h"
#include "series/transforms.h"
#include "shell/base/dialogue.h"
#include "shell/base/results_log.h"

namespace {

constexpr int kPauseBlanks = 64;
// A page of at most 22 rows and its pause on the 23rd: the cursor waits on the
// last row, as a terminal's page prompt (console/screen_pages.h) keeps it, so the
// terminal does not add a pause of its own before this one.
constexpr int kPageRows = 22;
constexpr int kTitleLines = 3;   // writeTitle's empty line, the title, an empty line
constexpr int kChoiceLines = 3;  // an empty line and the two of the choice
constexpr int kNameColumn = 40;  // the model's name, then its AICc
constexpr int kLongestNumber = 20;

Text small(int v) { return intToText(static_cast<std::int16_t>(v)); }

std::span<const double> seriesValues(const ProgramState& state) {
  const int n = state.series.empty ? 0 : state.series.n;
  return std::span<const double>(state.values.data(), n < 0 ? 0 : n);
}

void writePathHeading() {
  writeLine(joinText("     model", std::string(kNameColumn - 10, ' '), "      AICc"));
}

// Why d and D are what they are; the lines written.
int writeDifferences(const AutoArimaResult& result, std::span<const double> x, int period) {
  if (period >= 2) {
    SeasonalDifferenceSuggestion seasonal;
    const bool measured = suggestSeasonalDifferences(x, period, seasonal) == UnitRootOutcome::done;
    Text line = joinText("     D = ", small(result.differences.seasonalD), " at lag ", small(period));
    if (measured) {
      line += joinText(" (nsdiffs: the seasonal strength", formatFixed(seasonal.strength, 7, 4),
                       seasonal.seasonalD == 1 ? " is above 0.64)" : " is not above 0.64)");
    } else {
      line += " (nsdiffs: too few values to measure the seasonal strength)";
    }
    writeLine(line);
  }
  writeLine(joinText("     d = ", small(result.differences.d),
                     period >= 2 && result.differences.seasonalD == 1
                         ? " (ndiffs: the KPSS test of the seasonal differences)"
                         : " (ndiffs: the KPSS test of a level, as on the unit-root screen)"));
  const int differences = result.differences.d + result.differences.seasonalD;
  writeLine(differences == 0   ? "     A mean may be fitted (d + D = 0)."
            : differences == 1 ? "     A drift may be fitted (d + D = 1)."
                               : "     No constant is fitted (d + D > 1).");
  return period >= 2 ? 3 : 2;
}

// One model of the path: its name, its AICc or "set aside" and why, and "<" where
// it became the best so far.
void writePathLine(const OrderSearchStep& step, std::string_view reason, bool best) {
  Text line("     ");
  const Text name = arimaName(step.order);
  line += name;
  for (std::size_t c = line.size(); c < kNameColumn; ++c) line += ' ';
  line += step.aicc ? formatFixedOrExponent(*step.aicc, 12, 4, kLongestNumber)
                    : joinText("   set aside: ", reason);
  if (best) line += "  <";
  writeLine(line);
}

}  // namespace

Text arimaName(const ArimaOrder& o) {
  Text name = joinText("ARIMA(", small(o.p), ",", small(o.d), ",", small(o.q), ")");
  if (o.period > 1) {
    name += joinText("(", small(o.seasonalP), ",", small(o.seasonalD), ",", small(o.seasonalQ), ")[",
                     small(o.period), "]");
  }
  const int differences = o.d + o.seasonalD;
  if (differences == 0) name += o.constant ? " with non-zero mean" : " with zero mean";
  if (differences == 1 && o.constant) name += " with drift";
  return name;
}

void searchOrdersAutomatically(ProgramState& state, const CandidateFitter& fit) {
  writeTitle("    SEARCH THE ORDERS AUTOMATICALLY");
  const std::span<const double> x = seriesValues(state);
  const int period = seasonalPeriod(state.series);
  writeLine("     The stepwise search of R's auto.arima by the smallest AICc: its");
  writeLine("     defaults (p, q <= 5, P, Q <= 2), from (2,d,2)(1,D,1) and three others.");
  writeLine();
  writeLine("     Fitting the models, a moment please.");
  writeLine();
  // each model's reason for being set aside, for its line of the path
  std::vector<std::pair<ArimaOrder, std::string_view>> reasons;
  const AutoArimaResult result = chooseArimaModel(
      x, period,
      [&](const ArimaOrder& order) {
        const CandidateFit candidate = fit(order);
        reasons.emplace_back(order, setAsideReason(candidate));
        return candidate;
      },
      true);
  const auto reasonOf = [&](const ArimaOrder& order) {
    for (const auto& [o, why] : reasons) {
      if (o == order) return why;
    }
    return std::string_view("no fit");
  };
  if (!result.search.found) {
    refuseWithPause({"     No model could be fitted: auto.arima would set aside every one tried."},
                    kPauseBlanks);
    return;
  }
  // the results on screens of their own, each at most 23 lines with its pause
  writeTitle("    SEARCH THE ORDERS AUTOMATICALLY");
  TableRecording table(state.results, "automatic order search");
  write("     fitted to ");
  write(intToText(state.series.n));
  write(" observations on ");
  writeLine(state.series.name);
  const int differenceLines = writeDifferences(result, x, period);
  table.number("d", result.differences.d);
  table.number("D", result.differences.seasonalD);
  writeLine();
  writePathHeading();
  int used = kTitleLines + 1 + differenceLines + 1 + 1;
  // the path, the best so far marked where it changed
  double best = 0.0;
  bool haveBest = false;
  for (const OrderSearchStep& step : result.search.path) {
    const bool better = step.aicc && (!haveBest || *step.aicc < best);
    if (better) {
      best = *step.aicc;
      haveBest = true;
    }
    if (used + 1 > kPageRows) {
      waitForReturn(kPauseBlanks);
      writeTitle("    SEARCH THE ORDERS AUTOMATICALLY");
      writePathHeading();
      used = kTitleLines + 1;
    }
    writePathLine(step, reasonOf(step.order), better);
    ++used;
    if (step.aicc) table.number(joinText("AICc ", arimaName(step.order)).view(), *step.aicc);
  }
  if (used + kChoiceLines > kPageRows) {
    waitForReturn(kPauseBlanks);
    writeTitle("    SEARCH THE ORDERS AUTOMATICALLY");
  }
  writeLine();
  const ArimaOrder& chosen = result.search.chosen;
  writeLine(joinText("     Chosen after ", small(static_cast<int>(result.search.path.size())),
                     " fits: ", arimaName(chosen), ","));
  writeLine(joinText("     AICc", formatFixedOrExponent(result.search.aicc, 12, 4, kLongestNumber),
                     "; < marks each better model found."));
  table.number("chosen p", chosen.p);
  table.number("chosen q", chosen.q);
  table.number("chosen P", chosen.seasonalP);
  table.number("chosen Q", chosen.seasonalQ);
  table.number("chosen constant", chosen.constant ? 1 : 0);
  table.number("chosen AICc", result.search.aicc);
  table.finish();
  waitForReturn(kPauseBlanks);
}

void searchOrdersCommand(ProgramState& state) {
  const std::span<const double> x = seriesValues(state);
  searchOrdersAutomatically(state, [&x](const ArimaOrder& o) { return fitSearchCandidate(x, o); });
}
