// The model file: the current model's coefficients at full precision, as CSV, so
// that a model saved (main-menu entry 8) can be read back as the current model.
//
//   label,value
//   p,2
//   q,1
//   alpha(0),1            alpha(0..p), then mu(0..q), in the program's signs
//   alpha(1),-1.3
//   ...
//   mean,10.5             the level and the innovations variance, for a fit
//   sigma^2,0.98          (and for any model that carries them)
//   std. error alpha(1),0.07   a fit's standard errors, when it has them, and its
//   log-likelihood,-140.2      log-likelihood, AIC, AICc and BIC: read and ignored
//
// Each number is the shortest text that reads back as it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/fitted_model.h"
#include "core/records.h"

// Writes the file of `model`; `fit` (may be null) is the fit the model was made
// from, whose mean, sigma^2, standard errors and criteria are written too.
void writeModelFile(std::ostream& out, const ArmaModel& model, const FitStatistics* fit);

// What is wrong with a model file, if anything.
enum class ModelFileFault : std::uint8_t {
  none,
  noHeader,            // the first line is not "label,value"
  notLabelAndValue,    // a line is not two fields parted by a comma
  notANumber,          // the value is not a finite number
  unknownLabel,
  repeatedLabel,
  orderOutOfRange,     // p or q missing, not a whole number, or outside 0..20
  missingCoefficient,  // alpha(0..p) or mu(0..q) not all given, or one past the order
  zeroLeading,         // alpha(0) or mu(0) is 0
  badVariance,         // sigma^2 not positive
};

struct ModelFileReading {
  ModelFileFault fault = ModelFileFault::none;
  int line = 0;       // the line at fault (1 = the header), 0 for the file as a whole
  std::string label;  // the label at fault
  ArmaOperators operators;  // alpha[0..p], mu[0..q], mean (0 when not given)
  bool haveMean = false;
  bool haveSigma2 = false;
  double sigma2 = 1.0;
};

// Reads the contents of a model file. Line ends may be "\n" or "\r\n"; empty lines
// are skipped; blanks around a field are ignored.
ModelFileReading readModelFile(std::string_view contents);
