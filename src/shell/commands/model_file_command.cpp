/*
 * Reads a model file and makes it the current model. The whole text is loaded, parsed by
 * readModelFile and turned into a local ArmaModel, which then has to have finite roots and a
 * stable autoregressive operator. Only after these checks is state touched, so a refusal at an
 * earlier step leaves the old model whole. Faults found by the parser become sentences in
 * faultText, and each refusal goes through refuse, which waits for the user before the command
 * returns.
 */
#include "shell/commands/model_file_command.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "analysis/fitted_model.h"
#include "analysis/model_file.h"
#include "captions/captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "core/number_text.h"
#include "model/stability.h"
#include "platform/files/output_file.h"
#include "platform/terminal/terminal.h"
#include "shell/base/dialogue.h"

namespace {

constexpr int kPauseBlanks = 64;

// The refusal: the alert, the message, "The model is unchanged." and the pause.
void refuse(const std::string& message) {
  soundAlert();
  write("     ");
  writeLine(message);
  writeLine("     The model is unchanged.");
  writeLine();
  waitForReturn(kPauseBlanks);
}

std::string lineOf(const ModelFileReading& reading) {
  return "line " + std::string(formatInteger(reading.line, 1).view());
}

// What is wrong with the file, in a sentence.
std::string faultText(const ModelFileReading& reading) {
  const std::string label = "\"" + reading.label + "\"";
  switch (reading.fault) {
    case ModelFileFault::noHeader:
      return "This is no model file: its first line is not \"label,value\".";
    case ModelFileFault::notLabelAndValue:
      return "The file's " + lineOf(reading) + " is not a label and a value parted by a comma.";
    case ModelFileFault::notANumber:
      return "The value of " + label + " on " + lineOf(reading) + " is not a number.";
    case ModelFileFault::unknownLabel:
      return "The label " + label + " on " + lineOf(reading) + " is not one of a model file.";
    case ModelFileFault::repeatedLabel:
      return "The label " + label + " is given twice (again on " + lineOf(reading) + ").";
    case ModelFileFault::orderOutOfRange:
      return reading.line == 0 ? "The file gives no order " + reading.label + "."
                               : "The order " + reading.label + " on " + lineOf(reading) +
                                     " is not a whole number from 0 to 20.";
    case ModelFileFault::missingCoefficient:
      return reading.line == 0 ? "The file gives no coefficient " + reading.label + "."
                               : "The coefficient " + label + " on " + lineOf(reading) +
                                     " lies past the order of its operator.";
    case ModelFileFault::zeroLeading:
      return "The leading coefficient " + reading.label + " is 0.";
    case ModelFileFault::badVariance:
      return "The variance sigma^2 on " + lineOf(reading) + " is not positive.";
    case ModelFileFault::none: break;
  }
  return "";
}

// An order of 0 has no roots to test and passes.
bool rootsAreNumbers(int n, const RootList& roots, const PolarRootList& polar) {
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(roots[i].re) || !std::isfinite(roots[i].im)) return false;
    if (!std::isfinite(polar[i].modulus) || !std::isfinite(polar[i].argument)) return false;
  }
  return true;
}

}  // namespace

void readModelCommand(ProgramState& state) {
  writeTitle("    READ A MODEL FROM A FILE");
  write("    Name the model file = ");
  const Text name = terminal().readLine();
  if (name.empty()) return;
  writeLine();
  if (!fileExists(name.view())) {
    refuse("There is no such file: " + name.str());
    return;
  }
  // Binary mode hands the line ends to readModelFile just as they stand in the file.
  std::ifstream in(name.str(), std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  // Copying through rdbuf does not change the state of in, so this catches a file that exists but
  // could not be opened. An empty file gets past it with empty contents and is left to
  // readModelFile.
  if (!in && !in.eof()) {
    refuse("The file cannot be read: " + name.str());
    return;
  }
  const ModelFileReading reading = readModelFile(contents.str());
  if (reading.fault != ModelFileFault::none) {
    refuse(faultText(reading));
    return;
  }
  ArmaModel model = modelOf(reading.operators);
  model.mean = reading.haveMean ? reading.operators.mean : 0.0;
  model.noiseVariance = reading.haveSigma2 ? reading.sigma2 : 1.0;
  if (!rootsAreNumbers(model.p, model.poles, model.polarPoles) ||
      !rootsAreNumbers(model.q, model.zeros, model.polarZeros)) {
    refuse("The roots of these coefficients are too large to be represented.");
    return;
  }
  // Order 0 is let through without the test, which it could not pass, as in enterCoefficients. The
  // moving-average operator is not tested for stability.
  if (model.p > 0 && !testStability(model.alpha, model.p).stable) {
    refuse("The autoregressive operator of the file is not stable.");
    return;
  }
  // The model is replaced in one assignment, and no refusal can follow it.
  state.model = model;
  // a series simulated from the old model no longer belongs to the current one
  state.series.simulated = false;
  writeLine("     The current model is now");
  write("       ");
  writeLine(describeModel(model));
  writeLine("     with mean m = " + shortestNumberText(model.mean) + " and sigma^2 = " +
            shortestNumberText(model.noiseVariance) + ".");
  writeLine();
  waitForReturn(kPauseBlanks);
}
