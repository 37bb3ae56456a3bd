// The number texts made with printf alone (the browser build's way) against
// std::to_chars (the native build's): the same characters for every double.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// `std::to_chars` writes no terminating null, so the text is cut at `r.ptr`. 32 characters are
// enough: the longest shortest form, such as -2.2250738585072014e-308, takes 24.
std::string toCharsShortest(double x) {
  char buffer[32];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, r.ptr);
}

// `r.ec` is not looked at, so callers must keep the text within 400 characters; the values
// compared below need fewer than 30.
std::string toCharsFixed(double x, int decimals) {
  char buffer[400];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  return std::string(buffer, r.ptr);
}

TEST(NumberText, ShortestTextsOfChosenValues) {
  // The shorter of plain and exponent notation is expected, and plain on a tie: 0.0001 has 6
  // characters against 5 for 1e-04, while 0.001 ties at 5 and stays plain.
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0.0, "0"},          {-0.0, "-0"},         {1.0, "1"},           {0.25, "0.25"},
      {-1.5, "-1.5"},      {1500.0, "1500"},     {1e-5, "1e-05"},      {0.0001, "1e-04"},
      {0.001, "0.001"},    {1.5e20, "1.5e+20"},  {1e22, "1e+22"},      {123456789012.0, "123456789012"},
      {0.1 + 0.2, "0.30000000000000004"},        {5e-324, "5e-324"},   {1.7976931348623157e308, "1.7976931348623157e+308"},
      {9007199254740992.0, "9007199254740992"},  {2.2250738585072014e-308, "2.2250738585072014e-308"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortestNumberText(c.x), c.text) << c.x;
    EXPECT_EQ(shortestNumberTextByPrintf(c.x), c.text) << c.x;
  }
}

// Random bit patterns cover every exponent; powers of two are where the values
// that read back lie unevenly around x.
TEST(NumberText, ShortestByPrintfAgreesWithToCharsEverywhere) {
  std::mt19937_64 random(20261224);
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const double x = std::bit_cast<double>(random());
    // An exponent field of all ones means infinity or NaN, about one pattern in 2048.
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(shortestNumberTextByPrintf(x), toCharsShortest(x)) << std::hexfloat << x;
    ++compared;
  }
  // From the smallest subnormal, 2^-1074, to the largest power of two a double holds.
  for (int e = -1074; e <= 1023; ++e) {
    const double x = std::ldexp(1.0, e);
    ASSERT_EQ(shortestNumberTextByPrintf(x), toCharsShortest(x)) << "2^" << e;
    // The neighbour just below each power, negated; at e = -1074 it is zero, so this also compares
    // "-0".
    ASSERT_EQ(shortestNumberTextByPrintf(-std::nextafter(x, 0.0)), toCharsShortest(-std::nextafter(x, 0.0)));
  }
  std::uniform_real_distribution<double> ordinary(-1000.0, 1000.0);
  for (int i = 0; i < 100000; ++i) {
    const double x = ordinary(random);
    ASSERT_EQ(shortestNumberTextByPrintf(x), toCharsShortest(x)) << x;
  }
  // Guards against a loop that skipped nearly everything and so passed without comparing.
  EXPECT_GT(compared, 190000);
}

TEST(NumberText, FixedByPrintfAgreesWithToChars) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    // Even turns shrink the value to at most 0.001 in size, so few decimals round it to zero with
    // its sign kept.
    const double x = i % 2 ? ordinary(random) : ordinary(random) * 1e-9;
    for (const int decimals : {0, 1, 4, 9, 17}) {
      ASSERT_EQ(fixedNumberTextByPrintf(x, decimals), toCharsFixed(x, decimals)) << x;
      ASSERT_EQ(fixedNumberText(x, decimals), toCharsFixed(x, decimals)) << x;
    }
  }
  EXPECT_EQ(fixedNumberText(0.125, 2), "0.12");  // halves to even, as printf rounds
  EXPECT_EQ(fixedNumberText(-2.5, 0), "-2");
  // 309 digits, the point and 100 decimals make 410.
  EXPECT_EQ(fixedNumberText(1e308, 100).size(), 410u);  // beyond the native buffer: printf's text
}

}  // namespace
