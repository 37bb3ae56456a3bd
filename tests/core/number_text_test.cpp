// The number texts made with printf alone (a slow search) and with {fmt} and read
// by fast_float (the browser build's way) against std::to_chars and
// std::from_chars: the same characters and the same doubles for every double.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    EXPECT_EQ(shortestNumberTextByFmt(c.x), c.text) << c.x;
  }
}

// Random bit patterns cover every exponent; powers of two are where the values
// that read back lie unevenly around x.
TEST(NumberText, ShortestByPrintfAgreesWithToCharsEverywhere) {
  std::mt19937_64 random(20261224);
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const double x = std::bit_cast<double>(random());
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(shortestNumberTextByPrintf(x), toCharsShortest(x)) << std::hexfloat << x;
    ASSERT_EQ(shortestNumberTextByFmt(x), toCharsShortest(x)) << std::hexfloat << x;
    ++compared;
  }
  for (int e = -1074; e <= 1023; ++e) {
    const double x = std::ldexp(1.0, e);
    ASSERT_EQ(shortestNumberTextByPrintf(x), toCharsShortest(x)) << "2^" << e;
    ASSERT_EQ(shortestNumberTextByPrintf(-std::nextafter(x, 0.0)), toCharsShortest(-std::nextafter(x, 0.0)));
    ASSERT_EQ(shortestNumberTextByFmt(x), toCharsShortest(x)) << "2^" << e;
    ASSERT_EQ(shortestNumberTextByFmt(-std::nextafter(x, 0.0)), toCharsShortest(-std::nextafter(x, 0.0)));
  }
  std::uniform_real_distribution<double> ordinary(-1000.0, 1000.0);
  for (int i = 0; i < 100000; ++i) {
    const double x = ordinary(random);
    ASSERT_EQ(shortestNumberTextByPrintf(x), toCharsShortest(x)) << x;
    ASSERT_EQ(shortestNumberTextByFmt(x), toCharsShortest(x)) << x;
  }
  EXPECT_GT(compared, 190000);
}

// The layouts' borders: integers written whole up to 22 digits and beyond 2^53,
// exponents of one, two and three digits, fixed against exponent form on a tie.
TEST(NumberText, ShortestByFmtAgreesWithToCharsAtTheBordersOfItsForms) {
  std::mt19937_64 random(99);
  std::uniform_int_distribution<int> digits(1, 17);
  for (int e = -330; e <= 310; ++e) {
    for (int i = 0; i < 40; ++i) {
      const int n = digits(random);
      const std::string mantissa = std::to_string(random() % 100000000000000000ULL).substr(0, static_cast<std::size_t>(n));
      const double x = std::strtod((mantissa + "e" + std::to_string(e)).c_str(), nullptr);
      if (!std::isfinite(x)) continue;
      ASSERT_EQ(shortestNumberTextByFmt(x), toCharsShortest(x)) << mantissa << "e" << e;
      ASSERT_EQ(shortestNumberTextByFmt(-x), toCharsShortest(-x)) << mantissa << "e" << e;
    }
  }
  for (double x = 1.0; x < 1e23; x *= 10) {
    for (const double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300), x * 1.5, x * 7.25}) {
      ASSERT_EQ(shortestNumberTextByFmt(y), toCharsShortest(y)) << std::hexfloat << y;
    }
  }
}

// fast_float reads every shortest text, and the texts of 17 and 25 digits beyond
// them, to the double that from_chars reads; beyond the doubles, what strtod gives.
TEST(NumberText, FastFloatReadsAsFromChars) {
  std::mt19937_64 random(31);
  const auto fromChars = [](const std::string& s) {
    double x = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), x);
    return x;
  };
  char buffer[64];
  for (int i = 0; i < 100000; ++i) {
    const double x = std::fabs(std::bit_cast<double>(random()));
    if (!std::isfinite(x)) continue;
    const std::string shortest = toCharsShortest(x);
    ASSERT_EQ(numberFromTextByFastFloat(shortest), x) << shortest;
    std::snprintf(buffer, sizeof buffer, "%.16e", x);
    ASSERT_EQ(numberFromTextByFastFloat(buffer), fromChars(buffer)) << buffer;
    std::snprintf(buffer, sizeof buffer, "%.24E", x);
    ASSERT_EQ(numberFromTextByFastFloat(buffer), fromChars(buffer)) << buffer;
    std::snprintf(buffer, sizeof buffer, "%.9f", x * 1e-300);
    ASSERT_EQ(numberFromTextByFastFloat(buffer), fromChars(buffer)) << buffer;
  }
  for (const char* s : {"1e400", "1e-400", "2.4703282292062328e-324", "2.4703282292062327e-324", "0.5",
                        "5.", ".5", "00012.50", "1E5", "1e+5", "17976931348623158e292"}) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(numberFromTextByFastFloat(s)),
              std::bit_cast<std::uint64_t>(std::strtod(s, nullptr)))
        << s;
  }
}

TEST(NumberText, FixedByPrintfAgreesWithToChars) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double x = i % 2 ? ordinary(random) : ordinary(random) * 1e-9;
    for (const int decimals : {0, 1, 4, 9, 17}) {
      ASSERT_EQ(fixedNumberTextByPrintf(x, decimals), toCharsFixed(x, decimals)) << x;
      ASSERT_EQ(fixedNumberText(x, decimals), toCharsFixed(x, decimals)) << x;
      ASSERT_EQ(fixedNumberTextByFmt(x, decimals), toCharsFixed(x, decimals)) << x;
    }
  }
  // exact halves of every size, and the largest numbers to many decimals
  for (int e = -20; e <= 60; ++e) {
    for (const double m : {0.5, 1.5, 2.5, 0.125, 0.375, 1.0 / 3.0, 9.995}) {
      const double x = std::ldexp(m, e);
      for (const int decimals : {0, 1, 2, 3, 5, 10, 25}) {
        ASSERT_EQ(fixedNumberTextByFmt(x, decimals), fixedNumberTextByPrintf(x, decimals)) << x;
        ASSERT_EQ(fixedNumberTextByFmt(-x, decimals), fixedNumberTextByPrintf(-x, decimals)) << x;
      }
    }
  }
  for (const double x : {1e308, 1.7976931348623157e308, 5e-324, 1e-300}) {
    for (const int decimals : {0, 17, 300}) {
      ASSERT_EQ(fixedNumberTextByFmt(x, decimals), fixedNumberTextByPrintf(x, decimals)) << x;
    }
  }
  EXPECT_EQ(fixedNumberTextByFmt(0.125, 2), "0.12");
  EXPECT_EQ(fixedNumberTextByFmt(-2.5, 0), "-2");
  EXPECT_EQ(fixedNumberTextByFmt(-0.0, 3), "-0.000");
  EXPECT_EQ(fixedNumberText(0.125, 2), "0.12");  // halves to even, as printf rounds
  EXPECT_EQ(fixedNumberText(-2.5, 0), "-2");
  EXPECT_EQ(fixedNumberText(1e308, 100).size(), 410u);  // beyond the native buffer: printf's text
}

}  // namespace
