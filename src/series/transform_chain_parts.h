// The chain of transforms of a series read as forecasts on the data's own scale
// need it: the differences at its end, which a model with differences can take
// inside, and the power transform before them, which the forecasts undo.
#pragma once

#include <span>
#include <vector>

#include "core/records.h"
#include "core/text.h"

struct ChainParts {
  // the differences at the end of the chain, first to last, by their lags
  std::vector<int> differenceLags;
  // the steps before those differences: the number of them, and the power
  // transform (logarithms, square roots or Box-Cox) when they are exactly one
  int stepsBefore = 0;
  bool havePower = false;
  TransformStep power;
  // whether the forecasts can be taken back to the data as read: the chain is
  // complete and the steps before the differences are none or one power transform
  bool backToData = false;
};

ChainParts chainParts(const TransformChain& chain);

// The series before the differences at the end of the chain: each undone, the last
// first, from the values it dropped (y(t) = w(t - lag) + y(t - lag), the first lag
// values those kept). values are the series now; the result has the dropped
// values more.
std::vector<double> valuesBeforeDifferences(const TransformChain& chain,
                                            std::span<const double> values);

// The name without the prefixes those differences gave it ("the first differences
// of ", "the second differences of ", "the seasonal differences at lag s of ").
Text nameBeforeDifferences(const Text& name, const ChainParts& parts);
