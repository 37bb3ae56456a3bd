// Spectral estimates of a series on this program's scales: the periodogram
// I(w) = (2/n') |sum_t x(t) e^(-iwt)|^2 of its trimmed length n' (twice R's
// untapered spec.pgram), smoothed by modified Daniell kernels; and the spectrum of
// the autoregression AIC chooses, 2 v / |alpha(e^iw)|^2 with v its innovations
// variance (twice R's spec.ar), so that both stand over the periodogram.
//
// As R's spec.pgram(x, spans, taper = 0, detrend = FALSE, fast = FALSE) of the
// n' values: the modified Daniell kernel of span s has half-width m = s %/% 2 and
// weights 1/(2m) at lags -m+1..m-1 and 1/(4m) at -m and m; several spans give the
// convolution of their kernels, of half-width M. The periodogram is continued
// around the circle (P(n' - j) = I(j)), its value at frequency 0 replaced by the
// mean of its two neighbours (I(1)), and
//   S(j) = sum_{k=-M..M} K(k) P((j + k) mod n'),   j = 1..n'/2.
// Its degrees of freedom are df = 2 / sum_k K(k)^2 and its bandwidth, in cycles
// per unit of the index (R's, for a series of frequency 1),
//   sqrt(sum_k (1/12 + k^2) K(k)) / n';
// the 95% interval of the spectrum at each frequency is
//   [df S / chi2_{df}(0.975), df S / chi2_{df}(0.025)].
#pragma once

#include <array>
#include <span>

#include "core/records.h"

inline constexpr int kMaxSpans = 8;
// Half-widths up to this: the widest kernel reaches as far as half the longest series.
inline constexpr int kMaxKernelReach = 250;

struct DaniellKernel {
  int reach = 0;                                  // M
  std::array<double, kMaxKernelReach + 1> weight{};  // K(0..M); K(-k) = K(k)
  double degreesOfFreedom = 0.0;
  double bandwidthTimesLength = 0.0;  // sqrt(sum (1/12 + k^2) K(k)); divide by n'
};

// The kernel of the spans (each at least 3; their half-widths together at most
// kMaxKernelReach); false otherwise.
bool modifiedDaniell(std::span<const int> spans, DaniellKernel& kernel);

// S(0..m) from the periodogram I[0..m] of revised length n' = 2m (S(0) as the
// same sum, the value R leaves out); the kernel must reach less than n'.
void smoothPeriodogram(const SeriesValues& ordinates, int revisedLength,
                       const DaniellKernel& kernel, SeriesValues& smoothed);

// The factors of the 95% interval: lower = df / chi2_{df}(0.975), upper = df /
// chi2_{df}(0.025).
void intervalFactors(double degreesOfFreedom, double& lower, double& upper);

// The autoregression that AIC chooses (randomness_tests.h: aicAutoregressionOrder),
// its coefficients in R's sign, phi(1..p), and R's var.pred.
struct AicAutoregression {
  bool found = false;
  int order = 0;
  std::array<double, 21> phi{};
  double variance = 0.0;
};
AicAutoregression aicAutoregression(std::span<const double> x);

// 2 v / |1 - sum_j phi(j) e^(-ijw)|^2 at w in radians.
double autoregressiveSpectrum(const AicAutoregression& fit, double omega);
