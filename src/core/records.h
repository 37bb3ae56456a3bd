// The records every floor of the program shares, and their fixed capacities.
//
// Plain structs with fixed-size members: nothing here allocates, and each floor
// receives the records it reads and writes by reference.
#pragma once

#include <array>
#include <cstdint>

#include "core/text.h"

// Fixed capacities.
inline constexpr int kMaxRoots = 20;     // roots per operator; model orders are 0..20
inline constexpr int kMaxLag = 50;       // lags of every correlogram
// Values of a series, index 0..9999: the longest series of the course read whole
// (treering, 7,980 annual values; sunspots, 2,820 monthly ones) with room to spare,
// and still a count that the 16-bit fields n, lags and FFT lengths hold. An array
// of them is 78 KiB: records and kernels keep fixed arrays of this size.
inline constexpr int kMaxPoints = 10000;
inline constexpr int kShuffleSize = 101; // the random generator's shuffle table, index 0..100

struct Complex {
  double re;
  double im;
  bool operator==(const Complex&) const = default;
};

// A root in polar form; the argument is in degrees.
struct PolarRoot {
  double argument;
  double modulus;
  bool operator==(const PolarRoot&) const = default;
};

// Coefficients alpha[0..p], mu[0..q], and every autocovariance, autocorrelation
// and partial-autocorrelation sequence: lag k is entry k.
using CoefficientVector = std::array<double, kMaxLag + 1>;
// The linear solver's matrix, rows and columns 0..20.
using SolverMatrix = std::array<std::array<double, kMaxRoots + 1>, kMaxRoots + 1>;
// Entry k is the coefficient of z^k.
using ComplexPolynomial = std::array<Complex, kMaxRoots + 1>;
// Roots 1..20; entry 0 is not used.
using RootList = std::array<Complex, kMaxRoots + 1>;
using PolarRootList = std::array<PolarRoot, kMaxRoots + 1>;
using SeriesValues = std::array<double, kMaxPoints>;

// How an operator was given, so that a computation can start from what is exact:
// its coefficients (its roots are then the root finder's approximations), or its
// roots as typed in polar or in Cartesian form (its coefficients are then their
// product rounded to double, which near the unit circle moves a multiple root far).
enum class OperatorForm : std::uint8_t { coefficients, polarRoots, cartesianRoots };

// Which correlations a command computes or shows: the autocorrelations or the
// partial autocorrelations.
enum class CorrelationKind : std::uint8_t { autocorrelation, partial };

// The conventions a run shows its results in, chosen on the command line. The
// program's own partial autocorrelations have the sign of alpha[k], the negative
// of R's pacf() and of the textbooks'; with textbookSigns they are shown with
// R's sign. With logSpectra the spectra (the spectral density, the periodogram, the
// smoothed estimates, the envelopes of sampled periodograms) are drawn on a
// logarithmic ordinate. With axisTitles the graphs' figure files carry the titles
// of their axes; the program sets it unless started with --no-axis-titles, and a
// record made without the command line has the figures' plain look.
struct Conventions {
  bool textbookSigns = false;
  bool logSpectra = false;
  bool axisTitles = false;
};

// The ARMA model alpha(L) y(t) = mu(L) e(t). The roots are those of the auxiliary
// polynomial alpha[0] z^p + ... + alpha[p] (reciprocals of the operator's roots),
// so a stationary model has its poles inside the unit circle.
struct ArmaModel {
  bool unspecified = true;
  bool specified = false;
  double noiseVariance = 1.0;
  double mean = 0.0;  // of the series the model describes: alpha(L)(y(t) - mean) = mu(L)e(t)
  std::int16_t p = 0;
  std::int16_t arPairs = 0;
  std::int16_t q = 0;
  std::int16_t maPairs = 0;
  CoefficientVector alpha{};
  CoefficientVector mu{};
  RootList poles{};
  RootList zeros{};
  PolarRootList polarPoles{};
  PolarRootList polarZeros{};
  OperatorForm poleForm = OperatorForm::coefficients;
  OperatorForm zeroForm = OperatorForm::coefficients;
  bool operator==(const ArmaModel&) const = default;
};

// What has been done to a series since it was read or simulated, in order, so that
// its caption can say the whole chain and its transforms can be undone: each step
// with its parameter (a Box-Cox lambda, a difference's lag, a trend's degree), and
// for each difference the values it dropped (the first lag values of the series
// before it, which rebuild that series from the differences). A difference at lag s
// leaves n - s values, so the values dropped by the whole chain are fewer than
// the series held when read.
inline constexpr int kMaxTransformSteps = 32;

enum class TransformKind : std::uint8_t {
  logarithm,           // natural logarithms
  difference,          // y(t) - y(t - lag); lag 1 for first and second differences
  seasonalDifference,  // y(t) - y(t - lag) at the seasonal lag the user gave
  squareRoot,
  boxCox,              // (y^lambda - 1) / lambda, log y for lambda 0
  trendRemoved,        // replaced by the residuals of a polynomial trend of degree lag
};

struct TransformStep {
  TransformKind kind = TransformKind::logarithm;
  double lambda = 0.0;        // boxCox only
  std::int16_t lag = 0;       // differences: their lag; trendRemoved: the degree
  std::int16_t firstDropped = 0;  // differences: where their dropped values begin
  bool operator==(const TransformStep&) const = default;
};

struct TransformChain {
  std::int16_t count = 0;
  std::array<TransformStep, kMaxTransformSteps> step{};
  // The seasonal period of the index the series was read with (4 or 12), kept when
  // a difference renumbers the index 0, 1, 2, ...; 0 when it had none or is not known.
  std::int16_t period = 0;
  // False once a trend was removed with no room left for its step: the chain then no
  // longer says all that was done, and cannot be undone.
  bool complete = true;
  std::int16_t droppedCount = 0;
  std::array<double, kMaxPoints> dropped{};
};

struct SeriesInfo {
  bool empty = true;
  bool empirical = false;
  bool simulated = false;
  bool logsTaken = false;
  std::int16_t differences = 0;
  std::int16_t frequency = 0;  // 1 annual, 4 quarterly, 12 monthly, 9 other
  std::int16_t n = 0;
  Text name = "an unnamed series";
  double indexMax = 0.0;
  double indexMin = 0.0;
  double valueMax = 0.0;
  double valueMin = 0.0;
  double mean = 0.0;
  double axisValueTop = 0.0;
  double axisValueBottom = 0.0;
  double axisIndexFirst = 0.0;
  double axisIndexLast = 0.0;
  TransformChain transforms;
};

// A graph frame: window pixels (y downwards) for the screen, points for the page.
// The origin is 32-bit: a page frame of values far from zero in a narrow range
// puts its origin far outside the box.
struct PlotFrame {
  bool drawXAxis = true;
  bool drawYAxis = true;
  bool drawBox = true;
  bool drawScales = true;
  std::int32_t originX = 0;
  std::int32_t originY = 0;
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::int16_t centreX = 0;
  std::int16_t centreY = 0;
};

struct OutputOptions {
  bool wantPostScript = false;
  bool wantTeXtures = false;
  std::int16_t figureNumber = 1;
  bool pageParametersPending = true;
};

// The long-period generator of the Monte Carlo items (analysis/random_stream.h):
// the four words of xoshiro256**, whether they have been seeded, and the second
// normal deviate of the last polar pair, kept for the next draw.
struct StreamState {
  std::array<std::uint64_t, 4> word{};
  bool seeded = false;
  bool spareHeld = false;
  double spare = 0.0;
};

// The random generators' state. The shuffled congruential generator of the
// simulated series (analysis/simulation.h): a seed below 0 means not yet seeded
// (the first draw seeds it from the time of day, or from chosenSeed when that is 0
// or more), and the shuffle table it fills. The long-period stream of the Monte
// Carlo items, seeded the same way on its own first draw.
struct RandomState {
  std::int32_t seed = -5;
  std::array<std::int32_t, kShuffleSize> shuffleTable{};
  std::int32_t chosenSeed = -1;  // the seed of the command line, or -1 for the clock
  StreamState stream;
};
