#include "shell/commands/transform_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"
#include "support/scratch_directory.h"

namespace {

const std::string kPause = dialogue::pause(64);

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

class TransformTest : public HeadlessGraphTest {
 protected:
  void SetUp() override {
    HeadlessGraphTest::SetUp();
    startRecording();
  }

  // Answers for the whole test; the page parameters of a 10 cm x 5 cm frame given.
  void start(const std::string& input, bool postScript = false) {
    console_.reset();  // the old console puts back what it replaced first
    console_ = std::make_unique<ScriptedConsole>(input);
    givePageParameters(state(), postScript);
  }
  ProgramState& state() { return console_->state(); }
  SeriesInfo& series() { return state().series; }
  std::string takeTranscript() { return console_->takeTranscript(); }

  // A named series read from a file with an index of years.
  void giveSeries(const std::vector<double>& v) {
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
    const SeriesInfo& s = console_->state().series;
    return std::vector<double>(console_->state().values.begin(),
                               console_->state().values.begin() + s.n);
  }
  void transform() { transformData(state()); }
  void fitTrend() { fitPolynomialTrend(state()); }

  std::unique_ptr<ScriptedConsole> console_;
};

// n values with some entropy: a curved trend and an irregular wiggle.
std::vector<double> harvest(int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(20.0 + 0.37 * i - 0.0125 * i * i + 0.615 * std::sin(1.7 * i));
  return v;
}

TEST_F(TransformTest, FourReturnsWithNothingChanged) {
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
  start(path + "\n\na\nn\n4\n");
  transform();
  const std::string transcript = takeTranscript();
  EXPECT_TRUE(transcript.starts_with("\a\f\n\n    READ A DATA FILE\n")) << transcript;
  EXPECT_TRUE(transcript.ends_with("    Do you wish to rename the data Y/N?\n" + kMenu)) << transcript;
  EXPECT_FALSE(series().empty);
  EXPECT_EQ(series().n, 3);
  EXPECT_EQ(series().name.view(), "an unidentified data series");
}

TEST_F(TransformTest, LogarithmsAreTakenOnceAndThenRefused) {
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
  series().n = 0;
  transform();
  EXPECT_EQ(takeTranscript(),
            kMenu + "\a     The data series has no values of which to take logarithms.\n" + kPause);
  EXPECT_FALSE(series().logsTaken);
  EXPECT_EQ(series().name.view(), "the harvest at Rothamsted");
}

TEST_F(TransformTest, DifferencesThreeTimesGiveFirstThenSecondThenARefusal) {
  start("2\n\n2\ny\n\n2\n\n");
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
  start("3\n13\n12\n\n" + trendFile + "\n\n" + residualFile + "\ny\n", true);
  const std::vector<double> data = harvest(30);
  giveSeries(data);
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
  EXPECT_EQ(state().outputOptions.figureNumber, 5);

  // the residuals replace the data, described afresh on the index 0 .. n - 1
  const SeriesInfo& s = series();
  const std::vector<double> residuals = values();
  ASSERT_EQ(residuals.size(), 30u);
  double sum = 0;
  for (int i = 0; i < 30; ++i) {
    EXPECT_LT(std::fabs(residuals[i]), 1.0) << i;  // the wiggle is what is left
    sum += residuals[i];
  }
  EXPECT_LT(std::fabs(s.mean), 1e-9);
  EXPECT_NEAR(s.mean, sum / 30, 1e-12);
  EXPECT_EQ(s.valueMax, *std::max_element(residuals.begin(), residuals.end()));
  EXPECT_EQ(s.valueMin, *std::min_element(residuals.begin(), residuals.end()));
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
  start("3\n0\n\n\nn\n");
  giveSeries(harvest(20));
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
  start("5\n4\n\n\nn\n");
  giveSeries({3.5, 1.25, 4.75, 2.5, 6.0});
  fitTrend();
  EXPECT_EQ(takeTranscript(), kTrendTitle + kDegreeQuestion +
                                  "\a    This integer exceeds 4! (Try again).\n" + kGraph +
                                  kGraph + kTrendTitle + kReplaceQuestion);
  EXPECT_NE(recordedCalls().find("OutText(\"A polynomial of degree 4 interpolated"),
            std::string::npos);
}

TEST_F(TransformTest, TrendThroughOneValueIsAConstantWithFiniteFigures) {
  ScratchDirectory dir;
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
    for (const char* garbage : {"nan", "inf"}) {
      EXPECT_EQ(figure.find(garbage), std::string::npos) << name << "\n" << figure;
    }
  }
}

}  // namespace
