// Captions of the graphs that set a fitted model beside its data or the model
// that generated them. Texts of at most 255 characters, cut after the 255th.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/text.h"

// " The theoretical [partial ]autocorrelation function of the fitted model and the
// sample function of the " n " observations on " name " it was fitted to".
Text fittedComparisonCaption(CorrelationKind kind, const SeriesInfo& series);

// poleZeroCaption(model) + ", with the roots of the model that generated the
// series (+ poles, square zeros)".
Text generatedPoleZeroCaption(const ArmaModel& model);

// Which residuals of a fit are tested: those of the fitted autoregression as R's
// ar() gives them, or the innovations of the exact likelihood.
enum class ResidualKind { autoregression, innovations };

// " The sample autocorrelation function of the " n " residuals, as R's ar() gives
// them, of " + description, or of the n " innovations of the exact likelihood of ".
Text residualCorrelationCaption(std::int16_t n, ResidualKind kind, const ArmaModel& model);
// The same with the model's description given (a seasonal fit's).
Text residualCorrelationCaption(std::int16_t n, ResidualKind kind, const Text& description);

// " The residual panel of the " n " standardized residuals (R's ar()) of " (or
// " standardized innovations of ") description ": over time, their ACF, the
// Ljung-Box p-values at lags 1 to " lags " and their normal Q-Q plot".
Text residualPanelCaption(std::int16_t n, ResidualKind kind, const ArmaModel& model,
                          std::int16_t lags);
Text residualPanelCaption(std::int16_t n, ResidualKind kind, const Text& description,
                          std::int16_t lags);

// "the seasonal ARIMA(p, d, q)(P, D, Q)s model fitted by exact maximum likelihood"
// (the seasonal part left out where P = D = Q = 0).
Text describeSeasonalFit(int p, int d, int q, int P, int D, int Q, int s);

// " " steps " forecasts on the data's own scale, the median with its 95% band, after
// the last " shown " observations on " name.
Text dataScaleForecastCaption(std::int16_t steps, std::int16_t shown, const Text& name);

// " " steps " forecasts with their 95% band after the last " shown " observations
// on " name.
Text forecastCaption(std::int16_t steps, std::int16_t shown, const Text& name);

// " The cumulative periodogram of the " n " values of " name, or of the n residuals
// (as R's ar() gives them, or innovations of the exact likelihood) of the model;
// then ", with the diagonal and the 95% band of R's cpgram (Kolmogorov-Smirnov)".
Text seriesCumulativePeriodogramCaption(int n, const Text& name);
Text residualCumulativePeriodogramCaption(int n, ResidualKind kind, const Text& fittedModel);
