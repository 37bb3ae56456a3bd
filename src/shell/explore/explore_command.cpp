#include "shell/explore/explore_command.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "analysis/spectral_peaks.h"
#include "captions/captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "model/root_cycles.h"
#include "model/stability.h"
#include "shell/commands/commands.h"
#include "shell/explore/fitted_roots_command.h"
#include "shell/explore/four_views_command.h"
#include "shell/explore/sampling_variability_command.h"

namespace {

constexpr int kPauseBlanks = 66;
// Coefficients of a reduction row on one console line.
constexpr int kRowCoefficientsPerLine = 8;

std::string fixed(double x, int decimals) { return formatFixed(x, 0, decimals).str(); }
std::string shortText(double x) { return realToShortText(x).str(); }

// Six decimals without the trailing zeros, for coefficients to be typed elsewhere.
std::string exactText(double x) {
  std::string text = formatFixed(x, 0, 6).str();
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// "0.7794 +- 0.4500i" for a pair, "-0.5000" for a real root.
std::string rootText(const RootCycle& c) {
  std::string text = fixed(c.root.re, 4);
  if (c.pair) text += " +- " + fixed(c.root.im, 4) + "i";
  return text;
}

void writeRootCycle(const char* name, int number, const RootCycle& c) {
  std::string line = "     " + std::string(name) + " " + std::to_string(number) + ":  " + rootText(c);
  if (line.size() < 36) line.resize(36, ' ');
  line += "  modulus " + fixed(c.modulus, 4) + ", argument " + (c.pair ? "+-" : "") +
          fixed(c.argument, 2) + " degrees";
  writeLine(line);
  std::string what = "          ";
  if (c.pair) {
    what += "a cycle of period " + fixed(c.period, 2) + " steps";
  } else if (c.alternates) {
    what += "real and negative: alternates in sign every step";
  } else {
    what += "real and positive: no change of sign";
  }
  if (c.modulus == 0.0) {
    what += "; gone after one step";
  } else if (c.damped) {
    what += "; half-life " + fixed(c.halfLife, 2) + " steps";
  } else {
    what += "; not damped (modulus of 1 or more)";
  }
  writeLine(what);
}

void writeOperatorRoots(const char* heading, const char* name, const RootList& roots,
                        std::int16_t n) {
  writeLine(heading);
  const RootCycles cycles = describeRoots(roots, n);
  if (cycles.count == 0) writeLine("          none");
  for (int i = 0; i < cycles.count; ++i) writeRootCycle(name, i + 1, cycles.cycle[i]);
  writeLine();
}

void writePeaks(const ArmaModel& model) {
  if (model.p <= 0) {
    writeLine("     The model has no autoregressive part, whose spectrum could have peaks.");
    return;
  }
  writeLine("     Peaks of the autoregressive part's spectral density 1/|alpha(e^iw)|^2:");
  CoefficientVector one{};
  one[0] = 1.0;
  const SpectralPeaks peaks = spectralPeaks(model.alpha, model.p, one, 0);
  if (peaks.count == 0) writeLine("          none: the density is flat");
  for (int i = 0; i < peaks.count; ++i) {
    const double w = peaks.peak[i].frequency;
    const double degrees = w * 180.0 / std::numbers::pi;
    std::string line = "          at " + fixed(degrees, 2) + " degrees (" + fixed(w, 4) + " rad)";
    if (degrees > 0.0) {
      line += ", period " + fixed(360.0 / degrees, 2) + " steps";
    } else {
      line += ", frequency 0: no cycle";
    }
    writeLine(line);
  }
}

// "1 -1.5z +0.9z^2": the operator as a polynomial in z.
std::string operatorText(const CoefficientVector& c, std::int16_t n) {
  std::string text = shortText(c[0]);
  for (int j = 1; j <= n; ++j) {
    text += c[j] < 0.0 ? " " : " +";
    text += shortText(c[j]);
    text += 'z';
    if (j > 1) {
      text += '^';
      text += std::to_string(j);
    }
  }
  return text;
}

void writeCondition(const std::string& holds, const std::string& fails, bool failed) {
  writeLine("     " + (failed ? fails + ": fails" : holds + ": holds"));
}

void writeReduction(const ReductionRow& row) {
  // the hand computation's numbers when they are doubles, else the scaled ones
  bool representable = true;
  CoefficientVector shown{};
  for (int i = 0; i <= row.degree; ++i) {
    shown[i] = std::ldexp(row.coefficients[i], row.scale);
    const bool lost = row.coefficients[i] != 0.0 && (!std::isnormal(shown[i]));
    if (lost || !std::isfinite(shown[i])) representable = false;
  }
  if (!representable) shown = row.coefficients;
  std::string line = "     Degree " + std::to_string(row.degree) + ":";
  for (int i = 0; i <= row.degree; ++i) {
    if (i > 0 && i % kRowCoefficientsPerLine == 0) {
      writeLine(line);
      line = "               ";
    }
    line += "  " + shortText(shown[i]);
  }
  writeLine(line);
  if (!representable) {
    writeLine("               (divided by 2^" + std::to_string(row.scale) +
              ", as the numbers themselves pass the range of the computer's reals)");
  }
  const std::string first = shortText(shown[0]);
  const std::string last = shortText(shown[row.degree]);
  writeLine(row.unstable ? "               |" + first + "| <= |" + last + "|: fails" +
                               ", THE POLYNOMIAL IS UNSTABLE"
                         : "               |" + first + "| > |" + last + "|: holds");
}

void showStabilityRows(const ArmaModel& model) {
  writeExploreTitle("    THE STABILITY TEST OF THE AUTOREGRESSIVE OPERATOR");
  const std::int16_t p = model.p;
  if (p <= 0) {
    writeLine("     The model has no autoregressive part: there is nothing to test.");
    writeLine();
    return;
  }
  const StabilityVerdict v = testStability(model.alpha, p);
  writeLine("     alpha(z) = " + operatorText(model.alpha, p));
  writeLine();
  const std::string a0 = shortText(std::fabs(model.alpha[0]));
  const std::string ap = shortText(std::fabs(model.alpha[p]));
  writeCondition("|alpha[0]| = " + a0 + " > |alpha[p]| = " + ap,
                 "|alpha[0]| = " + a0 + " <= |alpha[p]| = " + ap, v.leadingNotLarger);
  writeCondition("q(1) = " + shortText(v.atOne) + " > 0", "q(1) = " + shortText(v.atOne) + " <= 0",
                 v.notPositiveAtOne);
  writeCondition("q(-1) = " + shortText(v.atMinusOne) + " > 0",
                 "q(-1) = " + shortText(v.atMinusOne) + " <= 0", v.notPositiveAtMinusOne);
  if (v.reductions > 0) {
    writeLine();
    writeLine("     Reductions: alpha'[r] = alpha[r] alpha[0] - alpha[m-r] alpha[m], each");
    writeLine("     must keep |first| > |last|:");
    for (int i = 0; i < v.reductions; ++i) writeReduction(v.rows[i]);
  } else if (p <= 2 && !v.leadingNotLarger && !v.notPositiveAtOne && !v.notPositiveAtMinusOne) {
    writeLine("     Of degree " + std::to_string(p) + ", the three conditions decide.");
  }
  writeLine();
  writeLine(v.stable ? "     Stable: every pole lies inside the unit circle."
                     : "     Not stable: some pole lies on or outside the unit circle.");
  writeLine();
}

// "c(1.5, -0.9)" of the values sign c[1..n]; "numeric()" for none.
std::string rVector(const CoefficientVector& c, std::int16_t n, double sign) {
  if (n <= 0) return "numeric()";
  std::string text = "c(";
  for (int j = 1; j <= n; ++j) {
    if (j > 1) text += ", ";
    text += exactText(sign * c[j]);
  }
  return text + ")";
}

// "[1, -1.5, 0.9]" of c[0..n].
std::string pythonList(const CoefficientVector& c, std::int16_t n) {
  std::string text = "[";
  for (int j = 0; j <= n; ++j) {
    if (j > 0) text += ", ";
    text += exactText(c[j]);
  }
  return text + "]";
}

void showConventions(const ArmaModel& model) {
  writeExploreTitle("    CONVENTIONS: THIS PROGRAM, R AND STATSMODELS");
  const std::int16_t p = model.p < 0 ? 0 : model.p;
  const std::int16_t q = model.q < 0 ? 0 : model.q;
  writeLine("     The model alpha(L)y(t) = mu(L)e(t) with alpha[0] = mu[0] = 1, here");
  writeLine("       " + describeModel(model).str());
  writeLine("     R's arima(x, order = c(" + std::to_string(p) + ", 0, " + std::to_string(q) +
            ")) and ARMAacf() write it with the signs of");
  writeLine("       alpha[1..p] turned: ar = " + rVector(model.alpha, p, -1.0) +
            ", ma = " + rVector(model.mu, q, 1.0));
  writeLine("     statsmodels' ArmaProcess() takes both operators as they stand:");
  writeLine("       ArmaProcess(ar = " + pythonList(model.alpha, p) + ", ma = " +
            pythonList(model.mu, q) + ")");
  writeLine();
  writeLine("     Partial autocorrelations: shown here with the sign of the operator's");
  writeLine("       last coefficient, the opposite of R's pacf() and ARMAacf(pacf = TRUE)");
  writeLine("       and of statsmodels' pacf(x, method = \"ldb\") and arma_pacf().");
  writeLine();
  writeLine("     Spectral density: |mu(e^iw)|^2 / |alpha(e^iw)|^2 for noise variance 1,");
  writeLine("       with no 1/(2 pi): R's spec.ar() with var.pred = 1 at frequency w/(2 pi).");
  writeLine("       Divide by 2 pi (and multiply by the noise variance) for the density");
  writeLine("       whose integral over -pi..pi is the variance; statsmodels'");
  writeLine("       arma_periodogram() gives this density divided by sqrt(2 pi).");
  writeLine();
  writeLine("     Periodogram: (2/n)|sum x(t) e^(-iwt)|^2, twice R's");
  writeLine("       spec.pgram(x, taper = 0, detrend = FALSE, fast = FALSE)$spec;");
  writeLine("       its expectation is twice the spectral density.");
  writeLine();
}

}  // namespace

void writeExploreTitle(std::string_view title) {
  clearScreen();
  writeLine();
  writeLine(title);
  writeLine();
}

void refuseDensityWithoutGraph() {
  soundAlert();
  writeLine("     The spectral density of this model is too large to be represented,");
  writeLine("     and no graph of it can be drawn.");
  writeLine();
  waitForReturn(kPauseBlanks);
}

void ensureModel(ProgramState& state) {
  if (!state.model.unspecified) return;
  soundAlert();
  modelCommand(state);
}

void showRootsAndCycles(ProgramState& state) {
  ensureModel(state);
  const ArmaModel& model = state.model;
  writeExploreTitle("    THE ROOTS AND THEIR CYCLES");
  writeOperatorRoots("     The autoregressive operator's roots (poles):", "Pole", model.poles,
                     model.p);
  writeOperatorRoots("     The moving-average operator's roots (zeros):", "Zero", model.zeros,
                     model.q);
  writePeaks(model);
  writeLine();
  waitForReturn(kPauseBlanks);
  showStabilityRows(model);
  waitForReturn(kPauseBlanks);
  showConventions(model);
  waitForReturn(kPauseBlanks);
}

void exploreModel(ProgramState& state) {
  for (;;) {
    clearScreen();
    writeLine();
    writeLine("    EXPLORE THE MODEL");
    writeLine();
    writeLine("       1.  The Roots and their Cycles");
    writeLine();
    writeLine("       2.  Sampling Variability of the Correlations");
    writeLine();
    writeLine("       3.  Sampling Variability of the Periodogram");
    writeLine();
    writeLine("       4.  Sampling Variability of the Fitted Roots");
    writeLine();
    writeLine("       5.  Four Views of One Model");
    writeLine();
    writeLine("       6.  Return to the Main Menu");
    writeLine();
    writeLine("                      Select a number and press RETURN");
    switch (readIntegerInRange(1, 6)) {
      case 1: showRootsAndCycles(state); break;
      case 2: correlationVariabilityCommand(state); break;
      case 3: periodogramVariabilityCommand(state); break;
      case 4: fittedRootsVariabilityCommand(state); break;
      case 5: fourViewsCommand(state); break;
      default: return;
    }
  }
}
