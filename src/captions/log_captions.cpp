/*
 * Adds the logarithmic scale note; `lowest` is used only when `clipped` is true.
 */
#include "captions/log_captions.h"

Text withLogOrdinateNote(const Text& caption, const Text& lowest, bool clipped) {
  if (!clipped) return joinText(caption, ", on a log scale");
  return joinText(caption, ", on a log scale, ", lowest, " and below on its lower edge");
}
