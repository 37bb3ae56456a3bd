/*
 * Writes the screen pieces that commands share: a title, refusals and a choice of two. The density
 * refusal goes through refuseWithPause, which keeps the order of alert, text and pause in one
 * place.
 */
#include "shell/base/dialogue.h"

#include "console/input.h"
#include "core/text.h"
#include "platform/terminal/terminal.h"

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

int chooseOneOfTwo(std::string_view question, std::string_view first, std::string_view second) {
  writeLine(question);
  writeLine();
  writeLine(joinText("       1.  ", first));
  writeLine();
  writeLine(joinText("       2.  ", second));
  writeLine();
  // After a bad answer only the short reminder is written, not the question and its choices again.
  for (;;) {
    Text line = terminal().readLine();
    trimBlanks(line);
    if (line.empty() || line.view() == "1" || line.view() == "2") {
      writeLine();
      // Blanks around the answer are already trimmed, so a 2 typed between spaces still gives 2; 1
      // and a bare RETURN share the other result.
      return line.view() == "2" ? 2 : 1;
    }
    soundAlert();
    writeLine("    Type 1 or 2 (RETURN: 1).");
    writeLine();
  }
}
