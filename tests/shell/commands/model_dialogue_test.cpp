/*
 * Runs specifyModel, the dialogue that builds an ARMA model, on scripted answers and checks both
 * the text it prints and the model it leaves. A script lists the answers in the order they are
 * read: the poles, then the zeros, and within an operator the form, the order, the pairs and the
 * roots or coefficients, with empty lines for the pauses. Expected transcripts are joined from the
 * shared question constants, so the joins have to follow the same order. The expectConsistent
 * helpers then compare the three forms kept for an operator by way of rootsToCoefficients, which
 * has a test of its own.
 */
#include "shell/commands/model_dialogue.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/complex_arithmetic.h"
#include "model/polynomial_roots.h"
#include "platform/terminal/program_exit.h"
#include "support/console_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const std::string kTitle =
    "\f\n"
    "    SPECIFY AN AUTOREGRESSIVE MODEL\n"
    "\n"
    "    Are there any poles Y/N?\n";
const std::string kPolarQuestion =
    "    Do you want to specify the auxiliary polynomial in polar form Y/N?\n";
const std::string kCartesianQuestion = "    Do you want to specify in Cartesian form Y/N?\n";
// The coefficient form is reached by declining the other two, so a script gets there with y, n, n
// and no third question is asked.
const std::string kCoefficientChoice =
    kPolarQuestion + kCartesianQuestion +
    "    You have chosen to specify the polynomial coefficients\n";
// The blank line belongs to the accepted answer, not to the question: a refused order prints its
// message before it. A transcript with a refusal therefore cannot use this constant.
const std::string kOrderQuestion =
    "    What is the order of the polynomial?\n"
    "\n";
// Asked from order two upwards, since a single root has no conjugate.
const std::string kPairsQuestion = "    How many pairs of complex conjugates?\n";
const std::string kZerosQuestion =
    "\n"
    "    Are there any zeros Y/N?\n";
const std::string kPause = "    Press <RETURN> to continue\n";

// The model holds every form of each operator, and they agree: the Cartesian
// roots multiply out to the coefficients (scaled by the leading one), and the
// polar roots are the Cartesian ones in modulus and degrees.
void expectConsistent(int order, const CoefficientVector& coefficients, const RootList& cart,
                      const PolarRootList& polar) {
  ComplexPolynomial c{};
  rootsToCoefficients(static_cast<std::int16_t>(order), cart, c);
  for (int i = 0; i <= order; ++i) {
    // rootsToCoefficients builds the product of the factors (1 - root z), whose constant term is
    // 1, so the leading coefficient has to be multiplied back in before comparing.
    EXPECT_NEAR(c[i].re * coefficients[0], coefficients[i], 1e-9) << "coefficient " << i;
    EXPECT_NEAR(c[i].im, 0.0, 1e-9) << "coefficient " << i;
  }
  for (int i = 1; i <= order; ++i) {
    Complex back;
    // Comparing points, not angles, means that arguments a full turn apart pass as equal, so the
    // range of the stored argument needs its own test.
    polarToCartesian(PolarRoot{polar[i].argument * kPi / 180, polar[i].modulus}, back);
    EXPECT_NEAR(back.re, cart[i].re, 1e-9) << "root " << i;
    EXPECT_NEAR(back.im, cart[i].im, 1e-9) << "root " << i;
  }
}

void expectConsistent(const ArmaModel& model) {
  {
    // The inner block ends this trace before the one for the zeros begins, so a failure names one
    // operator.
    SCOPED_TRACE("poles");
    expectConsistent(model.p, model.alpha, model.poles, model.polarPoles);
  }
  SCOPED_TRACE("zeros");
  expectConsistent(model.q, model.mu, model.zeros, model.polarZeros);
  EXPECT_FALSE(model.unspecified);
  EXPECT_TRUE(model.specified);
  // The dialogue asks nothing about the variance and sets it to 1; the white-noise test starts
  // from 2 to show this.
  EXPECT_EQ(model.noiseVariance, 1.0);
}

TEST(SpecifyModel, NoPolesAndNoZerosIsWhiteNoise) {
  ScriptedConsole console("n\nn\n");
  ArmaModel& model = console.state().model;
  model.noiseVariance = 2.0;
  specifyModel(model);
  EXPECT_EQ(console.transcript(), kTitle + kZerosQuestion + "\f");
  EXPECT_EQ(model.p, 0);
  EXPECT_EQ(model.q, 0);
  EXPECT_EQ(model.alpha[0], 1.0);
  EXPECT_EQ(model.mu[0], 1.0);
  expectConsistent(model);
  EXPECT_EQ(console.unreadInput(), "");
}

TEST(SpecifyModel, CartesianPairOfPoles) {
  // 0.5 +- 0.5i: alpha = 1, -1, 0.5
  ScriptedConsole console("y\nn\ny\n2\n1\n0.5\n0.5\n\n\nn\n\n");
  // The script reads: poles yes, polar no, Cartesian yes, order 2, one pair, re and im of its
  // first root, two empty lines for the pauses after the echoes, zeros no, and one for the pause
  // after the summary.
  ArmaModel& model = console.state().model;
  specifyModel(model);
  // The typed form is echoed first and the derived one second, each with its pause. Root 2 is not
  // asked for but filled in as the conjugate of root 1. The modulus is sqrt(0.25 + 0.25) = 0.7071.
  EXPECT_EQ(console.transcript(),
            kTitle + kPolarQuestion + kCartesianQuestion + kOrderQuestion + kPairsQuestion +
                "    Complex conjugate roots\n"
                "    Specify  root[1].re\n"
                "    Specify  root[1].im\n"
                "\n"
                "    root(1).re =   0.5000\n"
                "    root(1).im =   0.5000\n"
                "\n"
                "    root(2).re =   0.5000\n"
                "    root(2).im =  -0.5000\n"
                "\n"
                "\n" +
                kPause +
                "\n"
                "    root(1).modu =   0.7071\n"
                "    root(1).argu =  45.0000\n"
                "\n"
                "    root(2).modu =   0.7071\n"
                "    root(2).argu = -45.0000\n"
                "\n"
                "\n" +
                kPause + kZerosQuestion +
                "    Denominator Coefficients\n"
                "\n"
                "    alpha(0) =   1.0000\n"
                "    alpha(1) =  -1.0000\n"
                "    alpha(2) =   0.5000\n"
                "\n"
                "    Denominator Cartesian Roots\n"
                "\n"
                "    root[1].re =   0.5000    root[1].im =   0.5000\n"
                "    root[2].re =   0.5000    root[2].im =  -0.5000\n"
                "\n"
                "    Denominator Polar Roots\n"
                "\n"
                "    polar[1].modu =   0.7071    pole[1].argu =  45.0000\n"
                "    polar[2].modu =   0.7071    pole[2].argu = -45.0000\n"
                "\n" +
                kPause + "\f");
  EXPECT_EQ(model.p, 2);
  EXPECT_EQ(model.arPairs, 1);
  // Exact comparison works because the values have exact binary forms: -(0.5 + 0.5) = -1 and 0.25
  // + 0.25 = 0.5. The polar values involve a square root and an angle, so they get a tolerance.
  EXPECT_EQ(model.alpha[0], 1.0);
  EXPECT_EQ(model.alpha[1], -1.0);
  EXPECT_EQ(model.alpha[2], 0.5);
  EXPECT_NEAR(model.polarPoles[1].modulus, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(model.polarPoles[1].argument, 45.0, 1e-12);
  EXPECT_NEAR(model.polarPoles[2].argument, -45.0, 1e-12);
  EXPECT_EQ(model.q, 0);
  EXPECT_EQ(model.mu[0], 1.0);
  EXPECT_EQ(model.poleForm, OperatorForm::cartesianRoots);
  EXPECT_EQ(model.zeroForm, OperatorForm::coefficients);
  expectConsistent(model);
  EXPECT_EQ(console.unreadInput(), "");
}

// A real part of zero is the case where the quotient im/re does not exist, so the angle has to
// come out right without it. The pair gives (1 - 0.5iz)(1 + 0.5iz) = 1 + 0.25z^2, hence mu(1) = 0.
TEST(SpecifyModel, ImaginaryPairOfZerosGetsArgumentsNinetyAndMinusNinety) {
  ScriptedConsole console("n\ny\nn\ny\n2\n1\n0\n0.5\n\n\n\n");
  ArmaModel& model = console.state().model;
  specifyModel(model);
  EXPECT_EQ(console.transcript(),
            kTitle + kZerosQuestion + kPolarQuestion + kCartesianQuestion + kOrderQuestion +
                kPairsQuestion +
                "    Complex conjugate roots\n"
                "    Specify  root[1].re\n"
                "    Specify  root[1].im\n"
                "\n"
                "    root(1).re =   0.0000\n"
                "    root(1).im =   0.5000\n"
                "\n"
                "    root(2).re =   0.0000\n"
                "    root(2).im =  -0.5000\n"
                "\n"
                "\n" +
                kPause +
                "\n"
                "    root(1).modu =   0.5000\n"
                "    root(1).argu =  90.0000\n"
                "\n"
                "    root(2).modu =   0.5000\n"
                "    root(2).argu = -90.0000\n"
                "\n"
                "\n" +
                kPause +
                "\n"
                "    Numerator Coefficients\n"
                "\n"
                "    mu(0) =   1.0000\n"
                "    mu(1) =   0.0000\n"
                "    mu(2) =   0.2500\n"
                "\n"
                "    Numerator Cartesian Roots\n"
                "\n"
                "    root[1].re =   0.0000    root[1].im =   0.5000\n"
                "    root[2].re =   0.0000    root[2].im =  -0.5000\n"
                "\n"
                "    Numerator Polar Roots\n"
                "\n"
                "    zero[1].modu =   0.5000    zero[1].argu =  90.0000\n"
                "    zero[2].modu =   0.5000    zero[2].argu = -90.0000\n"
                "\n" +
                kPause + "\f");
  EXPECT_EQ(model.q, 2);
  EXPECT_EQ(model.maPairs, 1);
  EXPECT_EQ(model.polarZeros[1].argument, 90.0);
  EXPECT_EQ(model.polarZeros[2].argument, -90.0);
  EXPECT_EQ(model.p, 0);
  EXPECT_EQ(model.alpha[0], 1.0);
  expectConsistent(model);
}

// Every argument the model keeps lies in (-180, 180]: a pair typed at 270 degrees,
// and a Cartesian pair with a negative real part.
TEST(SpecifyModel, ArgumentsAreKeptWithinHalfATurn) {
  // Worked through: 270 - 360 = -90, and the conjugate -270 + 360 = 90. From -540, a whole turn
  // leads to -180, which lies outside the half-open range and becomes 180; the conjugate 540 also
  // ends at 180. For -0.5 + 0.5i the ratio of the parts alone would give -45, so the quadrant has
  // to count to reach 135.
  const struct {
    const char* what;
    std::string answers;
    double first, second;  // the arguments of the pair, in degrees
  } cases[] = {
      {"polar", "y\ny\n2\n1\n270\n0.5\n\n\nn\n\n", -90.0, 90.0},
      {"polar, a negative turn", "y\ny\n2\n1\n-540\n0.5\n\n\nn\n\n", 180.0, 180.0},
      {"Cartesian", "y\nn\ny\n2\n1\n-0.5\n0.5\n\n\nn\n\n", 135.0, -135.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole console(c.answers);
    ArmaModel& model = console.state().model;
    specifyModel(model);
    // The bound tells 180 from -180, which expectConsistent cannot, as both name the same point.
    EXPECT_NEAR(model.polarPoles[1].argument, c.first, 1e-9);
    EXPECT_NEAR(model.polarPoles[2].argument, c.second, 1e-9);
    expectConsistent(model);
  }
}

// A negative real root typed in polar form is turned into a positive modulus with argument 180,
// whereas a pair keeps the sign of its modulus (see PolarPairOnTheCircleRefusedForPoles).
TEST(SpecifyModel, PolarRealRootOfOrderOneAsksNoPairs) {
  ScriptedConsole console("y\ny\n1\n-0.5\n\n\nn\n\n");
  ArmaModel& model = console.state().model;
  model.arPairs = 3;  // from an earlier model: the root forms reset it
  model.zeroForm = OperatorForm::polarRoots;  // and a declined operator is 1 by coefficients
  specifyModel(model);
  EXPECT_EQ(model.poleForm, OperatorForm::polarRoots);
  EXPECT_EQ(model.zeroForm, OperatorForm::coefficients);
  EXPECT_EQ(console.transcript(),
            kTitle + kPolarQuestion + kOrderQuestion +
                "    Real roots\n"
                "    Specify  the real root: root[1]\n"
                "\n"
                "    rho(1) =   0.5000\n"
                "    theta(1) = 180.0000\n"
                "\n"
                "\n" +
                kPause +
                "\n"
                "    root(1).re =  -0.5000\n"
                "    root(1).im =   0.0000\n"
                "\n"
                "\n" +
                kPause + kZerosQuestion +
                "    Denominator Coefficients\n"
                "\n"
                "    alpha(0) =   1.0000\n"
                "    alpha(1) =   0.5000\n"
                "\n"
                "    Denominator Cartesian Roots\n"
                "\n"
                "    root[1].re =  -0.5000    root[1].im =   0.0000\n"
                "\n"
                "    Denominator Polar Roots\n"
                "\n"
                "    polar[1].modu =   0.5000    pole[1].argu = 180.0000\n"
                "\n" +
                kPause + "\f");
  EXPECT_EQ(model.p, 1);
  EXPECT_EQ(model.arPairs, 0);
  EXPECT_EQ(model.polarPoles[1].modulus, 0.5);
  EXPECT_EQ(model.polarPoles[1].argument, 180.0);
  EXPECT_EQ(model.poles[1].re, -0.5);
  // In double the sine of pi is about 1.2e-16 and not 0, so half of it, about 6e-17, stays in the
  // imaginary part. The echo still shows 0.0000, but code that tests for a real root by im == 0
  // would miss this one.
  EXPECT_NE(model.poles[1].im, 0.0);
  EXPECT_LT(std::fabs(model.poles[1].im), 1e-16);
  expectConsistent(model);
}

TEST(SpecifyModel, UnitModulusRefusedForPolesAcceptedForZeros) {
  // poles: Cartesian root 1 refused, then 0.5; zeros: the same root 1 accepted
  ScriptedConsole console("y\nn\ny\n1\n1\n0.5\n\n\ny\nn\ny\n1\n1\n\n\n\n\n");
  // Of the four empty lines at the end of the script, two answer the echoes of the zero and two
  // the summaries, one for each operator.
  ArmaModel& model = console.state().model;
  specifyModel(model);
  const std::string transcript = console.transcript();
  // A refusal repeats the question for that root alone; order and form stand. The limit is strict,
  // so a modulus of exactly 1 fails for a pole.
  const std::string poles =
      kTitle + kPolarQuestion + kCartesianQuestion + kOrderQuestion +
      "    Real roots\n"
      "    Specify  root[1].re\n"
      "\a    The modulus of the root must be less than unity\n"
      "    Specify  root[1].re\n"
      "\n"
      "    root(1).re =   0.5000\n"
      "    root(1).im =   0.0000\n"
      "\n"
      "\n" +
      kPause +
      "\n"
      "    root(1).modu =   0.5000\n"
      "    root(1).argu =   0.0000\n"
      "\n"
      "\n" +
      kPause;
  const std::string zeros = kZerosQuestion + kPolarQuestion + kCartesianQuestion + kOrderQuestion +
                            "    Real roots\n"
                            "    Specify  root[1].re\n"
                            "\n"
                            "    root(1).re =   1.0000\n"
                            "    root(1).im =   0.0000\n"
                            "\n"
                            "\n" +
                            kPause +
                            "\n"
                            "    root(1).modu =   1.0000\n"
                            "    root(1).argu =   0.0000\n"
                            "\n"
                            "\n" +
                            kPause;
  // The two summaries after this prefix are not compared; the check for unread input shows that
  // their pauses were taken.
  ASSERT_EQ(transcript.substr(0, poles.size() + zeros.size()), poles + zeros);
  EXPECT_EQ(model.p, 1);
  EXPECT_EQ(model.alpha[1], -0.5);
  EXPECT_EQ(model.q, 1);
  EXPECT_EQ(model.mu[1], -1.0);
  expectConsistent(model);
  EXPECT_EQ(console.unreadInput(), "");
}

TEST(SpecifyModel, PolarPairOnTheCircleRefusedForPoles) {
  // theta 60, rho 1 refused; theta 60, rho -0.8 kept as typed (the root opposite)
  ScriptedConsole console("y\ny\n2\n1\n60\n1\n60\n-0.8\n\n\nn\n\n");
  ArmaModel& model = console.state().model;
  specifyModel(model);
  // After a refused modulus the argument is asked for again too, so the script gives 60 twice. The
  // kept pair is -0.8 (cos 60, sin 60) = (-0.4, -0.6928) and its conjugate: the sign puts the
  // first root in the third quadrant while theta still reads 60.
  const std::string expected =
      kTitle + kPolarQuestion + kOrderQuestion + kPairsQuestion +
      "    Complex conjugate roots\n"
      "    Specify  the argument theta[1] in degrees\n"
      "    Specify  the modulus rho[1]\n"
      "\a    The modulus of the root must be less than  unity\n"
      "    Specify  the argument theta[1] in degrees\n"
      "    Specify  the modulus rho[1]\n"
      "\n"
      "    rho(1) =  -0.8000\n"
      "    theta(1) =  60.0000\n"
      "\n"
      "    rho(2) =  -0.8000\n"
      "    theta(2) = -60.0000\n"
      "\n"
      "\n" +
      kPause +
      "\n"
      "    root(1).re =  -0.4000\n"
      "    root(1).im =  -0.6928\n"
      "\n"
      "    root(2).re =  -0.4000\n"
      "    root(2).im =   0.6928\n"
      "\n"
      "\n" +
      kPause;
  EXPECT_EQ(console.transcript().substr(0, expected.size()), expected);
  EXPECT_EQ(model.arPairs, 1);
  EXPECT_EQ(model.polarPoles[1].modulus, -0.8);
  EXPECT_NEAR(model.alpha[1], 0.8, 1e-15);  // (1 + 0.4L)^2 + 0.48L^2
  EXPECT_NEAR(model.alpha[2], 0.64, 1e-15);
  // the modulus stays as typed, so the polar echo cannot be turned back into the
  // Cartesian roots with the argument alone
  ComplexPolynomial c{};
  rootsToCoefficients(model.p, model.poles, c);
  EXPECT_NEAR(c[1].re, model.alpha[1], 1e-15);
  EXPECT_NEAR(c[2].re, model.alpha[2], 1e-15);
}

TEST(SpecifyModel, StableCoefficientsEchoTheirRoots) {
  ScriptedConsole console("y\nn\nn\n2\n1\n-1.2\n0.5\nn\n\n");
  ArmaModel& model = console.state().model;
  model.arPairs = 4;  // not changed by the coefficient form
  specifyModel(model);
  // The roots are those of x^2 - 1.2x + 0.5, that is 0.6 +- sqrt(0.36 - 0.5) = 0.6 +- 0.3742i. The
  // negative imaginary part comes first here, unlike in a typed pair. This echo has no pause, so
  // the script needs a single empty line, for the summary.
  EXPECT_EQ(console.transcript(),
            kTitle + kCoefficientChoice + kOrderQuestion +
                "    Real coefficients\n"
                "\n"
                "    Specify   gamma[0]\n"
                "    Specify   gamma[1]\n"
                "    Specify   gamma[2]\n"
                "\n"
                "    root(1).re =   0.6000\n"
                "    root(1).im =  -0.3742\n"
                "\n"
                "    root(2).re =   0.6000\n"
                "    root(2).im =   0.3742\n"
                "\n" +
                kZerosQuestion +
                "    Denominator Coefficients\n"
                "\n"
                "    alpha(0) =   1.0000\n"
                "    alpha(1) =  -1.2000\n"
                "    alpha(2) =   0.5000\n"
                "\n"
                "    Denominator Cartesian Roots\n"
                "\n"
                "    root[1].re =   0.6000    root[1].im =  -0.3742\n"
                "    root[2].re =   0.6000    root[2].im =   0.3742\n"
                "\n"
                "    Denominator Polar Roots\n"
                "\n"
                "    polar[1].modu =   0.7071    pole[1].argu = -31.9481\n"
                "    polar[2].modu =   0.7071    pole[2].argu =  31.9481\n"
                "\n" +
                kPause + "\f");
  EXPECT_EQ(model.p, 2);
  EXPECT_EQ(model.arPairs, 4);
  EXPECT_EQ(model.alpha[1], -1.2);
  EXPECT_EQ(model.poleForm, OperatorForm::coefficients);
  expectConsistent(model);
}

TEST(SpecifyModel, UnstableCoefficientsAreAskedForAgain) {
  ScriptedConsole console("y\nn\nn\n1\n1\n-1\n1\n-0.5\nn\n\n");
  ArmaModel& model = console.state().model;
  specifyModel(model);
  // 1 - z has its root at 1, on the circle, which makes the two coefficients equal in size and
  // fails the test. The coefficients are asked for again with the order kept, so the second
  // attempt is 1 and -0.5 with no new order before them.
  const std::string expected =
      kTitle + kCoefficientChoice + kOrderQuestion +
      "    Real coefficients\n"
      "\n"
      "    Specify   gamma[0]\n"
      "    Specify   gamma[1]\n"
      "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
      "q(1) <= 0: stable is false\n"
      "     The root 1.0000 + 0.0000i lies on the unit circle: modulus 1.0000\n"
      "\a    The roots are unstable!\n"
      "    Respecify the coefficients.\n"
      "\n"
      "    Specify   gamma[0]\n"
      "    Specify   gamma[1]\n"
      "\n"
      "    root(1).re =   0.5000\n"
      "    root(1).im =   0.0000\n"
      "\n" +
      kZerosQuestion;
  EXPECT_EQ(console.transcript().substr(0, expected.size()), expected);
  EXPECT_EQ(model.p, 1);
  EXPECT_EQ(model.alpha[1], -0.5);
  expectConsistent(model);
}

TEST(SpecifyModel, CoefficientRefusalsAndOrderZero) {
  // poles of order 0: accepted without the test; zeros: gamma[0] = 0 refused
  ScriptedConsole console("y\nn\nn\n0\n1\ny\nn\nn\n1\n0\n-\n1\n0.4\n\n");
  ArmaModel& model = console.state().model;
  specifyModel(model);
  // A lone minus sign is refused just like a typed 0, which is why the message appears twice. At
  // order zero there are no roots to echo, and the denominator is left out of the summary. The
  // accepted 1 + 0.4L has its root at -0.4, that is modulus 0.4 at 180 degrees.
  EXPECT_EQ(console.transcript(),
            kTitle + kCoefficientChoice + kOrderQuestion +
                "    Real coefficients\n"
                "\n"
                "    Specify   gamma[0]\n"
                "\n" +
                kZerosQuestion + kCoefficientChoice + kOrderQuestion +
                "    Real coefficients\n"
                "\n"
                "    Specify   gamma[0]\n"
                "\a    The leading coefficient gamma[0] must not be zero\n"
                "    Specify   gamma[0]\n"
                "\a    The leading coefficient gamma[0] must not be zero\n"
                "    Specify   gamma[0]\n"
                "    Specify   gamma[1]\n"
                "\n"
                "    root(1).re =  -0.4000\n"
                "    root(1).im =   0.0000\n"
                "\n"
                "\n"
                "    Numerator Coefficients\n"
                "\n"
                "    mu(0) =   1.0000\n"
                "    mu(1) =   0.4000\n"
                "\n"
                "    Numerator Cartesian Roots\n"
                "\n"
                "    root[1].re =  -0.4000    root[1].im =   0.0000\n"
                "\n"
                "    Numerator Polar Roots\n"
                "\n"
                "    zero[1].modu =   0.4000    zero[1].argu = 180.0000\n"
                "\n" +
                kPause + "\f");
  EXPECT_EQ(model.p, 0);
  EXPECT_EQ(model.alpha[0], 1.0);
  EXPECT_EQ(model.q, 1);
  expectConsistent(model);
}

TEST(SpecifyModel, OrderAndPairsOutOfRangeAreAskedAgain) {
  // order 21 refused, then 3; two pairs do not fit in 3 roots, one does
  ScriptedConsole console("y\nn\ny\n21\n3\n2\n1\n0.1\n0.2\n-0.3\n\n\nn\n\n");
  ArmaModel& model = console.state().model;
  specifyModel(model);
  // The order question is spelled out because the refusal falls between it and its blank line. A
  // refused order is read again without repeating the question, while too many pairs bring the
  // pairs question back with no message. The pair takes roots 1 and 2, so the real root is asked
  // for as root[3].
  const std::string expected =
      kTitle + kPolarQuestion + kCartesianQuestion +
      "    What is the order of the polynomial?\n"
      "\a    This integer exceeds 20! (Try again).\n"
      "\n" +
      kPairsQuestion + kPairsQuestion +
      "    Complex conjugate roots\n"
      "    Specify  root[1].re\n"
      "    Specify  root[1].im\n"
      "    Real roots\n"
      "    Specify  root[3].re\n"
      "\n"
      "    root(1).re =   0.1000\n"
      "    root(1).im =   0.2000\n"
      "\n"
      "    root(2).re =   0.1000\n"
      "    root(2).im =  -0.2000\n"
      "\n"
      "    root(3).re =  -0.3000\n"
      "    root(3).im =   0.0000\n"
      "\n"
      "\n" +
      kPause;
  EXPECT_EQ(console.transcript().substr(0, expected.size()), expected);
  EXPECT_EQ(model.p, 3);
  EXPECT_EQ(model.arPairs, 1);
  EXPECT_NEAR(model.polarPoles[3].argument, 180.0, 1e-12);
  expectConsistent(model);
}

TEST(SpecifyModel, TwentyRootsFillTheArrays) {
  // ten pairs 0.5 e^(+-i 15k degrees), polar form
  std::string input = "y\ny\n20\n10\n";
  for (int k = 1; k <= 10; ++k) input += std::to_string(15 * k) + "\n0.5\n";
  input += "\n\nn\n\n";
  ScriptedConsole console(input);
  ArmaModel& model = console.state().model;
  specifyModel(model);
  EXPECT_EQ(model.p, 20);
  EXPECT_EQ(model.arPairs, 10);
  // The last coefficient is the product of the roots, with a plus sign for an even order. A
  // conjugate pair contributes its squared modulus, 0.25, and ten of them give 0.25^10, about
  // 9.5e-7.
  EXPECT_NEAR(model.alpha[20], std::pow(0.25, 10), 1e-15);
  expectConsistent(model);
  EXPECT_EQ(console.unreadInput(), "");
}

TEST(SpecifyModel, EndOfInputEndsTheRun) {
  // The input runs out at the first question, at the choice of form, between two coefficients,
  // after a refused pole of 2, and at the pause after an echo. The fourth matters for the retry
  // loops: asking again without input must end the run and not go round for ever.
  const char* inputs[] = {"", "y\n", "y\nn\nn\n2\n1\n", "y\nn\ny\n1\n2\n", "y\ny\n1\n0.5\n"};
  for (const char* input : inputs) {
    ScriptedConsole console(input);
    try {
      specifyModel(console.state().model);
      FAIL() << "no end of input for '" << input << "'";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status(), kExitInputEnded) << input;
    }
  }
}

TEST(RootsToCoefficients, ProductOfFactors) {
  RootList roots{};
  roots[1] = {0.5, 0.0};
  roots[2] = {-0.25, 0.0};
  // A root at zero gives the factor 1, so the product stays of degree two and c[3] is 0.
  roots[3] = {0.0, 0.0};
  ComplexPolynomial c{};
  rootsToCoefficients(3, roots, c);
  // (1 - 0.5z)(1 + 0.25z)(1 - 0z) = 1 - 0.25z - 0.125z^2
  EXPECT_EQ(c[0].re, 1.0);
  EXPECT_EQ(c[1].re, -0.25);
  EXPECT_EQ(c[2].re, -0.125);
  EXPECT_EQ(c[3].re, 0.0);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(c[i].im, 0.0);
}

// Numbers the console can take (up to 255 digits) whose model would not fit in
// doubles: refused with a message, and asked for again; nothing of them is echoed.
struct OversizedOperator {
  const char* what;
  std::string input;
  std::string refusal;  // the refusal and the question asked again
  std::int16_t q;
  double mu1;
};

TEST(SpecifyModel, ZerosTooLargeToRepresentAreAskedForAgain) {
  // These numbers stay within the digits the console takes and are finite doubles by themselves;
  // what overflows is what the dialogue computes from them.
  const std::string huge = "1" + std::string(200, '0');        // 1e200
  const std::string tiny = "0." + std::string(249, '0') + "1";  // 1e-250
  const std::string huger = "1" + std::string(250, '0');       // 1e250
  // Zeros are used because poles this large would fall to the unit-circle limit. Against a largest
  // double of about 1.8e308, 1e200 squared is 1e400, 1e200 times 1e200 is the same, and 1e250 /
  // 1e-250 is 1e500. The first case asks again for the root alone; the other two go back to the
  // order, so their scripts give a new order 1.
  const OversizedOperator cases[] = {
      {"a Cartesian root whose squared modulus passes the largest double",
       "n\ny\nn\ny\n1\n" + huge + "\n2\n\n\n\n",
       "    Specify  root[1].re\n"
       "\a    The modulus of the root is too large\n"
       "    Specify  root[1].re\n",
       1, -2.0},
      {"two polar roots whose product passes the largest double",
       "n\ny\ny\n2\n0\n" + huge + "\n" + huge + "\n\n\n1\n3\n\n\n\n",
       "\a    The coefficients of these roots are too large to be represented!\n"
       "    Respecify the roots.\n"
       "    What is the order of the polynomial?\n",
       1, -3.0},
      {"coefficients whose root passes the largest double",
       "n\ny\nn\nn\n1\n" + tiny + "\n" + huger + "\n1\n1\n0.5\n\n",
       "    Specify   gamma[1]\n"
       "\a    The roots of these coefficients are too large to be represented!\n"
       "    Respecify the coefficients.\n"
       "    What is the order of the polynomial?\n",
       1, 0.5},
  };
  for (const OversizedOperator& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole console(c.input);
    ArmaModel& model = console.state().model;
    specifyModel(model);
    const std::string transcript = console.transcript();
    EXPECT_NE(transcript.find(c.refusal), std::string::npos) << transcript;
    // An overflow that reached the screen would print as inf or nan. The search covers the whole
    // transcript, so new dialogue wording with those letters, as in "information", would fail here
    // too.
    EXPECT_EQ(transcript.find("inf"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("nan"), std::string::npos) << transcript;
    EXPECT_EQ(model.q, c.q);
    EXPECT_EQ(model.mu[1], c.mu1);
    expectConsistent(model);
    EXPECT_EQ(console.unreadInput(), "");
  }
}

}  // namespace
