#include "shell/estimation/estimation_command.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/ar_fit.h"
#include "analysis/arma_fit.h"
#include "console/input.h"
#include "console/number_format.h"
#include "model/polynomial_roots.h"

namespace {

constexpr int kPauseBlanks = 64;
constexpr std::int16_t kLargestComparedOrder = 5;

// Estimates: real:12:6, indices plain.
Text number(double x) { return formatFixed(x, 12, 6); }

void writeTitle(std::string_view title) {
  clearScreen();
  writeLine();
  writeLine(title);
  writeLine();
}

int chooseCommand() {
  writeTitle("    ESTIMATE, CHECK AND FORECAST A MODEL");
  writeLine("       1.  Fit an Autoregression by the Yule-Walker Equations");
  writeLine();
  writeLine("       2.  Fit an Autoregression by Burg's Method");
  writeLine();
  writeLine("       3.  Fit an ARMA Model by Exact Maximum Likelihood");
  writeLine();
  writeLine("       4.  Compare Model Orders by AIC and BIC");
  writeLine();
  writeLine("       5.  Check the Residuals");
  writeLine();
  writeLine("       6.  Forecast");
  writeLine();
  writeLine("       7.  Return to the Main Menu");
  writeLine();
  writeLine("                      Select a number and press RETURN");
  return readIntegerInRange(1, 7);
}

std::span<const double> seriesValues(const ProgramState& state) {
  const int n = state.series.empty ? 0 : state.series.n;
  return std::span<const double>(state.values.data(), n < 0 ? 0 : n);
}

// Says why a fit was refused, with the alert and a pause.
void refuseFit(FitOutcome outcome, int p, int q) {
  soundAlert();
  switch (outcome) {
    case FitOutcome::tooShort: {
      Text line("     Too few observations: a model with p + q = ");
      line += intToText(static_cast<std::int16_t>(p + q));
      line += " needs more than ";
      line += intToText(static_cast<std::int16_t>(p + q + 1));
      line += ".";
      writeLine(line);
      break;
    }
    case FitOutcome::constant:
      writeLine("     The series is constant: its variance is zero, and no model can be");
      writeLine("     fitted to it.");
      break;
    case FitOutcome::notFinite:
      writeLine("     The values of the series give no finite likelihood, and no model");
      writeLine("     can be fitted to them.");
      break;
    case FitOutcome::notConverged:
      writeLine("     The fit did not converge.");
      break;
    case FitOutcome::fitted: break;
  }
  writeLine("     The model is unchanged.");
  writeLine();
  waitForReturn(kPauseBlanks);
}

void writeConvention(bool movingAverage) {
  if (movingAverage) {
    writeLine("     alpha(L)(y(t) - m) = mu(L)e(t) with alpha_0 = mu_0 = 1: R's ar");
    writeLine("     coefficients are -alpha_j, its ma coefficients mu_j.");
  } else {
    writeLine("     alpha(L)(y(t) - m) = e(t) with alpha_0 = 1: R's ar coefficients are");
    writeLine("     -alpha_j.");
  }
  writeLine();
}

// The roots of operator c[0..n] in both forms, under its heading.
void writeRoots(std::string_view heading, int n, const ArmaModel& model, bool poles) {
  if (n == 0) return;
  writeLine(heading);
  const RootList& cart = poles ? model.poles : model.zeros;
  const PolarRootList& polar = poles ? model.polarPoles : model.polarZeros;
  for (int i = 1; i <= n; ++i) {
    Text line = indexedText("    root(", i, ") = ");
    line += formatFixed(cart[i].re, 9, 4);
    line += cart[i].im < 0 ? " - " : " + ";
    line += formatFixed(std::fabs(cart[i].im), 6, 4);
    line += "i   modulus ";
    line += formatFixed(polar[i].modulus, 7, 4);
    line += "   argument ";
    line += formatFixed(polar[i].argument, 9, 4);
    writeLine(line);
  }
  writeLine();
}

}  // namespace

namespace estimation {

ArmaModel modelOf(const ArmaOperators& fit) {
  ArmaModel model;
  model.unspecified = false;
  model.specified = true;
  model.noiseVariance = 1.0;
  model.p = static_cast<std::int16_t>(fit.p);
  model.q = static_cast<std::int16_t>(fit.q);
  ComplexPolynomial c{};
  for (int j = 0; j <= fit.p; ++j) {
    model.alpha[j] = fit.alpha[j];
    c[j] = Complex{fit.alpha[j], 0.0};
  }
  coefficientsToRoots(model.p, c, model.poles, model.polarPoles);
  c = ComplexPolynomial{};
  for (int j = 0; j <= fit.q; ++j) {
    model.mu[j] = fit.mu[j];
    c[j] = Complex{fit.mu[j], 0.0};
  }
  coefficientsToRoots(model.q, c, model.zeros, model.polarZeros);
  for (int i = 1; i <= model.p; ++i) model.arPairs += model.poles[i].im > 0.0 ? 1 : 0;
  for (int i = 1; i <= model.q; ++i) model.maPairs += model.zeros[i].im > 0.0 ? 1 : 0;
  return model;
}

}  // namespace estimation

namespace {

using estimation::modelOf;

// Keeps the fit for the residual check and the forecasts, and asks whether it is
// to be the current model.
void offerFit(ProgramState& state, const ArmaOperators& fit, double sigma2) {
  EstimationRecord& record = state.estimation;
  record.haveFit = true;
  record.fit = fit;
  record.sigma2 = sigma2;
  record.fittedCount = state.series.n;
  record.fittedValues = state.values;
  record.fittedName = state.series.name;
  record.fittedIndexMin = state.series.indexMin;
  record.fittedIndexMax = state.series.indexMax;
  if (!askYesNo("    Make the fitted model the current model")) return;
  const ArmaModel fitted = modelOf(fit);
  record.haveGenerator = state.series.simulated && !state.model.unspecified;
  if (record.haveGenerator) record.generator = state.model;
  state.model = fitted;
  state.series.simulated = false;  // the series came from the model replaced
  record.madeCurrent = true;
  record.currentFit = fitted;
  record.currentCount = state.series.n;
  record.currentValues = state.values;
}

Text fittedFrom(const SeriesInfo& series) {
  Text line("     fitted to ");
  line += intToText(series.n);
  line += " observations on ";
  line += series.name;
  return line;
}

void fitAutoregression(ProgramState& state, bool burg) {
  writeTitle(burg ? "    FIT AN AUTOREGRESSION BY BURG'S METHOD"
                  : "    FIT AN AUTOREGRESSION BY THE YULE-WALKER EQUATIONS");
  writeLine("    What is the order p of the autoregression?");
  const std::int16_t p = readIntegerInRange(1, kMaxAutoregression);
  writeLine();
  ArFit fit;
  const std::span<const double> x = seriesValues(state);
  const FitOutcome outcome = burg ? fitBurg(x, p, fit) : fitYuleWalker(x, p, fit);
  if (outcome != FitOutcome::fitted) {
    refuseFit(outcome, p, 0);
    return;
  }
  ArmaOperators operators;
  operators.p = fit.p;
  operators.mean = fit.mean;
  operators.mu[0] = 1.0;
  for (int j = 0; j <= fit.p; ++j) operators.alpha[j] = fit.alpha[j];
  const ArmaModel model = modelOf(operators);

  writeLine(Text("     The fitted autoregression of order ") + intToText(p) + ",");
  writeLine(fittedFrom(state.series));
  writeConvention(false);
  for (int j = 1; j <= p; ++j) writeLine(indexedText("    alpha(", j, ") = ") + number(fit.alpha[j]).view());
  writeLine(Text("    mean m   = ") + number(fit.mean).view());
  writeLine(Text("    sigma^2  = ") + number(fit.variance).view() + "   the innovations variance");
  writeLine();
  writeRoots("    Roots of the autoregressive operator", p, model, true);
  offerFit(state, operators, fit.variance);
}

// "    name = " estimate, and its standard error when there is one.
void writeEstimate(std::string_view name, double value, bool haveError, double error) {
  Text line(name);
  line += number(value);
  if (haveError) {
    line += "   ";
    line += number(error);
  }
  writeLine(line);
}

std::int16_t askOrder(std::string_view question, std::int16_t largest) {
  writeLine(question);
  const std::int16_t order = readIntegerInRange(0, largest);
  writeLine();
  return order;
}

void fitArma(ProgramState& state) {
  writeTitle("    FIT AN ARMA MODEL BY EXACT MAXIMUM LIKELIHOOD");
  const std::int16_t p = askOrder("    What is the autoregressive order p?", kMaxArmaFitOrder);
  const std::int16_t q = askOrder("    What is the moving-average order q?",
                                  static_cast<std::int16_t>(kMaxArmaFitOrder - p));
  ArmaFit fit;
  const FitOutcome outcome = fitArmaByMaximumLikelihood(seriesValues(state), p, q, fit);
  if (outcome != FitOutcome::fitted) {
    refuseFit(outcome, p, q);
    return;
  }
  ArmaOperators operators;
  operators.p = p;
  operators.q = q;
  operators.mean = fit.mean;
  for (int j = 0; j <= p; ++j) operators.alpha[j] = fit.alpha[j];
  for (int j = 0; j <= q; ++j) operators.mu[j] = fit.mu[j];
  const ArmaModel model = modelOf(operators);

  Text heading("     The ARMA(");
  heading += intToText(p);
  heading += ", ";
  heading += intToText(q);
  heading += ") model of greatest likelihood,";
  writeLine(heading);
  writeLine(fittedFrom(state.series));
  writeConvention(true);
  writeLine(fit.haveErrors ? "                   estimate     std. error" : "                   estimate");
  for (int j = 1; j <= p; ++j) {
    writeEstimate(indexedText("    alpha(", j, ") = ").view(), fit.alpha[j], fit.haveErrors,
                  fit.alphaError[j]);
  }
  for (int j = 1; j <= q; ++j) {
    writeEstimate(indexedText("    mu(", j, ")    = ").view(), fit.mu[j], fit.haveErrors,
                  fit.muError[j]);
  }
  writeEstimate("    mean m   = ", fit.mean, fit.haveErrors, fit.meanError);
  writeEstimate("    sigma^2  = ", fit.sigma2, false, 0.0);
  if (!fit.haveErrors) {
    writeLine("     The standard errors cannot be given: the Hessian of the");
    writeLine("     log-likelihood is not positive definite at the optimum.");
  }
  writeLine();
  writeLine(Text("    log-likelihood = ") + number(fit.logLikelihood).view());
  writeLine(Text("    AIC            = ") + number(fit.aic).view());
  writeLine(Text("    BIC            = ") + number(fit.bic).view());
  writeLine();
  writeRoots("    Roots of the autoregressive operator", p, model, true);
  writeRoots("    Roots of the moving-average operator", q, model, false);
  offerFit(state, operators, fit.sigma2);
}

void compareOrders(ProgramState& state) {
  writeTitle("    COMPARE MODEL ORDERS BY AIC AND BIC");
  const std::int16_t largestP =
      askOrder("    What is the largest autoregressive order P?", kLargestComparedOrder);
  const std::int16_t largestQ =
      askOrder("    What is the largest moving-average order Q?", kLargestComparedOrder);
  const std::span<const double> x = seriesValues(state);
  writeLine("     Fitting the models, a moment please.");
  writeLine();
  struct Row {
    bool fitted;
    double aic, bic;
  };
  Row rows[kLargestComparedOrder + 1][kLargestComparedOrder + 1] = {};
  int bestAic[2] = {-1, -1};
  int bestBic[2] = {-1, -1};
  FitOutcome failure = FitOutcome::fitted;
  for (int p = 0; p <= largestP; ++p) {
    for (int q = 0; q <= largestQ; ++q) {
      ArmaFit fit;
      const FitOutcome outcome = fitArmaByMaximumLikelihood(x, p, q, fit, StandardErrors::skipped);
      rows[p][q] = {outcome == FitOutcome::fitted, fit.aic, fit.bic};
      if (outcome != FitOutcome::fitted) {
        if (failure == FitOutcome::fitted) failure = outcome;
        continue;
      }
      if (bestAic[0] < 0 || fit.aic < rows[bestAic[0]][bestAic[1]].aic) {
        bestAic[0] = p;
        bestAic[1] = q;
      }
      if (bestBic[0] < 0 || fit.bic < rows[bestBic[0]][bestBic[1]].bic) {
        bestBic[0] = p;
        bestBic[1] = q;
      }
    }
  }
  if (bestAic[0] < 0) {
    refuseFit(failure, largestP, largestQ);
    return;
  }
  writeLine(fittedFrom(state.series));
  writeLine("     by exact maximum likelihood; * marks the smallest of each column.");
  writeLine();
  writeLine("      p   q           AIC            BIC");
  for (int p = 0; p <= largestP; ++p) {
    for (int q = 0; q <= largestQ; ++q) {
      Text line("    ");
      line += formatInteger(p, 3);
      line += formatInteger(q, 4);
      if (!rows[p][q].fitted) {
        line += "       not fitted";
      } else {
        line += formatFixed(rows[p][q].aic, 14, 4);
        line += p == bestAic[0] && q == bestAic[1] ? "*" : " ";
        line += formatFixed(rows[p][q].bic, 14, 4);
        line += p == bestBic[0] && q == bestBic[1] ? "*" : " ";
      }
      writeLine(line);
    }
  }
  writeLine();
  waitForReturn(kPauseBlanks);
}

}  // namespace

namespace estimation {

void pause() {
  writeLine();
  waitForReturn(kPauseBlanks);
}

bool refuseWithoutFit(const EstimationRecord& record) {
  if (record.haveFit) return false;
  soundAlert();
  writeLine("     There is no model fitted yet: fit one first (entries 1 to 3).");
  pause();
  return true;
}

}  // namespace estimation

void estimateCheckForecast(ProgramState& state) {
  if (state.series.empty) {
    soundAlert();
    acquireData(state);
  }
  for (;;) {
    switch (chooseCommand()) {
      case 1: fitAutoregression(state, false); break;
      case 2: fitAutoregression(state, true); break;
      case 3: fitArma(state); break;
      case 4: compareOrders(state); break;
      case 5: checkResiduals(state); break;
      case 6: forecastCommand(state); break;
      default: return;
    }
  }
}
