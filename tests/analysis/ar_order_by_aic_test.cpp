/*
 * Checks the choice of autoregressive order by AIC against orders stored from R, then the default
 * largest order and two extreme series. The stored file gives a series name, a method and an order
 * on each line, and the name leads to the file of values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/ar_fit.h"

// R's ar() orders by AIC (data/unit_roots/r_ar_orders.txt, from make_r_fixtures.R).
namespace {

// A file that cannot be opened gives an empty vector, not an error here.
std::vector<double> seriesNamed(const std::string& name) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/unit_roots/series/" + name + ".txt");
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

TEST(AutoregressionOrderByAic, MatchesRArForBothMethods) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/unit_roots/r_ar_orders.txt");
  int lines = 0;
  for (std::string name, method; in >> name >> method;) {
    int order = 0;
    in >> order;
    ++lines;
    SCOPED_TRACE(name + " " + method);
    const std::vector<double> x = seriesNamed(name);
    AicOrderChoice choice;
    ASSERT_EQ(chooseAutoregressionOrder(
                  x, method == "burg" ? FitMethod::burg : FitMethod::yuleWalker, choice),
              FitOutcome::fitted);
    EXPECT_EQ(choice.order, order);
    EXPECT_EQ(choice.largest, defaultLargestAicOrder(static_cast<int>(x.size())));
  }
  // Without this count, a missing or shortened file would pass with few comparisons or none.
  EXPECT_EQ(lines, 8);
}

TEST(AutoregressionOrderByAic, LargestOrderIsRsDefaultHeldAtTwenty) {
  // For n = 10 the bound n - 1 = 9 wins over 10; for n = 48, 10 log10 n is about 16.8, giving 16;
  // for n = 501 it is about 27, cut to 20.
  struct Case {
    int n;
    int largest;
  };
  // min(n - 1, floor(10 log10 n)), and at most 20
  for (const Case& c : {Case{3, 2}, Case{10, 9}, Case{12, 10}, Case{48, 16}, Case{100, 20},
                        Case{501, 20}}) {
    EXPECT_EQ(defaultLargestAicOrder(c.n), c.largest) << c.n;
  }
}

TEST(AutoregressionOrderByAic, WhiteNoiseOfAlternatingSignsIsNotOrderZeroButConstantIsRefused) {
  std::vector<double> alternating;
  for (int i = 0; i < 40; ++i) alternating.push_back(i % 2 == 0 ? 1.0 : -1.0);
  AicOrderChoice choice;
  ASSERT_EQ(chooseAutoregressionOrder(alternating, FitMethod::yuleWalker, choice),
            FitOutcome::fitted);
  // The mean is 0 and the lag-one autocorrelation is -39/40, so a first-order term removes about
  // 95% of the variance.
  EXPECT_GE(choice.order, 1);
  EXPECT_EQ(chooseAutoregressionOrder(std::vector<double>(30, 2.0), FitMethod::burg, choice),
            FitOutcome::constant);
}

}  // namespace
