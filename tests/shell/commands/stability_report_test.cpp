/*
 * Checks the lines that reportStability writes for a verdict and the bool it returns. Hand-made
 * verdicts first tie the flags to their texts without a polynomial; verdicts computed by
 * testStability then go through the same report, which adds lines about the roots. A new
 * ScriptedConsole is made before each report, so a transcript holds the text of one verdict.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/commands/model_dialogue.h"
#include "support/console_fixture.h"

namespace {

struct ReportCase {
  StabilityVerdict verdict;
  std::string written;
};

TEST(ReportStability, SaysEachFailedConditionInTheOrderTested) {
  // By position, the second flag brings the Abs line, the third q(1), the fourth q(-1) and the
  // fifth the heading on the preliminary tests. The closing count is the number of UNSTABLE lines:
  // 2 prints two.
  const ReportCase cases[] = {
      {{true, false, false, false, false, 0}, ""},
      {{false, true, true, false, false, 0},
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       "q(1) <= 0: stable is false\n"},
      {{false, true, false, true, false, 0},
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       " q(-1) <= 0: stable is false\n"},
      {{false, true, true, true, false, 0},
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       "q(1) <= 0: stable is false\n"
       " q(-1) <= 0: stable is false\n"},
      {{true, false, false, false, true, 0},
       "    The polynomial has passed the preliminary tests\n"
       "\n"},
      {{false, false, false, false, true, 2},
       "    The polynomial has passed the preliminary tests\n"
       "\n"
       "    THE POLYNOMIAL IS UNSTABLE\n"
       "\n"
       "    THE POLYNOMIAL IS UNSTABLE\n"
       "\n"},
  };
  for (const ReportCase& c : cases) {
    ScriptedConsole console;
    EXPECT_EQ(reportStability(c.verdict), c.verdict.stable) << c.written;
    EXPECT_EQ(console.transcript(), c.written);
  }
}

TEST(ReportStability, TheTestsVerdictOnAnOperatorThatFailsOneReduction) {
  // roots of the auxiliary polynomial 0.5 and -0.5 +- 1.2i (modulus 1.3)
  CoefficientVector alpha{};
  // These are the coefficients of (z - 0.5)(z^2 + z + 1.69). The preliminary conditions hold,
  // since 1 > 0.845 and q(1) = 1.845, so the instability has to show in a later reduction.
  alpha[0] = 1;
  alpha[1] = 0.5;
  alpha[2] = 1.19;
  alpha[3] = -0.845;
  ScriptedConsole console;
  EXPECT_FALSE(reportStability(testStability(alpha, 3)));
  EXPECT_EQ(console.transcript(),
            "    The polynomial has passed the preliminary tests\n"
            "\n"
            "    THE POLYNOMIAL IS UNSTABLE\n"
            "\n"
            "     The root -0.5000 - 1.2000i lies outside the unit circle: modulus 1.3000\n"
            "     The root -0.5000 + 1.2000i lies outside the unit circle: modulus 1.3000\n");
}

TEST(ReportStability, EachRootOnOrOutsideTheCircleGetsALineAfterTheTestsLines) {
  const struct {
    std::vector<double> alpha;
    std::string written;
  } cases[] = {
      {{1, -1},
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       "q(1) <= 0: stable is false\n"
       "     The root 1.0000 + 0.0000i lies on the unit circle: modulus 1.0000\n"},
      {{1, 2.5, 1},
       "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
       " q(-1) <= 0: stable is false\n"
       "     The root -2.0000 + 0.0000i lies outside the unit circle: modulus 2.0000\n"},
      {{1, -0.5}, ""},
  };
  for (const auto& c : cases) {
    CoefficientVector alpha{};
    for (std::size_t i = 0; i < c.alpha.size(); ++i) alpha[i] = c.alpha[i];
    ScriptedConsole console;
    // The degree is one less than the number of coefficients. For 1, 2.5, 1 the roots are -2 and
    // -0.5; the second lies inside the circle and gets no line.
    reportStability(testStability(alpha, static_cast<std::int16_t>(c.alpha.size() - 1)));
    EXPECT_EQ(console.transcript(), c.written);
  }
}

}  // namespace
