/*
 * Tests the transforms that rewrite a series in place: logarithms, first and higher differences,
 * and the text replacement that turns one description into the next. Apart from the replacement
 * cases, each test fills the state of a scripted console through setSeries, passes description and
 * values together to a transform, and checks both afterwards. A refusal shows in the return value,
 * and the transcripts compared here stay empty.
 */
#include "series/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/console_fixture.h"

namespace {


// A series read from a file of yearly values, indexed by year.
void setSeries(ProgramState& state, const std::vector<double>& v, const char* name) {
  state.series.empty = v.empty();
  state.series.empirical = true;
  state.series.n = static_cast<std::int16_t>(v.size());
  state.series.name = name;
  state.series.indexMin = 1950;
  // Three values give 1950 + 3 - 1 = 1952; an empty vector gives 1949, one below indexMin.
  state.series.indexMax = 1950.0 + static_cast<double>(v.size()) - 1;
  state.series.axisIndexFirst = 1950;
  state.series.axisIndexLast = state.series.indexMax;
  // These three figures have nothing to do with v, so a transform that recomputes them can be told
  // from one that leaves them alone.
  state.series.valueMin = -7.5;
  state.series.valueMax = 7.5;
  state.series.mean = 0.25;
  for (std::size_t i = 0; i < v.size(); ++i) state.values[i] = v[i];
}

// Compares the description only; callers compare the value array themselves. EXPECT rather than
// ASSERT lets one run report each field that differs.
void expectSameSeries(const SeriesInfo& a, const SeriesInfo& b) {
  EXPECT_EQ(a.logsTaken, b.logsTaken);
  EXPECT_EQ(a.differences, b.differences);
  EXPECT_EQ(a.n, b.n);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.indexMin, b.indexMin);
  EXPECT_EQ(a.indexMax, b.indexMax);
  EXPECT_EQ(a.valueMin, b.valueMin);
  EXPECT_EQ(a.valueMax, b.valueMax);
  EXPECT_EQ(a.mean, b.mean);
  EXPECT_EQ(a.axisIndexFirst, b.axisIndexFirst);
  EXPECT_EQ(a.axisIndexLast, b.axisIndexLast);
}

TEST(TakeLogarithms, ReplacesValuesAndDescription) {
  ScriptedConsole console;
  ProgramState& st = console.state();
  // The logarithms of 1, e and e squared are 0, 1 and 2, hence the expected minimum 0, maximum 2
  // and mean 1.
  setSeries(st, {1.0, std::exp(1.0), std::exp(2.0)}, "an unidentified data series");
  EXPECT_EQ(takeLogarithms(st.series, st.values), LogarithmOutcome::taken);
  EXPECT_EQ(console.transcript(), "");
  EXPECT_TRUE(st.series.logsTaken);
  EXPECT_EQ(st.values[0], 0.0);
  EXPECT_DOUBLE_EQ(st.values[1], 1.0);
  EXPECT_DOUBLE_EQ(st.values[2], 2.0);
  EXPECT_EQ(st.series.valueMin, 0.0);
  EXPECT_DOUBLE_EQ(st.series.valueMax, 2.0);
  EXPECT_DOUBLE_EQ(st.series.mean, 1.0);
  EXPECT_EQ(st.series.name.str(), "the logarithms of an unidentified data series");
  // The index range is kept.
  EXPECT_EQ(st.series.indexMin, 1950);
  EXPECT_EQ(st.series.indexMax, 1952);
  EXPECT_EQ(st.series.n, 3);
}

TEST(TakeLogarithms, RefusesZeroOrNegativeDataAndChangesNothing) {
  // The bad value comes in the middle, last, or alone. With 5.0 ahead of the zero, a loop that
  // converted values before checking them all would leave a changed first entry. Negative zero
  // compares equal to zero, so it is refused too.
  const std::vector<std::vector<double>> cases = {
      {5.0, 0.0, 3.0}, {0.37, 2.0, -0.615}, {-1.0}, {4.0, -0.0}};
  for (const auto& data : cases) {
    ScriptedConsole console;
    ProgramState& st = console.state();
    setSeries(st, data, "a series");
    const SeriesInfo before = st.series;
    const SeriesValues valuesBefore = st.values;
    EXPECT_EQ(takeLogarithms(st.series, st.values), LogarithmOutcome::notPositive);
    EXPECT_EQ(console.transcript(), "");  // the transform command says why
    EXPECT_FALSE(st.series.logsTaken);
    expectSameSeries(st.series, before);
    EXPECT_EQ(st.values, valuesBefore);
  }
}

TEST(TakeLogarithms, SeriesWithoutValuesIsRefused) {
  ScriptedConsole console;
  ProgramState& st = console.state();
  setSeries(st, {}, "a series");
  const SeriesInfo before = st.series;
  // An empty series has its own outcome, distinct from notPositive, and keeps its old name and
  // mean.
  EXPECT_EQ(takeLogarithms(st.series, st.values), LogarithmOutcome::noValues);
  EXPECT_EQ(console.transcript(), "");
  EXPECT_FALSE(st.series.logsTaken);
  EXPECT_EQ(st.series.name.str(), before.name);
  EXPECT_EQ(st.series.mean, before.mean);
}

TEST(TakeDifferences, FirstAndSecondDifferences) {
  ScriptedConsole console;
  ProgramState& st = console.state();
  setSeries(st, {1.0, 4.0, 9.0, 16.0}, "X");
  // The steps between the squares are 4 - 1 = 3, 9 - 4 = 5 and 16 - 9 = 7, with mean 5. ASSERT
  // stops here on a refusal, as the checks below presume new values.
  ASSERT_TRUE(takeDifferences(st.series, st.values));
  EXPECT_EQ(console.transcript(), "");
  EXPECT_EQ(st.series.n, 3);
  EXPECT_EQ(st.values[0], 3.0);
  EXPECT_EQ(st.values[1], 5.0);
  EXPECT_EQ(st.values[2], 7.0);
  EXPECT_EQ(st.values[3], 16.0);  // the old last value stays beyond the new length
  EXPECT_EQ(st.series.mean, 5.0);
  EXPECT_EQ(st.series.valueMin, 3.0);
  EXPECT_EQ(st.series.valueMax, 7.0);
  // Differences are indexed by position from 0 to n - 1, so the years from 1950 are gone.
  EXPECT_EQ(st.series.indexMin, 0.0);
  EXPECT_EQ(st.series.indexMax, 2.0);
  EXPECT_EQ(st.series.axisIndexFirst, 0.0);
  EXPECT_EQ(st.series.axisIndexLast, 2.0);
  EXPECT_EQ(st.series.differences, 1);
  EXPECT_EQ(st.series.name.str(), "the first differences of X");

  // The second pass works on the three values left by the first: 5 - 3 = 2 and 7 - 5 = 2, so
  // minimum, maximum and mean coincide.
  ASSERT_TRUE(takeDifferences(st.series, st.values));
  EXPECT_EQ(st.series.n, 2);
  EXPECT_EQ(st.values[0], 2.0);
  EXPECT_EQ(st.values[1], 2.0);
  EXPECT_EQ(st.series.mean, 2.0);
  EXPECT_EQ(st.series.valueMin, 2.0);
  EXPECT_EQ(st.series.valueMax, 2.0);
  EXPECT_EQ(st.series.indexMax, 1.0);
  EXPECT_EQ(st.series.differences, 2);
  EXPECT_EQ(st.series.name.str(), "the second differences of X");
}

TEST(TakeDifferences, AfterLogarithmsNamesBoth) {
  ScriptedConsole console;
  ProgramState& st = console.state();
  setSeries(st, {2.0, 3.5, 1.25}, "the output of Ruritania");
  // The order matters: differences can be negative, as the second one here is, and would then have
  // no logarithm.
  takeLogarithms(st.series, st.values);
  ASSERT_TRUE(takeDifferences(st.series, st.values));
  EXPECT_EQ(st.series.name.str(), "the first differences of the logarithms of the output of Ruritania");
  EXPECT_DOUBLE_EQ(st.values[0], std::log(3.5) - std::log(2.0));
  EXPECT_DOUBLE_EQ(st.values[1], std::log(1.25) - std::log(3.5));
}

TEST(TakeDifferences, FewerThanTwoValuesAreRefused) {
  // A single value has no neighbour to be subtracted from, so it is refused like an empty series.
  for (const std::vector<double>& data : {std::vector<double>{}, std::vector<double>{0.37}}) {
    ScriptedConsole console;
    ProgramState& st = console.state();
    setSeries(st, data, "a series");
    const SeriesInfo before = st.series;
    const SeriesValues valuesBefore = st.values;
    EXPECT_FALSE(takeDifferences(st.series, st.values));
    EXPECT_EQ(console.transcript(), "");
    expectSameSeries(st.series, before);
    EXPECT_EQ(st.values, valuesBefore);
  }
}

TEST(SeriesNames, LongNamesAreCutAt255Characters) {
  ScriptedConsole console;
  ProgramState& st = console.state();
  // The prefix for logarithms has 18 characters, so the full name would have 268 and loses its
  // last 13.
  const std::string longName(250, 'y');
  setSeries(st, {1.0, 2.0, 4.0}, longName.c_str());
  takeLogarithms(st.series, st.values);
  EXPECT_EQ(st.series.name.str(), ("the logarithms of " + longName).substr(0, 255));

  // This restores name and values but not logsTaken; the expected name still mentions no
  // logarithms, since the prefix goes before the name as given.
  setSeries(st, {1.0, 2.0, 4.0}, longName.c_str());
  takeDifferences(st.series, st.values);
  const std::string first = ("the first differences of " + longName).substr(0, 255);
  EXPECT_EQ(st.series.name.str(), first);
  takeDifferences(st.series, st.values);
  // "second" is one letter longer than "first", so a name already at 255 characters loses one more
  // from its end.
  EXPECT_EQ(st.series.name.str(), ("the second differences of " + longName).substr(0, 255));
}

TEST(ReplaceFirst, ReplacesOnlyTheFirstOccurrence) {
  // The rows cover a pattern that occurs twice, one that is absent, a replacement that leaves
  // nothing, and one that contains the pattern itself, which repeated replacement would never
  // finish.
  const struct {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* result;
  } cases[] = {
      {"the first differences of first prices", "first", "second",
       "the second differences of first prices"},
      {"a series", "first", "second", "a series"},
      {"first", "first", "", ""},
      {"abc", "c", "cd", "abcd"},
  };
  for (const auto& tc : cases) {
    Text t = tc.text;
    replaceFirst(t, tc.pattern, tc.replacement);
    EXPECT_EQ(t.str(), tc.result) << tc.text;
  }
}

}  // namespace
