// ProgramExit: the one way to end the run from deep inside a dialogue.
//
// Thrown when standard input ends (status 2), when a file cannot be created,
// opened, read or written (status 3) and when no graphics can be initialised
// (status 1). Only main.cpp catches it: it restores the console, closes an open
// window, writes the message (if any) on standard error and exits with the status.
#pragma once

#include <stdexcept>
#include <string>

inline constexpr int kExitInputEnded = 2;
inline constexpr int kExitFileFailure = 3;
inline constexpr int kExitNoGraphics = 1;
// A failure no dialogue answers (memory that ran out, a library that threw): main
// catches it, restores the console and ends with the status of a file's failure.
inline constexpr int kExitFailure = 3;

class ProgramExit : public std::runtime_error {
 public:
  ProgramExit(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// "varelo: cannot <action> <file>: <reason>", the reason that of errorNumber when
// it is not 0; a NUL character in the file's name is shown as "\0".
std::string fileFailureMessage(const std::string& action, const std::string& fileName,
                               int errorNumber);

// Ends the run with status 3 and fileFailureMessage for a file operation that failed.
[[noreturn]] void failFile(const std::string& action, const std::string& fileName, int errorNumber);
