#include "shell/estimation/residual_check.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/ar_fit.h"
#include "analysis/autocovariances.h"
#include "analysis/fitted_model.h"
#include "analysis/forecast.h"
#include "analysis/ljung_box.h"
#include "analysis/sample_autocovariances.h"
#include "captions/axis_titles.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "platform/terminal/terminal.h"
#include "shell/base/correlogram_figure.h"
#include "shell/base/correlogram_questions.h"
#include "shell/base/dialogue.h"
#include "shell/base/page_parameters.h"
#include "shell/base/results_log.h"
#include "shell/estimation/fit_screens.h"

namespace {

// The lags of one test: typed on one line of at most 255 characters, so at most
// 128 of them.
struct Lags {
  int count = 0;
  std::array<int, 128> lag{};
};

// Without a period RETURN tests at 10 and 20; a quarterly or monthly series at
// two and three times its period.
constexpr std::array<int, 2> kPlainLags = {10, 20};

bool hasPeriod(std::int16_t frequency) { return frequency == 4 || frequency == 12; }

Lags defaultLags(std::int16_t frequency) {
  Lags lags;
  lags.count = 2;
  for (int i = 0; i < 2; ++i)
    lags.lag[i] = hasPeriod(frequency) ? (i + 2) * frequency : kPlainLags[i];
  return lags;
}

void writeLagQuestion(std::int16_t frequency) {
  if (!hasPeriod(frequency)) {
    writeLine("    At which lags is the Ljung-Box test to be made? (RETURN: 10 and 20)");
    return;
  }
  const Lags lags = defaultLags(frequency);
  writeLine(joinText("    At which lags is the Ljung-Box test to be made? (RETURN: ",
                     intToText(static_cast<std::int16_t>(lags.lag[0])), " and ",
                     intToText(static_cast<std::int16_t>(lags.lag[1])), ","));
  writeLine(joinText("    twice and three times the ", frequency == 4 ? "quarterly" : "monthly",
                     " period of ", intToText(frequency), ")"));
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A word of the answer as an integer: an optional '-' and digits (values past
// 99999 are held there: no series is that long); false for anything else.
bool integerWord(std::string_view word, int& value) {
  std::size_t i = word.size() > 1 && word[0] == '-' ? 1 : 0;
  if (i == word.size()) return false;
  int v = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    v = std::min(99999, v * 10 + (word[i] - '0'));
  }
  value = word[0] == '-' ? -v : v;
  return true;
}

// Refuses the answer with the alert and the reason; false when every word of it
// is a lag that can be tested.
bool refusedLags(std::string_view answer, int fitted, int residuals, Lags& lags) {
  lags.count = 0;
  std::size_t at = 0;
  while (at < answer.size()) {
    if (isSeparator(answer[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < answer.size() && !isSeparator(answer[end])) ++end;
    const std::string_view word = answer.substr(at, end - at);
    at = end;
    int lag = 0;
    if (!integerWord(word, lag)) {
      soundAlert();
      write("    \"");
      write(word);
      writeLine("\" is not an integer.");
      return true;
    }
    switch (checkLjungBoxLag(lag, fitted, residuals)) {
      case LjungBoxLag::noDegreesOfFreedom:
        soundAlert();
        writeLine(joinText("    Lag ", formatInteger(lag, 1),
                           " is not above p + q = ", formatInteger(fitted, 1),
                           ": its test would have no degrees of freedom."));
        return true;
      case LjungBoxLag::tooFewResiduals:
        soundAlert();
        writeLine(joinText("    Lag ", formatInteger(lag, 1),
                           " is not below the number of residuals, ", formatInteger(residuals, 1),
                           "."));
        return true;
      case LjungBoxLag::accepted: break;
    }
    lags.lag[static_cast<std::size_t>(lags.count++)] = lag;
  }
  return false;
}

// The lags typed, or on RETURN the default ones, which are tested as they stand
// (a lag of no degrees of freedom gives no p-value, a lag of too few residuals
// no statistic).
Lags askLags(std::int16_t frequency, int fitted, int residuals) {
  for (;;) {
    writeLagQuestion(frequency);
    Text line = terminal().readLine();
    trimBlanks(line);
    Lags lags;
    if (line.empty()) {
      lags = defaultLags(frequency);
    } else if (refusedLags(line.view(), fitted, residuals, lags)) {
      writeLine();
      continue;
    }
    writeLine();
    return lags;
  }
}

// The table of the tests, its numbers to `table` as "lag 10 statistic" and the like.
void writeLjungBox(const EstimationRecord& record, ResidualKind kind,
                   std::span<const double> residuals, const Lags& lags, TableRecording& table) {
  const int fitted = fittedCoefficients(record);
  const Text count = formatInteger(static_cast<int>(residuals.size()), 1);
  if (kind == ResidualKind::autoregression) {
    writeLine(joinText("     The Ljung-Box test of the ", count,
                       " residuals of the fitted autoregression, as"));
    writeLine("     R's ar() gives them, with lag - p - q degrees of freedom");
  } else {
    writeLine(joinText("     The Ljung-Box test of the ", count,
                       " innovations of the exact likelihood, with"));
    writeLine(record.seasonal.active ? "     lag - p - q - P - Q degrees of freedom"
                                     : "     lag - p - q degrees of freedom");
  }
  writeLine();
  writeLine("       lag     statistic    df      p-value");
  for (int i = 0; i < lags.count; ++i) {
    const int lag = lags.lag[static_cast<std::size_t>(i)];
    Text line("    ");
    line += formatInteger(lag, 6);
    if (lag >= static_cast<int>(residuals.size())) {
      line += "     too few residuals";
      writeLine(line);
      continue;
    }
    const LjungBox test = ljungBox(residuals, lag, fitted);
    const Text at = joinText("lag ", formatInteger(lag, 1));
    table.number(joinText(at, " statistic").view(), test.statistic);
    table.number(joinText(at, " df").view(), test.degreesOfFreedom);
    if (test.havePValue) table.number(joinText(at, " p-value").view(), test.pValue);
    line += formatFixed(test.statistic, 14, 4);
    line += formatInteger(test.degreesOfFreedom, 6);
    line += test.havePValue ? formatFixed(test.pValue, 13, 6).view() : "          none";
    writeLine(line);
  }
}

}  // namespace

// After an autoregression by Yule-Walker or Burg both kinds of residual can be
// tested, those of the fitted autoregression by default; after a fit by maximum
// likelihood the innovations of its likelihood are.
ResidualKind askResidualKind(const FitStatistics& statistics) {
  if (statistics.method == FitMethod::maximumLikelihood) {
    writeLine("     The residuals tested are the innovations of the exact likelihood, as");
    writeLine("     R's residuals() of an arima fit gives them.");
    writeLine();
    return ResidualKind::innovations;
  }
  return chooseOneOfTwo("    Which residuals are to be tested? (RETURN: 1)",
                        "Those of the fitted autoregression, as R's ar() gives them",
                        "The innovations of the exact likelihood") == 1
             ? ResidualKind::autoregression
             : ResidualKind::innovations;
}

bool residualsOfFit(const EstimationRecord& record, ResidualKind kind, SeriesValues& residuals,
                    std::size_t& count) {
  if (record.seasonal.active) {
    // the innovations of the seasonal fit's likelihood, kept with it
    const std::vector<double>& kept = record.seasonal.fit.residuals;
    count = std::min(kept.size(), residuals.size());
    std::copy_n(kept.begin(), count, residuals.begin());
    return std::all_of(kept.begin(), kept.end(), [](double v) { return std::isfinite(v); });
  }
  const std::span<const double> y = fittedValues(record);
  // R's ar() leaves the first p residuals missing: the rest stand at the start
  count = kind == ResidualKind::autoregression
              ? y.size() - static_cast<std::size_t>(record.fit.operators.p)
              : y.size();
  const std::span<double> e(residuals.data(), count);
  return kind == ResidualKind::autoregression
             ? autoregressionResiduals(record.fit.operators, y, e)
             : armaResiduals(record.fit.operators, y, e);
}

void checkResiduals(ProgramState& state) {
  writeTitle("    CHECK THE RESIDUALS");
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  const ResidualKind kind = askResidualKind(record.fit.statistics);
  SeriesValues residuals{};
  std::size_t count = 0;
  if (!residualsOfFit(record, kind, residuals, count)) {
    soundAlert();
    writeLine("     The residuals of the fitted model are not finite numbers.");
    estimation::pause();
    return;
  }
  SeriesInfo errors;
  errors.empty = false;
  errors.n = static_cast<std::int16_t>(count);
  const std::int16_t lags = askLagCount();
  CoefficientVector covariances{};
  CoefficientVector correlations{};
  double depth = 0.0;
  sampleAutocovariances(lags, errors, residuals, covariances);
  autocorrelations(lags, correlations, covariances, depth);

  ensurePageParameters(state);
  showCorrelogram(state,
                  Figure{.caption = residualCorrelationCaption(
                             errors.n, kind, estimation::fittedModelDescription(record)),
                         .valueTitle = kResidualCorrelationTitle,
                         .indexTitle = kLagAxisTitle},
                  lags, depth, correlations, &errors);

  writeTitle("    CHECK THE RESIDUALS");
  const std::span<const double> tested(residuals.data(), count);
  const int fitted = fittedCoefficients(record);
  const Lags chosen = askLags(record.fittedFrequency, fitted, static_cast<int>(count));
  {
    // every test of the screen joins the results, as it is shown
    TableRecording table(state.results,
                         joinText("residual tests of the ", estimation::fitName(record),
                                  " fit")
                             .view());
    writeLjungBox(record, kind, tested, chosen, table);
  }
  estimation::pause();
}
