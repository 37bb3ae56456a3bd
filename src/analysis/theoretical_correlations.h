// The theoretical autocorrelations and partial autocorrelations of the model, to
// the accuracy of a double, or a verdict that a double cannot hold them.
//
// Near the unit circle the steps of theoreticalAutocovariances and durbinLevinson
// lose about log10 of the system's condition in digits (a triple root at 0.999
// loses 19), so in double they give partial autocorrelations past -1.25 and bars
// thousands of points tall. Here the same steps run from what is exact about each
// operator (its roots as typed, multiplied out, or its coefficients; see
// OperatorForm) in two precisions: extended (64 bits) and __float128 (113 bits).
// Their rounding errors grow with the same condition, so the difference of the two
// results measures the first one's error, and the second one's error is that
// difference times 2^-49, the ratio of their units. The second is kept when the
// difference stays within kLinearRegime, where that first-order measure holds;
// otherwise no double is trusted. Correlations do not depend on the noise
// variance, and the wider exponent range leaves no autocovariance too large.
//
// __float128 is arithmetic in software, some fifty times slower than extended
// precision, and well-conditioned models do not need it. When every root typed
// (not the coefficient form) lies within 0.9 of the origin, the same steps in
// double are taken as well, and their difference from the extended ones measures
// the condition the same way: when it is at most 2^-44 the extended result is kept
// (within 2^-50 of the model's, far inside the linear regime where the __float128
// check would agree with it). Other models are checked in __float128. The
// verdicts are the same either way.
//
// Where the compiler has no __float128 but a long double of 113 bits, the pair is
// double and long double, which refuses more models.
#pragma once

#include <cstdint>

#include "core/records.h"

enum class CorrelationVerdict : std::uint8_t {
  held,              // rho and pc are within 2^-50 of the model's
  notRepresentable,  // a pole on or outside the circle, and no positive finite variance
  beyondDouble,      // poles inside, but the precisions fail or disagree: roots too
                     // near the unit circle
};

struct TheoreticalCorrelations {
  CoefficientVector rho{};  // rho[0] = 1, rho[1..L]
  double rhoDepth = 0.0;    // the negative extent of rho[1..L]
  CoefficientVector pc{};   // pc[0] = 1, pc[1..L], in the sign of alpha (autocovariances.h)
  double pcDepth = 0.0;
};

// The largest difference between the two precisions' results that is accepted.
inline constexpr double kLinearRegime = 1.0 / 64;

// rho and pc of lags 0..L (L cut to 0..50, orders to 0..20) and their negative
// extents; every |value| <= 1 when held. Otherwise out is left zero.
CorrelationVerdict theoreticalCorrelations(const ArmaModel& model, std::int16_t L,
                                           TheoreticalCorrelations& out);

// The same with the check in both precisions always taken: the reference that the
// models kept in extended precision are tested against.
CorrelationVerdict checkedTheoreticalCorrelations(const ArmaModel& model, std::int16_t L,
                                                  TheoreticalCorrelations& out);

// The same, remembered for the last model and lag count: a session draws its ACF
// and PACF, alone and beside a sample, from one computation, the costliest of a
// correlogram. The verdict and out are those theoreticalCorrelations gives.
CorrelationVerdict rememberedTheoreticalCorrelations(const ArmaModel& model, std::int16_t L,
                                                     TheoreticalCorrelations& out);
