// Simulation of a series from the model.
//
// The noise is standard normal, by the polar method, from a shuffled linear
// congruential generator (modulus 714025, multiplier 1366, increment 150889; the
// uniform deviate is the output times 1.400512e-6). Its state is a RandomState
// (core/records.h): a seed below 0 means not yet seeded, and the first draw seeds
// it from the time of day, or from the seed chosen on the command line. Its cycle
// holds all 714,025 states, 0 among them, and is never restarted within a run.
//
// The many samples of the Monte Carlo items come instead from the long-period
// stream of random_stream.h, through simulateArmaFromStream.
#pragma once

#include <cstdint>

#include "core/records.h"

// 3600 minutes + 60 seconds + floor(60 hundredths / 100) of timeOfDay(): 0..215999.
std::int32_t clockSeed();

// The next uniform deviate in [0, 1). A seed < 0 is first replaced by
// random.chosenSeed (when 0 or more) or clockSeed(), and the shuffle table filled
// from it. With a chosen seed every run draws the same sequence.
double uniformDeviate(RandomState& random);

// A standard normal deviate; each call draws its own pair of uniform deviates.
double normalDeviate(RandomState& random);

// values[0..N-1] (N cut to 0..kMaxPoints) of
//   alpha[0] y(t) = -alpha[1] y(t-1) - ... - alpha[p] y(t-p) + mu[0] e(t) + ... + mu[q] e(t-q)
// with unit-variance noise drawn from `random`, from zero
// starting values; the first 10 p values are discarded as warm-up. A leading
// coefficient alpha[0] other than 1 divides, as in the theoretical results.
// noiseVariance is not used.
void simulateArma(const ArmaModel& model, std::int16_t N, SeriesValues& values,
                  RandomState& random);

// simulateArma with the noise drawn from the long-period stream (streamNormal)
// in place of normalDeviate: the samples of the Monte Carlo items.
void simulateArmaFromStream(const ArmaModel& model, std::int16_t N, SeriesValues& values,
                            RandomState& random);

// series.n values of the model into `values`, with its noise variance and about
// its mean (a model typed in has variance 1 and mean 0), then the value range, index range 0..n-1 and
// the flags of a simulated series (empirical false, simulated true, empty false).
// name, mean, logsTaken and differences are kept; frequency becomes 0: a series
// indexed 0, 1, 2, ... has no period, whatever the data read before had.
void simulateSeries(const ArmaModel& model, SeriesInfo& series, SeriesValues& values,
                    RandomState& random);
