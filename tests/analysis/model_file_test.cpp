/*
 * Checks the text form of an ARMA model by writing models with writeModelFile and parsing text
 * with readModelFile. The first two tests cover the way out and back: one compares a full model
 * exactly after a round trip, the other pins the written text of a bare model and then reads a
 * looser spelling of it. The last test feeds the reader broken contents and compares the fault,
 * line and label it reports.
 */
#include "analysis/model_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(ModelFile, WrittenModelReadsBackToTheLastDigit) {
  ArmaModel model;
  model.p = 2;
  model.q = 1;
  model.alpha[0] = 1.0;
  model.alpha[1] = -1.4750656873219476;
  model.alpha[2] = 0.8165348704709506;
  model.mu[0] = 1.0;
  model.mu[1] = -0.22825713473167927;
  model.mean = 2.9030156275616807;
  model.noiseVariance = 0.049891455498301096;
  FitStatistics fit;
  fit.haveErrors = true;
  fit.alphaError[1] = 0.07;
  fit.haveLikelihood = true;
  fit.logLikelihood = 7.8;
  std::ostringstream out;
  // With a fit passed as well, the reader has to accept whatever the writer adds for it, not just
  // the model's own lines.
  writeModelFile(out, model, &fit);
  const ModelFileReading reading = readModelFile(out.str());
  ASSERT_EQ(reading.fault, ModelFileFault::none) << out.str();
  EXPECT_EQ(reading.operators.p, 2);
  EXPECT_EQ(reading.operators.q, 1);
  // Exact equality, not a tolerance: the written decimals must parse back to the same double.
  for (int j = 0; j <= 2; ++j) EXPECT_EQ(reading.operators.alpha[j], model.alpha[j]);
  for (int j = 0; j <= 1; ++j) EXPECT_EQ(reading.operators.mu[j], model.mu[j]);
  EXPECT_TRUE(reading.haveMean);
  EXPECT_EQ(reading.operators.mean, model.mean);
  EXPECT_TRUE(reading.haveSigma2);
  EXPECT_EQ(reading.sigma2, model.noiseVariance);
}

TEST(ModelFile, TypedModelHasOnlyItsCoefficients) {
  ArmaModel model;
  model.p = 1;
  model.alpha[0] = 1.0;
  model.alpha[1] = -0.5;
  model.mu[0] = 1.0;
  std::ostringstream out;
  writeModelFile(out, model, nullptr);
  EXPECT_EQ(out.str(), "label,value\np,1\nq,0\nalpha(0),1\nalpha(1),-0.5\nmu(0),1\n");
  // The reader is laxer than the writer: CRLF endings, a blank line, a space after the comma and
  // exponent notation all pass, and -5e-1 reads as -0.5.
  const ModelFileReading reading = readModelFile("label,value\r\n\r\np, 1\nq,0\nalpha(0),1\n"
                                                 "alpha(1), -5e-1\nmu(0),1\n");
  ASSERT_EQ(reading.fault, ModelFileFault::none);
  EXPECT_EQ(reading.operators.alpha[1], -0.5);
  EXPECT_FALSE(reading.haveMean);
  EXPECT_FALSE(reading.haveSigma2);
}

TEST(ModelFile, MalformedFilesSayWhatAndWhere) {
  const std::string good = "label,value\np,1\nq,0\nalpha(0),1\nalpha(1),-0.5\nmu(0),1\n";
  struct Case {
    std::string contents;
    ModelFileFault fault;
    // Counted from 1; 0 goes with an empty file, an absent p or alpha(1), and a zero alpha(0).
    int line;
    // Empty where the header is at fault or a line does not split into a label and one value.
    const char* label;
  };
  const Case cases[] = {
      {"", ModelFileFault::noHeader, 0, ""},
      {"p,1\n", ModelFileFault::noHeader, 1, ""},
      {good + "mean\n", ModelFileFault::notLabelAndValue, 7, ""},
      {good + "mean,1,2\n", ModelFileFault::notLabelAndValue, 7, ""},
      {good + "mean,abc\n", ModelFileFault::notANumber, 7, "mean"},
      {good + "mean,nan\n", ModelFileFault::notANumber, 7, "mean"},
      {good + "mean,0x10\n", ModelFileFault::notANumber, 7, "mean"},
      {good + "mean,1e999\n", ModelFileFault::notANumber, 7, "mean"},
      {good + "colour,1\n", ModelFileFault::unknownLabel, 7, "colour"},
      {good + "alpha(1),2\n", ModelFileFault::repeatedLabel, 7, "alpha(1)"},
      {"label,value\nq,0\nalpha(0),1\nmu(0),1\n", ModelFileFault::orderOutOfRange, 0, "p"},
      {"label,value\np,21\nq,0\n", ModelFileFault::orderOutOfRange, 2, "p"},
      {"label,value\np,1.5\nq,0\n", ModelFileFault::orderOutOfRange, 2, "p"},
      {"label,value\np,1\nq,0\nalpha(0),1\nmu(0),1\n", ModelFileFault::missingCoefficient, 0,
       "alpha(1)"},
      {good + "alpha(2),0.1\n", ModelFileFault::missingCoefficient, 7, "alpha(2)"},
      {"label,value\np,1\nq,0\nalpha(0),0\nalpha(1),-0.5\nmu(0),1\n", ModelFileFault::zeroLeading,
       0, "alpha(0)"},
      {good + "sigma^2,0\n", ModelFileFault::badVariance, 7, "sigma^2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    const ModelFileReading reading = readModelFile(c.contents);
    EXPECT_EQ(reading.fault, c.fault);
    EXPECT_EQ(reading.line, c.line);
    EXPECT_EQ(reading.label, c.label);
  }
}

}  // namespace
