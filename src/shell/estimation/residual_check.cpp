#include "shell/estimation/residual_check.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/autocovariances.h"
#include "analysis/fitted_model.h"
#include "analysis/forecast.h"
#include "analysis/ljung_box.h"
#include "analysis/sample_autocovariances.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "shell/base/correlogram_figure.h"
#include "shell/base/correlogram_questions.h"
#include "shell/base/dialogue.h"
#include "shell/base/page_parameters.h"
#include "shell/base/results_log.h"
#include "shell/estimation/fit_screens.h"

namespace {

constexpr int kTestedLags[] = {10, 20};

// The table of the tests, its numbers to `table` as "lag 10 statistic" and the like.
void writeLjungBox(const EstimationRecord& record, std::span<const double> residuals,
                   TableRecording& table) {
  const int fitted = record.fit.operators.p + record.fit.operators.q;
  writeLine("     The Ljung-Box test of the residuals, with lag - p - q degrees of freedom");
  writeLine();
  writeLine("       lag     statistic    df      p-value");
  for (int lag : kTestedLags) {
    Text line("    ");
    line += formatInteger(lag, 6);
    if (lag >= static_cast<int>(residuals.size())) {
      line += "     too few residuals";
      writeLine(line);
      continue;
    }
    const LjungBox test = ljungBox(residuals, lag, fitted);
    const std::string at = "lag " + std::to_string(lag);
    table.number(at + " statistic", test.statistic);
    table.number(at + " df", test.degreesOfFreedom);
    if (test.havePValue) table.number(at + " p-value", test.pValue);
    line += formatFixed(test.statistic, 14, 4);
    line += formatInteger(test.degreesOfFreedom, 6);
    line += test.havePValue ? formatFixed(test.pValue, 13, 6).view() : "          none";
    writeLine(line);
  }
}

}  // namespace

void checkResiduals(ProgramState& state) {
  writeTitle("    CHECK THE RESIDUALS");
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  SeriesValues residuals{};
  const std::span<const double> y = fittedValues(record);
  if (!armaResiduals(record.fit.operators, y, std::span<double>(residuals.data(), y.size()))) {
    soundAlert();
    writeLine("     The residuals of the fitted model are not finite numbers.");
    estimation::pause();
    return;
  }
  SeriesInfo errors;
  errors.empty = false;
  errors.n = record.fittedCount;
  const std::int16_t lags = askLagCount();
  CoefficientVector covariances{};
  CoefficientVector correlations{};
  double depth = 0.0;
  sampleAutocovariances(lags, errors, residuals, covariances);
  autocorrelations(lags, correlations, covariances, depth);

  ensurePageParameters(state);
  showCorrelogram(state, Figure{residualCorrelationCaption(errors.n, modelOf(record.fit.operators))},
                  lags, depth, correlations, &errors);

  writeTitle("    CHECK THE RESIDUALS");
  {
    // every test of the screen joins the results, as it is shown
    TableRecording table(state.results,
                         joinText("residual tests of the ", estimation::fitName(record.fit.operators),
                                  " fit")
                             .view());
    writeLjungBox(record, std::span<const double>(residuals.data(), y.size()), table);
  }
  estimation::pause();
}
