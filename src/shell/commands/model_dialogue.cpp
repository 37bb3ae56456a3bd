/*
 * Builds an ARMA model from typed answers and echoes it. specifyModel takes the poles, then the
 * zeros, each through specifyOperator, which lets the user type polar roots, Cartesian roots or
 * coefficients and derives the other forms from what was typed. A try is repeated until its
 * numbers are finite, and for the poles until they are stable. The order, coefficients and both
 * root lists are written straight into the caller's model, so they must be taken as one set: roots
 * are counted from 1 to the order, coefficients from 0.
 */
#include "shell/commands/model_dialogue.h"

#include <cmath>
#include <string_view>

#include "console/input.h"
#include "console/number_format.h"
#include "core/complex_arithmetic.h"
#include "model/polynomial_roots.h"
#include "model/stability.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int16_t kMaxPairs = 25;

// Echoed numbers: real:8:4.
Text number(double x) { return formatFixed(x, 8, 4); }

void pauseForReturn() {
  writeLine("    Press <RETURN> to continue");
  // The line is read only to wait for the key; what was typed is dropped.
  terminal().readLine();
}

// "    root(i).re = ", "    root(i).im = " and an empty line for each root.
void echoCartesianRoots(int order, const RootList& cart) {
  writeLine();
  for (int i = 1; i <= order; ++i) {
    Text re = indexedText("    root(", i, ").re = ");
    re += number(cart[i].re);
    writeLine(re);
    Text im = indexedText("    root(", i, ").im = ");
    im += number(cart[i].im);
    writeLine(im);
    writeLine();
  }
}

// Order and pairs of a root form; returns pairs (0 when order <= 1).
std::int16_t readOrderAndPairs(std::int16_t& order) {
  writeLine("    What is the order of the polynomial?");
  order = readIntegerInRange(0, kMaxRoots);
  writeLine();
  std::int16_t pairs = 0;
  if (order > 1) {
    do {
      writeLine("    How many pairs of complex conjugates?");
      // The range check alone would allow 25 pairs whatever the order, so the loop asks again
      // while the pairs need more roots than there are: order 5 takes 0 to 2 pairs, and 3 is
      // refused because 6 > 5.
      pairs = readIntegerInRange(0, kMaxPairs);
    } while (2 * pairs > order);
  }
  return pairs;
}

// The headers written before root c of a root form.
void writeRootHeader(int c, int pairs) {
  if (c == 1 && pairs > 0) writeLine("    Complex conjugate roots");
  // Pairs fill places 1 to 2 * pairs, so the real roots start right after them. With order 5 and 2
  // pairs c runs 1, 3, 5 and this header comes at 5; with order 4 and 2 pairs c never reaches 5
  // and the header is not written.
  if (c == 2 * pairs + 1) writeLine("    Real roots");
}

// Polar form of a typed Cartesian root, argument in degrees in (-180, 180]: +-90
// when |re| < 1e-12; when re < 0, atan(im/re) + 180, less 360 above 180.
PolarRoot polarOfTyped(Complex z) {
  double theta;
  if (std::fabs(z.re) < 1e-12) {
    // Covers a vanishing real part, where the quotient im/re would be useless. A root of 0 also
    // lands here and gets 90 degrees with modulus 0.
    theta = z.im >= 0 ? kPi / 2 : -kPi / 2;
  } else if (z.re < 0) {
    theta = std::atan(z.im / z.re) + kPi;
    // atan sees only the quotient and so cannot tell opposite quadrants apart. For -1 - i it gives
    // 45 degrees, adding 180 makes 225, and taking off 360 leaves -135.
    if (theta > kPi + 1e-9) theta -= 2 * kPi;  // a rounding error past 180 stays 180
  } else {
    theta = std::atan(z.im / z.re);
  }
  PolarRoot polar;
  // The sum under the root is the one enterCartesianRoots has already found below 1 or finite, so
  // it does not overflow for a typed root.
  polar.modulus = std::sqrt(z.re * z.re + z.im * z.im);
  polar.argument = theta * (180 / kPi);
  return polar;
}

// "    Denominator Coefficients" and the like.
void writeSectionTitle(std::string_view side, std::string_view section) {
  Text title("    ");
  title += side;
  title += section;
  writeLine(title);
}

// The echo of one operator: "Denominator"/"Numerator" coefficients, Cartesian
// and polar roots, then a pause.
void echoOperator(std::string_view side, std::string_view coefficientName,
                  std::string_view modulusName, std::string_view argumentName, int order,
                  const CoefficientVector& coefficients,
                  const RootList& cart, const PolarRootList& polar, bool pause = true) {
  writeSectionTitle(side, " Coefficients");
  writeLine();
  for (int i = 0; i <= order; ++i) {
    Text line("    ");
    line += coefficientName;
    line += indexedText("(", i, ") = ");
    line += number(coefficients[i]);
    writeLine(line);
  }
  writeLine();

  writeSectionTitle(side, " Cartesian Roots");
  writeLine();
  for (int i = 1; i <= order; ++i) {
    Text line = indexedText("    root[", i, "].re = ");
    line += number(cart[i].re);
    line += indexedText("    root[", i, "].im = ");
    line += number(cart[i].im);
    writeLine(line);
  }
  writeLine();

  writeSectionTitle(side, " Polar Roots");
  writeLine();
  for (int i = 1; i <= order; ++i) {
    Text line("    ");
    line += modulusName;
    line += indexedText("[", i, "].modu = ");
    line += number(polar[i].modulus);
    line += "    ";
    line += argumentName;
    line += indexedText("[", i, "].argu = ");
    line += number(polar[i].argument);
    writeLine(line);
  }
  writeLine();
  if (pause) pauseForReturn();
}

// Whether the coefficients c[0..order] and both forms of the roots are numbers.
bool isRepresentable(int order, const ComplexPolynomial& c, const RootList& cart,
                     const PolarRootList& polar) {
  // Both infinity and NaN fail isfinite. The coefficients are tested from 0 and the roots from 1,
  // as the two lists are counted.
  for (int i = 0; i <= order; ++i) {
    if (!std::isfinite(c[i].re) || !std::isfinite(c[i].im)) return false;
  }
  for (int i = 1; i <= order; ++i) {
    if (!std::isfinite(cart[i].re) || !std::isfinite(cart[i].im)) return false;
    if (!std::isfinite(polar[i].modulus) || !std::isfinite(polar[i].argument)) return false;
  }
  return true;
}

// The roots in polar form, a modulus and an argument line each and an empty line
// after every root, then an empty line and the pause.
void echoPolarRoots(int order, const PolarRootList& polar, std::string_view modulusLabel,
                    std::string_view modulusEnd, std::string_view argumentLabel,
                    std::string_view argumentEnd, bool pause = true) {
  writeLine();
  for (int i = 1; i <= order; ++i) {
    Text modulus = indexedText(modulusLabel, i, modulusEnd);
    modulus += number(polar[i].modulus);
    writeLine(modulus);
    Text argument = indexedText(argumentLabel, i, argumentEnd);
    argument += number(polar[i].argument);
    writeLine(argument);
    writeLine();
  }
  writeLine();
  if (pause) pauseForReturn();
}

}  // namespace

void enterCartesianRoots(std::int16_t& order, std::int16_t& pairs, RootList& cart, bool check,
                         PolarRootList& polar) {
  pairs = readOrderAndPairs(order);
  int c = 1;
  while (c <= order) {
    writeRootHeader(c, pairs);
    const bool pair = c <= 2 * pairs;
    for (;;) {
      writeLine(indexedText("    Specify  root[", c, "].re"));
      cart[c].re = readReal();
      if (pair) {
        writeLine(indexedText("    Specify  root[", c, "].im"));
        cart[c].im = readReal();
        // Only the first root of a pair is typed; its conjugate is stored next to it at once, and
        // c later steps over both. Typing 0.5 and 0.3 at c = 1 fills place 1 with 0.5 + 0.3i and
        // place 2 with 0.5 - 0.3i. Conjugate pairs are what keep the coefficients real.
        cart[c + 1] = Complex{cart[c].re, -cart[c].im};
      } else {
        cart[c].im = 0.0;
      }
      const double d = cart[c].re * cart[c].re + cart[c].im * cart[c].im;
      if (check) {
        // Comparing the squared modulus with 1 needs no square root: 0.6 and 0.7 give 0.85 and
        // pass, 0.8 and 0.7 give 1.13 and are asked again. A root on the circle is refused, and so
        // is a NaN, since no comparison with it holds.
        if (d < 1.0) break;
        soundAlert();
        writeLine("    The modulus of the root must be less than unity");
      } else {
        // any root will do, but its modulus must be a number
        if (std::isfinite(d)) break;
        soundAlert();
        writeLine("    The modulus of the root is too large");
      }
    }
    c += pair ? 2 : 1;
  }

  echoCartesianRoots(order, cart);
  writeLine();
  pauseForReturn();

  // The polar list is derived only now, when each root has been accepted, so a refused entry never
  // reaches it.
  for (int i = 1; i <= order; ++i) polar[i] = polarOfTyped(cart[i]);
  echoPolarRoots(order, polar, "    root(", ").modu = ", "    root(", ").argu = ");
}

void enterPolarRoots(std::int16_t& order, std::int16_t& pairs, RootList& cart, bool check,
                     PolarRootList& polar) {
  pairs = readOrderAndPairs(order);
  int c = 1;
  while (c <= order) {
    writeRootHeader(c, pairs);
    const bool pair = c <= 2 * pairs;
    for (;;) {
      if (pair) {
        writeLine(indexedText("    Specify  the argument theta[", c, "] in degrees"));
        polar[c].argument = readReal();
        writeLine(indexedText("    Specify  the modulus rho[", c, "]"));
        polar[c].modulus = readReal();
        // The argument is the first member of PolarRoot and the modulus the second. The conjugate
        // has the same modulus and the opposite argument.
        polar[c + 1] = PolarRoot{-polar[c].argument, polar[c].modulus};
      } else {
        writeLine(indexedText("    Specify  the real root: root[", c, "]"));
        polar[c].modulus = readReal();
        polar[c].argument = 0.0;
        // A real root is typed with its sign but kept as a modulus and an angle: -0.5 becomes 0.5
        // at 180 degrees, which cartesianOfPolar turns back into a negative real part.
        if (polar[c].modulus < 0) {
          polar[c].modulus = -polar[c].modulus;
          polar[c].argument = 180.0;
        }
      }
      const double d = polar[c].modulus * polar[c].modulus;
      // Without the check each modulus is taken as typed. If the roots then multiply out to
      // coefficients too large for a double, isRepresentable in specifyOperator catches it.
      if (!check || d < 1.0) break;
      soundAlert();
      writeLine("    The modulus of the root must be less than  unity");
    }
    c += pair ? 2 : 1;
  }

  echoPolarRoots(order, polar, "    rho(", ") = ", "    theta(", ") = ");

  for (int i = 1; i <= order; ++i) {
    // A typed argument of 270 degrees is echoed above as 270, converted here as 270 and then
    // stored as -90; its conjugate goes from -270 to 90. The echo therefore has to come before
    // this loop.
    cart[i] = cartesianOfPolar(polar[i]);
    // kept in (-180, 180] as every argument the model shows, once the Cartesian
    // root has been taken from the angle as typed
    polar[i].argument = withinHalfTurn(polar[i].argument);
  }
  echoCartesianRoots(order, cart);
  writeLine();
  pauseForReturn();
}

namespace {

// "     The root 0.5000 - 1.2000i lies outside the unit circle: modulus 1.3000"
// ("on the unit circle" within kOnCircle of modulus 1).
Text strayRootLine(Complex root) {
  const double modulus = std::hypot(root.re, root.im);  // no overflow for large roots
  Text line("     The root ");
  line += formatFixed(root.re, 0, 4);
  line += root.im < 0 ? " - " : " + ";
  // The sign has already been written between the two parts, so the imaginary part goes in without
  // its own.
  line += formatFixed(std::fabs(root.im), 0, 4);
  line += std::fabs(modulus - 1.0) <= kOnCircle ? "i lies on the unit circle: modulus "
                                                : "i lies outside the unit circle: modulus ";
  line += formatFixed(modulus, 0, 4);
  return line;
}

}  // namespace

// Puts into words a verdict that testStability has already reached and computes nothing anew.
// Several messages can appear for one polynomial, so the caller must go by the returned value and
// not by what was printed.
bool reportStability(const StabilityVerdict& verdict) {
  if (verdict.leadingNotLarger) writeLine("Abs(alpha[0]) <= Abs(alpha[p]): stable is false");
  if (verdict.notPositiveAtOne) writeLine("q(1) <= 0: stable is false");
  if (verdict.notPositiveAtMinusOne) writeLine(" q(-1) <= 0: stable is false");
  if (verdict.passedPreliminaryTests) {
    writeLine("    The polynomial has passed the preliminary tests");
    writeLine();
  }
  for (int i = 0; i < verdict.unstableReductions; ++i) {
    writeLine("    THE POLYNOMIAL IS UNSTABLE");
    writeLine();
  }
  for (int i = 1; i <= verdict.strayRootCount; ++i) writeLine(strayRootLine(verdict.strayRoots[i]));
  return verdict.stable;
}

void enterCoefficients(std::int16_t& order, ComplexPolynomial& c, bool check) {
  writeLine("    What is the order of the polynomial?");
  order = readIntegerInRange(0, kMaxRoots);
  writeLine();
  writeLine("    Real coefficients");
  for (;;) {
    writeLine();
    for (int i = 0; i <= order; ++i) {
      for (;;) {
        writeLine(indexedText("    Specify   gamma[", i, "]"));
        c[i] = Complex{readReal(), 0.0};
        // Only the leading coefficient must differ from 0; the later ones, the last included, may
        // be 0. The inner loop repeats just this one question, while an unstable set sends the
        // outer loop back to gamma[0].
        if (i > 0 || c[0].re != 0.0) break;
        soundAlert();
        writeLine("    The leading coefficient gamma[0] must not be zero");
      }
    }
    // order 0 is the operator 1 (up to its scale), which the test cannot pass
    if (!check || order == 0) return;
    // testStability takes real coefficients, so the real parts are copied out of the complex
    // polynomial; the places past the order stay 0.
    CoefficientVector alpha{};
    for (int i = 0; i <= order; ++i) alpha[i] = c[i].re;
    // With order 1, the coefficients 1 and -0.5 stand for 1 - 0.5L, whose root 0.5 lies inside the
    // circle, and the method returns. The coefficients 1 and -1.2 have the root 1.2: the leading
    // one is not the larger in size, so they are reported and asked for again.
    if (reportStability(testStability(alpha, order))) return;
    soundAlert();
    writeLine("    The roots are unstable!");
    writeLine("    Respecify the coefficients.");
  }
}

OperatorForm specifyOperator(std::int16_t& order, std::int16_t& pairs, CoefficientVector& coefficients,
                     bool check, PolarRootList& polar, RootList& cart) {
  enum class Form { polar, cartesian, coefficients };
  Form form = Form::coefficients;
  // The form is settled once, before the loop, and a repeated try does not ask for it again.
  // Coefficients are what remains when both questions are answered with no.
  if (askYesNo("    Do you want to specify the auxiliary polynomial in polar form")) {
    form = Form::polar;
  } else if (askYesNo("    Do you want to specify in Cartesian form")) {
    form = Form::cartesian;
  } else {
    writeLine("    You have chosen to specify the polynomial coefficients");
  }

  ComplexPolynomial c{};
  for (;;) {
    // Each try starts from the polynomial 1, so nothing of a refused try of higher order lingers
    // in c. The coefficient form overwrites c[0] with the typed value.
    c = ComplexPolynomial{};
    c[0] = Complex{1.0, 0.0};
    switch (form) {
      case Form::polar:
        enterPolarRoots(order, pairs, cart, check, polar);
        // Multiplies out the factors 1 - r[i]L. The roots 0.5 and -0.2, for example, give (1 -
        // 0.5L)(1 + 0.2L), that is the coefficients 1, -0.3 and -0.1.
        rootsToCoefficients(order, cart, c);
        break;
      case Form::cartesian:
        enterCartesianRoots(order, pairs, cart, check, polar);
        rootsToCoefficients(order, cart, c);
        break;
      case Form::coefficients:
        enterCoefficients(order, c, check);
        // Here both root lists come from the coefficients, whereas in the root forms the entry
        // method has filled them before this switch goes on.
        coefficientsToRoots(order, c, cart, polar);
        break;
    }
    // The test comes after the conversion because input that is finite in itself can still give
    // infinite results in the other form.
    if (isRepresentable(order, c, cart, polar)) break;
    // roots far outside the circle multiply out past the largest double, and
    // coefficients far apart in size have such roots
    soundAlert();
    if (form == Form::coefficients) {
      writeLine("    The roots of these coefficients are too large to be represented!");
      writeLine("    Respecify the coefficients.");
    } else {
      writeLine("    The coefficients of these roots are too large to be represented!");
      writeLine("    Respecify the roots.");
    }
  }
  // The two root forms have echoed their roots during entry, so only roots computed from
  // coefficients are still to be shown.
  if (form == Form::coefficients) echoCartesianRoots(order, cart);
  // the imaginary parts vanish up to rounding for conjugate pairs
  for (int i = 0; i <= order; ++i) coefficients[i] = c[i].re;
  switch (form) {
    case Form::polar: return OperatorForm::polarRoots;
    case Form::cartesian: return OperatorForm::cartesianRoots;
    case Form::coefficients: break;
  }
  return OperatorForm::coefficients;
}

void echoTypedPolarModel(const ArmaModel& model) {
  const auto echoRoots = [](int order, const PolarRootList& polar, const RootList& cart) {
    // An operator of order 0 has no typed roots to repeat; its arrays may still hold those of an
    // earlier model.
    if (order <= 0) return;
    echoPolarRoots(order, polar, "    rho(", ") = ", "    theta(", ") = ", false);
    echoCartesianRoots(order, cart);
    writeLine();
  };
  echoRoots(model.p, model.polarPoles, model.poles);
  echoRoots(model.q, model.polarZeros, model.zeros);
  // The order matches a real dialogue: the entries of both operators come first, then the
  // summaries of both. The last argument, false, leaves out the pause, so nothing here waits for a
  // key.
  if (model.p > 0) {
    echoOperator("Denominator", "alpha", "polar", "pole", model.p, model.alpha, model.poles,
                 model.polarPoles, false);
  }
  if (model.q > 0) {
    writeLine();
    echoOperator("Numerator", "mu", "zero", "zero", model.q, model.mu, model.zeros,
                 model.polarZeros, false);
  }
}

void specifyModel(ArmaModel& model) {
  clearScreen();
  writeLine();
  writeLine("    SPECIFY AN AUTOREGRESSIVE MODEL");
  writeLine();
  // The orders are cleared before the questions, so declining an operator leaves it at order 0
  // even if the model had a higher one before.
  model.p = 0;
  model.q = 0;
  model.poleForm = OperatorForm::coefficients;
  model.zeroForm = OperatorForm::coefficients;
  if (askYesNo("    Are there any poles")) {
    model.poleForm =
        specifyOperator(model.p, model.arPairs, model.alpha, true, model.polarPoles, model.poles);
  } else {
    // Only the leading 1 is set. Older coefficients may remain above it, but order 0 puts them out
    // of use, so readers must always stop at model.p.
    model.alpha[0] = 1.0;
  }
  writeLine();
  if (askYesNo("    Are there any zeros")) {
    // The check is off for the zeros: a moving-average operator with roots on or outside the unit
    // circle is accepted.
    model.zeroForm =
        specifyOperator(model.q, model.maPairs, model.mu, false, model.polarZeros, model.zeros);
  } else {
    model.mu[0] = 1.0;
  }

  if (model.p > 0) {
    echoOperator("Denominator", "alpha", "polar", "pole", model.p, model.alpha, model.poles,
                 model.polarPoles);
  }
  if (model.q > 0) {
    writeLine();
    echoOperator("Numerator", "mu", "zero", "zero", model.q, model.mu, model.zeros, model.polarZeros);
  }

  // The two flags are separate and must change together: modelCommand looks at unspecified before
  // it offers to discard a model, poleZeroCommand looks at specified before it draws.
  model.unspecified = false;
  model.specified = true;
  // The dialogue asks for neither variance nor mean, so both are reset; otherwise those of the
  // former model would stay with the new operators.
  model.noiseVariance = 1.0;
  model.mean = 0.0;
  clearScreen();
}
