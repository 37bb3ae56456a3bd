// varelo: an interactive teaching program for time-series analysis.
#include <unistd.h>

#include <iostream>

#include "platform/graphics/graphics.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/terminal.h"
#include "shell/main_menu.h"

namespace {

// However the run ends, an open graph window is closed and the console is the
// dialogue's again (the terminal view leaves its alternate screen).
struct GraphWindowCloser {
  ~GraphWindowCloser() {
    CloseGraph();
    RestoreCrtMode();
  }
};

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  const TerminalMode mode = isatty(STDOUT_FILENO) ? TerminalMode::Console : TerminalMode::Plain;
  Terminal console(std::cin, std::cout, mode);
  installTerminal(&console);
  try {
    GraphWindowCloser closer;
    return runProgram();
  } catch (const ProgramExit& end) {
    console.setBackground(0);
    std::cout << std::flush;
    if (end.what()[0] != '\0') std::cerr << end.what() << '\n';
    return end.status();
  }
}
