/*
 * Asks for the names of output files and handles a file that cannot be created or written.
 * askFileName keeps its question in lastQuestion, so that askAnotherName, installed as the failure
 * handler, can put the same question again. writeBeside replaces that handler with a quiet one for
 * the length of its own write, then says the failure itself.
 */
#include "shell/base/file_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "console/input.h"
#include "platform/files/output_file.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/terminal.h"

namespace {

// The question of the file being named, asked again after a failure.
Text lastQuestion = "    Name the file = ";

}  // namespace

std::optional<std::string> askAnotherName(const std::string& message) {
  if (!terminal().isConsole()) throw ProgramExit(kExitFileFailure, message);
  soundAlert();
  constexpr std::string_view kProgram = "varelo: ";
  // "varelo: cannot create a.ps" is shown as "cannot create a.ps"; a message without the prefix
  // starts at 0 and stays whole.
  const std::string_view reason = std::string_view(message).substr(
      message.compare(0, kProgram.size(), kProgram) == 0 ? kProgram.size() : 0);
  write("     ");
  writeLine(reason);
  writeLine("     Type another name, or press RETURN to write nothing.");
  const Text name = askFileName(lastQuestion);
  if (name.empty()) return std::nullopt;
  return name.str();
}

Text askFileName(std::string_view question) {
  lastQuestion = question;
  for (;;) {
    write(question);
    const Text name = terminal().readLine();
    // The flag speaks of the last line read, so it is tested before anything else is read.
    if (!terminal().lastLineCut()) return name;
    if (!terminal().isConsole()) {
      // the name and its mark of omission pass 255 characters: not a Text
      failFile("create", name.str() + "...", ENAMETOOLONG);
    }
    soundAlert();
    writeLine("     A file name may have at most 255 characters.");
  }
}

namespace {

// The failure of the file beside another, kept to be said.
std::string besideFailure;

std::optional<std::string> keepBesideFailure(const std::string& message) {
  besideFailure = message;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writeBeside(const std::string& written, std::string_view contents) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file counts as one; when stat fails,
  // nothing is written or said.
  if (stat(written.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  besideFailure.clear();
  // The handler is shared by the whole program, so the former one is kept and put back below.
  const FileFailureHandler previous = setFileFailureHandler(keepBesideFailure);
  std::optional<std::string> name;
  {
    OutputFile file(written + ".csv");
    file.commit(contents);
    if (!file.abandoned()) name = file.targetName();
  }
  // The block above has ended the OutputFile by now, so its destructor too ran under the quiet
  // handler.
  setFileFailureHandler(previous);
  if (!name) {
    constexpr std::string_view kProgram = "varelo: ";
    std::string_view reason = besideFailure;
    if (reason.substr(0, kProgram.size()) == kProgram) reason.remove_prefix(kProgram.size());
    write("     ");
    writeLine(reason);
  }
  return name;
}

void installFileFailureDialogue() { setFileFailureHandler(askAnotherName); }
