#include "shell/estimation/fit_commands.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/ar_fit.h"
#include "analysis/arma_fit.h"
#include "analysis/arma_order_table.h"
#include "analysis/fitted_model.h"
#include "analysis/scaled_fit.h"
#include "console/input.h"
#include "console/number_format.h"
#include "shell/base/dialogue.h"
#include "shell/base/results_log.h"
#include "shell/estimation/fit_screens.h"

namespace {

constexpr int kPauseBlanks = 64;
// The screen's lines hold at most this many characters; longer sentences are
// wrapped at blanks onto lines indented as the first.
constexpr std::size_t kScreenLine = 72;
constexpr std::string_view kIndent = "     ";
constexpr std::int16_t kLargestComparedOrder = kLargestTableOrder;
// The order table's columns: a criterion in ten characters and its mark; its
// bands of rows begin with the criterion's name, and its note shares the pause's
// line.
constexpr int kGridColumn = 11;
constexpr std::string_view kBandName[] = {"  AIC ", " AICc ", "  BIC "};
constexpr std::string_view kOrderTableNote = "     By exact maximum likelihood; * marks each smallest.";

// Estimates: real:12:6, indices plain; a number of more than 20 characters in
// fixed form (a variance of 1e306) in exponent form, so no line is cut.
constexpr int kLongestNumber = 20;
Text number(double x) { return formatFixedOrExponent(x, 12, 6, kLongestNumber); }

std::span<const double> seriesValues(const ProgramState& state) {
  const int n = state.series.empty ? 0 : state.series.n;
  return std::span<const double>(state.values.data(), n < 0 ? 0 : n);
}

// Says why a fit was refused, with the alert and a pause; `largest` is the most
// coefficients the fit takes.
void refuseFit(FitOutcome outcome, int p, int q, int largest) {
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
    case FitOutcome::orderOutOfRange:
      writeLine(Text("     The fit takes at most ") + intToText(static_cast<std::int16_t>(largest)) +
                " coefficients in all.");
      break;
    case FitOutcome::tooLong:
      writeLine(Text("     The fit takes at most ") + intToText(static_cast<std::int16_t>(kMaxPoints)) +
                " observations.");
      break;
    case FitOutcome::outOfRange:
      writeLine("     The values of the series are too large: their squares pass the largest");
      writeLine("     number the fit can hold, and no model can be fitted to them.");
      break;
    default:
      estimation::writeCommonRefusal(outcome);
      break;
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

// The inverse roots (poles or zeros) of operator c[0..n] in both forms, under a
// heading that says how they are the roots R gives; each root's parts go to the
// table's numbers too.
void writeRoots(int n, const ArmaModel& model, bool poles, TableRecording& table) {
  if (n == 0) return;
  if (poles) {
    writeLine("    Inverse roots (poles) of the autoregressive operator; the roots of alpha(z)");
    writeLine("    are their reciprocals, R's polyroot(c(1, -ar))");
  } else {
    writeLine("    Inverse roots (zeros) of the moving-average operator; the roots of mu(z)");
    writeLine("    are their reciprocals, R's polyroot(c(1, ma))");
  }
  const RootList& cart = poles ? model.poles : model.zeros;
  const PolarRootList& polar = poles ? model.polarPoles : model.polarZeros;
  estimation::writeRootLines(n, cart, polar, poles ? "pole" : "zero", table);
  writeLine();
}


// Keeps the fit for the residual check and the forecasts, and asks whether it is
// to be the current model.
void offerFit(ProgramState& state, const FittedModel& fit) {
  EstimationRecord& record = state.estimation;
  record.haveFit = true;
  record.seasonal.active = false;
  record.fit = fit;
  record.fittedChain = state.series.transforms;
  record.fittedCount = state.series.n;
  record.fittedValues = state.values;
  record.fittedName = state.series.name;
  record.fittedIndexMin = state.series.indexMin;
  record.fittedIndexMax = state.series.indexMax;
  record.fittedFrequency = state.series.frequency;
  const Text name = estimation::fitName(fit.operators);
  writeLine(joinText("     Yes makes the ", name, " fit, with its mean and sigma^2, the model of"));
  writeLine("     menus 2, 3, 5, 6 and 10.");
  if (!askYesNo("    Make the fitted model the current model")) return;
  const ArmaModel fitted = modelOf(fit);
  record.haveGenerator = state.series.simulated && !state.model.unspecified;
  if (record.haveGenerator) record.generator = state.model;
  state.model = fitted;
  state.series.simulated = false;  // the series came from the model replaced
  record.madeCurrent = true;
  record.currentFit = fitted;
  record.currentStatistics = fit.statistics;
  record.currentCount = state.series.n;
  record.currentValues = state.values;
}

// "     fitted to " n " observations on " name, written in pieces: a name of 255
// characters is not cut.
void writeFittedFrom(const SeriesInfo& series) {
  write(joinText("     fitted to ", intToText(series.n), " observations on "));
  writeLine(series.name);
}

void fitAutoregression(ProgramState& state, bool burg) {
  const PagedScreen paged;  // a fit of many coefficients passes 24 lines
  writeTitle(burg ? "    FIT AN AUTOREGRESSION BY BURG'S METHOD"
                  : "    FIT AN AUTOREGRESSION BY THE YULE-WALKER EQUATIONS");
  writeLine("    What is the order p of the autoregression?");
  std::int16_t p = readIntegerInRangeOr(1, kMaxAutoregression, 0);
  const std::span<const double> x = seriesValues(state);
  if (p == 0) {
    // 0 asks for the order that R's ar() would choose by AIC
    AicOrderChoice choice;
    const FitOutcome chosen =
        chooseAutoregressionOrder(x, burg ? FitMethod::burg : FitMethod::yuleWalker, choice);
    if (chosen != FitOutcome::fitted) {
      writeLine();
      refuseFit(chosen, 1, 0, kMaxAutoregression);
      return;
    }
    writeLine(joinText("     The order chosen by AIC among 0 to ",
                       intToText(static_cast<std::int16_t>(choice.largest)), " is ",
                       intToText(static_cast<std::int16_t>(choice.order)), "."));
    if (choice.order == 0) {
      writeLine("     The series looks like white noise: no autoregression is fitted.");
      writeLine();
      waitForReturn(kPauseBlanks);
      return;
    }
    p = static_cast<std::int16_t>(choice.order);
  }
  writeLine();
  FittedModel fit;
  const FitOutcome outcome =
      fitAtAnyScale(burg ? FitMethod::burg : FitMethod::yuleWalker, x, p, 0, fit);
  if (outcome != FitOutcome::fitted) {
    refuseFit(outcome, p, 0, kMaxAutoregression);
    return;
  }
  const ArmaOperators& operators = fit.operators;
  const ArmaModel model = modelOf(operators);

  TableRecording table(state.results, joinText("AR(", intToText(p), ") fit by ",
                                               burg ? "Burg's method" : "the Yule-Walker equations")
                                          .view());
  writeLine(Text("     The fitted autoregression of order ") + intToText(p) + ",");
  writeFittedFrom(state.series);
  writeConvention(false);
  for (int j = 1; j <= p; ++j) {
    writeLine(indexedText("    alpha(", j, ") = ") + number(operators.alpha[j]).view());
    table.number(indexedText("alpha(", j, ")").view(), operators.alpha[j]);
  }
  writeLine(Text("    mean m   = ") + number(operators.mean).view());
  writeLine(Text("    sigma^2  = ") + number(fit.statistics.sigma2).view() +
            "   the innovations variance");
  table.number("mean", operators.mean);
  table.number("sigma^2", fit.statistics.sigma2);
  table.number("n", fit.statistics.n);
  writeLine();
  writeRoots(p, model, true, table);
  table.finish();
  offerFit(state, fit);
}

// `sentence` after the indent, wrapped at blanks to lines of kScreenLine.
void writeWrapped(std::string_view sentence) {
  Text line(kIndent);
  bool empty = true;
  while (!sentence.empty()) {
    const std::size_t blank = sentence.find(' ');
    const std::string_view word = sentence.substr(0, blank);
    if (!empty && line.size() + 1 + word.size() > kScreenLine) {
      writeLine(line);
      line = Text(kIndent);
      empty = true;
    }
    if (!empty) line += " ";
    line += word;
    empty = false;
    sentence = blank == std::string_view::npos ? std::string_view() : sentence.substr(blank + 1);
  }
  writeLine(line);
}

// What a root on the unit circle means for the fit: an autoregressive one leaves
// it not stationary, a moving-average one not invertible (as a series differenced
// once too often is); the standard errors, from the likelihood's curvature inside
// the region, do not apply on its edge.
void writeRootsOnCircle(const FitStatistics& statistics) {
  if (statistics.largestAlphaModulus > kUnitCircleModulus) {
    Text sentence("an autoregressive root lies on the unit circle (modulus ");
    sentence += formatFixed(statistics.largestAlphaModulus, 0, 4);
    sentence += "): the model is not stationary and the standard errors do not apply";
    writeWrapped(sentence.view());
  }
  if (statistics.largestMuModulus > kUnitCircleModulus) {
    Text sentence("a moving-average root lies on the unit circle (modulus ");
    sentence += formatFixed(statistics.largestMuModulus, 0, 4);
    sentence +=
        "): the model is not invertible and the standard errors do not apply; the series may "
        "be over-differenced";
    writeWrapped(sentence.view());
  }
}

// "    name = " estimate, and its standard error when there is one; both to the
// table's numbers as `label` and "std. error " label.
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

std::int16_t askOrder(std::string_view question, std::int16_t largest) {
  writeLine(question);
  const std::int16_t order = readIntegerInRange(0, largest);
  writeLine();
  return order;
}

void fitArma(ProgramState& state) {
  const PagedScreen paged;  // a fit of many coefficients passes 24 lines
  writeTitle("    FIT AN ARMA MODEL BY EXACT MAXIMUM LIKELIHOOD");
  const std::int16_t p = askOrder("    What is the autoregressive order p?", kMaxArmaFitOrder);
  const std::int16_t q = askOrder("    What is the moving-average order q?",
                                  static_cast<std::int16_t>(kMaxArmaFitOrder - p));
  FittedModel fit;
  const FitOutcome outcome =
      fitAtAnyScale(FitMethod::maximumLikelihood, seriesValues(state), p, q, fit);
  if (outcome != FitOutcome::fitted) {
    refuseFit(outcome, p, q, kMaxArmaFitOrder);
    return;
  }
  const ArmaOperators& operators = fit.operators;
  const FitStatistics& statistics = fit.statistics;
  const ArmaModel model = modelOf(operators);

  TableRecording table(state.results, joinText("ARMA(", intToText(p), ", ", intToText(q),
                                               ") fit by exact maximum likelihood")
                                          .view());
  Text heading("     The ARMA(");
  heading += intToText(p);
  heading += ", ";
  heading += intToText(q);
  heading += ") model of greatest likelihood,";
  writeLine(heading);
  writeFittedFrom(state.series);
  writeConvention(true);
  const bool haveErrors = statistics.haveErrors;
  writeLine(haveErrors ? "                   estimate     std. error" : "                   estimate");
  for (int j = 1; j <= p; ++j) {
    writeEstimate(indexedText("    alpha(", j, ") = ").view(), operators.alpha[j], haveErrors,
                  statistics.alphaError[j], table, indexedText("alpha(", j, ")").view());
  }
  for (int j = 1; j <= q; ++j) {
    writeEstimate(indexedText("    mu(", j, ")    = ").view(), operators.mu[j], haveErrors,
                  statistics.muError[j], table, indexedText("mu(", j, ")").view());
  }
  writeEstimate("    mean m   = ", operators.mean, haveErrors, statistics.meanError, table,
                "mean");
  writeEstimate("    sigma^2  = ", statistics.sigma2, false, 0.0, table, "sigma^2");
  table.number("n", statistics.n);
  const bool onCircle = statistics.largestAlphaModulus > kUnitCircleModulus ||
                        statistics.largestMuModulus > kUnitCircleModulus;
  if (onCircle) {
    writeRootsOnCircle(statistics);
  } else if (!haveErrors) {
    writeLine("     The standard errors cannot be given: the Hessian of the");
    writeLine("     log-likelihood is not positive definite at the optimum.");
  }
  writeLine();
  writeLine(Text("    log-likelihood = ") + number(statistics.logLikelihood).view());
  writeLine(Text("    AIC            = ") + number(statistics.aic).view());
  if (statistics.haveAicc) {
    writeLine(Text("    AICc           = ") + number(statistics.aicc).view());
  } else {
    writeLine("    AICc           =   none: it needs more than p + q + 3 observations");
  }
  writeLine(Text("    BIC            = ") + number(statistics.bic).view());
  writeLine();
  table.number("log-likelihood", statistics.logLikelihood);
  table.number("AIC", statistics.aic);
  if (statistics.haveAicc) table.number("AICc", statistics.aicc);
  table.number("BIC", statistics.bic);
  writeRoots(p, model, true, table);
  writeRoots(q, model, false, table);
  table.finish();
  offerFit(state, fit);
}

void compareOrders(ProgramState& state) {
  const PagedScreen paged;  // the refusals before the table, and the table
  writeTitle("    COMPARE MODEL ORDERS BY AIC AND BIC");
  const std::int16_t largestP =
      askOrder("    What is the largest autoregressive order P?", kLargestComparedOrder);
  const std::int16_t largestQ =
      askOrder("    What is the largest moving-average order Q?", kLargestComparedOrder);
  const std::span<const double> x = seriesValues(state);
  writeLine("     Fitting the models, a moment please.");
  writeLine();
  // the three criteria of each order, and where each is smallest
  enum Criterion { aicCriterion, aiccCriterion, bicCriterion, kCriteria };
  static constexpr std::string_view kName[kCriteria] = {"AIC", "AICc", "BIC"};
  struct Cell {
    bool fitted;
    std::array<bool, kCriteria> have;
    std::array<double, kCriteria> value;
  };
  Cell cells[kLargestComparedOrder + 1][kLargestComparedOrder + 1] = {};
  std::array<std::array<int, 2>, kCriteria> best{};
  for (auto& b : best) b = {-1, -1};
  FitOutcome failure = FitOutcome::fitted;
  ArmaOrderTable table;
  fitArmaOrderTable(x, largestP, largestQ, table);
  for (int p = 0; p <= largestP; ++p) {
    for (int q = 0; q <= largestQ; ++q) {
      const FitOutcome outcome = table.outcome[p][q];
      const FitStatistics& statistics = table.fit[p][q].statistics;
      // without the optimiser only ARMA(0, 0) could be fitted: a table of one
      // row would be no comparison, and it is refused
      if (outcome == FitOutcome::noOptimiser) {
        refuseFit(outcome, p, q, kMaxArmaFitOrder);
        return;
      }
      if (outcome != FitOutcome::fitted) {
        if (failure == FitOutcome::fitted) failure = outcome;
        continue;
      }
      // the AICc needs more than p + q + 3 observations
      cells[p][q] = {true,
                     {true, statistics.haveAicc, true},
                     {statistics.aic, statistics.aicc, statistics.bic}};
      for (int c = 0; c < kCriteria; ++c) {
        if (!cells[p][q].have[c]) continue;
        const auto& [bp, bq] = best[c];
        if (bp < 0 || cells[p][q].value[c] < cells[bp][bq].value[c]) best[c] = {p, q};
      }
    }
  }
  if (best[aicCriterion][0] < 0) {
    refuseFit(failure, largestP, largestQ, kMaxArmaFitOrder);
    return;
  }
  // the table on a screen of its own: one heading of q, then a band of rows of p
  // for each criterion, its name on its first row; six by six orders with the
  // title fit a screen of 24 lines, the note on the line of the pause
  writeTitle("    COMPARE MODEL ORDERS BY AIC AND BIC");
  TableRecording shown(state.results, "order table by AIC, AICc and BIC");
  writeFittedFrom(state.series);
  Text heading("      p \\ q");
  for (int q = 0; q <= largestQ; ++q) {
    heading += formatInteger(q, kGridColumn - 1);
    heading += ' ';
  }
  writeLine(heading);
  for (int c = 0; c < kCriteria; ++c) {
    for (int p = 0; p <= largestP; ++p) {
      Text line(p == 0 ? kBandName[c] : std::string_view("      "));
      line += formatInteger(p, 3);
      line += "  ";
      for (int q = 0; q <= largestQ; ++q) {
        const Cell& cell = cells[p][q];
        if (!cell.fitted) {
          line += "        -- ";  // not fitted
          continue;
        }
        if (!cell.have[c]) {
          line += "      none ";  // too few observations for the AICc
          continue;
        }
        shown.number(joinText(kName[c], " p=", intToText(static_cast<std::int16_t>(p)), " q=",
                              intToText(static_cast<std::int16_t>(q)))
                         .view(),
                     cell.value[c]);
        line += formatFixedOrExponent(cell.value[c], kGridColumn - 1, 4, kLongestNumber);
        line += p == best[c][0] && q == best[c][1] ? "*" : " ";
      }
      writeLine(line);
    }
  }
  shown.finish();
  write(kOrderTableNote);
  waitForReturn(kPauseBlanks - static_cast<int>(kOrderTableNote.size()));
}

}  // namespace

void fitYuleWalkerCommand(ProgramState& state) { fitAutoregression(state, false); }

void fitBurgCommand(ProgramState& state) { fitAutoregression(state, true); }

void fitArmaCommand(ProgramState& state) { fitArma(state); }

void compareOrdersCommand(ProgramState& state) { compareOrders(state); }
