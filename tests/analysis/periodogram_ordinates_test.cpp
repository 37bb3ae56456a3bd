/*
 * Two tests pass a series through realFourierTransform and hand its coefficients to
 * periodogramOrdinates; the last one feeds made-up coefficients straight in. The results,
 * ordinates 0..n/2 and their maximum top, are compared with a hand-worked cosine, with direct
 * sums, and with a run that writes over its own input. The length variable given to the transform
 * is also what the later steps read, so the transform has to run first.
 */
#include "analysis/periodogram_ordinates.h"

#include <gtest/gtest.h>

#include "support/direct_dft.h"

#include <cmath>
#include <cstdint>

#include "analysis/fft.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Largest ordinate error relative to the largest ordinate.
constexpr double kRelativeTolerance = 1e-13;

TEST(PeriodogramOrdinates, PureCosineGivesEightAtItsFrequency) {
  SeriesValues x{};
  // Three whole cycles in 16 points: the sum at j = 3 is 16/2 = 8, so the ordinate is (2/16) * 8^2
  // = 8, and at the other frequencies the terms cancel.
  for (int t = 0; t < 16; ++t) x[t] = std::cos(2.0 * kPi * 3.0 * t / 16.0);
  SeriesValues r{}, ordinates{};
  std::int16_t n = 16;
  realFourierTransform(x, r, n);
  double top = 0.0;
  periodogramOrdinates(r, ordinates, top, n);
  for (int j = 0; j <= 8; ++j) EXPECT_NEAR(ordinates[j], j == 3 ? 8.0 : 0.0, 1e-13) << "I[" << j << "]";
  EXPECT_NEAR(top, 8.0, 1e-13);
}

// I(w_j) = (2/n') |sum_t x_t e^{-i w_j t}|^2, w_j = 2 pi j / n', j = 0..n'/2.
TEST(PeriodogramOrdinates, EqualDirectSumsAtTheFourierFrequencies) {
  for (int n : {17, 100, 199, 500}) {
    SeriesValues x{};
    for (int t = 0; t < n; ++t) x[t] = 0.37 * t - 4.0 * std::sin(0.9 * t) + std::cos(2.1 * t * t);
    SeriesValues r{}, ordinates{};
    std::int16_t revised = static_cast<std::int16_t>(n);
    realFourierTransform(x, r, revised);
    // No ordinate can be negative, so a top that was never set would show.
    double top = -1.0;
    periodogramOrdinates(r, ordinates, top, revised);
    const int m = revised / 2;
    const direct_dft::Spectrum direct = direct_dft::realTransform(x, revised);
    long double largest = 0, error = 0;
    for (int j = 0; j <= m; ++j) {
      const long double c = direct.re[j], s = direct.im[j];
      const long double expected = 2.0L / revised * (c * c + s * s);
      largest = std::max(largest, expected);
      error = std::max(error, std::fabs(ordinates[j] - expected));
    }
    EXPECT_LE(error, kRelativeTolerance * largest) << "n = " << n;
    double highest = ordinates[0];
    for (int j = 1; j <= m; ++j) highest = std::max(highest, ordinates[j]);
    EXPECT_EQ(top, highest) << "n = " << n;
  }
}

TEST(PeriodogramOrdinates, ResultMayOverwriteTheCoefficients) {
  SeriesValues r{};
  for (int k = 0; k < 48; ++k) r[k] = 0.1 * k - 0.615;
  SeriesValues ordinates{};
  double top = 0.0, topSame = 0.0;
  periodogramOrdinates(r, ordinates, top, 48);
  // This call destroys r, so the run into a separate array has to come first.
  periodogramOrdinates(r, r, topSame, 48);
  for (int j = 0; j <= 24; ++j) EXPECT_EQ(r[j], ordinates[j]) << "j = " << j;
  EXPECT_EQ(top, topSame);
}

}  // namespace
