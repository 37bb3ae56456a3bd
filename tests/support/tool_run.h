// Running an outside tool (Ghostscript, pdftoppm, TeX) from a test: its status and
// what it wrote to its standard output and error together.
#pragma once

#include <string>

struct ToolRun {
  int status = -1;  // the exit status; -1 when it could not be started or did not exit
  std::string output;
};

// Runs `command` through the shell, with its standard error joined to its output.
ToolRun runTool(const std::string& command);
