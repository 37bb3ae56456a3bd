// The numbers of the residual panel beside R's: the standardized residuals of
// tsdiag(), Box.test's p-values at lags 1..20 with lag - p - q degrees of freedom
// (and with lag, as tsdiag() takes them, when nothing was fitted), and the normal
// scores qnorm(ppoints(n)) of qqnorm() (data/diagnostics/make_r_residual_panel.R).
#include "analysis/residual_diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "estimation_fixtures.h"

namespace {

using estimation_fixtures::relativeError;

constexpr double kRelative = 1e-8;
// R takes its p-values as 1 - pchisq(): they keep no digits below about 1e-16
constexpr double kAbsolutePValue = 1e-15;

// "lynx 1 0" -> "residuals" -> the numbers (NaN for R's NA).
std::map<std::string, std::map<std::string, std::vector<double>>> fixtures() {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/diagnostics/r_residual_panel.txt");
  std::map<std::string, std::map<std::string, std::vector<double>>> all;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string a, b, c, what;
    fields >> a >> b >> c >> what;
    std::vector<double> numbers;
    // stod would throw on R's NA, so it is mapped to NaN, which the tests later take to mean that
    // no p-value is expected.
    for (std::string word; fields >> word;) numbers.push_back(word == "NA" ? NAN : std::stod(word));
    // The first three words form the key and the fourth names the row, so the rows of one fit
    // gather under one entry.
    all[a + " " + b + " " + c][what] = numbers;
  }
  return all;
}

// The number of fitted coefficients, p + q, taken from a fixture key: "lynx 1 0" gives 1.
int fittedOf(const std::string& key) {
  std::istringstream words(key);
  std::string name;
  int p = 0, q = 0;
  words >> name >> p >> q;
  return p + q;
}

TEST(ResidualPanel, StandardizedResidualsAndLjungBoxPValuesAreTsdiags) {
  // Counted because a missing or empty fixture file would leave the loop without a pass, and the
  // test would succeed having compared nothing.
  int fits = 0;
  for (const auto& [key, numbers] : fixtures()) {
    // rfind from position 0 matches at the start only, so this skips the keys that begin with
    // "scores"; the normal scores test takes those.
    if (key.rfind("scores", 0) == 0) continue;
    SCOPED_TRACE(key);
    ++fits;
    const std::vector<double>& e = numbers.at("residuals");
    std::vector<double> standardized(e.size());
    ASSERT_TRUE(standardizedResiduals(e, numbers.at("sigma2")[0], standardized));
    const std::vector<double>& rs = numbers.at("standardized");
    for (std::size_t t = 0; t < e.size(); ++t) EXPECT_LT(relativeError(standardized[t], rs[t]), 1e-14);

    const int fitted = fittedOf(key);
    // The same residuals are tested twice: once with p + q degrees of freedom taken off each lag,
    // once with none.
    for (const auto& [which, df] : {std::pair{"p-values", fitted}, std::pair{"tsdiag-p-values", 0}}) {
      CoefficientVector p{};
      std::array<bool, kMaxLag + 1> have{};
      ljungBoxPValues(standardized, 20, df, p, have);
      const std::vector<double>& expected = numbers.at(which);
      for (int k = 1; k <= 20; ++k) {
        // The fixture row starts at lag 1 while p and have are indexed by the lag itself, so lag k
        // sits at k - 1 here.
        const double r = expected[static_cast<std::size_t>(k - 1)];
        SCOPED_TRACE(std::string(which) + " lag " + std::to_string(k));
        // A p-value must be present exactly where R has a number; an NA lag has nothing further to
        // compare.
        ASSERT_EQ(have[static_cast<std::size_t>(k)], !std::isnan(r));
        if (std::isnan(r)) continue;
        // The relative bound rules above r = 1e-7, the absolute one below: r = 0.05 allows 5e-10,
        // r = 1e-9 allows 1e-15.
        EXPECT_NEAR(p[static_cast<std::size_t>(k)], r, std::max(kAbsolutePValue, kRelative * r));
      }
    }
  }
  EXPECT_EQ(fits, 20);
}

TEST(ResidualPanel, NormalScoresAreQqnorms) {
  int sizes = 0;
  for (const auto& [key, numbers] : fixtures()) {
    if (key.rfind("scores", 0) != 0) continue;
    const std::vector<double>& expected = numbers.at("scores");
    SCOPED_TRACE(key);
    ++sizes;
    std::vector<double> scores(expected.size());
    // Only the length of the vector carries information in, as its values are all zero before the
    // call.
    normalScores(scores);
    for (std::size_t i = 0; i < scores.size(); ++i) {
      // Absolute for scores within 1 of zero, relative beyond: an expected score of 2 allows
      // 2e-14.
      EXPECT_NEAR(scores[i], expected[i], 1e-14 * std::max(1.0, std::abs(expected[i])));
    }
  }
  EXPECT_EQ(sizes, 8);
}

TEST(ResidualPanel, NoStandardizingByAVarianceThatIsNotPositive) {
  const std::vector<double> e = {1.0, -1.0, 2.0};
  // The 7.0 is a marker: a refused variance must leave the output as it was, not partly filled.
  std::vector<double> out(3, 7.0);
  for (double sigma2 : {0.0, -1.0, double(NAN), double(INFINITY)}) {
    EXPECT_FALSE(standardizedResiduals(e, sigma2, out));
    EXPECT_EQ(out, std::vector<double>(3, 7.0));
  }
}

}  // namespace
