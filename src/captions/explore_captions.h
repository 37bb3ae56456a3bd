// Captions of the explore entry's graphs: the model's theory beside what samples
// drawn from it give. Texts of at most 255 characters, cut after the 255th.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/text.h"

// " ACF of " (or " PACF of ") + description + ": 5-95% of " K " samples of " n
// + ", Bartlett's band" (or ", band 1.96/sqrt(n)").
Text correlationVariabilityCaption(CorrelationKind kind, const ArmaModel& model,
                                   std::int16_t samples, std::int16_t n);

// " Twice the density (the periodogram's scale) of " + description + "; 5-95% of "
// K " periodograms of " n.
Text periodogramVariabilityCaption(const ArmaModel& model, std::int16_t samples, std::int16_t n);

// poleZeroCaption(model) + " with the roots fitted to " fitted " samples of " n.
Text fittedRootsCaption(const ArmaModel& model, std::int16_t fitted, std::int16_t n);

// " The autocorrelations, partial autocorrelations, spectral density, poles and
// zeros of " + description, and, in the program's own sign, " (PACF with the sign
// of alpha[k]: the negative of R's pacf)".
Text fourViewsCaption(const ArmaModel& model, const Conventions& conventions);
