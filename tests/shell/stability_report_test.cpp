/*
 * Checks the stability report twice over: hand-built verdicts against the exact text they write,
 * then a verdict computed by testStability from coefficients, so the two functions are also tried
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/model_dialogue.h"
#include "support/console_fixture.h"

namespace {

struct ReportCase {
  StabilityVerdict verdict;
  std::string written;
};

TEST(ReportStability, SaysEachFailedConditionInTheOrderTested) {
  // Fields are filled by position. The first is the expected return value and writes nothing
  // itself; the next three each give one failure line, the fifth gives the passed line, and the
  // final number says how often the unstable line repeats.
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
    // A new console for each case keeps earlier text out of the exact comparison.
    ScriptedConsole console;
    EXPECT_EQ(reportStability(c.verdict), c.verdict.stable) << c.written;
    EXPECT_EQ(console.transcript(), c.written);
  }
}

TEST(ReportStability, TheTestsVerdictOnAnOperatorThatFailsOneReduction) {
  // roots of the auxiliary polynomial 0.5 and -0.5 +- 1.2i (modulus 1.3)
  CoefficientVector alpha{};
  // (z - 0.5)(z^2 + z + 1.69) = z^3 + 0.5z^2 + 1.19z - 0.845. As 1 > 0.845, the end coefficients
  // pass the preliminary test although the pair lies outside the unit circle.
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
            "\n");
}

}  // namespace
