// How far the sample correlations and the periodogram of series drawn from a
// model stray from the model's own: K series of n values are simulated from the
// long-period stream (random_stream.h, through simulateArmaFromStream), each
// sample from where the last one ended, and at every lag (or Fourier frequency) the
// band that holds 90% of the K sample values is found, from the 5% to the 95%
// quantile (R's quantile type 7: linear between the order statistics at
// h = (K - 1) p).
//
// The sample tables are large (up to 1000 samples at each of 51 lags or 251
// frequencies); the caller provides them, so nothing here allocates.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

inline constexpr std::int16_t kFewestSamples = 10;
inline constexpr std::int16_t kMostSamples = 1000;
inline constexpr std::int16_t kShortestSample = 16;
inline constexpr std::int16_t kLongestSample = 500;

// The p quantile (0 <= p <= 1) of x[0..count-1], type 7; sorts x in place.
double sampleQuantile(double* x, int count, double p);

// Bartlett's band for the sample autocorrelation at lag k of n values when the
// true ones beyond lag k - 1 are zero: band[k] = 1.96 sqrt((1 + 2 sum_{j<k} rho_j^2) / n),
// sum over j = 1..k-1, for k = 1..L (band[0] = 0).
void bartlettBand(const CoefficientVector& rho, std::int16_t lags, std::int16_t n,
                  CoefficientVector& band);

// The band +-1.96 / sqrt(n) at every lag 1..L, for partial autocorrelations.
void partialBand(std::int16_t lags, std::int16_t n, CoefficientVector& band);

// samples[k][s]: the sample correlation at lag k of sample s.
using CorrelationSamples = std::array<std::array<double, kMostSamples>, kMaxLag + 1>;

struct CorrelationVariability {
  CoefficientVector low{};   // 5% quantile at lags 1..L
  CoefficientVector high{};  // 95% quantile
  // How many of the K values at each lag, and in all, lie outside the band given.
  std::array<std::int32_t, kMaxLag + 1> outsideAtLag{};
  std::int32_t outside = 0;
  std::int32_t total = 0;
  bool finite = true;  // every sample correlation was a number
};

// K series of n values from the model (n held to 16..500, K to 10..1000, L to
// 1..50), the sample correlations of the kind asked (sample autocovariances with
// divisor n, then autocorrelations or Durbin-Levinson), their 5-95% bands, and the
// count of values with |r_k| > band[k]. A constant sample (a model of no noise)
// has correlations 0.
void correlationVariability(const ArmaModel& model, CorrelationKind kind, std::int16_t n,
                            std::int16_t samples, std::int16_t lags,
                            const CoefficientVector& band, RandomState& random,
                            CorrelationSamples& table, CorrelationVariability& result);

// The outside counts split by what the band's test should find at each lag: the
// lags whose theoretical value lies within a tenth of the band's half-width of 0
// (|theory[k]| <= band[k] / 10), where a value outside the band rejects a true
// zero and the share outside is the test's size; and the other lags, where it
// rejects a false zero and the share is the test's power.
struct OutsideShares {
  std::int16_t zeroLags = 0;  // lags whose theoretical value is taken as 0
  std::int32_t zeroOutside = 0;
  std::int32_t zeroTotal = 0;
  std::int16_t otherLags = 0;
  std::int32_t otherOutside = 0;
  std::int32_t otherTotal = 0;
};

// Each lag 1..L (L held to 1..50) of `v`, with its `samples` values, in one part.
OutsideShares splitOutsideShares(const CorrelationVariability& v, const CoefficientVector& theory,
                                 const CoefficientVector& band, std::int16_t lags,
                                 std::int16_t samples);

// A theoretical value counts as 0 within this share of the band's half-width.
inline constexpr double kZeroShareOfBand = 0.1;

// The Fourier frequencies of a periodogram: j = 0..n'/2 for n' <= 500.
inline constexpr int kMaxOrdinatesOfPeriodogram = kLongestSample / 2 + 1;
using PeriodogramSamples =
    std::array<std::array<double, kMostSamples>, kMaxOrdinatesOfPeriodogram>;

// For a periodogram ordinate I_j of a Gaussian series at an inner Fourier
// frequency, I_j / (2 f(w_j)) is close to an exponential variable of mean 1 (the
// periodogram is twice the density in expectation): 90% of the ordinates lie
// between 2f (-ln 0.95) and 2f (-ln 0.05).
inline constexpr double kExponentialLow = 0.051293294387550533;   // -ln 0.95
inline constexpr double kExponentialHigh = 2.9957322735539909;    // -ln 0.05

struct PeriodogramVariability {
  std::int16_t revisedLength = 0;  // n', the length the periodogram uses
  std::int16_t ordinates = 0;      // n'/2 + 1, at w_j = 2 pi j / n'
  SeriesValues low{};              // 5% quantile of I_j
  SeriesValues high{};             // 95% quantile
  SeriesValues expected{};         // 2 f(w_j), the periodogram's expectation
  // Inner ordinates (j = 1..n'/2 - 1) outside 2f (-ln 0.95) .. 2f (-ln 0.05).
  std::int32_t outside = 0;
  std::int32_t total = 0;
  bool finite = true;
};

// K series of n values from the model and their periodograms (periodogram
// command's form: the simulated series is not centred, n trimmed to n'), the
// 5-95% band of each ordinate and the count of inner ordinates outside the band
// that holds 90% of them in theory.
void periodogramVariability(const ArmaModel& model, std::int16_t n, std::int16_t samples,
                            RandomState& random, PeriodogramSamples& table,
                            PeriodogramVariability& result);
