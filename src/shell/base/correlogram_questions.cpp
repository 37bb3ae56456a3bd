/*
 * Reads a correlogram's lag count and series name from the console, each in a loop that ends only
 * with an accepted answer. The count is checked against fixed limits, the name by asking the user.
 */
#include "shell/base/correlogram_questions.h"

#include "console/input.h"
#include "console/number_format.h"
#include "platform/terminal/terminal.h"

std::int16_t askLagCount() {
  writeLine("    How Many Lagged AutoCovariances?");
  for (;;) {
    const std::int16_t L = readCount();
    // The message below spells out 50, so it and kMaxLag have to change together.
    if (L > kMaxLag) {
      soundAlert();
      writeLine("    The maximum number of autocovariances is 50!");
      writeLine();
      continue;
    }
    if (L < 1) {
      soundAlert();
      writeLine("    The number of autocovariances must be at least 1!");
      writeLine();
      continue;
    }
    writeLine();
    return L;
  }
}

void nameSeriesForCaption(SeriesInfo& series) {
  Text proposed;
  do {
    writeLine("    Please name the series to conform to the following Format:");
    writeLine();
    write("    The Graph of ");
    write(formatInteger(series.n, 3));
    writeLine(" observations on THE NAMED SERIES");
    writeLine();
    writeLine("    Type the Name of the Series and Press <RETURN>");
    proposed = terminal().readLine();
    if (proposed.empty()) {
      // an empty answer keeps the name the series has (a file's series its file's)
      write("    <");
      write(series.name);
      writeLine("> ");
    } else {
      write("    <");
      write(proposed);
      writeLine(">");
    }
  } while (!askYesNo("    Is that Correct"));
  // Only the last answer counts: a name typed and then rejected was overwritten by the next line
  // read, and series.name is untouched until here.
  if (!proposed.empty()) series.name = proposed;
}
