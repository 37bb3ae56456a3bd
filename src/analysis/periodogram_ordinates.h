// The periodogram of a series from its Fourier coefficients.
#pragma once

#include <cstdint>

#include "core/records.h"

// From the coefficients r of realFourierTransform for the revised length n' (m = n'/2):
//   I[0] = 2n' r[0]^2,  I[m] = 2n' r[m]^2,  I[j] = 2n' (r[j]^2 + r[m+j]^2), j = 1..m-1,
// that is I(w_j) = (2/n') |sum_t x_t e^{-i w_j t}|^2 at w_j = 2 pi j / n'.
// top is the largest of I[0..m]. r and I may be the same array.
void periodogramOrdinates(const SeriesValues& r, SeriesValues& ordinates, double& top,
                          std::int16_t revisedLength);
