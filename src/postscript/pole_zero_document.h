// The pole-zero diagram as a PostScript document of its own: a fixed placement
// and bounding box (95 567 415 740), arrow, pole-cross and zero-circle
// definitions, the unit circle with labelled real and imaginary arrows, and one
// mark per root. One unit of modulus is 55 points.
#pragma once

#include <span>

#include "postscript/page_figure.h"
#include "postscript/postscript_file.h"
#include "core/records.h"

// The diagram of poles[1..p] and zeros[1..q] of `model`: the unit circle with its
// labelled axes, then a mark per pole, then a mark per zero. A pole is kept as its
// angle in whole degrees, round(argument * 180 / pi), and its modulus as written
// (real:2:2), a zero as its Cartesian parts as written (real:2:2).
PageFigure describePoleZeroDiagram(const ArmaModel& model);

// The whole document of a pole-zero figure: header, definitions, placement, the
// figure's elements and the end of the page.
void writePoleZeroDocument(PostScriptFile& file, const PageFigure& page, Wrapping wrapping);

// Writes the whole document for poles[1..p] and zeros[1..q] of `model`, stand-alone
// or wrapped for TeXtures. A pole is written as its angle in whole degrees (int:3)
// and its modulus (real:2:2), a zero as its Cartesian parts (real:2:2). Neither
// uses nor changes the figure number, and writes no caption.
void writePoleZeroDocument(PostScriptFile& file, const ArmaModel& model, Wrapping wrapping);

// The diagram of `model` with the roots of a second model, the one that generated
// the series the first was fitted to, after the first model's marks: a
// GeneratingRootMark per pole, then per zero, its Cartesian parts as written (real:2:2).
PageFigure describePoleZeroDiagram(const ArmaModel& model, const ArmaModel& generating);

// The diagram of `model` with a cloud of roots fitted to samples drawn from it:
// the unit circle and its axes, the cloud in cyan (a RootCloud, the roots kept in
// full precision), then the model's roots over it, larger and in red
// (ModelRootMark, or RootBeyond for a root past the box), and the legend that
// says so (kCloudLegend).
inline constexpr const char* kCloudLegend =
    "Cyan dots: the roots fitted to the samples; red X and O: the poles and zeros of the model.";
PageFigure describePoleZeroDiagram(const ArmaModel& model, std::span<const Complex> fittedPoles,
                                   std::span<const Complex> fittedZeros);
