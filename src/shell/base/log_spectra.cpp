/*
 * Chooses one logarithmic axis for all the curves of a graph, then measures values and words the
 * caption by it.
 */
#include "shell/base/log_spectra.h"

#include "captions/log_captions.h"

LogSpectra logSpectraOf(std::initializer_list<std::span<const double>> curves) {
  LogSpectra log;
  // The axis must be known before the loop, since a value is clipped only in relation to its lower
  // edge.
  log.axis = chooseLogOrdinate(positiveRange(curves));
  for (std::span<const double> curve : curves) {
    for (double v : curve) log.clipped = log.clipped || belowLogOrdinate(log.axis, v);
  }
  return log;
}

std::vector<double> inDecades(const LogSpectra& log, std::span<const double> values) {
  std::vector<double> decades;
  decades.reserve(values.size());
  for (double v : values) decades.push_back(decadesAbove(log.axis, v));
  return decades;
}

Text logCaption(const LogSpectra& log, const Text& caption) {
  return withLogOrdinateNote(caption, decadeLabel(log.axis, log.axis.low), log.clipped);
}
