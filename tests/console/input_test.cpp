/*
 * Feeds typed lines to the console readers and checks both the value returned and every character
 * written, alerts included. A ScriptedConsole supplies the input and collects the transcript, so
 * it has to exist before a reader is called, and each case builds its own so that no input or
 * output carries over. The readers repeat until a line is accepted, which is why most inputs end
 * with a good line; if the input runs out first, they throw ProgramExit. The text helpers at the
 * end are tested directly.
 */
#include "console/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/terminal/program_exit.h"
#include "support/console_fixture.h"

namespace {

struct ReadCase {
  std::string input;       // lines typed, the accepted one last
  int value;               // what the reading returns
  std::string transcript;  // everything written ('\a' marks the alert)
};

// The messages are compared character by character: the blank before the newline here and the
// double blank in the next one count.
const char kMalformedCount[] = "\aType a positive integer not exceeding 50! \n";
const char kCountTooBig[] = "\aThis integer  exceeds 32767! (Try again).\n";

TEST(ReadCount, AcceptsAndRefusesAsTyped) {
  // An integer text has at most five characters, the minus included. So 40000 is well formed and
  // refused for its size, while 123456 is refused as malformed. Leading blanks are not trimmed. A
  // lone minus reads as 0, and zero or negative values are returned as they are: the limit of 50
  // in the message is not applied by this reader.
  const ReadCase cases[] = {
      {"50\n", 50, ""},
      {"007\n", 7, ""},
      {"-\n", 0, ""},
      {"-3\n", -3, ""},
      {"32767\n", 32767, ""},
      {"\n\n12\n", 12, ""},  // empty lines are skipped silently
      {"40000\n9\n", 9, kCountTooBig},
      {"99999\n9\n", 9, kCountTooBig},
      {"123456\n9\n", 9, kMalformedCount},
      {" 7\n9\n", 9, kMalformedCount},
      {"+1\n9\n", 9, kMalformedCount},
      {"x\n9\n", 9, kMalformedCount},
      {"1e5\n9\n", 9, kMalformedCount},
  };
  for (const ReadCase& c : cases) {
    ScriptedConsole console(c.input);
    EXPECT_EQ(readCount(), c.value) << c.input;
    EXPECT_EQ(console.transcript(), c.transcript) << c.input;
  }
}

TEST(ReadIntegerInRange, RefusalsNameTheBoundsAndReadAgain) {
  const std::string malformed = "\a    Type an integer in the interval [1, 8] \n\n";
  // Syntax is judged before size. 40000 and 99999 get no message of their own here, they simply
  // exceed 8, and a lone minus counts as 0 and so falls below 1. Empty lines are skipped without a
  // message, also after a refusal.
  const ReadCase cases[] = {
      {"5\n", 5, ""},
      {"\n\n3\n", 3, ""},
      {"9\n8\n", 8, "\a    This integer exceeds 8! (Try again).\n"},
      {"0\n1\n", 1, "\a    This integer is less than 1! (Try again).\n"},
      {"99999\n2\n", 2, "\a    This integer exceeds 8! (Try again).\n"},
      {"40000\n2\n", 2, "\a    This integer exceeds 8! (Try again).\n"},
      {"-\n2\n", 2, "\a    This integer is less than 1! (Try again).\n"},
      {"x\n4\n", 4, malformed},
      {" 7\n4\n", 4, malformed},
      {"007\n", 7, ""},
      {"1e5\n4\n", 4, malformed},
      {"+1\n4\n", 4, malformed},
      {"123456\n4\n", 4, malformed},
      {"x\n\n0\n9\n6\n", 6,
       malformed + "\a    This integer is less than 1! (Try again).\n" +
           "\a    This integer exceeds 8! (Try again).\n"},
  };
  for (const ReadCase& c : cases) {
    ScriptedConsole console(c.input);
    EXPECT_EQ(readIntegerInRange(1, 8), c.value) << c.input;
    EXPECT_EQ(console.transcript(), c.transcript) << c.input;
  }
}

TEST(ReadIntegerInRange, NegativeBoundsAreWrittenWithTheirSign) {
  // -20 is refused by the lower bound and -5 accepted, so negative input is compared with its
  // sign.
  ScriptedConsole console("x\n-20\n-5\n");
  EXPECT_EQ(readIntegerInRange(-9, 20), -5);
  EXPECT_EQ(console.transcript(),
            "\a    Type an integer in the interval [-9, 20] \n\n"
            "\a    This integer is less than -9! (Try again).\n");
}

TEST(ReadIntegerInRangeOr, TakesTheOneValueBesidesWhileItsRefusalsNameOnlyTheBounds) {
  // The extra value is matched as a number and not as text, so 000 is taken as well. It does not
  // widen the range: -1 is still refused, and the message still says 1.
  const ReadCase cases[] = {
      {"0\n", 0, ""},
      {"000\n", 0, ""},
      {"20\n", 20, ""},
      {"21\n0\n", 0, "\a    This integer exceeds 20! (Try again).\n"},
      {"-1\n3\n", 3, "\a    This integer is less than 1! (Try again).\n"},
      {"x\n0\n", 0, "\a    Type an integer in the interval [1, 20] \n\n"},
  };
  for (const ReadCase& c : cases) {
    ScriptedConsole console(c.input);
    EXPECT_EQ(readIntegerInRangeOr(1, 20, 0), c.value) << c.input;
    EXPECT_EQ(console.transcript(), c.transcript) << c.input;
  }
}

TEST(ReadReal, AcceptsPlainDecimalsAndRefusesTheRestOnTheSameLine) {
  // Unlike the integer readers, this one trims blanks and tabs at the ends and refuses an empty
  // line instead of skipping it, so the last case counts two refusals. The refusal ends without a
  // newline, which keeps the next attempt on the same line.
  struct {
    std::string input;
    double value;
    int refusals;
  } const cases[] = {
      {"  3.25\t\n", 3.25, 0},
      {"-.5\n", -0.5, 0},
      {"5.\n", 5.0, 0},
      {".\n", 0.0, 0},
      {"0.1\n", 0.1, 0},
      {"12.345\n", 12345.0 / 1000.0, 0},
      {"1e5\n2\n", 2.0, 1},
      {"+1\n2\n", 2.0, 1},
      {"1,5\n2\n", 2.0, 1},
      {"12.3.4\n2\n", 2.0, 1},
      {"- 5\n2\n", 2.0, 1},
      {"\n   \n2\n", 2.0, 2},
  };
  for (const auto& c : cases) {
    ScriptedConsole console(c.input);
    // Compared exactly, without a tolerance: the value has to be the double nearest to the decimal
    // typed.
    EXPECT_EQ(readReal(), c.value) << c.input;
    std::string expected;
    for (int i = 0; i < c.refusals; ++i) expected += "\aType a number ! ";
    EXPECT_EQ(console.transcript(), expected) << c.input;
  }
}

TEST(ReadReal, LoneMinusIsNegativeZero) {
  ScriptedConsole console("-\n");
  const double v = readReal();
  EXPECT_EQ(v, 0.0);
  // -0.0 == 0.0 holds, so the comparison above cannot see the sign; signbit can.
  EXPECT_TRUE(std::signbit(v));
}

TEST(AskYesNo, OnlyTheFirstCharacterCounts) {
  // The first character is taken untrimmed, so " y" is no answer and the question is asked again.
  // An empty line also repeats it: the last case asks for the empty line, for "maybe" and for "Y".
  const struct {
    std::string input;
    bool answer;
    int questions;
  } cases[] = {
      {"Y\n", true, 1},      {"y\n", true, 1},      {"yes\n", true, 1},
      {"yellow\n", true, 1}, {"N\n", false, 1},     {"no thanks\n", false, 1},
      {"Nein\n", false, 1},  {" y\nn\n", false, 2}, {"\nmaybe\nY\n", true, 3},
  };
  for (const auto& c : cases) {
    ScriptedConsole console(c.input);
    EXPECT_EQ(askYesNo("    Go on"), c.answer) << c.input;
    std::string expected;
    for (int i = 0; i < c.questions; ++i) expected += "    Go on Y/N?\n";
    EXPECT_EQ(console.transcript(), expected) << c.input;
  }
}

TEST(Readers, EndOfInputEndsTheRunInsteadOfLooping) {
  // The input ends at once, after a line that all four readers refuse, and after empty lines only:
  // each way back to reading again must notice the end.
  const std::string inputs[] = {"", "x\n", "\n\n"};
  for (const std::string& input : inputs) {
    {
      // The block ends this console before the next is built, so every reader starts with the
      // whole input.
      ScriptedConsole console(input);
      EXPECT_THROW(readIntegerInRange(1, 8), ProgramExit);
    }
    {
      ScriptedConsole console(input);
      EXPECT_THROW(readCount(), ProgramExit);
    }
    {
      ScriptedConsole console(input);
      EXPECT_THROW(readReal(), ProgramExit);
    }
    {
      ScriptedConsole console(input);
      EXPECT_THROW(askYesNo("    Go on"), ProgramExit);
    }
  }
  ScriptedConsole console("");
  try {
    waitForReturn(3);
    FAIL() << "no end of input";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status(), kExitInputEnded);
  }
}

TEST(WaitForReturn, WritesBlanksAndReadsOneLine) {
  ScriptedConsole console("anything at all\nnext\n");
  waitForReturn(5);
  EXPECT_EQ(console.transcript(), "     <RETURN>\n");
  // Whatever is typed before the newline is ignored, and the following line must stay for the next
  // reader.
  EXPECT_EQ(console.unreadInput(), "next\n");
}

TEST(SoundAlertAndClearScreen, AppearInTheTranscriptWhereTheyHappen) {
  ScriptedConsole console;
  write("a");
  soundAlert();
  clearScreen();
  writeLine("b");
  // The alert shows as '\a' and the cleared screen as '\f', in the order of the calls.
  EXPECT_EQ(console.transcript(), "a\a\fb\n");
}

TEST(ToLowerAscii, ChangesOnlyCapitals) {
  EXPECT_EQ(toLowerAscii('Q'), 'q');
  EXPECT_EQ(toLowerAscii('A'), 'a');
  EXPECT_EQ(toLowerAscii('Z'), 'z');
  // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII and catch a range one too wide; '\x80'
  // is negative where char is signed.
  for (char c : {'q', '1', '[', '@', ' ', '\x80'}) EXPECT_EQ(toLowerAscii(c), c);
}

TEST(TrimBlanks, RemovesBlanksAndTabsAtBothEndsOnly) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"  3.25\t", "3.25"}, {"\t a b \t", "a b"}, {"", ""}, {" \t ", ""}, {"x", "x"},
  };
  for (const auto& c : cases) {
    // trimBlanks changes the text in place, and blanks between other characters stay.
    Text t(c.before);
    trimBlanks(t);
    EXPECT_EQ(t.view(), c.after) << c.before;
  }
}

TEST(IntegerText, SyntaxAndValue) {
  // Five characters is the limit with the minus counted: -9999 passes and -12345 does not.
  for (const char* good : {"0", "7", "-", "-3", "007", "99999", "-9999"}) {
    EXPECT_TRUE(isIntegerText(good)) << good;
  }
  for (const char* bad : {"", " 7", "7 ", "+1", "123456", "-12345", "1-2", "1.0", "x"}) {
    EXPECT_FALSE(isIntegerText(bad)) << bad;
  }
  EXPECT_EQ(integerTextValue("-"), 0);
  EXPECT_EQ(integerTextValue("007"), 7);
  // The conversion does not apply the limit of 32767; readCount refuses such a value afterwards.
  EXPECT_EQ(integerTextValue("99999"), 99999);
  EXPECT_EQ(integerTextValue("-9999"), -9999);
}

TEST(RealText, SyntaxAndValue) {
  // Digits are optional on both sides of the point, and even a lone minus or point is accepted,
  // with the value zero.
  for (const char* good : {"-", ".", "-.", "5.", ".5", "0.1", "-12.5", "007"}) {
    EXPECT_TRUE(isRealText(good)) << good;
  }
  for (const char* bad : {"", "1e5", "+1", "1,5", "12.3.4", "- 5", "..", "5-", "a"}) {
    EXPECT_FALSE(isRealText(bad)) << bad;
  }
  // 12345 and 1000 are exact as doubles, so the division rounds once and gives the double nearest
  // to 12.345.
  EXPECT_EQ(realTextValue("12.345"), 12345.0 / 1000.0);
  EXPECT_EQ(realTextValue("5."), 5.0);
  EXPECT_EQ(realTextValue("."), 0.0);
  EXPECT_EQ(realTextValue("-.5"), -0.5);
  EXPECT_EQ(realTextValue("0.1"), 0.1);
  EXPECT_TRUE(std::signbit(realTextValue("-")));
}

}  // namespace
