// The built program in a tmux pane of its own, 80 x 24 unless asked otherwise, with
// no display: the dialogue typed line by line, the screen read back as tmux shows
// it. For the tests of the program on a real terminal (skipped when tmux is
// missing).
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace program_pane {

using Clock = std::chrono::steady_clock;

inline bool haveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

inline std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

inline bool waitFor(const std::function<bool()>& condition, double seconds = 10) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return condition();
}

// The program in a pane of a tmux server of the test's own, in the scratch folder,
// with no display, started with `arguments`; `after` runs in the pane's shell once
// the program has ended.
class ProgramPane {
 public:
  ProgramPane(const std::string& folder, const std::string& after, int columns = 80,
              int rows = 24, const std::string& arguments = "")
      : tmux_("tmux -L varelo-pane-" + std::to_string(getpid()) + "-" + std::to_string(++panes_) +
              " ") {
    const std::string command = "cd '" + folder + "' && env -u DISPLAY TERM=xterm '" +
                                std::string(VARELO_BINARY) + "' " + arguments + "; " +
                                (after.empty() ? std::string("true") : after) + "; sleep 120";
    started_ = std::system((tmux_ + "new-session -d -s pane -x " + std::to_string(columns) +
                            " -y " + std::to_string(rows) + " \"" + command + "\" 2>/dev/null")
                               .c_str()) == 0;
  }
  ~ProgramPane() { run(tmux_ + "kill-server 2>/dev/null"); }
  ProgramPane(const ProgramPane&) = delete;
  ProgramPane& operator=(const ProgramPane&) = delete;

  bool started() const { return started_; }
  std::string screen() const { return run(tmux_ + "capture-pane -p -t pane"); }
  // The screen with the rows that one long line wraps into joined again.
  std::string joinedScreen() const { return run(tmux_ + "capture-pane -p -J -t pane"); }
  void keys(const std::string& k) const { run(tmux_ + "send-keys -t pane " + k); }
  void line(const std::string& text) const {
    if (!text.empty()) run(tmux_ + "send-keys -t pane -l -- '" + text + "'");
    keys("Enter");
  }
  bool shows(const std::string& text, double seconds = 10) const {
    return waitFor([&] { return screen().find(text) != std::string::npos; }, seconds);
  }
  // The pid of the program: the pane shell's child.
  std::string programPid() const {
    const std::string shell = run(tmux_ + "display-message -p -t pane '#{pane_pid}'");
    const std::string pid = shell.substr(0, shell.find('\n'));
    std::ifstream children("/proc/" + pid + "/task/" + pid + "/children");
    std::string child;
    children >> child;
    return child;
  }

 private:
  static inline int panes_ = 0;
  std::string tmux_;
  bool started_ = false;
};

}  // namespace program_pane
