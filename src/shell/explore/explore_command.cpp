/*
 * Runs the menu for exploring the current model and shows its first entry, three screens on the
 * roots, the stability test and the conventions of other software. The menu loop hands each choice
 * a command that works on the shared program state. The roots entry first makes sure that there is
 * a model, then passes it by constant reference to the writers below, which leave it unchanged.
 * Numbers from the first two screens also go unrounded to the results log, through a recording
 * that lives as long as its table is being written.
 */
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
#include "core/short_text.h"
#include "shell/base/dialogue.h"
#include "shell/base/menu.h"
#include "shell/base/results_log.h"
#include "shell/commands/preconditions.h"
#include "shell/commands/results_command.h"
#include "shell/explore/fitted_roots_command.h"
#include "shell/explore/four_views_command.h"
#include "shell/explore/move_roots_command.h"
#include "shell/explore/sampling_variability_command.h"

namespace {

constexpr int kPauseBlanks = 66;
// Coefficients of a reduction row on one console line.
constexpr int kRowCoefficientsPerLine = 8;

// A width of 0 asks for no padding, so the numbers can stand inside sentences.
Text fixed(double x, int decimals) { return formatFixed(x, 0, decimals); }
Text count(long v) { return formatInteger(v, 0); }

// Six decimals without the trailing zeros, for coefficients to be typed elsewhere.
Text exactText(double x) {
  // For example, -1.5 becomes "-1.500000" and then "-1.5", while 2 becomes "2.000000", then "2."
  // and then "2". The loop cannot eat zeros of the whole part, because it stops at the decimal
  // point at the latest.
  Text text = formatFixed(x, 0, 6);
  while (text.back() == '0') text.truncate(text.size() - 1);
  if (text.back() == '.') text.truncate(text.size() - 1);
  // A tiny negative value such as -0.0000001 is written "-0.000000" and cut to "-0", which would
  // look odd in code to be typed elsewhere.
  return text == "-0" ? Text("0") : text;
}

// "0.7794 +- 0.4500i" for a pair, "-0.5000" for a real root.
Text rootText(const RootCycle& c) {
  // One RootCycle stands for both roots of a conjugate pair, so a pair takes one line and one
  // number.
  return c.pair ? joinText(fixed(c.root.re, 4), " +- ", fixed(c.root.im, 4), "i")
                : fixed(c.root.re, 4);
}

// What a real negative root makes alternate: a pole the autocorrelations (and the
// weights of alpha(L)^-1), a zero the coefficients of mu(L)^-1 and the partial
// autocorrelations' decay.
enum class RootSide { pole, zero };

// Writes one root twice: to the table with its full value, under names such as "pole 1 modulus",
// and to the screen rounded. For the pair 0.7794 +- 0.4500i the modulus is 0.9 and the argument 30
// degrees, so the cycle has a period of 360/30 = 12 steps.
void writeRootCycle(RootSide side, int number, const RootCycle& c, TableRecording& table) {
  const char* name = side == RootSide::pole ? "Pole" : "Zero";
  // The copy into a string is needed: the joined text is a temporary, and a view of it would not
  // outlive this statement.
  const std::string root(
      joinText(side == RootSide::pole ? "pole " : "zero ", formatInteger(number, 1)).view());
  table.number(root + " re", c.root.re);
  table.number(root + " im", c.root.im);
  table.number(root + " modulus", c.modulus);
  table.number(root + " argument", c.argument);
  if (c.pair) table.number(root + " period", c.period);
  // The conditions match those of the sentence written below, so the table has a half-life just
  // where the screen shows one. A root of 0 is gone at once, and one on the unit circle does not
  // decay.
  if (c.modulus != 0.0 && !c.onUnitCircle && c.damped) table.number(root + " half-life", c.halfLife);
  // Filled up with blanks to 36 characters, so that the moduli of successive roots stand under
  // each other.
  Text line = joinText("     ", name, " ", count(number), ":  ", rootText(c));
  while (line.size() < 36) line += ' ';
  writeLine(joinText(line, "  modulus ", fixed(c.modulus, 4), ", argument ", c.pair ? "+-" : "",
                     fixed(c.argument, 2), " degrees"));
  Text what("          ");
  // The pair is tested first, so a complex pair is described by its period even if it is also
  // marked as alternating; the note at the end of this function keeps to the same precedence.
  if (c.pair) {
    what += joinText("a cycle of period ", fixed(c.period, 2), " steps");
  } else if (c.alternates) {
    what += "real and negative: alternates in sign every step";
  } else {
    what += "real and positive: no change of sign";
  }
  // The order of the cases matters: a root of 0 has no half-life to show, and a root taken to lie
  // on the unit circle must not be given one. A modulus of 0.9 halves in ln 0.5 / ln 0.9 = 6.58
  // steps.
  if (c.modulus == 0.0) {
    what += "; gone after one step";
  } else if (c.onUnitCircle) {
    what += "; on the unit circle";
  } else if (c.damped) {
    what += joinText("; half-life ", fixed(c.halfLife, 2), " steps");
  } else {
    what += "; not damped (modulus of 1 or more)";
  }
  writeLine(what);
  if (c.alternates && !c.pair) {
    writeLine(side == RootSide::pole
                  ? "          (the autocorrelations and the weights of alpha(L)^-1 alternate)"
                  : "          (mu(L)^-1's coefficients and the partial autocorrelations alternate)");
  }
}

void writeOperatorRoots(RootSide side, const RootList& roots, std::int16_t n,
                        TableRecording& table) {
  if (side == RootSide::pole) {
    writeLine("     The autoregressive operator's inverse roots (poles); the roots of alpha(z)");
    writeLine("     are their reciprocals, R's polyroot(c(1, -ar)):");
  } else {
    writeLine("     The moving-average operator's inverse roots (zeros); the roots of mu(z)");
    writeLine("     are their reciprocals, R's polyroot(c(1, ma)):");
  }
  // The numbers shown count cycles, not roots: an operator of degree 3 with a complex pair and a
  // real root lists 1 and 2.
  const RootCycles cycles = describeRoots(roots, n);
  if (cycles.count == 0) writeLine("          none");
  for (int i = 0; i < cycles.count; ++i) writeRootCycle(side, i + 1, cycles.cycle[i], table);
  writeLine();
}

// Each peak's frequency in degrees and radians, and its period; the frequencies to
// `table` as "<which> peak 1 frequency".
void writePeakList(const SpectralPeaks& peaks, std::string_view which, TableRecording& table) {
  if (peaks.count == 0) writeLine("          none: the density has no peak inside 0..pi");
  for (int i = 0; i < peaks.count; ++i) {
    const double w = peaks.peak[i].frequency;
    const double degrees = w * 180.0 / std::numbers::pi;
    table.number(joinText(which, " peak ", formatInteger(i + 1, 1), " frequency").view(), w);
    Text line = joinText("          at ", fixed(degrees, 2), " degrees (", fixed(w, 4), " rad)");
    // Guards the division: a peak at frequency 0 has no finite period. A peak at 0.5236 rad is at
    // 30 degrees and has a period of 12 steps.
    if (degrees > 0.0) {
      line += joinText(", period ", fixed(360.0 / degrees, 2), " steps");
    } else {
      line += ", frequency 0: no cycle";
    }
    writeLine(line);
  }
}

// The peaks of the autoregressive part's density, where the poles put them, and
// those of the model's own density (menu 6's graph), which the zeros move.
void writePeaks(const ArmaModel& model, TableRecording& table) {
  // A negative order is taken as 0, that is, as a part the model does not have.
  const std::int16_t p = model.p < 0 ? 0 : model.p;
  const std::int16_t q = model.q < 0 ? 0 : model.q;
  if (p == 0) {
    writeLine("     The model has no autoregressive part, whose spectrum could have peaks.");
  } else {
    writeLine("     Peaks of the autoregressive part's spectral density 1/|alpha(e^iw)|^2:");
    // With the constant 1 of degree 0 as numerator, the routine for the ratio |mu|^2/|alpha|^2
    // gives the peaks of 1/|alpha|^2.
    CoefficientVector one{};
    one[0] = 1.0;
    writePeakList(spectralPeaks(model.alpha, p, one, 0), "autoregressive", table);
  }
  // Without a moving-average part the model's density has the same peaks as the one already
  // listed, so a second list would repeat it.
  if (q == 0) return;
  writeLine("     Peaks of the model's spectral density |mu(e^iw)|^2/|alpha(e^iw)|^2 (the");
  writeLine("     graph of menu 6), which the zeros move away from those of the poles:");
  writePeakList(spectralPeaks(model.alpha, p, model.mu, q), "model", table);
}

// "1 -1.5z +0.9z^2": the operator as a polynomial in z, written term by term
// (an operator of degree 20 passes the 255 characters of one Text).
void writeOperator(const CoefficientVector& c, std::int16_t n) {
  // The constant stands without a z. A negative coefficient brings its own minus sign and gets
  // only a blank before it, the others get " +", and terms with coefficient 0 are written too. The
  // line is left open for the caller to end.
  write(realToShortText(c[0]));
  for (int j = 1; j <= n; ++j) {
    Text term(c[j] < 0.0 ? " " : " +");
    term += realToShortText(c[j]);
    term += 'z';
    if (j > 1) {
      term += '^';
      term += count(j);
    }
    write(term);
  }
}

// The caller makes both wordings and the flag picks one. The flags of the verdict say what went
// wrong, so true means that the condition fails.
void writeCondition(const Text& holds, const Text& fails, bool failed) {
  writeLine(Text("     ") + (failed ? fails + ": fails" : holds + ": holds"));
}

// Writes one row of the reduction and its comparison of first and last. Whether the row fails is
// taken from row.unstable, not from the rounded numbers shown.
void writeReduction(const ReductionRow& row) {
  // the hand computation's numbers when they are doubles, else the scaled ones
  bool representable = true;
  CoefficientVector shown{};
  for (int i = 0; i <= row.degree; ++i) {
    // The row is kept divided by 2^scale, and this undoes it: 0.75 with a scale of 3 is shown as
    // 6.
    shown[i] = std::ldexp(row.coefficients[i], row.scale);
    // A coefficient other than 0 that comes out as 0 or subnormal has lost digits, while a true 0
    // is no loss. The next line catches overflow to infinity.
    const bool lost = row.coefficients[i] != 0.0 && (!std::isnormal(shown[i]));
    if (lost || !std::isfinite(shown[i])) representable = false;
  }
  // One number out of range puts the whole row back in its scaled form, so that all its
  // coefficients share the one factor named below them.
  if (!representable) shown = row.coefficients;
  Text line = joinText("     Degree ", count(row.degree), ":");
  for (int i = 0; i <= row.degree; ++i) {
    // Breaks the line before the ninth and the seventeenth coefficient; the test of i keeps the
    // first from starting an empty line.
    if (i > 0 && i % kRowCoefficientsPerLine == 0) {
      writeLine(line);
      line = "               ";
    }
    line += "  ";
    line += realToShortText(shown[i]);
  }
  writeLine(line);
  if (!representable) {
    writeLine(joinText("               (divided by 2^", count(row.scale),
                       ", as the numbers themselves pass the range of the computer's reals)"));
  }
  // Both ends come from the same row as shown, scaled or not. A common positive factor does not
  // change which is larger, so the comparison reads correctly either way.
  const Text first = realToShortText(shown[0]);
  const Text last = realToShortText(shown[row.degree]);
  writeLine(joinText("               |", first, row.unstable ? "| <= |" : "| > |", last,
                     row.unstable ? "|: fails, THE POLYNOMIAL IS UNSTABLE" : "|: holds"));
}

// "|alpha[0]| = a0 > |alpha[p]| = ap" and its failing form with "<=".
Text leadingCondition(const Text& a0, const Text& ap, const char* relation) {
  return joinText("|alpha[0]| = ", a0, relation, "|alpha[p]| = ", ap);
}

// "q(at) = value > 0" and its failing form with "<=".
Text signCondition(const char* at, double value, const char* relation) {
  return joinText("q(", at, ") = ", realToShortText(value), relation, "0");
}

void showStabilityRows(const ArmaModel& model, ResultsLog& results) {
  writeTitle("    THE STABILITY TEST OF THE AUTOREGRESSIVE OPERATOR");
  TableRecording table(results, "stability test of the autoregressive operator");
  const std::int16_t p = model.p;
  // Must come before the test and before alpha[p] is read, as both need a degree of at least 1.
  if (p <= 0) {
    writeLine("     The model has no autoregressive part: there is nothing to test.");
    writeLine();
    return;
  }
  const StabilityVerdict v = testStability(model.alpha, p);
  table.number("q(1)", v.atOne);
  table.number("q(-1)", v.atMinusOne);
  write("     alpha(z) = ");
  writeOperator(model.alpha, p);
  writeLine();
  writeLine();
  // The signs are dropped here because the condition is on the absolute values: for 1 -1.5z
  // +0.9z^2 it reads "|alpha[0]| = 1 > |alpha[p]| = 0.9: holds".
  const Text a0 = realToShortText(std::fabs(model.alpha[0]));
  const Text ap = realToShortText(std::fabs(model.alpha[p]));
  writeCondition(leadingCondition(a0, ap, " > "), leadingCondition(a0, ap, " <= "),
                 v.leadingNotLarger);
  writeCondition(signCondition("1", v.atOne, " > "), signCondition("1", v.atOne, " <= "),
                 v.notPositiveAtOne);
  writeCondition(signCondition("-1", v.atMinusOne, " > "),
                 signCondition("-1", v.atMinusOne, " <= "), v.notPositiveAtMinusOne);
  // With no rows and a failed condition neither branch writes anything, since the line of that
  // condition already says that it fails.
  if (v.reductions > 0) {
    writeLine();
    // From 1, -0.5, 0.2, 0.1 with m = 3 the rule gives 0.99, -0.52, 0.25, and 0.99 > 0.25 holds.
    // At r = m the two products cancel, which is why each reduction lowers the degree by one.
    writeLine("     Reductions: alpha'[r] = alpha[r] alpha[0] - alpha[m-r] alpha[m], each");
    writeLine("     must keep |first| > |last|:");
    for (int i = 0; i < v.reductions; ++i) writeReduction(v.rows[i]);
  } else if (p <= 2 && !v.leadingNotLarger && !v.notPositiveAtOne && !v.notPositiveAtMinusOne) {
    writeLine(joinText("     Of degree ", count(p), ", the three conditions decide."));
  }
  writeLine();
  // The conclusion is the verdict's own and is not worked out again from the lines above it.
  if (v.stable) {
    writeLine("     Stable: every pole lies inside the unit circle, every root of alpha(z)");
    writeLine("     outside it (the roots are the poles' reciprocals).");
  } else {
    writeLine("     Not stable: some pole lies on or outside the unit circle, some root of");
    writeLine("     alpha(z) on or inside it (the roots are the poles' reciprocals).");
  }
  writeLine();
}

// "c(1.5, -0.9)" of the values sign c[1..n]; "numeric()" for none; written piece
// by piece, as 20 coefficients pass the 255 characters of one Text.
void writeRVector(const CoefficientVector& c, std::int16_t n, double sign) {
  // The name numeric() is R's empty vector, so the argument stays valid R for a model that lacks
  // this part.
  if (n <= 0) {
    write("numeric()");
    return;
  }
  write("c(");
  // Starts at 1 because R leaves out the leading 1 of each operator.
  for (int j = 1; j <= n; ++j) {
    if (j > 1) write(", ");
    // Turning the sign of a coefficient 0 gives a negative zero, which exactText writes as plain
    // 0.
    write(exactText(sign * c[j]));
  }
  write(")");
}

// "[1, -1.5, 0.9]" of c[0..n], piece by piece.
void writePythonList(const CoefficientVector& c, std::int16_t n) {
  write("[");
  // Starts at 0, unlike the vector for R: ArmaProcess takes the operators with their leading 1, so
  // an order of 0 gives "[1]".
  for (int j = 0; j <= n; ++j) {
    if (j > 0) write(", ");
    write(exactText(c[j]));
  }
  write("]");
}

// The card is filled in with the current model's orders and coefficients, so its calls can be
// typed as they stand, to the six decimals that exactText keeps.
void showConventions(const ArmaModel& model, const Conventions& conventions) {
  const PagedScreen paged;  // the card passes 24 lines
  writeTitle("    CONVENTIONS: THIS PROGRAM, R AND STATSMODELS");
  const std::int16_t p = model.p < 0 ? 0 : model.p;
  const std::int16_t q = model.q < 0 ? 0 : model.q;
  writeLine("     The model alpha(L)y(t) = mu(L)e(t) with alpha[0] = mu[0] = 1, here");
  writeLine(Text("       ") + describeModel(model));
  writeLine(joinText("     R's arima(x, order = c(", count(p), ", 0, ", count(q),
                     ")) and ARMAacf() write it with the signs of"));
  write("       alpha[1..p] turned: ar = ");
  writeRVector(model.alpha, p, -1.0);
  write(", ma = ");
  writeRVector(model.mu, q, 1.0);
  writeLine();
  writeLine("     statsmodels' ArmaProcess() takes both operators as they stand:");
  write("       ArmaProcess(ar = ");
  writePythonList(model.alpha, p);
  write(", ma = ");
  writePythonList(model.mu, q);
  writeLine(")");
  writeLine();
  // The wording follows the run's own choice of sign. For y(t) - 0.5y(t-1) = e(t) the operator's
  // last coefficient is -0.5, while R's partial autocorrelation at lag 1 is 0.5.
  if (conventions.textbookSigns) {
    writeLine("     Partial autocorrelations: shown here with the sign of R's pacf() and");
    writeLine("       ARMAacf(pacf = TRUE) and of statsmodels' pacf(x, method = \"ldb\") and");
    writeLine("       arma_pacf() (--textbook-signs): the opposite of the operator's last");
    writeLine("       coefficient.");
  } else {
    writeLine("     Partial autocorrelations: shown here with the sign of the operator's");
    writeLine("       last coefficient, the opposite of R's pacf() and ARMAacf(pacf = TRUE)");
    writeLine("       and of statsmodels' pacf(x, method = \"ldb\") and arma_pacf().");
  }
  writeLine();
  writeLine("     Poles and zeros: the inverse roots of alpha(z) and mu(z), inside the unit");
  writeLine("       circle for a stationary and invertible model; the roots of alpha(z)");
  writeLine("       are their reciprocals, R's polyroot(c(1, -ar)) and polyroot(c(1, ma)).");
  writeLine();
  writeLine("     Spectral density: |mu(e^iw)|^2 / |alpha(e^iw)|^2 for noise variance 1,");
  writeLine("       with no 1/(2 pi): R's spec.ar() with var.pred = 1 at frequency w/(2 pi).");
  writeLine("       Divide by 2 pi (and multiply by the noise variance) for the density");
  writeLine("       whose integral over -pi..pi is the variance; statsmodels'");
  writeLine("       arma_periodogram() gives this density divided by sqrt(2 pi).");
  writeLine();
  // White noise of variance 1 shows the factor: its spectral density on this scale is 1, and the
  // expectation of its periodogram is (2/n) n = 2.
  writeLine("     Periodogram: (2/n)|sum x(t) e^(-iwt)|^2, twice R's");
  writeLine("       spec.pgram(x, taper = 0, detrend = FALSE, fast = FALSE)$spec;");
  writeLine("       its expectation is twice the spectral density.");
  writeLine();
}

}  // namespace

void showRootsAndCycles(ProgramState& state) {
  const PagedScreen paged;  // many roots pass 24 lines
  // Must come first, as everything below reads the model in the state.
  ensureModel(state);
  const ArmaModel& model = state.model;
  writeTitle("    THE ROOTS AND THEIR CYCLES");
  {
    // The braces around this part end the recording before the pause and before showStabilityRows
    // opens its own on the same log.
    TableRecording table(state.results, "roots and their cycles");
    writeOperatorRoots(RootSide::pole, model.poles, model.p, table);
    writeOperatorRoots(RootSide::zero, model.zeros, model.q, table);
    writePeaks(model, table);
  }
  writeLine();
  waitForReturn(kPauseBlanks);
  showStabilityRows(model, state.results);
  waitForReturn(kPauseBlanks);
  showConventions(model, state.conventions);
  waitForReturn(kPauseBlanks);
}

void exploreModel(ProgramState& state) {
  static constexpr std::string_view heading[] = {"", "    EXPLORE THE MODEL"};
  // An entry's place is the number typed for it, and the entry without a command is the one that
  // leaves the menu. New entries therefore go at the end.
  static constexpr MenuEntry entries[] = {
      {"The Roots and their Cycles", showRootsAndCycles},
      {"Sampling Variability of the Correlations", correlationVariabilityCommand},
      {"Sampling Variability of the Periodogram", periodogramVariabilityCommand},
      {"Sampling Variability of the Fitted Roots", fittedRootsVariabilityCommand},
      {"Four Views of One Model", fourViewsCommand},
      {"Return to the Main Menu", nullptr},
      // after the entry that leaves, so that recorded answers that leave by 6 still do
      {"Move the Roots", moveRootsCommand},
      {"Save the Results", saveResultsCommand},
  };
  // Each call handles one choice, and the menu comes back until runMenu returns false; the body
  // has nothing left to do.
  while (runMenu(Menu{heading, entries}, state)) {
  }
}
