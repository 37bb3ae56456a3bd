// The long-period generator of the Monte Carlo items (the sampling variability of
// the correlations and of the periodogram, and the cloud of fitted roots), which
// draw up to a thousand samples of 500 values in one run: far more than the
// 714,025 states of the simulation's congruential generator (simulation.h).
//
// Uniform words come from xoshiro256** (Blackman and Vigna, "Scrambled linear
// pseudorandom number generators", 2018), of period 2^256 - 1. Its four words of
// state are filled by SplitMix64 (Steele, Lea and Flood, 2014) from one seed:
// the seed of the command line when one was chosen (RandomState::chosenSeed), or
// else clockSeed(), taken at the stream's first draw. Both generators of a run
// are seeded from the same number.
//
// Normal deviates are drawn by Marsaglia's polar method, both deviates of each
// accepted pair used in turn. Its logarithm is streamLog below, built of +, -, *,
// / and an exact split into exponent and mantissa only: with the square root
// (correctly rounded by IEEE 754), every operation of a draw is rounded the same
// way everywhere, so the browser build draws bit for bit the samples the native
// one draws, whatever either C library's log does.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

// The next output of SplitMix64, whose state advances by 0x9e3779b97f4a7c15.
std::uint64_t splitMix64(std::uint64_t& state);

// The next output of xoshiro256** from the four words s, which it advances.
std::uint64_t xoshiro256StarStar(std::array<std::uint64_t, 4>& s);

// The stream seeded from `seed`: its words the first four SplitMix64 outputs of
// state `seed`, no spare deviate held.
void seedStream(StreamState& stream, std::uint64_t seed);

// The next word of the run's stream, seeding it first (from random.chosenSeed
// when that is 0 or more, else clockSeed()) when it has not been seeded.
std::uint64_t streamWord(RandomState& random);

// A uniform deviate k 2^-53 in [0, 1), from the top 53 bits of the next word.
double streamUniform(RandomState& random);

// A standard normal deviate by the polar method.
double streamNormal(RandomState& random);

// The natural logarithm of a positive finite x, to within a few units in the last
// place, from +, -, *, / only: ln(m 2^e) = e ln 2 + 2 atanh((m - 1) / (m + 1)) with
// m in [sqrt(1/2), sqrt(2)), the atanh series carried to its 12th term.
double streamLog(double x);
