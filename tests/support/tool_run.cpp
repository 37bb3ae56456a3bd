/*
 * Runs a shell command to its end, gathering its output before its exit status.
 */
#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdio>

ToolRun runTool(const std::string& command) {
  ToolRun result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, got);
  }
  const int status = pclose(pipe);
  // A command the shell cannot find gives 127 here, not -1, since the shell itself did start.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
