// What the estimation entry keeps between its commands: the last model fitted,
// the series it was fitted to, and, once a fit has been made the current model,
// that model and the one it replaced when the series had been simulated from it.
#pragma once

#include <cstdint>
#include <span>

#include "analysis/fitted_model.h"
#include "core/records.h"

struct EstimationRecord {
  // the last fit, alpha(L) (y(t) - m) = mu(L) e(t), over fittedValues[0..fittedCount-1]
  bool haveFit = false;
  FittedModel fit;
  std::int16_t fittedCount = 0;
  SeriesValues fittedValues{};
  Text fittedName;
  double fittedIndexMin = 0.0;
  double fittedIndexMax = 0.0;
  std::int16_t fittedFrequency = 0;  // SeriesInfo.frequency of the series fitted
  // the fit made the current model, as stored in the model record
  bool madeCurrent = false;
  ArmaModel currentFit;
  FitStatistics currentStatistics;  // what the fit made current found
  std::int16_t currentCount = 0;
  SeriesValues currentValues{};
  // the model that generated the series, when the fit replaced it
  bool haveGenerator = false;
  ArmaModel generator;
};

// The values the last fit was fitted to.
std::span<const double> fittedValues(const EstimationRecord& record);

// Whether the current model is still the fit made current and the current series
// still the one it was fitted to.
bool modelIsFittedToSeries(const EstimationRecord& record, const ArmaModel& model,
                           const SeriesInfo& series, const SeriesValues& values);

// The statistics of the fit made current while the current model is still that
// fit; nullptr otherwise.
const FitStatistics* currentFitStatistics(const EstimationRecord& record, const ArmaModel& model);

// Whether the current model is still the fit made current and the model that
// generated the series it was fitted to is known.
bool generatorIsKnown(const EstimationRecord& record, const ArmaModel& model);
