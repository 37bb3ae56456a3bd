// Running the built program as a user would: scripted standard input, captured
// output, a bound on the time it may take.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;        // exit status, or 128 + signal when killed by one
  bool timedOut = false;  // killed after the time bound
  std::string out;        // standard output
  std::string err;        // standard error
};

// What else a run may need: arguments after the program's name, something done in
// the child just before exec (its streams already in place), and answers written
// one line at a time with a pause before each.
struct RunOptions {
  std::vector<std::string> arguments;
  std::function<void()> beforeExec;
  int millisecondsBeforeEachLine = 0;
};

// Runs `binary` in `directory` (the current one when empty) with `input` on its
// standard input and no display (DISPLAY unset), killing it after `seconds`.
ProgramRun runProgram(const std::string& binary, const std::string& input,
                      const std::string& directory = "", int seconds = 60,
                      const RunOptions& options = {});

// True when `command` is found on PATH.
bool haveCommand(const std::string& command);

// A fresh empty directory under the system's temporary directory.
std::string makeTemporaryDirectory();
