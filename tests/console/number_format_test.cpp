#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
  EXPECT_EQ(realToShortText(std::numeric_limits<double>::max()), "1.798e+308");
  EXPECT_EQ(realToShortText(std::numeric_limits<double>::denorm_min()), "4.941e-324");
}

TEST(FixedForms, FieldsWidenAndNeverCut) {
  EXPECT_EQ(formatFixed(1.0, 6, 4), "1.0000");
  EXPECT_EQ(formatFixed(-0.5, 6, 4), "-0.5000");
  EXPECT_EQ(formatFixed(0.5, 8, 4), "  0.5000");
  EXPECT_EQ(formatFixed(0.5, 5, 5), "0.50000");
  EXPECT_EQ(formatFixed(-0.0, 8, 4), "  0.0000");
  EXPECT_EQ(formatInteger(42, 5), "   42");
  EXPECT_EQ(formatInteger(-123456, 3), "-123456");
}

}  // namespace
