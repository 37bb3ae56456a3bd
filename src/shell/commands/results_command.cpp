/*
 * Turns the log of shown tables into a text file and a CSV file, then empties it. The text file is
 * committed first, because the CSV takes its name from the committed target. Every return before
 * the end leaves the log as it was.
 */
#include "shell/commands/results_command.h"

#include <optional>
#include <sstream>
#include <string>

#include "console/input.h"
#include "console/number_format.h"
#include "platform/files/output_file.h"
#include "shell/base/dialogue.h"
#include "shell/base/file_names.h"

namespace {

constexpr int kPauseBlanks = 64;

}  // namespace

void saveResultsCommand(ProgramState& state) {
  writeTitle("    SAVE THE RESULTS");
  ResultsLog& log = state.results;
  if (log.tables.empty()) {
    refuseWithPause({"     There is nothing to save: no table has been shown since the last",
                     "     save."},
                    kPauseBlanks);
    return;
  }
  const std::size_t count = log.tables.size();
  writeLine(joinText("     ", formatInteger(static_cast<long>(count), 0),
                     count == 1 ? " table has" : " tables have",
                     " been shown since the last save."));
  writeLine();
  const Text name = askFileName("    Name the Results File = ");
  if (name.empty()) return;

  OutputFile text(name);
  writeResultsText(text.stream(), log);
  text.commit();
  if (text.abandoned()) return;
  writeLine();
  write("     The tables are in ");
  writeLine(text.targetName());
  std::ostringstream numbers;
  writeResultsCsv(numbers, log);
  const std::optional<std::string> beside = writeBeside(text.targetName(), numbers.str());
  if (beside) {
    write("     and their numbers in ");
    writeLine(*beside);
  }
  // Reached only once the text file is kept, so an empty name or an abandoned file leaves the
  // tables for another try.
  log.tables.clear();
  writeLine();
  waitForReturn(kPauseBlanks);
}
