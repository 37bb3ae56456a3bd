#include "shell/base/dialogue.h"

#include "console/input.h"

void writeTitle(std::string_view title) {
  clearScreen();
  writeLine();
  writeLine(title);
  writeLine();
}

void refuseWithPause(std::initializer_list<std::string_view> lines, int blanks) {
  soundAlert();
  for (std::string_view line : lines) writeLine(line);
  writeLine();
  waitForReturn(blanks);
}

void refuseDensityWithoutGraph(LeadingLine leading) {
  constexpr std::string_view first =
      "     The spectral density of this model is too large to be represented,";
  constexpr std::string_view second = "     and no graph of it can be drawn.";
  if (leading == LeadingLine::empty) {
    refuseWithPause({"", first, second});
  } else {
    refuseWithPause({first, second});
  }
}
