/*
 * Words the captions of fitted models: comparisons with data, residual checks and forecasts. The
 * residual captions take the model as ready-made text, and their ArmaModel overloads only call
 * describeModel and pass the result on, so a seasonal fit worded by describeSeasonalFit shares the
 * same sentences. Nothing is kept between calls, and the order of the pieces matters because an
 * overlong caption loses its end.
 */
#include "captions/fit_captions.h"

#include "captions/captions.h"
#include "console/number_format.h"

Text fittedComparisonCaption(CorrelationKind kind, const SeriesInfo& series) {
  // Only the theoretical half says "partial"; the sample half reads "the sample function" for both
  // kinds, so the two opening phrases must each fit the shared rest.
  Text text(kind == CorrelationKind::partial ? " The theoretical partial autocorrelation function"
                    : " The theoretical autocorrelation function");
  text += " of the fitted model and the sample function of the ";
  text += intToText(series.n);
  text += " observations on ";
  text += series.name;
  text += " it was fitted to";
  return text;
}

Text generatedPoleZeroCaption(const ArmaModel& model) {
  return poleZeroCaption(model) + ", with the roots of the model that generated the series "
                                  "(+ poles, square zeros)";
}

Text residualCorrelationCaption(std::int16_t n, ResidualKind kind, const ArmaModel& model) {
  // The Text argument selects the other overload, which holds the wording, so a change made there
  // reaches both.
  return residualCorrelationCaption(n, kind, describeModel(model));
}

Text residualCorrelationCaption(std::int16_t n, ResidualKind kind, const Text& description) {
  return joinText(" The sample autocorrelation function of the ", intToText(n),
                  kind == ResidualKind::autoregression ? " residuals, as R's ar() gives them, of "
                                                       : " innovations of the exact likelihood of ",
                  description);
}

Text residualPanelCaption(std::int16_t n, ResidualKind kind, const ArmaModel& model,
                          std::int16_t lags) {
  return residualPanelCaption(n, kind, describeModel(model), lags);
}

Text residualPanelCaption(std::int16_t n, ResidualKind kind, const Text& description,
                          std::int16_t lags) {
  // short enough that a low-order model's caption is whole (255 characters) and
  // takes three lines under the panels, which name the rest
  return joinText(" The residual panel of the ", intToText(n),
                  kind == ResidualKind::autoregression ? " standardized residuals (R's ar()) of "
                                                       : " standardized innovations of ",
                  description, ": over time, their ACF, the Ljung-Box p-values at lags 1 to ",
                  intToText(lags), " and their normal Q-Q plot");
}

Text forecastCaption(std::int16_t steps, std::int16_t shown, const Text& name) {
  return joinText(" ", intToText(steps), " forecasts with their 95% band after the last ",
                  intToText(shown), " observations on ", name);
}

namespace {

// Shared by the two cumulative periodogram captions. It takes 71 of the 255 characters and comes
// last, so a long series name or model description cuts into this phrase first.
constexpr const char* kCumulativeBand =
    ", with the diagonal and the 95% band of R's cpgram (Kolmogorov-Smirnov)";

}  // namespace

Text seriesCumulativePeriodogramCaption(int n, const Text& name) {
  // n is an int here, not the int16 of the other captions, hence formatInteger in place of
  // intToText.
  return joinText(" The cumulative periodogram of the ", formatInteger(n, 1), " values of ", name,
                  kCumulativeBand);
}

Text residualCumulativePeriodogramCaption(int n, ResidualKind kind, const Text& fittedModel) {
  return joinText(" The cumulative periodogram of the ", formatInteger(n, 1),
                  kind == ResidualKind::autoregression
                      ? " residuals, as R's ar() gives them, of "
                      : " innovations of the exact likelihood of ",
                  fittedModel, kCumulativeBand);
}

// Starts without a blank or capital because it is put after words such as " of ". Orders (1, 1,
// 1)(0, 1, 1) with s = 12 give "the seasonal ARIMA(1, 1, 1)(0, 1, 1)12 model fitted by exact
// maximum likelihood".
Text describeSeasonalFit(int p, int d, int q, int P, int D, int Q, int s) {
  // The orders and the period are narrowed to int16, so each must be at most 32767.
  const auto number = [](int k) { return intToText(static_cast<std::int16_t>(k)); };
  Text text = joinText("the ", P + D + Q > 0 ? "seasonal " : "", "ARIMA(", number(p), ", ",
                       number(d), ", ", number(q), ")");
  // The sum stands for "some seasonal order is not zero", which holds as long as none is negative.
  // When all three are zero, s is not printed at all.
  if (P + D + Q > 0) {
    text = joinText(text, "(", number(P), ", ", number(D), ", ", number(Q), ")", number(s));
  }
  return joinText(text, " model fitted by exact maximum likelihood");
}

Text dataScaleForecastCaption(std::int16_t steps, std::int16_t shown, const Text& name) {
  return joinText(" ", intToText(steps),
                  " forecasts on the data's own scale, the median with its 95% band, after the last ",
                  intToText(shown), " observations on ", name);
}
