/*
 * Swaps a string-backed terminal in for the life of the object, then puts back the one it
 * replaced.
 */
#include "support/console_fixture.h"

#include <iterator>

ScriptedConsole::ScriptedConsole(const std::string& input)
    : in_(input), terminal_(in_, out_, TerminalMode::marked) {
  previousTerminal_ = installTerminal(&terminal_);
}

ScriptedConsole::~ScriptedConsole() {
  // Runs before the members are destroyed, so the installed pointer never outlives terminal_.
  installTerminal(previousTerminal_);
}

std::string ScriptedConsole::takeTranscript() {
  std::string s = out_.str();
  out_.str("");
  return s;
}

std::string ScriptedConsole::unreadInput() {
  // Reading drains in_, so a second call returns an empty string; line ends are kept.
  return std::string(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
}
