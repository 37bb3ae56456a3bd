/*
 * Asks which figures are wanted and how large the graph is, then lays out the screen and page
 * frames from that one size. ensurePageParameters runs the dialogue only while
 * pageParametersPending is set, and setPageParameters clears the flag at its end, so a graph
 * command asks at most once unless the flag is set again.
 */
#include "shell/base/page_parameters.h"

#include <cmath>
#include <cstdint>

#include "console/input.h"

namespace {

// The integer nearest to x, halves to the even neighbour.
std::int16_t nearest(long double x) { return static_cast<std::int16_t>(std::llrint(x)); }

}  // namespace

void setPageParameters(PlotFrame& screenFrame, PlotFrame& pageFrame, OutputOptions& options) {
  clearScreen();
  writeLine();
  writeLine("    SPECIFY THE PAGE PARAMETERS");
  writeLine();
  options.wantPostScript = askYesNo("    Do you want to output figures (PostScript, PDF, SVG, PNG or CSV)");
  if (options.wantPostScript) options.wantTeXtures = askYesNo("    Do you want a TeXtures Format");
  specifyFrame(screenFrame, pageFrame);
  options.pageParametersPending = false;
}

void specifyFrame(PlotFrame& screenFrame, PlotFrame& pageFrame) {
  writeLine("    Specify the frame surrounding the graph.");
  writeLine("    5cm x 3cm <= width x height <= 18.0cm x 12.0cm.");
  writeLine("              Specify the width ");
  long double w = readReal();
  writeLine("              Specify the height ");
  long double h = readReal();

  // A width of 20 becomes 18 and a height of 1 becomes 3, which also keeps the results below well
  // within 16 bits.
  if (h > 12.0L) h = 12.0L;
  if (h < 3.0L) h = 3.0L;
  if (w > 18.0L) w = 18.0L;
  if (w < 5.0L) w = 5.0L;

  // half-width at 72 pixels per inch, half-height at 29 pixels per centimetre
  constexpr long double kCentimetresPerInch = 2.54L;
  // Half the size is rounded and laid off on both sides, so the frame stays symmetric about its
  // centre. A width of 18 gives 255 pixels each way.
  const std::int16_t halfWidth = nearest(36.0L * w / kCentimetresPerInch);
  // A height of 3 gives 43.5, rounded to 44; a height of 5 gives 72.5, rounded to 72.
  const std::int16_t halfHeight = nearest(14.5L * h);

  const std::int16_t cx = screenFrame.centreX;
  const std::int16_t cy = screenFrame.centreY;
  screenFrame.originX = cx;
  screenFrame.originY = cy;
  screenFrame.left = static_cast<std::int16_t>(cx - halfWidth);
  screenFrame.right = static_cast<std::int16_t>(cx + halfWidth);
  screenFrame.top = static_cast<std::int16_t>(cy - halfHeight);
  screenFrame.bottom = static_cast<std::int16_t>(cy + halfHeight);

  // the page frame in points, 72 to the inch
  pageFrame.left = 0;
  pageFrame.top = 0;
  // Doubling the rounded half makes the page exactly as wide in points as the screen frame is in
  // pixels: a width of 10 gives 2 * 142 = 284, where rounding the whole would give 283.
  pageFrame.right = static_cast<std::int16_t>(2 * nearest(36.0L * w / kCentimetresPerInch));
  pageFrame.bottom = static_cast<std::int16_t>(2 * nearest(36.0L * h / kCentimetresPerInch));
}

void ensurePageParameters(ProgramState& state) {
  if (!state.outputOptions.pageParametersPending) return;
  soundAlert();
  setPageParameters(state.screenFrame, state.pageFrame, state.outputOptions);
}
