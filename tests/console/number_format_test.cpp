/*
 * Pins down how numbers become console text. Short reals, integers and fixed fields are compared
 * with literal texts, and the stream fields are compared with the functions that build the same
 * text as a value. The fixed form is also compared with snprintf over chosen edge values and a
 * long seeded random run, so a change in rounding shows up even where no literal covers it.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

TEST(IntToText, DigitsWithoutPadding) {
  EXPECT_EQ(intToText(0), "0");
  EXPECT_EQ(intToText(7), "7");
  EXPECT_EQ(intToText(-42), "-42");
  EXPECT_EQ(intToText(32767), "32767");
  EXPECT_EQ(intToText(-32767), "-32767");
}

struct ShortCase {
  double x;
  const char* text;
};

TEST(RealToShortText, WorkedExamples) {
  // The texts follow four significant digits with trailing zeros dropped, in plain form while that
  // needs at most four decimals and stays below 10000. So 0.012 stays plain, but 0.01234 would
  // need five decimals and becomes 1.234e-2. The choice follows rounding: 9999.4 gives 9999, while
  // 9999.6 rounds to 10000 and gives 1.0e+4.
  const ShortCase cases[] = {
      {0, "0"},           {0.5, "0.5"},           {1, "1"},
      {0.25, "0.25"},     {-1, "-1"},             {0.1234, "0.1234"},
      {1.5, "1.5"},       {0.05, "0.05"},         {3.14159, "3.142"},
      {0.012, "0.012"},   {10, "10"},             {0.01234, "1.234e-2"},
      {12.34, "12.34"},   {0.001, "0.001"},       {100, "100"},
      {0.0015, "0.0015"}, {123.4, "123.4"},       {0.0001, "0.0001"},
      {150, "150"},       {0.00015, "1.5e-4"},    {1000, "1000"},
      {0.00001, "1.0e-5"}, {9999.4, "9999"},      {0.099999, "0.1"},
      {9999.6, "1.0e+4"}, {0.3333333, "0.3333"},  {12340, "1.234e+4"},
      {-0.25, "-0.25"},   {20000, "2.0e+4"},      {-12345.6, "-1.235e+4"},
      {123456, "1.235e+5"}, {2.5e10, "2.5e+10"},
  };
  for (const ShortCase& c : cases) EXPECT_EQ(realToShortText(c.x), c.text) << c.x;
}

TEST(RealToShortText, EdgeCases) {
  // Negative zero loses its sign, and an exponent form keeps at least one decimal, as in 1.0e+4.
  const ShortCase cases[] = {
      {-0.0, "0"},         {10000, "1.0e+4"},    {9999.5, "1.0e+4"},
      {0.1, "0.1"},        {0.01, "0.01"},       {0.001, "0.001"},
      {0.0001, "0.0001"},  {1234.4, "1234"},     {12.3456, "12.35"},
      {1e300, "1.0e+300"}, {1e-300, "1.0e-300"}, {-1e300, "-1.0e+300"},
      {2.0, "2"},          {25, "25"},           {250, "250"},
      {2500, "2500"},      {0.2, "0.2"},         {-0.5, "-0.5"},
      {97.5, "97.5"},      {-3.8, "-3.8"},       {1.0e-5, "1.0e-5"},
  };
  for (const ShortCase& c : cases) EXPECT_EQ(realToShortText(c.x), c.text) << c.x;
}

TEST(RealToShortText, NonFiniteValuesAreNamedNotGarbled) {
  EXPECT_EQ(realToShortText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(realToShortText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(realToShortText(std::nan("")), "nan");
  // Rounding to four digits lifts this text above the largest double, so it cannot be read back as
  // a finite value.
  EXPECT_EQ(realToShortText(std::numeric_limits<double>::max()), "1.798e+308");
  EXPECT_EQ(realToShortText(std::numeric_limits<double>::denorm_min()), "4.941e-324");
}

TEST(FixedForms, FieldsWidenAndNeverCut) {
  EXPECT_EQ(formatFixed(1.0, 6, 4), "1.0000");
  // The text takes seven characters in a field of six: the width is a minimum, and the sign is not
  // dropped to fit.
  EXPECT_EQ(formatFixed(-0.5, 6, 4), "-0.5000");
  EXPECT_EQ(formatFixed(0.5, 8, 4), "  0.5000");
  EXPECT_EQ(formatFixed(0.5, 5, 5), "0.50000");
  EXPECT_EQ(formatFixed(-0.0, 8, 4), "  0.0000");
  EXPECT_EQ(formatInteger(42, 5), "   42");
  EXPECT_EQ(formatInteger(-123456, 3), "-123456");
}

// Past its longest, a fixed form gives way to the exponent form: a variance of
// 1e306 is a short number, never 300 digits cut at the line's end.
TEST(FixedForms, TooLongForTheFixedFormIsWrittenInExponentForm) {
  struct Case {
    double x;
    int width, decimals, longest;
    const char* text;
  };
  // The limit of 20 is inclusive: 9999999999999.000000 has 13 + 1 + 6 = 20 characters and stays
  // fixed, while 12345678901234.5 would need 21 and switches. The limit does not bind the exponent
  // form, since 1.2346e+05 has ten characters against a longest of 8.
  for (const Case& c : {Case{1.5, 12, 6, 20, "    1.500000"},
                        Case{-31009848.493238, 0, 6, 20, "-31009848.493238"},
                        Case{9999999999999.0, 0, 6, 20, "9999999999999.000000"},
                        Case{12345678901234.5, 0, 6, 20, "1.234568e+13"},
                        Case{-1.29e306, 0, 6, 20, "-1.290000e+306"},
                        Case{1.29e306, 16, 6, 20, "   1.290000e+306"},
                        Case{123456.0, 9, 4, 8, "1.2346e+05"}}) {
    EXPECT_EQ(formatFixedOrExponent(c.x, c.width, c.decimals, c.longest), c.text) << c.x;
  }
  EXPECT_EQ(formatFixedOrExponent(std::nan(""), 8, 2, 20), formatFixed(std::nan(""), 8, 2));
}

// The stream fields put the very characters of the Text forms, cut after 255 as a
// Text is when the field is wider than that.
TEST(FixedForms, StreamFieldsWriteTheTextForms) {
  // 1e300 to two decimals needs 304 characters and so passes 255 by its digits, 2.5 does so by its
  // width of 300, and -1e200 outgrows its field with 206 yet stays whole.
  const struct {
    double x;
    int width, decimals;
  } cases[] = {{3.14159, 3, 2}, {-0.004, 5, 2}, {0.05, 3, 2}, {-0.0, 4, 1}, {0.5, 0, 0},
               {123456.5, 2, 0}, {9.999, 3, 2}, {1e300, 3, 2}, {2.5, 300, 2}, {-1e200, 200, 3}};
  for (const auto& c : cases) {
    std::ostringstream fixed;
    fixed << FixedField{c.x, c.width, c.decimals};
    EXPECT_EQ(fixed.str(), std::string(formatFixed(c.x, c.width, c.decimals).view()))
        << c.x << " in " << c.width << " to " << c.decimals;
  }
  std::ostringstream integers;
  integers << IntegerField{-42, 5} << '|' << IntegerField{7, 0} << '|' << IntegerField{1, 300};
  EXPECT_EQ(integers.str(), "  -42|7|" + std::string(formatInteger(1, 300).view()));
  EXPECT_EQ(formatInteger(1, 300).size(), 255u);
}

// The fixed form is the exact binary value rounded, ties to even, as the C
// library's %*.*f writes it: exact halves, values that round to zero with their
// sign, carries into a new digit, the edges of the direct path and beyond it.
TEST(FixedForms, SameTextAsTheCLibraryForEveryKindOfValue) {
  const auto printfFixed = [](double x, int width, int decimals) {
    // The comparison also holds for -0.0, so this turns it into plain zero, which formatFixed
    // writes without a sign. A tiny negative such as -4.9e-324 is not equal to zero and keeps its
    // minus.
    if (x == 0.0) x = 0.0;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
    return std::string(buffer);
  };
  const double edges[] = {0.125, 0.375, 2.5, 3.5, -0.125, 0.005, 0.015, -0.001, 9.995, 99.9999999,
                          1e-300, 4.9e-324, -4.9e-324, 1.0 / 3.0, 123456.789, 8.5e14,
                          999999999.9999999999, 1e9, 1e12 + 0.5, 1e17, 9.3e17, 1e18, 3e20,
                          1e100, -2.675, 1.005, 0.045};
  for (double x : edges) {
    for (int decimals = 0; decimals <= 12; ++decimals) {
      ASSERT_EQ(std::string(formatFixed(x, 8, decimals).view()), printfFixed(x, 8, decimals))
          << x << " to " << decimals;
    }
  }
  std::mt19937_64 engine(2026);
  // Drawing the exponent rather than the value spreads the magnitudes evenly over the decades; a
  // uniform value would almost always land in the top one or two.
  std::uniform_real_distribution<double> exponent(-12.0, 17.0);
  for (int i = 0; i < 200000; ++i) {
    const double sign = (engine() & 1) != 0 ? -1.0 : 1.0;
    const double x = sign * std::pow(10.0, exponent(engine));
    const int decimals = static_cast<int>(engine() % 10);
    ASSERT_EQ(std::string(formatFixed(x, 9, decimals).view()), printfFixed(x, 9, decimals))
        << x << " to " << decimals;
    // a value on a tie of its last decimal, exactly representable or nearly so
    const double tie = std::round(x * 1000.0) / 1000.0 + 0.0005;
    // For example, x = 1.2344 rounds to 1.234 and gives 1.2345, where the stored binary value
    // decides the last digit. Beyond about 1e13 the added 0.0005 is lost to the spacing of
    // doubles, and the check is then an ordinary one.
    ASSERT_EQ(std::string(formatFixed(tie, 0, 3).view()), printfFixed(tie, 0, 3)) << tie;
  }
}

}  // namespace
