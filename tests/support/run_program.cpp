/*
 * Starts a program as a child with its standard streams on pipes and serves all three from one
 * poll loop, so neither side stays stuck on a full pipe. The loop ends when both output streams
 * reach their end or the deadline passes; the child is then reaped and its status decoded. Two
 * small helpers probe for a command through the shell and create a temporary directory.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

ProgramRun runProgram(const std::string& binary, const std::string& input,
                      const std::string& directory, int seconds, const RunOptions& options) {
  std::vector<const char*> argv{binary.c_str()};
  for (const std::string& a : options.arguments) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  int toChild[2], fromOut[2], fromErr[2];
  if (pipe(toChild) != 0 || pipe(fromOut) != 0 || pipe(fromErr) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromOut[1], 1);
    dup2(fromErr[1], 2);
    // A copy of toChild[1] left open here would keep the child from ever seeing the end of its
    // input.
    for (int fd : {toChild[0], toChild[1], fromOut[0], fromOut[1], fromErr[0], fromErr[1]}) close(fd);
    // _exit skips the exit handlers and stdio buffers copied from the parent. 126 means the
    // directory could not be entered, 127 that exec failed.
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    unsetenv("DISPLAY");
    if (options.beforeExec) options.beforeExec();
    execv(binary.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(toChild[0]);
  // While the parent held the write ends, its reads would never report end of file.
  close(fromOut[1]);
  close(fromErr[1]);
  // Writing to a child that has gone then fails with EPIPE instead of ending this process. The
  // setting outlasts the call.
  signal(SIGPIPE, SIG_IGN);
  setNonBlocking(toChild[1]);
  setNonBlocking(fromOut[0]);
  setNonBlocking(fromErr[0]);

  ProgramRun run;
  std::size_t written = 0;
  int inFd = toChild[1];
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  bool outOpen = true, errOpen = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  const auto pause = std::chrono::milliseconds(options.millisecondsBeforeEachLine);
  auto nextLineAt = std::chrono::steady_clock::now() + pause;
  char buffer[65536];
  while (outOpen || errOpen) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int count = 0;
    if (outOpen) fds[count++] = {fromOut[0], POLLIN, 0};
    if (errOpen) fds[count++] = {fromErr[0], POLLIN, 0};
    long wait = std::min<long>(left.count(), 1000);
    const bool lineDue = std::chrono::steady_clock::now() >= nextLineAt;
    // A pipe with room is ready at once, so polling it before a line is due would make the loop
    // spin.
    if (inFd >= 0 && lineDue) fds[count++] = {inFd, POLLOUT, 0};
    if (inFd >= 0 && !lineDue) wait = std::min<long>(wait, pause.count());
    poll(fds, count, static_cast<int>(wait));
    for (int i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        std::size_t chunk = input.size() - written;
        // With a pause, "12\nq\n" goes out as 3 bytes, then 2; without one, the whole rest is
        // offered and the pipe takes what fits.
        if (pause.count() > 0) {
          const std::size_t end = input.find('\n', written);
          chunk = (end == std::string::npos ? input.size() : end + 1) - written;
          nextLineAt = std::chrono::steady_clock::now() + pause;
        }
        const ssize_t n = write(inFd, input.data() + written, chunk);
        if (n > 0) written += static_cast<std::size_t>(n);
        if (n < 0 || written == input.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      // Zero bytes mean every writer has closed the stream; an error leaves it open for the next
      // poll.
      if (n > 0) {
        (fds[i].fd == fromOut[0] ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        (fds[i].fd == fromOut[0] ? outOpen : errOpen) = false;
      }
    }
  }
  if (inFd >= 0) close(inFd);
  close(fromOut[0]);
  close(fromErr[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A run killed at the deadline by SIGKILL (9) gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

bool haveCommand(const std::string& command) {
  const std::string probe = "command -v " + command + " >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

std::string makeTemporaryDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/varelo-test-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
