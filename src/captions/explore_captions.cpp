#include "captions/explore_captions.h"

#include "captions/captions.h"
#include "console/number_format.h"

Text correlationVariabilityCaption(CorrelationKind kind, const ArmaModel& model,
                                   std::int16_t samples, std::int16_t n) {
  const bool partial = kind == CorrelationKind::partial;
  Text text(partial ? " PACF of " : " ACF of ");
  text += describeModel(model);
  text += ": 5-95% of ";
  text += intToText(samples);
  text += " samples of ";
  text += intToText(n);
  text += partial ? ", band 1.96/sqrt(n)" : ", Bartlett's band";
  return text;
}

Text periodogramVariabilityCaption(const ArmaModel& model, std::int16_t samples, std::int16_t n) {
  Text text(" Twice the density (the periodogram's scale) of ");
  text += describeModel(model);
  text += "; 5-95% of ";
  text += intToText(samples);
  text += " periodograms of ";
  text += intToText(n);
  return text;
}

Text fittedRootsCaption(const ArmaModel& model, std::int16_t fitted, std::int16_t n) {
  Text text = poleZeroCaption(model);
  text += " with the roots fitted to ";
  text += intToText(fitted);
  text += " samples of ";
  text += intToText(n);
  return text;
}

Text fourViewsCaption(const ArmaModel& model) {
  Text text(" The autocorrelations, partial autocorrelations, spectral density, poles and zeros of ");
  text += describeModel(model);
  return text;
}
