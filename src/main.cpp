// varelo: an interactive teaching program for time-series analysis.
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "console/command_line.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/descriptor_streams.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"
#include "shell/base/file_names.h"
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

// Writes the whole text to fd; false when it could not (errno says why).
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The answer to --help or --version: status 0, or 3 when it cannot be written.
int answer(const std::string& text) {
  if (writeAll(STDOUT_FILENO, text)) return 0;
  writeAll(STDERR_FILENO, std::string("varelo: cannot write the output: ") + std::strerror(errno) + "\n");
  return kExitFileFailure;
}

// The message of the end on standard error; false when even that cannot be written.
bool report(const std::string& message) {
  return message.empty() || writeAll(STDERR_FILENO, message + "\n");
}

// The end of a run that a failure no dialogue answers has stopped (memory that ran
// out, a library that threw): what an ending signal undoes is undone (the
// temporary files of saves in progress, the terminal view, the console's colours),
// "varelo: <reason>" is said on standard error, and the status is 3. Allocates
// nothing: the reason may be that memory ran out.
int endOnFailure(const char* reason) {
  undoForFailure();
  const char prefix[] = "varelo: ";
  iovec parts[] = {{const_cast<char*>(prefix), sizeof prefix - 1},
                   {const_cast<char*>(reason), std::strlen(reason)},
                   {const_cast<char*>("\n"), 1}};
  while (::writev(STDERR_FILENO, parts, 3) < 0 && errno == EINTR) {
  }
  return kExitFailure;
}

int run(int argc, char** argv);

}  // namespace

// Every exception but the run's own end (ProgramExit, caught in run) ends here,
// the console restored, rather than aborting on the alternate screen.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const ProgramExit& end) {
    report(end.what());
    return end.status();
  } catch (const std::bad_alloc&) {
    return endOnFailure("out of memory");
  } catch (const std::exception& failure) {
    return endOnFailure(failure.what());
  } catch (...) {
    return endOnFailure("an unexpected failure");
  }
}

namespace {

int run(int argc, char** argv) {
  const CommandLine commandLine = parseCommandLine(argc, argv);
  switch (commandLine.request) {
    case Request::help: return answer(helpText());
    case Request::version: return answer(versionText());
    case Request::usageError:
      report("varelo: " + commandLine.problem + "\n" + kUsageLine);
      return kExitUsage;
    case Request::run: break;
  }

  const bool console = isatty(STDOUT_FILENO);
  installSignalHandlers(console);
  // the console over the descriptors, with no iostream (descriptor_streams.h)
  DescriptorInput input(STDIN_FILENO);
  DescriptorOutput output(STDOUT_FILENO);
  Terminal terminal(input, output, console ? TerminalMode::console : TerminalMode::plain);
  terminal.watchStreams(&input, &output);
  installTerminal(&terminal);
  installFileFailureDialogue();
  int status = 0;
  std::string message;
  try {
    GraphWindowCloser closer;
    status = runProgram(commandLine.seed,
                        Conventions{commandLine.textbookSigns, commandLine.logSpectra,
                                    !commandLine.noAxisTitles});
  } catch (const ProgramExit& end) {
    terminal.setBackground(0);
    status = end.status();
    message = end.what();
  } catch (...) {
    // the dialogue so far and the console's own colours, while the terminal lives;
    // main says why the run ends
    terminal.setBackground(0);
    output.flush();
    installTerminal(nullptr);
    throw;
  }
  output.flush();
  // an output that failed is the first thing to say: the run's own end was not seen
  if (const std::string failure = terminal.outputFailure(); !failure.empty()) {
    if (status == 0 || status == kExitInputEnded) {
      status = kExitFileFailure;
      message = failure;
    }
  }
  // a message that cannot be given leaves only the status to tell that the output failed
  if (!report(message)) status = kExitFileFailure;
  installTerminal(nullptr);
  return status;
}

}  // namespace
