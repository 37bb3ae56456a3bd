// Linear equations A x = b by Gaussian elimination with scaled partial pivoting.
#pragma once

#include <cstdint>

#include "core/records.h"

// Solves the n equations in rows and columns lo..hi = lo + n - 1 (within 0..20) of A.
// Row i of A holds the coefficients of equation i. The row interchanges are kept
// in a permutation: each row is scaled once by its largest |A[i][j]|, and the
// pivot of column k is the remaining row with the largest scaled entry there
// (strictly larger wins, so of equal rows the one first in order keeps it).
// On return A holds the multipliers and the upper triangle in permuted row order;
// x[lo..hi] holds the solution and no other entry of x is touched; b is a copy.
//
// Returns false for a singular system (a pivot of zero): the unknowns that
// depend on it are then set to 0, and nothing is divided by zero. A range that
// does not lie within 0..20 solves nothing (false; n <= 0 is an empty system, true).
bool solveLinearSystem(std::int16_t lo, std::int16_t n, SolverMatrix& A, CoefficientVector& x,
                       CoefficientVector b);
