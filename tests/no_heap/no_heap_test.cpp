// The numeric kernels allocate nothing: every operator new and delete of this test
// program is replaced by one that counts, and each kernel is run at its largest
// size between two readings of the count.
//
// This program has a folder of its own because the replacement holds for every
// test linked with it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>

#include "analysis/autocovariances.h"
#include "analysis/fft.h"
#include "analysis/periodogram_ordinates.h"
#include "analysis/sampling_variability.h"
#include "analysis/spectral_peaks.h"
#include "analysis/sample_autocovariances.h"
#include "analysis/simulation.h"
#include "analysis/solver.h"
#include "analysis/spectral_density.h"
#include "analysis/theoretical_correlations.h"
#include "model/polynomial_roots.h"
#include "model/random_operators.h"
#include "model/root_editor.h"
#include "model/root_cycles.h"
#include "model/stability.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/terminal.h"
#include "shell/explore/move_roots_command.h"
#include "series/trend.h"
#include "core/records.h"

namespace {

// Raised by both allocation helpers below and read by allocationsDuring. Its constant initializer
// sets it before dynamic initialization begins, so a global constructor that calls operator new
// already finds a valid count.
std::atomic<long> allocations{0};

// Counts the request before trying it, so a failed allocation shows in the count too. Relaxed
// order is enough because the count guards no other memory; atomicity alone keeps increments from
// being lost.
void* countedAllocation(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory here, while operator new
  // must return a non-null pointer even for size 0; hence at least one byte is asked for.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// The counterpart for over-aligned types. It uses aligned_alloc because such a block can be given
// back with std::free, as the aligned deletes below do.
void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(alignment);
  // Rounds the size up to a multiple of the alignment, as C11 asks of aligned_alloc: 40 bytes at
  // alignment 32 give (40 + 31) / 32 * 32 = 64. Size 0 becomes one full alignment unit, so the
  // request is never for nothing.
  const std::size_t rounded = (size == 0 ? a : (size + a - 1) / a * a);
  if (void* p = std::aligned_alloc(a, rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form, so that no allocation escapes the count and every block is released
// by the allocator that made it.
void* operator new(std::size_t size) { return countedAllocation(size); }
// Goes straight to the helper rather than through the single-object form, so an array allocation
// raises the count by one.
void* operator new[](std::size_t size) { return countedAllocation(size); }
// The nothrow forms must report failure as null. The helper throws, and an exception leaving a
// noexcept function would end the program, so it is caught here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try { return countedAllocation(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try { return countedAllocation(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t a) { return countedAlignedAllocation(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return countedAlignedAllocation(size, a); }
// Catches for the same reason as the unaligned nothrow form; the attempt has been counted by then
// even when null is returned.
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try { return countedAlignedAllocation(size, a); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try { return countedAlignedAllocation(size, a); } catch (...) { return nullptr; }
}
// No delete touches the count. A kernel that allocates and frees again therefore still shows a
// difference, which a balance of live blocks would hide.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// The alignment, like the size in the sized forms, can be ignored: std::free takes blocks from
// malloc and from aligned_alloc alike.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Console output into a fixed array: writing it allocates nothing.
class FixedBuffer : public std::streambuf {
 public:
  // The put area is the whole array, so 4096 characters go in before overflow is called.
  FixedBuffer() { setp(data_, data_ + sizeof data_); }
  void rewind() { setp(data_, data_ + sizeof data_); }

 protected:
  // Called when the array is full. The put position returns to the start and the character in hand
  // is dropped, since nobody reads this output. not_eof yields a value other than end-of-file even
  // if c is end-of-file, so the stream does not see a failed write.
  int_type overflow(int_type c) override {
    rewind();
    return traits_type::not_eof(c);
  }

 private:
  char data_[4096];
};

// A constant clock, installed by the test below in place of the real one, so that seeding from the
// time of day starts from the same time on each run.
TimeOfDay fixedTime() { return {23, 41, 7}; }

// Everything a kernel reads, at the largest sizes: an ARMA(20, 20) model whose
// poles and zeros lie inside the unit circle, an unstable AR(20) operator, a series
// of kMaxPoints (10,000) values, 50 lags, the widest screen frame of 510 pixels.
struct Inputs {
  // The three operators are drawn in turn from one generator with a fixed seed, so the inputs
  // repeat from run to run. Adding, removing or reordering a draw changes the operators drawn
  // after it.
  Inputs() {
    std::mt19937 rng(20);
    const RandomOperator ar = randomOperator(rng, kMaxRoots, true, 0.3, 0.92);
    const RandomOperator ma = randomOperator(rng, kMaxRoots, true, 0.3, 0.9);
    const RandomOperator unstable = randomOperator(rng, kMaxRoots, false, 0.3, 0.9);
    model.unspecified = false;
    model.specified = true;
    model.p = kMaxRoots;
    model.q = kMaxRoots;
    // Runs through index kMaxRoots inclusive, because an operator of degree p has p + 1
    // coefficients. The auxiliary polynomial holds the same coefficients in reverse: index 0 of
    // the operator lands at index 20, and index 20 at index 0.
    for (int k = 0; k <= kMaxRoots; ++k) {
      model.alpha[k] = ar.coefficients[k].re;
      model.mu[k] = ma.coefficients[k].re;
      unstableAlpha[k] = unstable.coefficients[k].re;
      operatorCoefficients[k] = ar.coefficients[k];
      auxiliary[kMaxRoots - k] = ar.coefficients[k];
    }
    // A rising line from 12 to about 382, a steady sine, and a sine whose phase grows with the
    // square of t. The sines together take away at most 3.8, so each value stays above 8.
    for (int t = 0; t < kMaxPoints; ++t) {
      values[t] = 12.0 + 0.037 * t + 3.0 * std::sin(0.61 * t) + 0.8 * std::sin(0.137 * t * t);
      positions[t] = t;
    }
    series.empty = false;
    series.empirical = true;
    series.n = kMaxPoints;
    // Indices start at 0, so the last of the 10,000 values has index 9999.
    series.indexMax = kMaxPoints - 1;
    frame.left = 60;
    frame.right = 570;
    for (int i = 0; i <= kMaxRoots; ++i) {
      // The entries are 1 at (0, 0), 0.5 at (0, 1) and 1.013 at (1, 1). The first term alone gives
      // a positive definite matrix, and the product term cannot undo that, so the system has
      // exactly one solution.
      for (int j = 0; j <= kMaxRoots; ++j) matrix[i][j] = 1.0 / (1.0 + (i - j) * (i - j)) + 0.013 * i * j;
      rightSide[i] = 0.37 * i - 1.2;
    }
  }
  ArmaModel model;
  CoefficientVector unstableAlpha{};
  ComplexPolynomial operatorCoefficients{};
  ComplexPolynomial auxiliary{};
  SeriesInfo series;
  SeriesValues values{};
  SeriesValues positions{};
  PlotFrame frame;
  SolverMatrix matrix{};
  CoefficientVector rightSide{};
};

// Built on the first call and kept for the run. Building may allocate, so the test calls this once
// before it starts counting. The reference is const, so a kernel that needs to change its input
// must copy it.
const Inputs& inputs() {
  static const Inputs once;
  return once;
}

// Results of the kernels; static, so that no kernel's result lands on the heap.
volatile int benchmarkSink = 0;

// The kernels also hand data to one another through this object: gamma goes on to the correlations
// and Durbin-Levinson, fourier to the periodogram, and roots to describeRoots. Being global, it
// exists before the first count is read.
struct Results {
  CoefficientVector gamma, rho, pc, phi, sample, sAlpha, sMu, solution;
  double extent, top;
  SpectralOrdinates ordinates;
  SeriesInfo record, trendInfo, residInfo;
  SeriesValues fourier, periodogram, trend, residuals, fitted, simulated;
  ComplexPolynomial scratch;
  RootList roots;
  PolarRootList polar;
  SolverMatrix matrix;
  StabilityVerdict verdict;
  RandomState random;
  bool flag;
  TheoreticalCorrelations correlations;
} results;

void runTheoreticalAutocovariances() { theoreticalAutocovariances(inputs().model, results.gamma, 50); }
void runAutocorrelations() { autocorrelations(50, results.rho, results.gamma, results.extent); }
void runPartialAutocorrelations() {
  partialAutocorrelations(50, results.gamma, results.pc, results.extent);
}
// Reads the gamma that runTheoreticalAutocovariances left, so it has to come later in the table.
void runDurbinLevinson() { durbinLevinson(results.gamma, 50, results.phi, results.pc); }
void runSampleAutocovariances() {
  sampleAutocovariances(50, inputs().series, inputs().values, results.sample);
}
// Of the series, remembered, and of the series scaled where its squares would underflow.
SeriesValues scaledValues{};
// The repeated call measures the remembered case beside the first. Scaling by 2^-900 turns a value
// of 8 into 2^-897, still an ordinary double, but its square 2^-1794 lies far below the smallest
// double, about 2^-1074.
void runSampleAutocovariancesForCorrelations() {
  sampleAutocovariancesForCorrelations(50, inputs().series, inputs().values, results.sample);
  sampleAutocovariancesForCorrelations(50, inputs().series, inputs().values, results.sample);
  for (int i = 0; i < kMaxPoints; ++i) scaledValues[i] = std::ldexp(inputs().values[i], -900);
  sampleAutocovariancesForCorrelations(50, inputs().series, scaledValues, results.sample);
}
void runCoefficientAutocovariances() {
  coefficientAutocovariances(inputs().model.mu, results.sMu, inputs().model.q);
  coefficientAutocovariances(inputs().model.alpha, results.sAlpha, inputs().model.p);
}
void runSpectralDensityCurve() {
  spectralDensityCurve(spectralModelOf(inputs().model), results.ordinates, inputs().frame,
                       results.record);
}
void runTheoreticalCorrelations() {
  theoreticalCorrelations(inputs().model, 50, results.correlations);
}
// Calls twice with the same model and lag count, so the count covers the repeated request as well
// as the first.
void runRememberedTheoreticalCorrelations() {
  rememberedTheoreticalCorrelations(inputs().model, 50, results.correlations);
  rememberedTheoreticalCorrelations(inputs().model, 50, results.correlations);
}
void runSpectralOrdinate() { results.top = spectralOrdinate(spectralModelOf(inputs().model), 0.37); }
void runRealFourierTransform() {
  std::int16_t n = kMaxPoints;
  realFourierTransform(inputs().values, results.fourier, n);
}
// Works on the transform left in results.fourier by runRealFourierTransform.
void runPeriodogramOrdinates() {
  periodogramOrdinates(results.fourier, results.periodogram, results.top, 500);
}
void runComputeTrend() {
  computeTrend(kMaxTrendDegree, inputs().series, results.trendInfo, results.residInfo,
               inputs().values, results.trend, results.residuals);
}
void runOrthogonalPolynomialFit() {
  orthogonalPolynomialFit(inputs().positions, inputs().values, kMaxPoints - 1, kMaxTrendDegree,
                          results.fitted);
}
void runSimulateArma() {
  simulateArma(inputs().model, kMaxPoints, results.simulated, results.random);
}
void runSimulateArmaFirstDraw() {
  results.random.seed = -5;  // seeded from the time of day on its first draw
  simulateArma(inputs().model, kMaxPoints, results.simulated, results.random);
}
// Is given the reversed coefficients, whereas coefficientsToRoots below takes those of the
// operator itself.
void runFindAllRoots() {
  findAllRoots(kMaxRoots, inputs().auxiliary, results.scratch, results.roots);
}
void runCoefficientsToRoots() {
  coefficientsToRoots(kMaxRoots, inputs().operatorCoefficients, results.roots, results.polar);
}
// The assignment is part of the measured run, so the verdict, with its reduction rows and stray
// roots, must also be copied without the heap.
void runTestStabilityStable() { results.verdict = testStability(inputs().model.alpha, kMaxRoots); }
void runTestStabilityUnstable() {
  results.verdict = testStability(inputs().unstableAlpha, kMaxRoots);
}
// The tables of the sampling variability are the caller's: made here, before counting.
CorrelationSamples correlationTable;
PeriodogramSamples periodogramTable;
void runCorrelationVariability() {
  CorrelationVariability v;
  correlationVariability(inputs().model, CorrelationKind::partial, 500, 20, 50, results.gamma,
                         results.random, correlationTable, v);
}
void runPeriodogramVariability() {
  PeriodogramVariability v;
  periodogramVariability(inputs().model, 500, 20, results.random, periodogramTable, v);
}
// Storing the count in a volatile makes the result observable, so the compiler cannot drop the
// computation as unused.
void runSpectralPeaks() {
  const SpectralPeaks peaks =
      spectralPeaks(inputs().model.alpha, inputs().model.p, inputs().model.mu, inputs().model.q);
  benchmarkSink = peaks.count;
}
// Reads results.roots, so the root-finding kernels must have run before it.
void runDescribeRoots() { benchmarkSink = describeRoots(results.roots, kMaxRoots).count; }
// The matrix is copied first because inputs() is const; the copy also gives each run the same
// starting matrix, whatever the previous one left there. The copy is counted with the solve.
void runSolveLinearSystem() {
  results.matrix = inputs().matrix;
  results.flag = solveLinearSystem(0, kMaxRoots + 1, results.matrix, results.solution,
                                   inputs().rightSide);
}

// A plain function pointer, which a lambda without captures also converts to. A std::function
// might allocate by itself and disturb the measurement.
struct Kernel {
  const char* name;
  void (*run)();
};

// In this order each kernel finds the results of the ones before it.
const Kernel kKernels[] = {
    {"theoreticalAutocovariances", runTheoreticalAutocovariances},
    {"autocorrelations", runAutocorrelations},
    {"partialAutocorrelations", runPartialAutocorrelations},
    {"durbinLevinson", runDurbinLevinson},
    {"sampleAutocovariances", runSampleAutocovariances},
    {"sampleAutocovariancesForCorrelations", runSampleAutocovariancesForCorrelations},
    {"coefficientAutocovariances", runCoefficientAutocovariances},
    {"spectralDensityCurve", runSpectralDensityCurve},
    {"spectralOrdinate", runSpectralOrdinate},
    {"theoreticalCorrelations", runTheoreticalCorrelations},
    {"rememberedTheoreticalCorrelations", runRememberedTheoreticalCorrelations},
    {"realFourierTransform", runRealFourierTransform},
    {"periodogramOrdinates", runPeriodogramOrdinates},
    {"computeTrend", runComputeTrend},
    {"orthogonalPolynomialFit", runOrthogonalPolynomialFit},
    {"simulateArma", runSimulateArma},
    {"simulateArma seeding itself", runSimulateArmaFirstDraw},
    {"findAllRoots", runFindAllRoots},
    {"coefficientsToRoots", runCoefficientsToRoots},
    {"testStability of a stable operator", runTestStabilityStable},
    {"testStability of an unstable operator", runTestStabilityUnstable},
    {"solveLinearSystem", runSolveLinearSystem},
    {"correlationVariability", runCorrelationVariability},
    {"periodogramVariability", runPeriodogramVariability},
    {"spectralPeaks", runSpectralPeaks},
    {"describeRoots", runDescribeRoots},
};

// The difference of two readings, so allocations made earlier do not matter: with 40 before and 41
// after, the result is 1.
long allocationsDuring(void (*run)()) {
  const long before = allocations.load();
  run();
  return allocations.load() - before;
}

// The control allocation comes first and is an ASSERT: if the replaced operators were not in
// effect, the zeros expected further down would prove nothing. Whatever may allocate in the setup,
// such as the streams, the terminal and the inputs, is made before the loop.
TEST(NumericKernels, AllocateNothing) {
  // the count sees an allocation made here
  ASSERT_EQ(allocationsDuring([] { delete new int(7); }), 1);

  FixedBuffer buffer;
  std::ostream out(&buffer);
  std::istringstream in;
  Terminal console(in, out, TerminalMode::plain);
  Terminal* previousTerminal = installTerminal(&console);
  const TimeOfDaySource previousSource = setTimeOfDaySource(fixedTime);
  inputs();

  // EXPECT rather than ASSERT lets the remaining kernels run after one has failed, and makes sure
  // the restoring lines below are reached.
  for (const Kernel& kernel : kKernels) {
    EXPECT_EQ(allocationsDuring(kernel.run), 0) << kernel.name;
  }

  // The clock and terminal are put back before the function ends, because console, buffer and the
  // streams are locals and the installed pointer would otherwise outlive them.
  setTimeOfDaySource(previousSource);
  installTerminal(previousTerminal);
}

// The redraw of moved roots at its largest: the four views of an ARMA(20,20) at 50
// lags, each key a new model, drawn on the canvas of an open (headless) window.
MovedRootsPicture* picture = nullptr;
// A measured function takes no arguments, so it reaches the picture and the editor through these
// pointers. They own nothing; the test's unique_ptrs do.
RootEditor* movedRoots = nullptr;

// The editor keeps its state between keys, so each key acts on the model left by the one before.
// nextRoot moves the selection, and convert then applies to the newly selected root.
void runMovedRootsRedraws() {
  const RootAction keys[] = {RootAction::modulusUp, RootAction::argumentUp, RootAction::nextRoot,
                             RootAction::convert, RootAction::modulusDownLarge};
  for (const RootAction key : keys) {
    applyRootAction(*movedRoots, key);
    redrawMovedRoots(*movedRoots, 50, Conventions{}, "held", *picture);
  }
}

// The picture and editor are made on the heap before counting starts, so their own allocations
// stay out of the result.
TEST(MovedRoots, EachRedrawAllocatesNothing) {
  auto madePicture = std::make_unique<MovedRootsPicture>();
  auto madeEditor = std::make_unique<RootEditor>();
  picture = madePicture.get();
  movedRoots = madeEditor.get();
  // ten pairs each of poles and zeros
  for (int i = 0; i < 10; ++i) {
    // The poles run from (0.5, 8) to (0.86, 161) and the zeros from (0.3, 12) to (0.75, 156). No
    // pole has the same pair of numbers as a zero.
    movedRoots->poles.root[static_cast<std::size_t>(i)] = EditedRoot{0.5 + 0.04 * i, 8.0 + 17 * i, true};
    movedRoots->zeros.root[static_cast<std::size_t>(i)] = EditedRoot{0.3 + 0.05 * i, 12.0 + 16 * i, true};
  }
  movedRoots->poles.count = movedRoots->zeros.count = 10;
  movedRoots->selected = 0;
  // Set before InitGraph, so that the window it opens is already the headless one.
  forceHeadless(true);
  int driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  // the first drawing makes what the library keeps for the run
  redrawMovedRoots(*movedRoots, 50, Conventions{}, "", *picture);
  // Counts five redraws together, one for each key, so a single allocation in any of them fails
  // the test.
  EXPECT_EQ(allocationsDuring(runMovedRootsRedraws), 0);
  // the keys made a pair of poles one real pole
  EXPECT_EQ(picture->model.p, 19);
  // The ten pairs of zeros are untouched and still give 20, while the poles are nine pairs and one
  // real root, 18 + 1 = 19. This shows that the keys really changed the model being drawn.
  EXPECT_EQ(picture->model.q, 20);
  CloseGraph();
  forceHeadless(false);
}

}  // namespace
