// The name of a file to write, and what happens when it cannot be written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

// Writes the question (without ending the line) and reads a name exactly as typed;
// an empty line is an empty name (no file). A line longer than 255 characters is
// never cut to name another file: on a console it is refused with the alert and
//   "     A file name may have at most 255 characters."
// and the question is asked again; from a file or a pipe the run ends with status
// 3 ("varelo: cannot create <the first 255 characters>...: File name too long").
Text askFileName(std::string_view question);

// Installs the handler of a file that cannot be created or written: on a console
// the alert, the message indented by five blanks ("     cannot create
// nosuchdir/a.ps: No such file or directory"), "     Type another name, or press
// RETURN to write nothing." and the last askFileName question again; an empty
// answer writes nothing. From a file or a pipe the run ends with status 3 and the
// message, so that a broken script stops at once.
void installFileFailureDialogue();

// Writes `contents` as the CSV file beside the file `written` (the name that
// file was written under): that name with ".csv" added. Nothing is written beside
// what is not a regular file (a device such as /dev/null). The file asked for is
// written already, so a failure here does not end the run nor ask another name:
// the console says it ("     cannot create locked/a.txt.csv: Permission denied")
// and nothing is written. Returns the name written, or none.
std::optional<std::string> writeBeside(const std::string& written, std::string_view contents);

// The dialogue of that handler for a failure found before the file is made (a name
// that cannot be a figure here): on a console the message and another name asked
// (none: RETURN); from a file or a pipe the run ends with status 3 and the message.
std::optional<std::string> askAnotherName(const std::string& message);
