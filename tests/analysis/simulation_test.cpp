#include "analysis/simulation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/autocovariances.h"
#include "analysis/sample_autocovariances.h"
#include "platform/terminal/terminal.h"

namespace {

// Turns an integer of the shuffle table into a deviate: 576973 * 1.400512e-6 is about 0.80806.
constexpr double kScale = 1.400512e-6;

// Replaces the time of day for one test.
class FixedClock {
 public:
  // The old source is kept for the destructor to put back. Clocks must therefore end in the
  // reverse order of their creation, which scopes ensure.
  explicit FixedClock(TimeOfDaySource source) : previous_(setTimeOfDaySource(source)) {}
  ~FixedClock() { setTimeOfDaySource(previous_); }

 private:
  TimeOfDaySource previous_;
};

TimeOfDay seedOne() { return TimeOfDay{0, 0, 2}; }  // 60 * 2 / 100 rounds down to 1
// Hundredths become sixtieths of a second, 60 * 99 / 100 = 59 rounded down, so this time gives the
// largest seed a clock can yield.
TimeOfDay lastSecondOfTheHour() { return TimeOfDay{59, 59, 99}; }

// Both lists start with the coefficient at lag 0, so the order is the size less one and neither
// list may be empty. The autoregressive terms stand on the left side of the equation: {1, -0.9}
// means y(t) = 0.9 y(t-1) + e(t).
ArmaModel armaModel(std::initializer_list<double> alpha, std::initializer_list<double> mu) {
  ArmaModel model;
  model.p = static_cast<std::int16_t>(alpha.size() - 1);
  model.q = static_cast<std::int16_t>(mu.size() - 1);
  int i = 0;
  for (double a : alpha) model.alpha[i++] = a;
  i = 0;
  for (double m : mu) model.mu[i++] = m;
  return model;
}

// The deviates a fresh generator seeded with 1 draws.
std::vector<double> noise(int count) {
  // The generator may be built before the clock is replaced, because it still holds its unseeded
  // start value; the first normalDeviate reads the clock.
  RandomState random;
  FixedClock clock(seedOne);
  std::vector<double> e;
  for (int i = 0; i < count; ++i) e.push_back(normalDeviate(random));
  return e;
}

TEST(ClockSeed, MinutesSecondsAndHundredths) {
  {
    // The inner block puts the old source back before the next clock is installed.
    FixedClock clock(seedOne);
    EXPECT_EQ(clockSeed(), 1);
  }
  FixedClock clock(lastSecondOfTheHour);
  EXPECT_EQ(clockSeed(), 215999);  // 3600 59 + 60 59 + 59
}

TEST(UniformDeviate, TableAndFirstDrawsForClockSeedOne) {
  FixedClock clock(seedOne);
  RandomState random;
  // The state is negative until the first draw has seeded the generator and filled the table;
  // afterwards it is positive, as the last check here confirms.
  EXPECT_EQ(random.seed, -5);
  const double first = uniformDeviate(random);
  // the table as filled from seed 1 (entry 22 has been drawn and refilled)
  EXPECT_EQ(random.shuffleTable[1], 349944);
  EXPECT_EQ(random.shuffleTable[2], 491668);
  EXPECT_EQ(random.shuffleTable[100], 653205);
  EXPECT_EQ(random.shuffleTable[0], 576973);  // entry 22, chosen by 152255
  EXPECT_EQ(first, 576973 * kScale);
  EXPECT_NEAR(first, 0.80806, 5e-6);

  // The entry numbers fit the deviate drawn before: 100 * 0.80806 rounds down to 80, one more is
  // entry 81; 100 * 0.39356 gives 39 and entry 40.
  const double second = uniformDeviate(random);  // entry 81
  const double third = uniformDeviate(random);   // entry 40
  EXPECT_EQ(second, 281014 * kScale);
  EXPECT_EQ(third, 53440 * kScale);
  EXPECT_NEAR(second, 0.39356, 5e-6);
  EXPECT_NEAR(third, 0.07484, 5e-6);
  EXPECT_GT(random.seed, 0);
}

// A seed chosen on the command line takes the clock's place, whatever the time.
TEST(UniformDeviate, ChosenSeedReplacesTheClock) {
  FixedClock clock(lastSecondOfTheHour);
  RandomState random;
  random.chosenSeed = 1;
  EXPECT_EQ(uniformDeviate(random), 576973 * kScale);  // as the clock's seed 1 draws
  EXPECT_EQ(uniformDeviate(random), 281014 * kScale);
  EXPECT_EQ(uniformDeviate(random), 53440 * kScale);

  RandomState zero;
  zero.chosenSeed = 0;  // a seed of 0 is a seed, not the clock
  RandomState clockOnly;
  EXPECT_NE(uniformDeviate(zero), uniformDeviate(clockOnly));
}

// State 0 is a state of the cycle like the others: under a chosen seed the run
// goes on from it (to 150889) and does not start the chosen seed's draws again.
// From seed 20240 the state reaches 0 at the 103,164th draw (103,265 steps of the
// congruence from 20240, the 101 of the filled table among them), within the 40,523rd
// normal deviate.
TEST(UniformDeviate, StateZeroContinuesTheCycleUnderAChosenSeed) {
  constexpr int kRun = 10;
  RandomState fresh;
  fresh.chosenSeed = 20240;
  std::vector<double> first;
  for (int i = 0; i < kRun; ++i) first.push_back(uniformDeviate(fresh));

  RandomState random;
  random.chosenSeed = 20240;
  long draws = 0;
  while (random.seed != 0 && draws < 714025) {
    uniformDeviate(random);
    ++draws;
  }
  ASSERT_EQ(random.seed, 0) << "the state never reached 0";
  EXPECT_EQ(draws, 103164);
  std::vector<double> next;
  for (int i = 0; i < kRun; ++i) next.push_back(uniformDeviate(random));
  EXPECT_NE(next, first);
  EXPECT_NE(random.seed, 0);

  // the normal deviates of the run: its first ten never come again in 100,000
  RandomState normals;
  normals.chosenSeed = 20240;
  std::vector<double> e;
  for (int i = 0; i < 100000; ++i) e.push_back(normalDeviate(normals));
  for (std::size_t at = 1; at + kRun <= e.size(); ++at) {
    ASSERT_FALSE(std::equal(e.begin(), e.begin() + kRun, e.begin() + static_cast<long>(at)))
        << "the run repeats from deviate " << at;
  }
}

TEST(UniformDeviate, StaysInTheUnitIntervalAndContinuesAcrossCalls) {
  RandomState random;
  FixedClock clock(lastSecondOfTheHour);
  double lowest = 1.0;
  double highest = 0.0;
  for (int i = 0; i < 100000; ++i) {
    const double u = uniformDeviate(random);
    lowest = std::fmin(lowest, u);
    highest = std::fmax(highest, u);
  }
  // The interval is half open: 0 may be drawn, 1 may not.
  EXPECT_GE(lowest, 0.0);
  EXPECT_LT(highest, 1.0);
}

TEST(SimulateArma, WhiteNoiseIsTheDeviatesThemselves) {
  const std::vector<double> e = noise(20);
  RandomState random;
  FixedClock clock(seedOne);
  SeriesValues values{};
  simulateArma(armaModel({1}, {1}), 20, values, random);
  // With no autoregressive lag nothing is discarded, so value t is deviate t exactly.
  for (int t = 0; t < 20; ++t) EXPECT_EQ(values[t], e[t]) << t;
}

TEST(SimulateArma, AutoregressionDiscardsTenValuesPerLag) {
  // Twenty values plus ten discarded for the single lag use 30 deviates.
  const std::vector<double> e = noise(30);
  RandomState random;
  FixedClock clock(seedOne);
  SeriesValues values{};
  simulateArma(armaModel({1, -0.9}, {1}), 20, values, random);
  double y = 0;
  for (int t = 0; t < 30; ++t) {
    // The recursion starts from y = 0 and takes its steps in this order so that the rounding
    // agrees with the exact comparison below. The value at t = 10 is the first one kept, as
    // values[0].
    y = 0 - (-0.9) * y;
    y = y + 1.0 * e[t];
    if (t >= 10) {
      EXPECT_EQ(values[t - 10], y) << t;
    }
  }
}

TEST(SimulateArma, MovingAverageStartsFromZeroNoise) {
  const std::vector<double> e = noise(5);
  RandomState random;
  FixedClock clock(seedOne);
  SeriesValues values{};
  simulateArma(armaModel({1}, {1, 0.5}), 5, values, random);
  EXPECT_EQ(values[0], e[0]);  // e(-1) = 0
  for (int t = 1; t < 5; ++t) EXPECT_EQ(values[t], 0.5 * e[t - 1] + e[t]) << t;
}

TEST(SimulateArma, LeadingCoefficientDivides) {
  SeriesValues unit{};
  SeriesValues doubled{};
  {
    RandomState random;
    FixedClock clock(seedOne);
    simulateArma(armaModel({1, -0.5}, {1, 0.3}), 100, unit, random);
  }
  {
    RandomState random;
    FixedClock clock(seedOne);
    // The left side is twice that of the first model while the noise is the same, so 2 y(t) =
    // y(t-1) + ... yields half the series. Each run has its own generator, seeded alike; a shared
    // one would go on to other deviates.
    simulateArma(armaModel({2, -1}, {1, 0.3}), 100, doubled, random);
  }
  for (int t = 0; t < 100; ++t) EXPECT_NEAR(doubled[t], unit[t] / 2, 1e-14) << t;
}

TEST(SimulateSeries, FillsFiveHundredValuesAndDescribesThem) {
  RandomState random;
  FixedClock clock(seedOne);
  SeriesInfo series;
  series.n = 500;
  series.name = "kept";
  series.mean = 0.37;
  series.empirical = true;
  series.logsTaken = true;
  series.differences = 1;
  series.frequency = 12;  // of monthly data read before
  SeriesValues values{};
  values[500] = 123.0;
  simulateSeries(armaModel({1, -1.2, 0.5}, {1, 0.4}), series, values, random);
  EXPECT_EQ(values[500], 123.0);
  double lowest = values[0];
  double highest = values[0];
  for (int i = 0; i < 500; ++i) {
    lowest = std::fmin(lowest, values[i]);
    highest = std::fmax(highest, values[i]);
  }
  EXPECT_NE(values[499], 0.0);
  EXPECT_EQ(series.valueMin, lowest);
  EXPECT_EQ(series.valueMax, highest);
  EXPECT_EQ(series.indexMin, 0.0);
  EXPECT_EQ(series.indexMax, 499.0);
  EXPECT_FALSE(series.empirical);
  EXPECT_TRUE(series.simulated);
  EXPECT_FALSE(series.empty);
  EXPECT_EQ(series.name.view(), "kept");
  EXPECT_EQ(series.mean, 0.37);
  EXPECT_TRUE(series.logsTaken);
  EXPECT_EQ(series.differences, 1);
  EXPECT_EQ(series.frequency, 0);
}

TEST(SimulateSeries, TwoSimulationsInOneRunDiffer) {
  RandomState random;
  FixedClock clock(seedOne);
  SeriesInfo series;
  series.n = 16;
  SeriesValues first{};
  SeriesValues second{};
  simulateSeries(armaModel({1}, {1}), series, first, random);
  // The same generator carries on from its state. Seeding again from the fixed clock would repeat
  // the first series.
  simulateSeries(armaModel({1}, {1}), series, second, random);
  EXPECT_NE(first[0], second[0]);
}

// Sample autocorrelations of many long simulated series, averaged, against the
// model's own: the bias of a lag-k estimate from 500 values is below 0.01 here
// and the spread of the average of 100 series about 0.005.
TEST(SimulateSeries, SampleCorrelationsApproachTheTheoreticalOnes) {
  constexpr int kSeries = 100;
  constexpr int kLags = 5;
  constexpr double kTolerance = 0.025;
  const ArmaModel models[] = {armaModel({1, -0.7}, {1}), armaModel({1}, {1, 0.6}),
                              armaModel({1, 0.5}, {1, 0.4})};
  // One generator serves all models and series, so it is seeded once; a new one per series would
  // repeat the same noise and averaging would gain nothing.
  RandomState random;
  FixedClock clock(lastSecondOfTheHour);
  for (const ArmaModel& model : models) {
    ArmaModel unitVariance = model;
    // The theoretical values are for noise of variance 1, the variance of the deviates. The
    // correlations do not depend on it, but the variance ratio checked at the end does.
    unitVariance.noiseVariance = 1.0;
    CoefficientVector gamma{};
    theoreticalAutocovariances(unitVariance, gamma, kLags);
    CoefficientVector rho{};
    double m = 0;
    autocorrelations(kLags, rho, gamma, m);

    std::vector<double> mean(kLags + 1, 0.0);
    double variance = 0;
    for (int s = 0; s < kSeries; ++s) {
      SeriesInfo series;
      series.n = 500;
      SeriesValues values{};
      simulateSeries(model, series, values, random);
      CoefficientVector c{};
      sampleAutocovariances(kLags, series, values, c);
      CoefficientVector r{};
      autocorrelations(kLags, r, c, m);
      for (int k = 1; k <= kLags; ++k) mean[k] += r[k] / kSeries;
      variance += c[0] / kSeries;
    }
    for (int k = 1; k <= kLags; ++k) {
      EXPECT_NEAR(mean[k], rho[k], kTolerance) << "p " << model.p << " q " << model.q << " lag " << k;
    }
    EXPECT_NEAR(variance / gamma[0], 1.0, 0.05) << "p " << model.p << " q " << model.q;
  }
}

}  // namespace
