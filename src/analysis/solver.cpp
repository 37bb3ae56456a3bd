#include "analysis/solver.h"

#include <array>
#include <cmath>

namespace {

constexpr int kRows = kMaxRoots + 1;

// |value| / scale, with a row of zeros counting as 0 rather than 0/0.
double scaledMagnitude(double value, double scale) {
  return scale == 0.0 ? 0.0 : std::fabs(value) / scale;
}

}  // namespace

bool solveLinearSystem(std::int16_t lo, std::int16_t n, SolverMatrix& A, CoefficientVector& x,
                       CoefficientVector b) {
  const int first = lo;
  const int last = lo + n - 1;
  if (n <= 0 || first < 0 || last >= kRows) return n <= 0;

  std::array<std::int16_t, kRows> perm{};
  std::array<double, kRows> scale{};
  bool regular = true;

  // scale[i] = max_j |A[i][j]|, from the matrix as given
  for (int i = first; i <= last; ++i) {
    perm[i] = static_cast<std::int16_t>(i);
    scale[i] = 0.0;
    for (int j = first; j <= last; ++j) {
      if (std::fabs(A[i][j]) > scale[i]) scale[i] = std::fabs(A[i][j]);
    }
  }

  for (int k = first; k < last; ++k) {
    double pivot = A[perm[k]][k];
    for (int i = k + 1; i <= last; ++i) {
      if (scaledMagnitude(pivot, scale[perm[k]]) < scaledMagnitude(A[perm[i]][k], scale[perm[i]])) {
        pivot = A[perm[i]][k];
        const std::int16_t t = perm[i];
        perm[i] = perm[k];
        perm[k] = t;
      }
    }
    if (pivot == 0.0) {
      // the column is zero in every remaining row: nothing to eliminate
      regular = false;
      for (int i = k + 1; i <= last; ++i) A[perm[i]][k] = 0.0;
      continue;
    }
    // row perm[i] -= f row perm[k], f = A[perm[i]][k] / pivot kept in its place
    for (int i = k + 1; i <= last; ++i) {
      const double f = A[perm[i]][k] / pivot;
      for (int j = k + 1; j <= last; ++j) A[perm[i]][j] = A[perm[i]][j] - f * A[perm[k]][j];
      A[perm[i]][k] = f;
    }
  }

  // forward substitution: x[i] = b[perm[i]] - sum_{j < i} x[j] L[i][j]
  for (int i = first; i <= last; ++i) {
    x[i] = b[perm[i]];
    for (int j = i - 1; j >= first; --j) x[i] = x[i] - x[j] * A[perm[i]][j];
  }
  // back substitution: x[i] = (x[i] - sum_{j > i} x[j] U[i][j]) / U[i][i]
  for (int i = last; i >= first; --i) {
    for (int j = i + 1; j <= last; ++j) x[i] = x[i] - x[j] * A[perm[i]][j];
    if (A[perm[i]][i] == 0.0) {
      regular = false;
      x[i] = 0.0;
    } else {
      x[i] = x[i] / A[perm[i]][i];
    }
  }
  return regular;
}
