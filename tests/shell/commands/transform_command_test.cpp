/*
 * Runs the transform menu and the polynomial trend dialogue from scripted answers and compares the
 * screen text with what is expected, bells and blank lines included. A test calls start with the
 * answers, then fills the series held in the console's ProgramState, then runs transformData or
 * fitPolynomialTrend on that state. The dialogue reads the script in order, so one script can
 * serve several runs, and the series left by one run is the input of the next. After the text, the
 * tests check the values, name and counters of the series, above all that a refusal leaves them
 * alone.
 */
#include "shell/commands/transform_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "core/short_text.h"
#include "platform/graphics/graphics.h"
#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

// Where this text is expected, the script holds an empty line to answer it. Dialogues that end
// without it, such as a plain No to second differences, have no such line.
const std::string kPause = dialogue::pause(64);

// transformData writes the menu once in each run, so the expected texts of its runs begin with it.
// A number out of range adds an error line but does not bring the menu back.
const std::string kMenu =
    "\f\n\n"
    "    TRANSFORM THE DATA\n"
    "\n\n"
    "         1.  Take Natural Logarithms\n"
    "\n"
    "         2.  Take Differences\n"
    "\n"
    "         3.  Estimate a Polynomial Regression\n"
    "\n"
    "         4.  Return to Main Menu\n"
    "\n"
    "         5.  Take Seasonal Differences\n"
    "\n"
    "         6.  Take Square Roots\n"
    "\n"
    "         7.  Take a Box-Cox Transform\n"
    "\n"
    "         8.  Test for a Unit Root\n"
    "\n"
    "                      Select a number and press RETURN\n";

using dialogue::kDegreeQuestion;
using dialogue::kFileQuestion;
using dialogue::kReplaceQuestion;
using dialogue::kTrendTitle;
// One graph of the trend dialogue.
const std::string kGraph = dialogue::kTrendGraph;

// Joins the two things under test: the console, which takes the answers and keeps the text, and
// the headless graphics, whose drawing calls are recorded.
class TransformTest : public HeadlessGraphTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before recording starts, and recording starts before any dialogue
    // runs, so recordedCalls() covers the graphs of the whole test.
    HeadlessGraphTest::SetUp();
    startRecording();
  }

  // Answers for the whole test; the page parameters of a 10 cm x 5 cm frame given.
  void start(const std::string& input, bool postScript = false) {
    console_.reset();  // the old console puts back what it replaced first
    console_ = std::make_unique<ScriptedConsole>(input);
    // The parameters go into the state of the console just made, so this must come last. With
    // postScript true the trend dialogue asks for a file after each graph, and the script must
    // then hold a path for each.
    givePageParameters(state(), postScript);
  }
  ProgramState& state() { return console_->state(); }
  SeriesInfo& series() { return state().series; }
  // Hands over the text written so far and empties the transcript, so that a second run in the
  // same test is compared on its own.
  std::string takeTranscript() { return console_->takeTranscript(); }

  // A named series read from a file with an index of years.
  void giveSeries(const std::vector<double>& v) {
    // Needs at least one value, because the minimum and maximum are read through iterators into v.
    // The index has one step per value: 20 values run from 1900 to 1919. Flags of earlier
    // transforms (logsTaken, differences, transforms) are not touched, so a test can set them
    // after this call.
    SeriesInfo& s = series();
    s.empty = false;
    s.empirical = true;
    s.frequency = 1;
    s.n = static_cast<std::int16_t>(v.size());
    s.name = "the harvest at Rothamsted";
    for (std::size_t i = 0; i < v.size(); ++i) state().values[i] = v[i];
    s.valueMin = *std::min_element(v.begin(), v.end());
    s.valueMax = *std::max_element(v.begin(), v.end());
    s.indexMin = 1900;
    s.indexMax = 1900 + static_cast<double>(v.size()) - 1;
    s.axisIndexFirst = s.indexMin;
    s.axisIndexLast = s.indexMax;
  }
  std::vector<double> values() const {
    // Copies the first n values only: after differencing n is smaller, and what lies beyond it in
    // the array is no longer part of the series. The state is reached through console_ because
    // state() is not const.
    const SeriesInfo& s = console_->state().series;
    return std::vector<double>(console_->state().values.begin(),
                               console_->state().values.begin() + s.n);
  }
  void transform() { transformData(state()); }
  void fitTrend() { fitPolynomialTrend(state()); }

  // Held by pointer because start swaps in a new console in mid-test. It is null until the first
  // start, so state(), series() and giveSeries() have to wait for that call.
  std::unique_ptr<ScriptedConsole> console_;
};

// n values with some entropy: a curved trend and an irregular wiggle.
std::vector<double> harvest(int n) {
  std::vector<double> v;
  // The smooth part is a quadratic, which a fit of degree 2 or more can absorb; the wiggle stays
  // within 0.615 of it. That is why the residuals of such a fit are expected below 1.
  for (int i = 0; i < n; ++i) v.push_back(20.0 + 0.37 * i - 0.0125 * i * i + 0.615 * std::sin(1.7 * i));
  return v;
}

TEST_F(TransformTest, FourReturnsWithNothingChanged) {
  // 0 and 9 lie just outside the range 1 to 8. Each costs one answer and is asked for again, and 4
  // then leaves without a pause.
  start("0\n9\n4\n");
  giveSeries({1.5, 2.25, 3.0});
  const SeriesInfo before = series();
  transform();
  EXPECT_EQ(takeTranscript(), kMenu + "\a    This integer is less than 1! (Try again).\n"
                                      "\a    This integer exceeds 8! (Try again).\n");
  EXPECT_EQ(series().n, before.n);
  EXPECT_EQ(series().name.view(), before.name.view());
  EXPECT_EQ(values(), (std::vector<double>{1.5, 2.25, 3.0}));
}

TEST_F(TransformTest, WithoutDataTheFileIsReadAndNamedBeforeTheMenu) {
  ScratchDirectory dir;
  const std::string path = dir.write("harvest.txt", "4.5\n5.25\n6\n");
  // No series is given here, so transformData asks for a file first. The script answers that
  // dialogue before the menu: the n declines the renaming, which leaves the file's name without
  // its extension, and 4 leaves the menu.
  start(path + "\n\na\nn\n4\n");
  transform();
  const std::string transcript = takeTranscript();
  // Only the beginning and the end are compared, so the wording of the file dialogue in between is
  // not fixed by this test.
  EXPECT_TRUE(transcript.starts_with("\a\f\n\n    READ A DATA FILE\n")) << transcript;
  EXPECT_TRUE(transcript.ends_with("    Do you wish to rename the data Y/N?\n" + kMenu)) << transcript;
  EXPECT_FALSE(series().empty);
  EXPECT_EQ(series().n, 3);
  EXPECT_EQ(series().name.view(), "harvest");
}

TEST_F(TransformTest, LogarithmsAreTakenOnceAndThenRefused) {
  // Two runs on one state: the second finds logsTaken set by the first. Were it to go through, the
  // values would change again and the name would get its prefix twice.
  start("1\n\n1\n\n");
  const double e = std::exp(1.0);
  giveSeries({1.0, e, e * e});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "     The  original data has been replaced by its logarithms.\n" + kPause);
  EXPECT_TRUE(series().logsTaken);
  const std::vector<double> logs = values();
  EXPECT_EQ(series().name.view(), "the logarithms of the harvest at Rothamsted");

  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "\a     You have already taken logarithms of the data.\n\n" + kPause);
  EXPECT_EQ(values(), logs);
  EXPECT_EQ(series().name.view(), "the logarithms of the harvest at Rothamsted");
}

TEST_F(TransformTest, RefusedLogarithmsAddNothingToTheTransformsOwnMessages) {
  start("1\n\n");
  // 5.0 stands before the zero, so finding it unchanged shows that a refusal does not leave the
  // series half transformed.
  giveSeries({5.0, 0.0, 3.0});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu +
                "     The data contains elements with values which are zero or negative.\n"
                "\n"
                "     The operation of taking logarithms of the data must be aborted\n" +
                kPause);
  EXPECT_FALSE(series().logsTaken);
  EXPECT_EQ(values(), (std::vector<double>{5.0, 0.0, 3.0}));
}

TEST_F(TransformTest, LogarithmsOfASeriesLeftWithoutValuesAreRefused) {
  // what a data file that is missing leaves of a series read before: no values
  start("1\n\n");
  giveSeries({0.37});
  // Set after giveSeries, which cannot take an empty vector. The empty flag stays false, so the
  // run goes straight to the menu instead of reading a file, and the refusal has to come from n.
  series().n = 0;
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "\a     The data series has no values of which to take logarithms.\n" + kPause);
  EXPECT_FALSE(series().logsTaken);
  EXPECT_EQ(series().name.view(), "the harvest at Rothamsted");
}

TEST_F(TransformTest, DifferencesThreeTimesGiveFirstThenSecondThenARefusal) {
  // Three runs: the first needs only the choice and the pause, the second also a y to go on to
  // second differences, and the third is refused without a question.
  start("2\n\n2\ny\n\n2\n\n");
  // Squares make the results easy to follow: the first differences are 3, 5, 7, 9 and the second
  // 2, 2, 2. Each pass shortens the series by one, from 5 to 4 to 3 values.
  giveSeries({1, 4, 9, 16, 25});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "     The original data has been replaced by its first differences. \n\n" +
                kPause);
  EXPECT_EQ(values(), (std::vector<double>{3, 5, 7, 9}));

  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu +
                "\a     You have already taken first differences of the data.\n"
                "     Do you wish to take second differences Y/N?\n"
                "     The 1st differences have been replaced by 2nd differences.\n\n" +
                kPause);
  EXPECT_EQ(values(), (std::vector<double>{2, 2, 2}));
  EXPECT_EQ(series().differences, 2);
  EXPECT_EQ(series().name.view(), "the second differences of the harvest at Rothamsted");

  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "\a     You have already taken second differences of the data.\n\n" + kPause);
  EXPECT_EQ(values(), (std::vector<double>{2, 2, 2}));
  EXPECT_EQ(series().differences, 2);
}

TEST_F(TransformTest, NoToSecondDifferencesLeavesTheSeriesWithoutAMessage) {
  start("2\n\n2\nn\n");
  giveSeries({1, 4, 9, 16, 25});
  transform();
  // Drops the text of the first differences, so that the comparison below sees the second run
  // alone.
  takeTranscript();
  transform();
  EXPECT_EQ(takeTranscript(), kMenu +
                                  "\a     You have already taken first differences of the data.\n"
                                  "     Do you wish to take second differences Y/N?\n");
  EXPECT_EQ(values(), (std::vector<double>{3, 5, 7, 9}));
  EXPECT_EQ(series().differences, 1);
}

TEST_F(TransformTest, DifferencesRefusedForTooFewValuesReportNoSuccess) {
  const std::string refusal =
      "\a     At least two data values are needed for taking differences.\n" + kPause;
  // no differences yet, and first differences of a series since cut to one value
  for (int taken : {0, 1}) {
    SCOPED_TRACE(taken);
    start(taken == 0 ? "2\n\n" : "2\ny\n\n");
    giveSeries({7.25});
    // The counter is set by hand, since one value cannot be differenced to get there. With 1 the
    // question comes before the refusal, which is why that script has an extra y.
    series().differences = static_cast<std::int16_t>(taken);
    transform();
    const std::string question = taken == 0
                                     ? ""
                                     : "\a     You have already taken first differences of the "
                                       "data.\n     Do you wish to take second differences Y/N?\n";
    EXPECT_EQ(takeTranscript(), kMenu + question + refusal);
    EXPECT_EQ(series().differences, taken);
    EXPECT_EQ(series().n, 1);
  }
}

TEST_F(TransformTest, TrendOfDegreeTwelveWithBothFilesThenTheResidualsReplaceTheSeries) {
  ScratchDirectory dir;
  const std::string trendFile = dir.path("trend.ps");
  const std::string residualFile = dir.path("residuals.ps");
  // In order: choice 3, a degree that is refused, the degree 12, an empty line to close the first
  // graph, its file, an empty line for the second graph, its file, and y to replace the series.
  // The upper limit is 12 here because 30 values would allow more.
  start("3\n13\n12\n\n" + trendFile + "\n\n" + residualFile + "\ny\n", true);
  const std::vector<double> data = harvest(30);
  giveSeries(data);
  // Set so that the replacement can be seen to keep it: the residuals of a logged series still
  // count as logged, and the flag is checked at the end.
  series().logsTaken = true;
  transform();
  EXPECT_EQ(takeTranscript(), kMenu + kTrendTitle + kDegreeQuestion +
                                  "\a    This integer exceeds 12! (Try again).\n" + kGraph +
                                  kFileQuestion + kGraph + kFileQuestion + kTrendTitle +
                                  kReplaceQuestion);

  const std::string trend = readWholeFile(trendFile);
  EXPECT_TRUE(trend.ends_with("%% Figure 1. A polynomial of degree 12 interpolated through 30 "
                              "points of the harvest at Rothamsted\n"))
      << trend;
  const std::string residual = readWholeFile(residualFile);
  EXPECT_TRUE(residual.ends_with("%% Figure 3. The residual sequence from fitting a polynomial "
                                 "of degree 12 to 30 points of the harvest at Rothamsted\n"))
      << residual;
  // The two files are captioned Figure 1 and Figure 3, so the number moves on by two for each
  // graph, and the next would be 5.
  EXPECT_EQ(state().outputOptions.figureNumber, 5);

  // the residuals replace the data, described afresh on the index 0 .. n - 1
  const SeriesInfo& s = series();
  const std::vector<double> residuals = values();
  // Stops the test if the length is wrong, because the loop below indexes 30 residuals.
  ASSERT_EQ(residuals.size(), 30u);
  double sum = 0;
  for (int i = 0; i < 30; ++i) {
    EXPECT_LT(std::fabs(residuals[i]), 1.0) << i;  // the wiggle is what is left
    sum += residuals[i];
  }
  // Least squares with a constant term leaves residuals that sum to zero, so the mean is only
  // rounding error. The next line compares the stored mean with one summed here, to a finer
  // tolerance.
  EXPECT_LT(std::fabs(s.mean), 1e-9);
  EXPECT_NEAR(s.mean, sum / 30, 1e-12);
  EXPECT_EQ(s.valueMax, *std::max_element(residuals.begin(), residuals.end()));
  EXPECT_EQ(s.valueMin, *std::min_element(residuals.begin(), residuals.end()));
  // The years 1900 to 1929 are gone: the index restarts at 0 and ends at n - 1 = 29, and the axis
  // limits follow both the new index and the new values.
  EXPECT_EQ(s.indexMin, 0);
  EXPECT_EQ(s.indexMax, 29);
  EXPECT_EQ(s.axisIndexFirst, 0);
  EXPECT_EQ(s.axisIndexLast, 29);
  EXPECT_EQ(s.axisValueTop, s.valueMax);
  EXPECT_EQ(s.axisValueBottom, s.valueMin);
  EXPECT_EQ(s.name.view(), "the harvest at Rothamsted");
  EXPECT_TRUE(s.logsTaken);
  EXPECT_TRUE(s.empirical);
  EXPECT_FALSE(s.empty);
}

TEST_F(TransformTest, NoToTheReplacementKeepsTheSeries) {
  // The two empty lines close the two graphs. No paths are needed, because start was called
  // without PostScript.
  start("3\n0\n\n\nn\n");
  giveSeries(harvest(20));
  // A mark that a replacement or a reset might lose; it has to survive the No along with the
  // values and the index.
  series().differences = 1;
  const SeriesInfo before = series();
  const std::vector<double> data = values();
  transform();
  EXPECT_EQ(takeTranscript(), kMenu + kTrendTitle + kDegreeQuestion + kGraph + kGraph +
                                  kTrendTitle + kReplaceQuestion);
  EXPECT_EQ(values(), data);
  const SeriesInfo& s = series();
  EXPECT_EQ(s.n, before.n);
  EXPECT_EQ(s.name.view(), before.name.view());
  EXPECT_EQ(s.differences, 1);
  EXPECT_EQ(s.mean, before.mean);
  EXPECT_EQ(s.valueMin, before.valueMin);
  EXPECT_EQ(s.valueMax, before.valueMax);
  EXPECT_EQ(s.indexMin, 1900);
  EXPECT_EQ(s.indexMax, 1919);
}

TEST_F(TransformTest, TrendDegreeIsHeldBelowTheNumberOfValues) {
  // With 5 values the highest degree is n - 1 = 4, below the general limit of 12, so 5 is refused
  // and 4 accepted.
  start("5\n4\n\n\nn\n");
  giveSeries({3.5, 1.25, 4.75, 2.5, 6.0});
  fitTrend();
  EXPECT_EQ(takeTranscript(), kTrendTitle + kDegreeQuestion +
                                  "\a    This integer exceeds 4! (Try again).\n" + kGraph +
                                  kGraph + kTrendTitle + kReplaceQuestion);
  // The caption shows that the second answer was the degree used. Only its opening words are
  // looked for, as a long caption may be drawn in several lines.
  EXPECT_NE(recordedCalls().find("OutText(\"A polynomial of degree 4 interpolated"),
            std::string::npos);
}

TEST_F(TransformTest, TrendThroughOneValueIsAConstantWithFiniteFigures) {
  ScratchDirectory dir;
  // One value leaves degree 0 as the only choice, so 1 is refused. The index then runs from 1900
  // to 1900 and the smallest value equals the largest: both axes start from a range of zero width.
  start("1\n0\n\n" + dir.path("trend.ps") + "\n\n" + dir.path("residuals.ps") + "\nn\n", true);
  giveSeries({7.25});
  fitTrend();
  EXPECT_EQ(takeTranscript(), kTrendTitle + kDegreeQuestion +
                                  "\a    This integer exceeds 0! (Try again).\n" + kGraph +
                                  kFileQuestion + kGraph + kFileQuestion + kTrendTitle +
                                  kReplaceQuestion);
  for (const char* name : {"trend.ps", "residuals.ps"}) {
    const std::string figure = readWholeFile(dir.path(name));
    EXPECT_TRUE(figure.starts_with("%!PS-Adobe-3.0 EPSF-3.0\n")) << name;
    // Dividing by a range of zero would reach the file as one of these words in place of a
    // coordinate, so their absence shows that the scales stayed finite.
    for (const char* garbage : {"nan", "inf"}) {
      EXPECT_EQ(figure.find(garbage), std::string::npos) << name << "\n" << figure;
    }
  }
}

}  // namespace

// The new choices of the menu, each dialogue's exact text.
class NewTransformTest : public TransformTest {
 protected:
  // giveSeries with a monthly index: 1900, 1900 + 1/12, ...
  void giveMonthly(const std::vector<double>& v) {
    // giveSeries must run first, since it writes a yearly indexMax that is then replaced. For 30
    // values the end becomes 1900 + 29/12, a spacing of 1/12, from which the period 12 can be
    // told. axisIndexLast keeps the yearly figure.
    giveSeries(v);
    series().indexMax = 1900 + (static_cast<double>(v.size()) - 1) / 12.0;
  }
};

TEST_F(NewTransformTest, SeasonalDifferencesAreOfferedAtTheIndexPeriodOrAskedFor) {
  const std::vector<double> v = harvest(30);
  struct Case {
    bool monthlyIndex;
    std::string answers;
    std::string dialogue;
    int lag;
  };
  const std::string kAsk = "    What is the seasonal lag s?\n";
  const std::string kOffer =
      "     Take seasonal differences at lag 12, the period of the monthly index Y/N?\n";
  // A monthly index brings the offer of lag 12; y takes it and n leads on to the open question,
  // answered with 4. A yearly index has no seasonal period to offer, so the question comes at
  // once.
  const Case cases[] = {
      {true, "5\ny\n\n", kOffer, 12},
      {true, "5\nn\n4\n\n", kOffer + kAsk, 4},
      {false, "5\n3\n\n", kAsk, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    start(c.answers);
    if (c.monthlyIndex) {
      giveMonthly(v);
    } else {
      giveSeries(v);
    }
    transform();
    EXPECT_EQ(takeTranscript(), kMenu + c.dialogue +
                                    "     The data has been replaced by its seasonal differences "
                                    "at lag " + std::to_string(c.lag) + ".\n\n" + kPause);
    // Lag s leaves n - s values: 18 at lag 12, 26 at lag 4 and 27 at lag 3. The check stops the
    // test before values()[0] is read from a series of the wrong length.
    ASSERT_EQ(series().n, 30 - c.lag);
    EXPECT_EQ(values()[0], v[c.lag] - v[0]);
    EXPECT_EQ(series().name.view(), "the seasonal differences at lag " + std::to_string(c.lag) +
                                        " of the harvest at Rothamsted");
  }
}

TEST_F(NewTransformTest, SeasonalLagNotBelowNIsRefused) {
  // The lag equals n, the smallest one refused: lag 4 would still leave one difference, 5 - 1.
  start("5\n5\n\n");
  giveSeries({1, 2, 3, 4, 5});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "    What is the seasonal lag s?\n"
                    "\a     A seasonal lag of 5 is not below the 5 values of the series:\n"
                    "     no differences would be left, and the data is left as it was.\n\n" +
                kPause);
  EXPECT_EQ(values(), (std::vector<double>{1, 2, 3, 4, 5}));
}

TEST_F(NewTransformTest, SquareRootsAreTakenOrRefusedForNegativeValues) {
  start("6\n\n");
  // Zero is allowed here, unlike for logarithms; only values below zero are refused. In the second
  // half the 4 ahead of the -1 must remain 4, not become 2.
  giveSeries({0, 4, 9});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "     The data has been replaced by its square roots.\n\n" + kPause);
  EXPECT_EQ(values(), (std::vector<double>{0, 2, 3}));
  EXPECT_EQ(series().name.view(), "the square roots of the harvest at Rothamsted");

  start("6\n\n");
  giveSeries({4, -1, 9});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "\a     The data contains negative values, which have no square roots:\n"
                    "     the data is left as it was.\n\n" + kPause);
  EXPECT_EQ(values(), (std::vector<double>{4, -1, 9}));
}

TEST_F(NewTransformTest, BoxCoxWithLambdaTypedChosenOrRefused) {
  const std::string kGuerrero = "     Do you wish lambda to be chosen by Guerrero's method Y/N?\n";
  start("7\nn\n0.5\n\n");
  // The transform is (x^lambda - 1) / lambda. With lambda 0.5 the value 4 gives (2 - 1) / 0.5 = 2
  // and 9 gives (3 - 1) / 0.5 = 4.
  giveSeries({1, 4, 9});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + kGuerrero + "    What is lambda?\n"
                    "     The data has been replaced by its Box-Cox transform with lambda 0.5.\n\n" +
                kPause);
  EXPECT_EQ(values(), (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(series().name.view(), "the Box-Cox transform with lambda 0.5 of the harvest at Rothamsted");
  EXPECT_EQ(series().transforms.step[0].lambda, 0.5);

  // At lambda 0 the transform is the natural logarithm, so the zero in the data is refused, and no
  // step is added to the record of transforms.
  start("7\nn\n0\n\n");
  giveSeries({1, 0, 9});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + kGuerrero + "    What is lambda?\n"
                    "\a     With lambda 0 the transform is defined for positive values only:\n"
                    "     the data is left as it was.\n\n" + kPause);
  EXPECT_EQ(series().transforms.count, 0);

  // The same data with y in place of a typed lambda: the refusal comes from Guerrero's method
  // itself, before any lambda is reported.
  start("7\ny\n\n");
  giveSeries({1, 0, 9});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + kGuerrero + "\a     Guerrero's method needs values that are all positive:\n"
                    "     the data is left as it was.\n\n" + kPause);

  start("7\ny\n\n");
  // Too short for the method, so it falls back on lambda 1, which merely subtracts one: 1, 2
  // becomes 0, 1. The yearly index accounts for the seasons of 2 values.
  giveSeries({1, 2});
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + kGuerrero + "     With no more than two seasons of 2 values Guerrero's method gives lambda 1.\n"
                    "     The data has been replaced by its Box-Cox transform with lambda 1.\n\n" +
                kPause);
  EXPECT_EQ(values(), (std::vector<double>{0, 1}));
}

TEST_F(NewTransformTest, GuerreroChoosesLambdaOverSubseriesOfTheMonthlyPeriod) {
  start("7\ny\n\n");
  std::vector<double> v;
  // The swing is 0.3 of a rising level, so the spread grows with the mean, which is what the
  // method measures. 0.5236 is about 2 pi / 12: one wave takes 12 values.
  for (int i = 0; i < 48; ++i) v.push_back((10.0 + i) * (1.0 + 0.3 * std::sin(0.5236 * i)));
  giveMonthly(v);
  transform();
  const std::string transcript = takeTranscript();
  // Lambda is read back from the recorded step instead of being fixed here. The test then requires
  // both messages to show that number, the first with four decimals and the second in its short
  // form.
  const double lambda = series().transforms.step[0].lambda;
  EXPECT_EQ(transcript, kMenu + "     Do you wish lambda to be chosen by Guerrero's method Y/N?\n"
                                "     Guerrero's method, over subseries of 12 values, chooses lambda " +
                            std::string(formatFixed(lambda, 0, 4).view()) + ".\n"
                            "     The data has been replaced by its Box-Cox transform with lambda " +
                            std::string(realToShortText(lambda).view()) + ".\n\n" + kPause);
}

TEST_F(NewTransformTest, UnitRootTestsRefuseShortAndConstantSeries) {
  const std::string kTitle = "\f\n    TEST FOR A UNIT ROOT\n\n";
  // One script for two runs on the same console, so the second series is given without another
  // start. Its 12 equal values pass the minimum of 10 and meet the next check.
  start("8\n\n8\n\n");
  giveSeries({1, 2, 3});
  transform();
  EXPECT_EQ(takeTranscript(), kMenu + kTitle +
                                  "\a     At least 10 data values are needed for the tests.\n\n" +
                                  kPause);
  giveSeries(std::vector<double>(12, 2.5));
  transform();
  EXPECT_EQ(takeTranscript(), kMenu + kTitle +
                                  "\a     The data values are all equal: there is nothing to test.\n\n" +
                                  kPause);
}

TEST_F(NewTransformTest, UnitRootScreenSaysBothTestsAndTheSuggestedDifferences) {
  start("8\n\n");
  // The quadratic part of harvest has constant second differences of -0.025, in line with the
  // suggested d = 2: the statistics 1.2273 and 0.6453 exceed 0.463 and 0.0188 does not. The lag
  // count for 40 values is trunc(3 * 6.32 / 13) = 1.
  giveSeries(harvest(40));
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu +
                "\f\n    TEST FOR A UNIT ROOT\n\n"
                "     Tests of the harvest at Rothamsted, 40 values.\n\n"
                "     The augmented Dickey-Fuller test. Null hypothesis: the series has a unit\n"
                "     root, and needs differencing; a small p-value rejects it in favour of a\n"
                "     stationary series. The lagged differences are chosen by AIC, at most 3.\n\n"
                "                                lags statistic  p-value       1%      5%     10%\n"
                "     with a constant               3    0.6436   0.9886   -3.627  -2.946  -2.612\n"
                "     with a constant and trend     2    0.4042   0.9966   -4.227  -3.537  -3.200\n\n"
                "     The KPSS test. Null hypothesis: the series is stationary around a level\n"
                "     (or around a linear trend); a small p-value rejects it in favour of a unit\n"
                "     root. The long-run variance has a Bartlett window of 3 lags.\n\n"
                "                                     statistic  p-value\n"
                "     around a level                     0.6756   0.0158\n"
                "     around a trend                     0.2822   < 0.01  (beyond the table)\n\n"
                "     Differences suggested: d = 2, the fewest after which the KPSS test of a\n"
                "     level (lags trunc(3 sqrt(n) / 13)) does not reject stationarity at 5%:\n"
                "                                lags  statistic\n"
                "     the series                     1     1.2273   above 0.463: not stationary\n"
                "     its first differences          1     0.6453   above 0.463: not stationary\n"
                "     its second differences         1     0.0188   stationary\n\n" +
                kPause);
}

// A monthly series: nsdiffs' D and the d after it follow ndiffs' d, and a series of
// two years or less is said to be too short for the decomposition.
TEST_F(NewTransformTest, UnitRootScreenSuggestsTheSeasonalDifferenceOfAMonthlySeries) {
  // Cuts off the tests printed before the seasonal part and keeps the rest, so the pause is
  // compared too. When the heading is absent the result is empty and the comparison fails, where
  // substr with npos would throw.
  const auto seasonalPart = [](const std::string& transcript) {
    const std::size_t at = transcript.find("     Seasonal differences");
    return at == std::string::npos ? std::string() : transcript.substr(at);
  };
  struct Case {
    int n;
    double amplitude;
    std::string expected;
  };
  // The first two differ only in amplitude and fall on either side of 0.64; the line about the d
  // after the seasonal difference appears only when D = 1. The third has two full periods, while
  // the decomposition needs more than two.
  const Case cases[] = {
      {48, 4.0,
       "     Seasonal differences suggested: D = 1 at lag 12: the seasonal strength\n"
       "     of an STL decomposition, 1 - var(remainder) / var(seasonal + remainder),\n"
       "     is 0.9750, above 0.64.\n"
       "     After that difference the KPSS test suggests d = 1 (auto.arima's d).\n\n"},
      {48, 0.1,
       "     Seasonal differences suggested: D = 0 at lag 12: the seasonal strength\n"
       "     of an STL decomposition, 1 - var(remainder) / var(seasonal + remainder),\n"
       "     is 0.0688, not above 0.64.\n\n"},
      {24, 4.0,
       "     Seasonal differences suggested: D = 0 at lag 12; the STL decomposition that\n"
       "     measures the seasonal strength needs more than two periods (24 values).\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    start("8\n\n");
    std::vector<double> v = harvest(c.n);
    for (int i = 0; i < c.n; ++i) v[i] += c.amplitude * std::sin(0.5236 * i + 0.37);
    giveSeries(v);
    // Replaces the yearly index of giveSeries by a monthly one: 48 values run from 1950 to 1950 +
    // 47/12. Both ends are set, because the spacing depends on the two together.
    series().indexMin = 1950.0;
    series().indexMax = 1950.0 + (c.n - 1) / 12.0;
    transform();
    EXPECT_EQ(seasonalPart(takeTranscript()), c.expected + kPause);
  }
}
