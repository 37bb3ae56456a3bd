/*
 * Checks solveLinearSystem, which eliminates with scaled partial pivoting on a block given by a
 * first index and a count. The matrix is overwritten in place without moving its rows: pivot rows
 * keep their entries, and multipliers land in the eliminated places, which the tests read back to
 * learn the pivot order. The right-hand side survives, and the return value tells whether the
 * system was regular.
 */
#include "analysis/solver.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {

TEST(SolveLinearSystem, TwoByTwoPivotsOnTheLargerScaledRow) {
  SolverMatrix A{};
  A[0][0] = 1;
  A[0][1] = 2;
  A[1][0] = 3;
  A[1][1] = 4;
  CoefficientVector b{};
  b[0] = 5;
  b[1] = 6;
  CoefficientVector x{};
  EXPECT_TRUE(solveLinearSystem(0, 2, A, x, b));
  // Eliminating gives 5 - 6/3 = 3 on the right of row 0, so x[1] = 3 / (2/3) = 4.5 and x[0] = (6 -
  // 4 * 4.5) / 3 = -4.
  EXPECT_DOUBLE_EQ(x[0], -4.0);
  EXPECT_DOUBLE_EQ(x[1], 4.5);
  // 1/2 < 3/4: row 1 is the pivot row and stays as it was; row 0 holds the
  // multiplier 1/3 and the eliminated entry 2 - 4/3
  EXPECT_EQ(A[1][0], 3.0);
  EXPECT_EQ(A[1][1], 4.0);
  EXPECT_DOUBLE_EQ(A[0][0], 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(A[0][1], 2.0 / 3.0);
  EXPECT_EQ(b[0], 5.0);  // the caller's right-hand side is a copy
}

TEST(SolveLinearSystem, PivotOrderFollowsScaledEntries) {
  // column 0 scaled: 2/10, 1/4, 3/3 -> the last row is the first pivot
  SolverMatrix A{};
  // For the second pivot row 0 offers (10 - 2/3)/10 = 0.93 and row 1 only (1 - 1/3)/4 = 0.17, so
  // the order is 2, 0, 1.
  const double rows[3][3] = {{2, 10, 0}, {1, 1, 4}, {3, 1, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) A[i][j] = rows[i][j];
  CoefficientVector b{};
  b[0] = 12;  // x = (1, 1, 1)
  b[1] = 6;
  b[2] = 5;
  CoefficientVector x{};
  EXPECT_TRUE(solveLinearSystem(0, 3, A, x, b));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], 1.0, 1e-15);
  EXPECT_EQ(A[2][0], 3.0);  // pivot row untouched
  EXPECT_EQ(A[2][1], 1.0);
  EXPECT_EQ(A[2][2], 1.0);
  EXPECT_DOUBLE_EQ(A[0][0], 2.0 / 3.0);  // multipliers in the eliminated places
  EXPECT_DOUBLE_EQ(A[1][0], 1.0 / 3.0);
}

// Pivoting on raw size would take the 2 in row 1. Scaling makes it a tie, and the check on A[1][0]
// shows that a tie does not displace the earlier row.
TEST(SolveLinearSystem, EqualScaledEntriesKeepTheirOrder) {
  // column 0 scaled: 1/1 and 2/2; the first row keeps the pivot
  SolverMatrix A{};
  A[0][0] = 1;
  A[0][1] = 1;
  A[1][0] = 2;
  A[1][1] = -2;
  CoefficientVector b{};
  b[0] = 3;
  b[1] = 2;
  CoefficientVector x{};
  EXPECT_TRUE(solveLinearSystem(0, 2, A, x, b));
  EXPECT_DOUBLE_EQ(x[0], 2.0);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  EXPECT_EQ(A[0][0], 1.0);
  EXPECT_EQ(A[1][0], 2.0);   // the multiplier 2/1
  EXPECT_EQ(A[1][1], -4.0);  // -2 - 2 * 1
}

TEST(SolveLinearSystem, OneEquationAwayFromZeroTouchesOnlyItsEntry) {
  SolverMatrix A{};
  A[3][3] = -0.37;
  CoefficientVector b{};
  b[3] = 0.615;
  CoefficientVector x{};
  x.fill(7.0);
  // The first argument is the index at which the block starts, for the matrix and both vectors
  // alike. The 7.0 marks show that x is written nowhere else.
  EXPECT_TRUE(solveLinearSystem(3, 1, A, x, b));
  EXPECT_EQ(x[3], 0.615 / -0.37);
  for (int i = 0; i < static_cast<int>(x.size()); ++i) {
    if (i != 3) {
      EXPECT_EQ(x[i], 7.0) << i;
    }
  }
}

TEST(SolveLinearSystem, SingularSystemsGiveFiniteValues) {
  struct Case {
    double a[2][2];
  };
  const Case cases[] = {
      {{{1, 2}, {2, 4}}},  // dependent rows
      {{{0, 0}, {1, 1}}},  // a zero row: zero scale factor
      {{{0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SolverMatrix A{};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) A[i][j] = c.a[i][j];
    CoefficientVector b{};
    b[0] = 1;
    b[1] = 2;
    CoefficientVector x{};
    // The first system is consistent, as its second equation doubles the first, yet it counts as
    // singular too. The caller gets false, but never an infinity or NaN in x.
    EXPECT_FALSE(solveLinearSystem(0, 2, A, x, b));
    EXPECT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]));
  }
}

TEST(SolveLinearSystem, FullSizeSystemsAgainstTheirResidual) {
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    SolverMatrix A{};
    for (auto& row : A)
      for (double& a : row) a = entry(rng);
    for (int i = 0; i <= kMaxRoots; ++i) A[i][i] += 4.0;  // well conditioned
    // The solver overwrites A, so the residual needs this copy.
    const SolverMatrix original = A;
    CoefficientVector b{};
    for (int i = 0; i <= kMaxRoots; ++i) b[i] = entry(rng);
    CoefficientVector x{};
    ASSERT_TRUE(solveLinearSystem(0, kMaxRoots + 1, A, x, b));
    for (int i = 0; i <= kMaxRoots; ++i) {
      // The wider type keeps rounding in the check itself well below the 1e-13 allowed.
      long double sum = 0;
      for (int j = 0; j <= kMaxRoots; ++j) sum += static_cast<long double>(original[i][j]) * x[j];
      EXPECT_NEAR(static_cast<double>(sum), b[i], 1e-13);
    }
  }
}

}  // namespace
