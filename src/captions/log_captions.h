// The note a spectrum's caption carries when it is drawn on a logarithmic ordinate.
#pragma once

#include "core/text.h"

// caption + ", on a log scale"; when some values lie at or below the axis' lowest
// decade (or are not positive), + ", " lowest " and below on its lower edge".
// Cut after the 255th character, as every caption.
Text withLogOrdinateNote(const Text& caption, const Text& lowest, bool clipped);
