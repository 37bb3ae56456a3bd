/*
 * Words the captions that set a model's theory beside samples drawn from it. Each function only
 * joins text: the model's part comes from describeModel or poleZeroCaption, the counts go through
 * intToText, and no state is kept between calls.
 */
#include "captions/explore_captions.h"

#include "captions/captions.h"
#include "console/number_format.h"

Text correlationVariabilityCaption(CorrelationKind kind, const ArmaModel& model,
                                   std::int16_t samples, std::int16_t n) {
  const bool partial = kind == CorrelationKind::partial;
  // The partial band is the same at every lag, 0.196 either side at n = 100, while Bartlett's
  // depends on the autocorrelations themselves.
  return joinText(partial ? " PACF of " : " ACF of ", describeModel(model), ": 5-95% of ",
                  intToText(samples), " samples of ", intToText(n),
                  partial ? ", band 1.96/sqrt(n)" : ", Bartlett's band");
}

Text periodogramVariabilityCaption(const ArmaModel& model, std::int16_t samples, std::int16_t n) {
  return joinText(" Twice the density (the periodogram's scale) of ", describeModel(model),
                  "; 5-95% of ", intToText(samples), " periodograms of ", intToText(n));
}

Text fittedRootsCaption(const ArmaModel& model, std::int16_t fitted, std::int16_t n) {
  return joinText(poleZeroCaption(model), " with the roots fitted to ", intToText(fitted),
                  " samples of ", intToText(n));
}

Text fourViewsCaption(const ArmaModel& model, const Conventions& conventions) {
  // With textbook signs the drawn PACF already agrees with R's pacf, so only the other sign needs
  // the note.
  return joinText(" The autocorrelations, partial autocorrelations, spectral density, poles and zeros of ",
                  describeModel(model),
                  conventions.textbookSigns ? ""
                                            : " (PACF with the sign of alpha[k]: the negative of R's pacf)");
}
