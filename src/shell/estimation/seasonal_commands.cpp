/*
 * Runs three dialogues about seasonal ARIMA models: fitting one, forecasting the last fit on the
 * scale of the data as read, and comparing 64 orders by their criteria. The fit and the comparison
 * both undo the differences at the end of the current series' chain, offer them back as defaults
 * for d and D, and hand the undifferenced values to fitSeasonalArima. A successful fit is stored
 * in state.estimation, together with the series and chain it belongs to. The forecast reads only
 * that record, so a fit must come first, and it takes plain ARMA fits as well as seasonal ones.
 * The comparison leaves the record as it was.
 */
#include "shell/estimation/seasonal_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/data_scale_forecast.h"
#include "analysis/forecast.h"
#include "analysis/seasonal_arima.h"
#include "captions/fit_captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "model/polynomial_roots.h"
#include "series/transform_chain_parts.h"
#include "series/transforms.h"
#include "shell/base/dialogue.h"
#include "shell/base/results_log.h"
#include "shell/estimation/diagnostics_command.h"
#include "shell/estimation/fit_screens.h"
#include "shell/estimation/forecast_command.h"

namespace {

constexpr std::string_view kFitTitle = "    FIT A SEASONAL ARIMA MODEL BY EXACT MAXIMUM LIKELIHOOD";
constexpr std::string_view kForecastTitle = "    FORECAST ON THE DATA'S OWN SCALE";
constexpr std::string_view kCompareTitle = "    COMPARE SEASONAL ORDERS BY AIC, AICc AND BIC";
constexpr int kLongestNumber = 20;
// The order table's ranges.
constexpr int kTableOrder = 3;
// Orders 0 to 3 for p and q and 0 to 1 for P and Q give 4 * 4 * 2 * 2 = 64 models. The message
// that names 64 and the screens of 16 rows in compareSeasonalOrdersCommand depend on these two
// constants.
constexpr int kTableSeasonalOrder = 1;
// The data-scale table: each column at least this wide, its numbers to seven
// significant digits (at most six decimals).
constexpr int kColumnWidth = 10;
// Read by decimalsFor, which turns it into one number of decimals for the whole table.
constexpr int kSignificantDigits = 7;

Text number(double x) { return formatFixedOrExponent(x, 12, 6, kLongestNumber); }
Text count(int k) { return formatInteger(k, 1); }

// The series a seasonal model is fitted to: the current series before the
// differences at the end of its chain, with its name, index and chain then.
struct SeriesToFit {
  // The values, name, index and chain all describe the same stage of the series and must be
  // changed together: the forecast later reverses this chain on these values.
  std::vector<double> values;
  ChainParts parts;
  TransformChain chain;  // the chain without those differences
  Text name;
  double indexMin = 0.0;
  double indexMax = 0.0;
  int differencesUndone = 0;
};

// For a chain of a logarithm and differences at lags 1 and 12, this gives the logarithms, a chain
// of one step, and differencesUndone = 2. With no differences at the end, the current series is
// taken with its own name and index.
SeriesToFit seriesToFit(const ProgramState& state) {
  const SeriesInfo& series = state.series;
  SeriesToFit s;
  s.parts = chainParts(series.transforms);
  const std::span<const double> now(state.values.data(), static_cast<std::size_t>(series.n));
  s.values = valuesBeforeDifferences(series.transforms, now);
  s.differencesUndone = static_cast<int>(s.parts.differenceLags.size());
  s.chain = series.transforms;
  // Shortening the count is enough to drop the differences, since they are the last steps of the
  // chain.
  s.chain.count = static_cast<std::int16_t>(s.parts.stepsBefore);
  s.name = s.differencesUndone > 0 ? nameBeforeDifferences(series.name, s.parts) : series.name;
  if (s.differencesUndone > 0) {
    // the index was renumbered by the differences: the values count from 0
    s.indexMin = 0.0;
    // With 144 values the index runs from 0 to 143.
    s.indexMax = static_cast<double>(s.values.size()) - 1.0;
  } else {
    s.indexMin = series.indexMin;
    s.indexMax = series.indexMax;
  }
  return s;
}

// "     The series ends in 2 differences (lags 1 and 12): the model is fitted to the
// series before them, <name>, and takes its differences inside."
void writeDifferencesUndone(const SeriesToFit& s) {
  if (s.differencesUndone == 0) return;
  Text lags;
  for (std::size_t i = 0; i < s.parts.differenceLags.size(); ++i) {
    // Lags 1, 1 and 12 come out as "1, 1 and 12": a comma between entries, "and" only before the
    // last.
    if (i > 0) lags += i + 1 == s.parts.differenceLags.size() ? " and " : ", ";
    lags += count(s.parts.differenceLags[i]);
  }
  writeLine(joinText("     The series ends in ", count(s.differencesUndone),
                     s.differencesUndone == 1 ? " difference (lag " : " differences (lags ", lags,
                     "): the model is fitted"));
  write("     to the series before them, ");
  write(s.name);
  writeLine(",");
  writeLine("     and takes its differences inside, as d and D.");
  writeLine();
}

// Unlike askDifferences this question has no default, as a chain of transforms says nothing about
// the ARMA orders.
std::int16_t askOrder(std::string_view question, int largest) {
  writeLine(joinText(question, " (0 to ", count(largest), ")"));
  const std::int16_t order = readIntegerInRange(0, static_cast<std::int16_t>(largest));
  writeLine();
  return order;
}

// A difference order, RETURN taking the one the chain had.
int askDifferences(std::string_view question, int fromChain) {
  // The default is cut to the largest order allowed, because a chain may hold more differences
  // than a seasonal model accepts.
  const int order = askIntegerOrDefault(question, 0, kMaxSeasonalDifferences,
                                        std::min(fromChain, kMaxSeasonalDifferences));
  return order;
}

// The period: RETURN takes the index's (12 or 4) or the lag of the chain's
// seasonal differences, where there is one; otherwise it is asked.
int askPeriod(const ProgramState& state, const SeriesToFit& s) {
  // A seasonal lag in the chain overrides the period of the index, and of several the last one
  // wins: a quarterly index with a difference at lag 12 offers 12. Lag 1 is an ordinary difference
  // and is passed over. An offer outside the permitted range leads to the question without a
  // default.
  int offered = seasonalPeriod(state.series);
  for (const int lag : s.parts.differenceLags) {
    if (lag > 1 && lag <= kMaxSeasonalPeriod) offered = lag;
  }
  if (offered >= 2 && offered <= kMaxSeasonalPeriod) {
    return askIntegerOrDefault("    What is the seasonal period s?", 2, kMaxSeasonalPeriod, offered);
  }
  writeLine(joinText("    What is the seasonal period s? (2 to ", count(kMaxSeasonalPeriod), ")"));
  const int period = readIntegerInRange(2, static_cast<std::int16_t>(kMaxSeasonalPeriod));
  writeLine();
  return period;
}

// Lag 1 counts towards d and every longer lag towards D. Lags 1, 1 and 12 give 2 for seasonal =
// false and 1 for seasonal = true.
int chainDifferences(const SeriesToFit& s, bool seasonal) {
  int k = 0;
  for (const int lag : s.parts.differenceLags) k += (lag > 1) == seasonal ? 1 : 0;
  return k;
}

// Explains why no fit was made, and waits. Its closing message holds because the callers return
// without reaching keepSeasonalFit.
void refuseSeasonalFit(FitOutcome outcome, const SeasonalArimaOrder& order) {
  soundAlert();
  switch (outcome) {
    case FitOutcome::tooShort: {
      // The number of coefficients, with one more for the mean when there is no difference at all.
      // For (1, 1, 1)(0, 1, 1) with s = 12, k is 3 and the message names 13 differences and more
      // than 4 observations.
      const int k = order.p + order.q + order.P + order.Q + (order.d + order.D == 0 ? 1 : 0);
      writeLine(joinText("     Too few observations: after d + sD = ", count(order.d + order.s * order.D),
                         " differences the model needs more than ", count(k + 1), "."));
      break;
    }
    case FitOutcome::orderOutOfRange:
      writeLine("     A seasonal part needs a period s of 2 or more.");
      break;
    // The shared refusals are tried first; only when none of them applies is the general sentence
    // written.
    default:
      // every other outcome a seasonal fit gives is a search that ended on no optimum
      if (!estimation::writeCommonRefusal(outcome)) writeLine("     The fit did not converge.");
      break;
  }
  writeLine("     The last fit is unchanged.");
  estimation::pause();
}

// One operator's inverse roots (of its auxiliary polynomial; in z^s for a
// seasonal one) under its heading, each to the table's numbers too.
void writeOperatorRoots(const std::vector<double>& c, std::string_view heading1,
                        std::string_view heading2, std::string_view label, TableRecording& table) {
  // The vector starts with the coefficient of power 0, so its degree is one less than its size. An
  // operator of degree 0 has no roots, and not even its headings are written.
  const int n = static_cast<int>(c.size()) - 1;
  if (n <= 0) return;
  ComplexPolynomial coefficients{};
  // The root finder works on complex polynomials, so the real coefficients get a zero imaginary
  // part.
  for (int j = 0; j <= n; ++j) coefficients[j] = Complex{c[static_cast<std::size_t>(j)], 0.0};
  RootList roots{};
  PolarRootList polar{};
  coefficientsToRoots(static_cast<std::int16_t>(n), coefficients, roots, polar);
  writeLine(heading1);
  writeLine(heading2);
  estimation::writeRootLines(n, roots, polar, label, table);
  writeLine();
}

// The padded name goes to the screen and the short label to the results, where a standard error is
// filed under the same label with a prefix.
void writeEstimate(std::string_view name, double value, bool haveError, double error,
                   TableRecording& table, std::string_view label) {
  Text line(name);
  line += number(value);
  table.number(label, value);
  if (haveError) {
    line += "   ";
    line += number(error);
    table.number(std::string("std. error ") + std::string(label), error);
  }
  writeLine(line);
}

// The signs matter when comparing with R: an alpha(1) of -0.7 here is an ar1 of 0.7 there, while
// the moving-average signs agree.
void writeSeasonalConvention() {
  writeLine("     alpha(L)A(L^s)(1 - L)^d(1 - L^s)^D (y(t) - m) = mu(L)M(L^s)e(t), with");
  writeLine("     alpha_0 = A_0 = mu_0 = M_0 = 1 and a mean m only where d + D = 0: R's ar");
  writeLine("     and sar coefficients are -alpha_j and -A_j, its ma and sma mu_j and M_j.");
  writeLine();
}

// The screens of a fit: estimates, criteria, roots; the numbers to the results.
void showSeasonalFit(ProgramState& state, const SeasonalArimaFit& fit, const Text& seriesName,
                     const Text& fitName) {
  const SeasonalArimaModel& m = fit.model;
  const SeasonalArimaOrder& o = m.order;
  // Collects the numbers for the results while the same numbers are written to the screen, so a
  // line added below needs its own table call to be kept.
  TableRecording table(state.results, joinText(fitName, " fit by exact maximum likelihood").view());
  writeLine(joinText("     The ", fitName, " model of greatest likelihood,"));
  write(joinText("     fitted to ", count(fit.n), " observations on "));
  writeLine(seriesName);
  writeSeasonalConvention();
  const bool errors = fit.haveErrors;
  writeLine(errors ? "                   estimate     std. error" : "                   estimate");
  // Walks through fit.errors, which holds one entry for each coefficient in the order alpha, mu,
  // A, M and then the mean. The blocks below must be called in that order, or the errors would
  // stand beside the wrong estimates.
  std::size_t next = 0;
  const auto block = [&](const std::vector<double>& c, std::string_view symbol) {
    // Starts at 1 because entry 0 is the fixed leading 1 and has no standard error; next moves on
    // with each coefficient shown.
    for (std::size_t j = 1; j < c.size(); ++j, ++next) {
      const Text label = joinText(symbol, "(", count(static_cast<int>(j)), ")");
      Text shown = joinText("    ", label);
      while (shown.size() < 13) shown += ' ';
      // The label has been padded to 13 characters, the width of "    mean m   ", so the equals
      // signs stand in one column.
      shown += "= ";
      writeEstimate(shown.view(), c[j], errors, fit.errors[next], table, label.view());
    }
  };
  block(m.alpha, "alpha");
  block(m.mu, "mu");
  block(m.seasonalAlpha, "A");
  block(m.seasonalMu, "M");
  // After the four blocks next points just past the last coefficient, which is where the error of
  // the mean lies.
  if (m.hasMean) writeEstimate("    mean m   = ", m.mean, errors, fit.errors[next], table, "mean");
  writeLine(joinText("    sigma^2  = ", number(fit.sigma2), "   the innovations variance (R's arima)"));
  writeLine(joinText("               ", number(forecastVariance(fit)),
                     "   forecast's Arima, of its forecasts"));
  table.number("sigma^2", fit.sigma2);
  table.number("sigma^2 of the forecasts", forecastVariance(fit));
  table.number("n", fit.n);
  // A modulus above 0.999 counts as lying on the circle, so 0.9995 brings up the note although it
  // is still below 1.
  const bool onCircle = std::any_of(fit.largestModulus.begin(), fit.largestModulus.end(),
                                    [](double v) { return v > 0.999; });
  // The note on the unit circle takes precedence: when the errors are missing as well, only this
  // reason is given.
  if (onCircle) {
    writeLine("     A root lies on the unit circle: the model stands on the edge of the");
    writeLine("     region searched, and the standard errors do not apply.");
  } else if (!errors) {
    writeLine("     The standard errors cannot be given: the Hessian of the");
    writeLine("     log-likelihood is not positive definite at the optimum.");
  }
  writeLine();
  writeLine(joinText("    log-likelihood = ", number(fit.logLikelihood)));
  writeLine(joinText("    AIC            = ", number(fit.aic)));
  if (fit.haveAicc) {
    writeLine(joinText("    AICc           = ", number(fit.aicc)));
  } else {
    writeLine("    AICc           =   none: too few observations after the differences");
  }
  writeLine(joinText("    BIC            = ", number(fit.bic)));
  // With 144 observations, d = D = 1 and s = 12, the differences use up 1 + 12 = 13 and the
  // likelihood rests on 131.
  writeLine(joinText("     on the ", count(fit.used), " observations after d + sD = ",
                     count(o.d + o.s * o.D), " differences"));
  table.number("log-likelihood", fit.logLikelihood);
  table.number("AIC", fit.aic);
  if (fit.haveAicc) table.number("AICc", fit.aicc);
  table.number("BIC", fit.bic);
  estimation::pause();
  // A model without coefficients has no roots to show, so the second screen is left out.
  if (o.p + o.q + o.P + o.Q == 0) return;
  writeTitle(kFitTitle);
  writeOperatorRoots(m.alpha, "    Inverse roots (poles) of the autoregressive operator alpha;",
                     "    the roots of alpha(z) are their reciprocals, R's polyroot(c(1, -ar))",
                     "pole", table);
  writeOperatorRoots(m.mu, "    Inverse roots (zeros) of the moving-average operator mu;",
                     "    the roots of mu(z) are their reciprocals, R's polyroot(c(1, ma))",
                     "zero", table);
  writeOperatorRoots(m.seasonalAlpha,
                     "    Inverse roots in z^s of the seasonal autoregressive operator A; the",
                     "    roots of A(z^s) in z^s are their reciprocals, R's polyroot(c(1, -sar))",
                     "seasonal pole", table);
  writeOperatorRoots(m.seasonalMu,
                     "    Inverse roots in z^s of the seasonal moving-average operator M; the",
                     "    roots of M(z^s) in z^s are their reciprocals, R's polyroot(c(1, sma))",
                     "seasonal zero", table);
  table.finish();
  estimation::pause();
}

// Keeps a seasonal fit as the last fit.
void keepSeasonalFit(ProgramState& state, const SeasonalArimaFit& fit, const SeriesToFit& s) {
  // Fills two forms of the fit. The full seasonal model goes to record.seasonal.fit; the plain fit
  // gets the likelihood, variance and mean, but of the coefficients only the leading 1 of each
  // operator. A reader of the record must therefore test seasonal.active before using the plain
  // operators.
  EstimationRecord& record = state.estimation;
  record.haveFit = true;
  record.seasonal.active = true;
  record.seasonal.fit = fit;
  // Built new and assigned whole, so that no statistic of an earlier fit survives in the record.
  FittedModel plain;
  plain.operators.alpha[0] = plain.operators.mu[0] = 1.0;
  plain.operators.mean = fit.model.mean;
  FitStatistics& statistics = plain.statistics;
  statistics.method = FitMethod::maximumLikelihood;
  statistics.sigma2 = fit.sigma2;
  statistics.n = fit.n;
  statistics.haveLikelihood = true;
  statistics.logLikelihood = fit.logLikelihood;
  statistics.aic = fit.aic;
  statistics.bic = fit.bic;
  statistics.haveAicc = fit.haveAicc;
  statistics.aicc = fit.aicc;
  record.fit = plain;
  // The array of the record has a fixed size, so no more values are copied than it holds, and
  // fittedCount states how many were.
  const std::size_t n = std::min(s.values.size(), record.fittedValues.size());
  std::copy_n(s.values.begin(), n, record.fittedValues.begin());
  record.fittedCount = static_cast<std::int16_t>(n);
  record.fittedName = s.name;
  record.fittedIndexMin = s.indexMin;
  record.fittedIndexMax = s.indexMax;
  record.fittedFrequency = state.series.frequency;
  // The chain without the differences, matching the values copied above. The differences are part
  // of the model, and undoing them in the chain again would apply them twice.
  record.fittedChain = s.chain;
}

SeasonalArimaOrder askSeasonalOrder(const ProgramState& state, const SeriesToFit& s) {
  SeasonalArimaOrder order;
  order.p = askOrder("    What is the autoregressive order p?", kMaxSeasonalArmaOrder);
  order.d = askDifferences("    How many differences d?", chainDifferences(s, false));
  order.q = askOrder("    What is the moving-average order q?", kMaxSeasonalArmaOrder);
  order.P = askOrder("    What is the seasonal autoregressive order P?", kMaxSeasonalArmaOrder);
  order.D = askDifferences("    How many seasonal differences D?", chainDifferences(s, true));
  order.Q = askOrder("    What is the seasonal moving-average order Q?", kMaxSeasonalArmaOrder);
  // The period is asked only when some seasonal order is above 0. Otherwise s = 1 stands in, and d
  // + sD is simply d because D is 0.
  order.s = order.P + order.D + order.Q > 0 ? askPeriod(state, s) : 1;
  return order;
}

// The decimals that show the largest of the values to seven significant digits.
int decimalsFor(const std::vector<std::vector<double>>& columns) {
  // Values that are not finite are ignored, so that one of them cannot upset the layout of the
  // whole table.
  double largest = 0.0;
  for (const auto& column : columns) {
    for (const double v : column) {
      if (std::isfinite(v)) largest = std::max(largest, std::abs(v));
    }
  }
  // Guards the logarithm below against a table of zeros, or one without a finite value.
  if (!(largest > 0.0)) return 6;
  // Counts the digits before the decimal point: 1234.5 has floor(3.09) + 1 = 4, which leaves 7 - 4
  // = 3 decimals. For 0.05 the count is -1 and the result is cut to 6; for numbers of 8 digits or
  // more it is raised to 0.
  const int digits = static_cast<int>(std::floor(std::log10(largest))) + 1;
  return std::clamp(kSignificantDigits - digits, 0, 6);
}

void writeDataScaleTable(const DataScaleForecast& f, TableRecording& table) {
  constexpr std::string_view headings[] = {"forecast",  "mean",      "lower 80%", "upper 80%",
                                           "lower 95%", "upper 95%"};
  // The order must match that of the headings, because both are reached by the same column number.
  const std::vector<std::vector<double>> columns = {f.median,  f.mean,    f.lower80,
                                                    f.upper80, f.lower95, f.upper95};
  const int decimals = decimalsFor(columns);
  std::array<int, 6> width;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // The heading plus two spaces sets a lower limit: "lower 80%" has 9 characters and needs 11,
    // whereas "mean" needs only 6 and gets the minimum of 10.
    width[c] = std::max(kColumnWidth, static_cast<int>(headings[c].size()) + 2);
    for (const double v : columns[c]) {
      // Formatting at width 0 gives the length without padding, so the widest number still has two
      // spaces before it.
      width[c] = std::max(width[c],
                          static_cast<int>(formatFixedOrExponent(v, 0, decimals, kLongestNumber).size()) + 2);
    }
  }
  Text heading("     step");
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (int i = static_cast<int>(headings[c].size()); i < width[c]; ++i) heading += ' ';
    heading += headings[c];
  }
  writeLine(heading);
  for (std::size_t h = 0; h < f.median.size(); ++h) {
    Text line("    ");
    // Four spaces and a number of width 5 make 9 characters, the length of the "     step"
    // heading.
    line += formatInteger(static_cast<long>(h + 1), 5);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      table.number(joinText("step ", count(static_cast<int>(h + 1)), " ", headings[c]).view(),
                   columns[c][h]);
      line += formatFixedOrExponent(columns[c][h], width[c], decimals, kLongestNumber);
    }
    writeLine(line);
  }
}

// The name of the data as read: the name before the differences, without the
// power transform's words ("the logarithms of ", ...) before its first " of ".
Text dataName(const Text& fittedName, const ChainParts& parts, bool fittedBeforeDifferences) {
  // A seasonal fit was stored under the name before its differences, so nothing has to be removed;
  // for other fits the words for the differences are taken off first.
  Text name = fittedBeforeDifferences ? fittedName : nameBeforeDifferences(fittedName, parts);
  if (!parts.havePower) return name;
  const std::string text(name.view());
  // Only the first " of " is cut at, so "the logarithms of index of prices" gives "index of
  // prices". A name without it is returned whole.
  const std::size_t of = text.find(" of ");
  return of == std::string::npos ? name : Text(text.substr(of + 4));
}

// Kind and lambda are copied even when the chain has no power transform; present tells whether
// they count.
PowerTransform powerOf(const ChainParts& parts) {
  PowerTransform transform;
  transform.present = parts.havePower;
  transform.kind = parts.power.kind;
  transform.lambda = parts.power.lambda;
  return transform;
}

void writeScaleExplanation(const PowerTransform& transform) {
  if (!transform.present) {
    writeLine("     The series is not transformed: the forecast and its mean are one.");
  } else {
    writeLine("     forecast: the median, the back-transform of the forecast of the");
    writeLine("     transformed series; mean: the mean, with the bias adjustment of");
    writeLine("     forecast(..., biasadj = TRUE).");
  }
  if (!transform.present) {
    writeLine("     The intervals of 80% and 95% have the variance of forecast's Arima (the");
    writeLine("     squared residuals over n - d - sD less the coefficients).");
  } else {
    writeLine("     The intervals of 80% and 95% are back-transformed, with the variance of");
    writeLine("     forecast's Arima (the squared residuals over n - d - sD less the");
    writeLine("     coefficients).");
  }
  writeLine();
}

}  // namespace

void fitSeasonalArimaCommand(ProgramState& state) {
  const PagedScreen paged;  // a fit of four operators passes 24 lines
  writeTitle(kFitTitle);
  const SeriesToFit s = seriesToFit(state);
  writeDifferencesUndone(s);
  const SeasonalArimaOrder order = askSeasonalOrder(state, s);
  writeLine("     Fitting the model, a moment please.");
  writeLine();
  SeasonalArimaFit fit;
  // The last fit is still untouched at this point, so a refusal can leave it as it is.
  const FitOutcome outcome = fitSeasonalArima(s.values, order, fit);
  if (outcome != FitOutcome::fitted) {
    refuseSeasonalFit(outcome, order);
    return;
  }
  // Must precede showSeasonalFit, because the name of the fit on the next screen is taken from the
  // record filled here.
  keepSeasonalFit(state, fit, s);
  writeTitle(kFitTitle);
  showSeasonalFit(state, fit, s.name, estimation::fitName(state.estimation));
  writeTitle(kFitTitle);
  writeLine("     The fit is kept for the residual check, the forecasts and the");
  writeLine("     diagnostics (entries 5, 6, 10 and 12) and for the results (entry 8); a");
  writeLine("     seasonal model does not become the current model of menus 2 to 6.");
  estimation::pause();
}

void dataScaleForecastCommand(ProgramState& state) {
  const PagedScreen paged;  // 100 steps pass 24 lines
  writeTitle(kForecastTitle);
  const EstimationRecord& record = state.estimation;
  if (estimation::refuseWithoutFit(record)) return;
  // This is the chain kept with the fit, not that of the current series, which may have changed
  // since.
  const ChainParts parts = chainParts(record.fittedChain);
  const bool seasonal = record.seasonal.active;
  // a seasonal fit's series is the one before its differences: its chain ends in none
  if (!parts.backToData) {
    soundAlert();
    writeLine("     The series fitted cannot be taken back to the data as read: its chain");
    writeLine("     has a trend removed, more than one power transform, or a transform");
    writeLine("     after a difference. Entry 6 forecasts it on its own scale.");
    estimation::pause();
    return;
  }
  writeLine("    How many steps ahead? (1 to 100)");
  const std::int16_t steps = readIntegerInRange(1, kMaxForecastSteps);
  writeLine();
  const std::span<const double> fitted = fittedValues(record);
  // Stays like this for a seasonal fit, whose model already contains its differences. For other
  // fits it is replaced below by the series before the differences.
  std::vector<double> before(fitted.begin(), fitted.end());
  DataScaleForecast forecast;
  bool finite = false;
  if (seasonal) {
    finite = forecastSeasonalFit(record.seasonal.fit, steps, forecast);
  } else {
    // A plain ARMA model was fitted to the differenced values, so its forecasts have to be summed
    // up from the undifferenced ones; hence both series are passed on.
    before = valuesBeforeDifferences(record.fittedChain, fitted);
    finite = forecastDifferencedArma(record.fit.operators, fitted, before,
                                     differencesAtLags(parts.differenceLags), steps, forecast);
  }
  const PowerTransform transform = powerOf(parts);
  // Up to here the forecasts are on the scale of the transformed series. This step takes them to
  // the scale of the data.
  if (finite) backTransform(transform, forecast);
  // Checked after the back-transform, because that is where finite numbers can overflow: the
  // exponential of 800 is infinite in a double. The loop ends at the first step that fails.
  for (std::size_t h = 0; finite && h < forecast.median.size(); ++h) {
    finite = std::isfinite(forecast.median[h]) && std::isfinite(forecast.mean[h]) &&
             std::isfinite(forecast.lower95[h]) && std::isfinite(forecast.upper95[h]);
  }
  if (!finite) {
    soundAlert();
    writeLine("     The forecasts of the fitted model on the data's scale are not finite");
    writeLine("     numbers (a back-transform outside its range).");
    estimation::pause();
    return;
  }
  const Text name = dataName(record.fittedName, parts, seasonal);
  write("     The forecasts of ");
  write(name);
  writeLine(joinText(" by the ", estimation::fitName(record), " fit."));
  writeScaleExplanation(transform);
  {
    // The inner block ends the life of the recording before the pause and the graph.
    TableRecording table(state.results,
                         joinText("forecasts on the data's own scale of the ", estimation::fitName(record),
                                  " fit")
                             .view());
    writeDataScaleTable(forecast, table);
  }
  estimation::pause();

  // the data as read, then the median and its 95% band
  std::vector<double> history(before.size());
  // The past values go through the inverse of the same transform as the forecasts, so that both
  // parts of the graph share one scale.
  for (std::size_t i = 0; i < before.size(); ++i) history[i] = inverseTransform(before[i], transform);
  const int n = record.fittedCount;
  double indexFirst = record.fittedIndexMin;
  // The spacing of the index: 40 quarters from 1990.0 to 1999.75 give 9.75 / 39 = 0.25. A single
  // value has no spacing, and 1 avoids a division by zero.
  double step = n > 1 ? (record.fittedIndexMax - record.fittedIndexMin) / (n - 1) : 1.0;
  // The sizes differ only for a plain fit to a differenced series, since a seasonal fit keeps
  // before equal to the fitted values.
  if (history.size() != fitted.size()) {
    // differences undone here: the index counts the values from 0
    indexFirst = 0.0;
    step = 1.0;
  }
  showForecastGraph(state, history, indexFirst, step, forecast.median, forecast.lower95,
                    forecast.upper95, [&](std::int16_t shown) {
                      return dataScaleForecastCaption(steps, shown, name);
                    });
}

// Fits every model with the same d, D and s, and then shows four screens and a summary. The common
// differences are essential: AIC, AICc and BIC can be compared only between models of the same
// differenced data.
void compareSeasonalOrdersCommand(ProgramState& state) {
  writeTitle(kCompareTitle);
  const SeriesToFit s = seriesToFit(state);
  writeDifferencesUndone(s);
  SeasonalArimaOrder base;
  base.d = askDifferences("    How many differences d?", chainDifferences(s, false));
  base.D = askDifferences("    How many seasonal differences D?", chainDifferences(s, true));
  // Asked even when D is 0, because 48 of the 64 models have a P or Q above 0.
  base.s = askPeriod(state, s);
  writeLine("     Fitting the 64 models, a moment please.");
  writeLine();
  struct Row {
    SeasonalArimaOrder order;
    bool fitted = false;
    bool haveAicc = false;
    double aic = 0.0, aicc = 0.0, bic = 0.0;
  };
  std::vector<Row> rows;
  // The value fitted means that no failure has been met. The first failure is kept, to give a
  // reason if not one model can be fitted.
  FitOutcome failure = FitOutcome::fitted;
  for (int P = 0; P <= kTableSeasonalOrder; ++P) {
    for (int Q = 0; Q <= kTableSeasonalOrder; ++Q) {
      for (int p = 0; p <= kTableOrder; ++p) {
        for (int q = 0; q <= kTableOrder; ++q) {
          Row row;
          row.order = base;
          row.order.p = p;
          row.order.q = q;
          row.order.P = P;
          row.order.Q = Q;
          SeasonalArimaFit fit;
          SeasonalFitOptions options;
          // The table shows no standard errors, so they are not requested for the 64 fits.
          options.standardErrors = false;
          const FitOutcome outcome = fitSeasonalArima(s.values, row.order, fit, options);
          // This outcome ends the whole comparison at once; any other failure only costs its own
          // row the numbers.
          if (outcome == FitOutcome::noOptimiser) {
            refuseSeasonalFit(outcome, row.order);
            return;
          }
          row.fitted = outcome == FitOutcome::fitted;
          if (!row.fitted && failure == FitOutcome::fitted) failure = outcome;
          // Copied whatever the outcome, so a reader of a row must look at its fitted flag first.
          row.aic = fit.aic;
          row.aicc = fit.aicc;
          row.haveAicc = fit.haveAicc;
          row.bic = fit.bic;
          // The loops place a model at 32P + 16Q + 4p + q: p = 2, q = 1, P = 0, Q = 1 is row 25.
          // The screens of 16 rows rely on this order.
          rows.push_back(row);
        }
      }
    }
  }
  // the smallest of each criterion
  int best[3] = {-1, -1, -1};
  // Each entry of best is a row number, or -1 while there is none. The strict comparison keeps the
  // earlier row on a tie, and the entry for AICc can stay -1 even when models were fitted.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Row& r = rows[static_cast<std::size_t>(i)];
    if (!r.fitted) continue;
    if (best[0] < 0 || r.aic < rows[static_cast<std::size_t>(best[0])].aic) best[0] = i;
    if (r.haveAicc && (best[1] < 0 || r.aicc < rows[static_cast<std::size_t>(best[1])].aicc)) best[1] = i;
    if (best[2] < 0 || r.bic < rows[static_cast<std::size_t>(best[2])].bic) best[2] = i;
  }
  // Any fitted row sets the AIC entry, so a value still negative means that all the fits failed.
  if (best[0] < 0) {
    refuseSeasonalFit(failure, base);
    return;
  }
  TableRecording table(state.results, "seasonal order table by AIC, AICc and BIC");
  // one screen for each seasonal order (P, Q): its 16 models
  for (std::size_t first = 0; first < rows.size(); first += 16) {
    writeTitle(kCompareTitle);
    // The rows of a screen share P, Q and the differences, so its first row supplies the heading.
    const SeasonalArimaOrder& o = rows[first].order;
    write(joinText("     ARIMA(p, ", count(o.d), ", q)(", count(o.P), ", ", count(o.D), ", ",
                   count(o.Q), ")", count(o.s), " fitted to "));
    writeLine(s.name);
    // the marks are those of all the screens: a screen may have none
    writeLine(joinText("     by exact maximum likelihood; * marks each column's smallest of all ",
                       count(static_cast<int>(rows.size())), "."));
    writeLine("       p  q           AIC          AICc           BIC");
    for (std::size_t i = first; i < first + 16 && i < rows.size(); ++i) {
      const Row& r = rows[i];
      Text line("    ");
      line += formatInteger(r.order.p, 4);
      line += formatInteger(r.order.q, 3);
      // The key holds the four orders that vary, which makes each entry in the results distinct;
      // d, D and s are the same throughout.
      const std::string key(joinText("p=", formatInteger(r.order.p, 1), " q=",
                                     formatInteger(r.order.q, 1), " P=", formatInteger(r.order.P, 1),
                                     " Q=", formatInteger(r.order.Q, 1))
                                .view());
      if (!r.fitted) {
        line += "            --            --            --";
        writeLine(line);
        continue;
      }
      const double values[3] = {r.aic, r.aicc, r.bic};
      const bool have[3] = {true, r.haveAicc, true};
      constexpr std::string_view names[3] = {"AIC", "AICc", "BIC"};
      for (int c = 0; c < 3; ++c) {
        if (!have[c]) {
          line += "            -- ";
          continue;
        }
        // Reached only for a criterion that exists, so a missing AICc leaves no entry in the
        // results.
        table.number(joinText(names[c], " ", key).view(), values[c]);
        line += formatFixedOrExponent(values[c], 13, 4, kLongestNumber);
        line += best[c] == static_cast<int>(i) ? "*" : " ";
      }
      writeLine(line);
    }
    // 22 rows and the pause: a terminal of 24 rows adds no page prompt before it
    waitForReturn(64);
  }
  writeTitle(kCompareTitle);
  // Padded to four characters to keep the colons in line.
  constexpr std::string_view names[3] = {"AIC ", "AICc", "BIC "};
  for (int c = 0; c < 3; ++c) {
    // Skips AICc when no fitted model had one.
    if (best[c] < 0) continue;
    const SeasonalArimaOrder& o = rows[static_cast<std::size_t>(best[c])].order;
    writeLine(joinText("     The smallest ", names[c], ": ARIMA(", count(o.p), ", ", count(o.d), ", ",
                       count(o.q), ")(", count(o.P), ", ", count(o.D), ", ", count(o.Q), ")",
                       count(o.s)));
  }
  table.finish();
  estimation::pause();
}
