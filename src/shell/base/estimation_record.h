// What the estimation entry keeps between its commands: the last model fitted,
// the series it was fitted to, and, once a fit has been made the current model,
// that model and the one it replaced when the series had been simulated from it.
#pragma once

#include <cstdint>
#include <span>

#include "analysis/fitted_model.h"
#include "analysis/seasonal_arima.h"
#include "core/records.h"

// A seasonal ARIMA fit, kept beside the ARMA record: while `active`, the last fit
// is this one. Its series (fittedValues of the record) is the series before the
// differences of its chain, which the model takes inside; the record's fit then
// holds no operators (p = q = 0) and the seasonal fit's statistics (sigma^2, the
// likelihood and criteria, the method), so that what reads only those reads them.
struct SeasonalFitRecord {
  bool active = false;
  SeasonalArimaFit fit;
};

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
  // the chain of transforms of the series fitted, for forecasts on the data's scale
  TransformChain fittedChain;
  SeasonalFitRecord seasonal;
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

// The coefficients of the last fit that the residual tests take off their degrees
// of freedom: p + q, or p + q + P + Q of a seasonal fit.
int fittedCoefficients(const EstimationRecord& record);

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
