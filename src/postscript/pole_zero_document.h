// The pole-zero diagram as a PostScript document of its own: a fixed placement
// and bounding box (95 567 415 740), arrow, pole-cross and zero-circle
// definitions, the unit circle with labelled real and imaginary arrows, and one
// mark per root. One unit of modulus is 55 points.
#pragma once

#include "postscript/postscript_file.h"
#include "core/records.h"

// Writes the whole document for poles[1..p] and zeros[1..q] of `model`, stand-alone
// or wrapped for TeXtures. A pole is written as its angle in whole degrees (int:3)
// and its modulus (real:2:2), a zero as its Cartesian parts (real:2:2). Neither
// uses nor changes the figure number, and writes no caption.
void writePoleZeroDocument(PostScriptFile& file, const ArmaModel& model, Wrapping wrapping);

// The same document with the roots of a second model, the one that generated the
// series the first was fitted to, in a second mark: an upright cross of arms 4
// points for each pole and a square of side 6 points for each zero, without radii,
// written after the first model's marks as "re units im units moveto" and
// relative lines (re, im real:2:2).
void writePoleZeroDocument(PostScriptFile& file, const ArmaModel& model,
                           const ArmaModel& generating, Wrapping wrapping);
