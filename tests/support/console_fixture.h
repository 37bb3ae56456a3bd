// Test helpers: a terminal over string streams and a fresh program state.
#pragma once

#include <sstream>
#include <string>

#include "platform/terminal/terminal.h"
#include "shell/base/program_state.h"

// Installs a marked terminal reading `input` (alerts show as '\a', clears as '\f'
// in the transcript) and a fresh ProgramState, and uninstalls both at the end.
class ScriptedConsole {
 public:
  explicit ScriptedConsole(const std::string& input = "");
  ~ScriptedConsole();
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  // Everything written so far.
  std::string transcript() const { return out_.str(); }
  // Everything written so far, and forgets it.
  std::string takeTranscript();
  // Input not read yet.
  std::string unreadInput();
  ProgramState& state() { return state_; }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  Terminal terminal_;
  ProgramState state_;
  Terminal* previousTerminal_;
};
