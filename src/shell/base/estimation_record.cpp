/*
 * Tells whether the current model and series still match the fit that was made current, and reads
 * values and counts from the last fit. The matching queries compare contents with the stored
 * copies on each call, after checking madeCurrent.
 */
#include "shell/base/estimation_record.h"

namespace {

bool sameOperators(const ArmaModel& a, const ArmaModel& b) {
  // Equal orders must be settled first, because the loops index both models by the orders of a.
  if (a.p != b.p || a.q != b.q || a.unspecified != b.unspecified) return false;
  for (int j = 0; j <= a.p; ++j) {
    if (a.alpha[j] != b.alpha[j]) return false;
  }
  for (int j = 0; j <= a.q; ++j) {
    if (a.mu[j] != b.mu[j]) return false;
  }
  return true;
}

}  // namespace

const FitStatistics* currentFitStatistics(const EstimationRecord& record, const ArmaModel& model) {
  if (!record.madeCurrent || !sameOperators(record.currentFit, model)) return nullptr;
  return &record.currentStatistics;
}

bool generatorIsKnown(const EstimationRecord& record, const ArmaModel& model) {
  return record.madeCurrent && record.haveGenerator && sameOperators(record.currentFit, model);
}

bool modelIsFittedToSeries(const EstimationRecord& record, const ArmaModel& model,
                           const SeriesInfo& series, const SeriesValues& values) {
  if (!record.madeCurrent || !sameOperators(record.currentFit, model)) return false;
  if (series.empty || series.n != record.currentCount) return false;
  for (int i = 0; i < series.n; ++i) {
    // The comparison is exact, so the smallest edit ends the match; a NaN never equals itself, so
    // a series holding one does not match.
    if (values[i] != record.currentValues[i]) return false;
  }
  return true;
}

std::span<const double> fittedValues(const EstimationRecord& record) {
  // The span points into the record and is valid only as long as the record lives.
  return std::span<const double>(record.fittedValues.data(),
                                 static_cast<std::size_t>(record.fittedCount));
}

int fittedCoefficients(const EstimationRecord& record) {
  // Only the four orders count, not the differences: p = 1, q = 1, P = 0, Q = 1 gives 3.
  if (record.seasonal.active) {
    const SeasonalArimaOrder& o = record.seasonal.fit.model.order;
    return o.p + o.q + o.P + o.Q;
  }
  return record.fit.operators.p + record.fit.operators.q;
}
