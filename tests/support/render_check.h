// Ghostscript as the judge of a figure file: it runs the PostScript to the end with
// no error, and what it draws lies inside the %%BoundingBox the file declares.
//
//   expectRendersInsideItsBox(dir.path("data.ps"));
//   expectRendersInsideItsBox(dir.path("data.tex"), {.texWrapped = true});
//   expectRendersInsideItsBox(dir.path("data.pdf"), {.slack = 2.0});  // and hugs it
//
// Without Ghostscript on PATH the test is marked skipped (the rest of it still runs)
// and nothing is checked.
#pragma once

#include <optional>
#include <string>

struct FigureBox {
  double left = 0, bottom = 0, right = 0, top = 0;
};

struct RenderCheckOptions {
  // A figure of TeXtures form: the PostScript of its \special{postscript ...} is run
  // on its own. It declares no box (TeX places it), so only the run is checked.
  bool texWrapped = false;
  // When not negative, each side of what Ghostscript drew must also lie within this
  // many points of the declared box: a box that hugs its ink.
  double slack = -1.0;
};

struct RenderedFigure {
  bool rendered = false;              // Ghostscript was there and ran
  std::string output;                 // what it printed, standard error included
  std::optional<FigureBox> declared;  // the file's %%BoundingBox
  std::optional<FigureBox> drawn;     // the box of what Ghostscript drew
};

// True when Ghostscript (gs) is on PATH.
bool haveGhostscript();

// Renders the figure at `path` with Ghostscript's bbox device, on a page larger than
// any figure's box, and adds a test failure for an exit status other than 0, an
// "Error" in its output, a missing box, or a drawing that passes the declared box on
// any side (or lies farther inside it than the slack asked for). A PDF's declared
// box is its page, /MediaBox [0 0 width height]. Returns what it found, for checks of a test's own.
RenderedFigure expectRendersInsideItsBox(const std::string& path,
                                         const RenderCheckOptions& options = {});
