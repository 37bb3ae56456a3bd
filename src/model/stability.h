// The stability test of an autoregressive operator, in the manner of Jury.
#pragma once

#include <cstdint>

#include "shell/program_state.h"

// True when every root of alpha[0] + alpha[1] z + ... + alpha[p] z^p lies outside
// the unit circle (every root of its auxiliary polynomial inside it). Writes each
// failed condition as it goes and does not stop at the first:
//   |alpha[0]| <= |alpha[p]|   "Abs(alpha[0]) <= Abs(alpha[p]): stable is false"
//   q(1) <= 0                  "q(1) <= 0: stable is false"
//   q(-1) <= 0                 " q(-1) <= 0: stable is false"
// When these pass and p > 2 it writes "    The polynomial has passed the
// preliminary tests" and an empty line, then reduces the polynomial degree by
// degree down to 2 and writes "    THE POLYNOMIAL IS UNSTABLE" and an empty line
// for each reduced polynomial with |first| <= |last|. Equality counts as failure,
// so p = 0 is never stable. p must lie within 0..50.
bool testStability(CoefficientVector alpha, std::int16_t p);
