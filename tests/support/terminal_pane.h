// A tmux pane of 80 x 24 without a display, and a child process that draws into
// its terminal as the program does: the dialogue, then a picture shown by the
// terminal view until the user's line, then the dialogue again and one more line.
// For the tests of the terminal view (skipped when tmux is missing).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/terminal/descriptor_streams.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"

namespace pane {

using PaneClock = std::chrono::steady_clock;

inline bool waitFor(const std::function<bool()>& condition, double seconds = 10) {
  const auto end = PaneClock::now() + std::chrono::duration<double>(seconds);
  while (PaneClock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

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

// One line of the pane as characters (code points), so columns count cells.
inline std::vector<std::u32string> decodeLines(const std::string& text) {
  std::vector<std::u32string> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t code = c;
    int extra = 0;
    if (c >= 0xF0) {
      code = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      code = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      code = c & 0x1F;
      extra = 1;
    }
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    i += 1 + extra;
    if (code == U'\n') {
      lines.emplace_back();
    } else {
      lines.back() += code;
    }
  }
  return lines;
}

inline bool isBraille(char32_t c) { return c > 0x2800 && c <= 0x28FF; }

// In the child, with the pane's terminal as standard input and output.
[[noreturn]] inline void runChild(const std::string& tty, const std::function<void()>& draw) {
  const int fd = open(tty.c_str(), O_RDWR);
  if (fd < 0) _exit(10);
  dup2(fd, STDIN_FILENO);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  unsetenv("DISPLAY");
  // the console as the program has it: its streams and its signal handlers
  installSignalHandlers(true);
  DescriptorInput in(STDIN_FILENO);
  DescriptorOutput out(STDOUT_FILENO);
  Terminal console(in, out, TerminalMode::console);
  console.watchStreams(&in, &out);
  installTerminal(&console);
  int status = 0;
  try {
    console.setBackground(1);
    out << "\x1b[2J\x1b[H";
    out << "    THE DIALOGUE BEFORE THE GRAPH\n    Press <RETURN> = ";
    out.flush();
    draw();
    console.readLine();
    CloseGraph();
    RestoreCrtMode();
    out << "\n    back in the dialogue\n";
    out.flush();
    console.readLine();
  } catch (const ProgramExit&) {
    status = 2;
  }
  CloseGraph();
  out.flush();
  _exit(status);
}

// The character in a row and column of the captured pane; a blank past its end.
inline char32_t cell(const std::vector<std::u32string>& lines, std::size_t row, std::size_t column) {
  if (row >= lines.size() || column >= lines[row].size()) return U' ';
  return lines[row][column];
}

inline bool haveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux server of the test's own with one 80 x 24 pane, and a child process
// drawing into that pane's terminal.
class TmuxPane {
 public:
  // A server name of its own for every pane: a server just killed may still hold
  // its socket while the next one starts.
  explicit TmuxPane(std::function<void()> draw)
      : draw_(std::move(draw)),
        tmux_("tmux -L varelo-view-" + std::to_string(getpid()) + "-" + std::to_string(++panes_) +
              " -f /dev/null ") {}
  ~TmuxPane() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    run(tmux_ + "kill-server 2>/dev/null");
  }
  bool start() {
    if (std::system((tmux_ + "new-session -d -s view -x 80 -y 24 'sleep 120' 2>/dev/null").c_str()) != 0) return false;
    std::string tty = run(tmux_ + "display-message -p -t view '#{pane_tty}'");
    while (!tty.empty() && (tty.back() == '\n' || tty.back() == '\r')) tty.pop_back();
    if (tty.empty()) return false;
    std::cout << std::flush;
    child_ = fork();
    if (child_ == 0) runChild(tty, draw_);
    return child_ > 0;
  }
  std::string capture(bool withColours = false) const {
    return run(tmux_ + "capture-pane -p " + (withColours ? "-e " : "") + "-t view");
  }
  void keys(const std::string& k) const { run(tmux_ + "send-keys -t view " + k); }
  void resize(int columns, int rows) const {
    run(tmux_ + "resize-window -t view -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  pid_t child() const { return child_; }
  // The child's wait status once it ended (-1 when it would not end in time).
  int waitChild() {
    int status = -1;
    if (!waitFor([&] { return waitpid(child_, &status, WNOHANG) == child_; }, 10)) {
      kill(child_, SIGKILL);
      waitpid(child_, &status, 0);
      status = -1;
    }
    child_ = -1;
    return status;
  }

 private:
  static inline int panes_ = 0;
  std::function<void()> draw_;
  std::string tmux_;
  pid_t child_ = -1;
};

// Waits for the whole picture (the label there and the pane no longer changing,
// since a slow build writes it in pieces); false, with the pane in `shown`, when
// it never came.
inline bool pictureShown(const TmuxPane& pane, std::string& shown, const std::string& marker = "Varelo") {
  std::string previous;
  return waitFor([&] {
    shown = pane.capture();
    const bool settled = shown == previous && shown.find(marker) != std::string::npos;
    previous = shown;
    if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return settled;
  });
}


}  // namespace pane
