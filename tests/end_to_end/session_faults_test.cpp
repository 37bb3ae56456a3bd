// The built program against the faults of a session: its command line, a seed
// that repeats a simulation, broken standard streams, files that must keep what
// the user had, limits and signals during a save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <utility>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

const std::string kReadings = "31.5\n28.25\n35.75\n30\n26.5\n33.25\n29.75\n34\n";
const std::string kPageParameters = "1\ny\nn\n10\n5\n";  // PostScript, 10 x 5 cm
const std::string kExit = "8\n4\n";

// The figure of the data read from kew.txt, then the results file of an AR(1).
const std::string kDataFigure = "3\n1\nkew.txt\n\n\n";  // up to the figure's name
const std::string kResults = "2\ny\nn\nn\n1\n1\n-0.5\nn\n\n\n\n8\n1\n";  // up to the name

RunOptions withArguments(std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  return options;
}

RunOptions withSetUp(std::function<void()> setUp) {
  RunOptions options;
  options.beforeExec = std::move(setUp);
  return options;
}

TEST(CommandLine, HelpVersionAndUsageErrors) {
  const ProgramRun help = runProgram(VARELO_BINARY, "", "", 20, withArguments({"--help"}));
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("usage: varelo [--seed N] [--textbook-signs] [--log-spectra] [--no-axis-titles] | --help | --version\n"))
      << help.out;
  for (const char* part : {"--seed N", "--textbook-signs", "--log-spectra", "--no-axis-titles",
                           "varelo < answers.txt", "Exit status:", "  3 ", "  64 "}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  const ProgramRun version = runProgram(VARELO_BINARY, "", "", 20, withArguments({"--version"}));
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "varelo 1.0\n");

  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } wrong[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"extra"}, "unknown argument 'extra'"},
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", "-1"}, "the seed must be a whole number from 0 to 714024, not '-1'"},
      {{"--seed", "714025"}, "the seed must be a whole number from 0 to 714024, not '714025'"},
      {{"--seed=7x"}, "the seed must be a whole number from 0 to 714024, not '7x'"},
      {{"--seed", "7", "--seed", "8"}, "--seed given twice"},
      {{"--textbook-signs", "--textbook-signs"}, "--textbook-signs given twice"},
      {{"--log-spectra", "--seed", "3", "--log-spectra"}, "--log-spectra given twice"},
      {{"--no-axis-titles", "--no-axis-titles"}, "--no-axis-titles given twice"},
      {{"--help", "--version"}, "--help takes no other arguments"},
      {{"--", "x"}, "unexpected argument 'x'"},
  };
  for (const auto& w : wrong) {
    SCOPED_TRACE(w.problem);
    const ProgramRun run = runProgram(VARELO_BINARY, "\n8\n4\n", "", 20, withArguments(w.arguments));
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "") << "the dialogue started";
    EXPECT_EQ(run.err, "varelo: " + w.problem +
                           "\nusage: varelo [--seed N] [--textbook-signs] [--log-spectra] [--no-axis-titles] | --help | --version\n");
  }
}

// The same seed gives the same simulated series, its figure and its saved values,
// whatever the time of day; another seed another series.
TEST(CommandLine, SeedRepeatsTheSimulation) {
  const std::string answers = "\n" + kPageParameters + "2\ny\nn\nn\n1\n1\n-0.5\nn\n\n\n\n" +
                              "3\n2\n200\n\nseries.ps\n" + "8\n2\nn\nseries.txt\n" + kExit;
  auto simulate = [&](const std::string& seed) {
    ScratchDirectory dir;
    const ProgramRun run = runProgram(VARELO_BINARY, answers, dir.path(""), 60, withArguments({"--seed", seed}));
    EXPECT_EQ(run.status, 0) << run.err;
    return std::pair(readWholeFile(dir.path("series.ps")), readWholeFile(dir.path("series.txt")));
  };
  const auto first = simulate("7");
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // another clock seed
  const auto second = simulate("7");
  ASSERT_FALSE(first.first.empty());
  ASSERT_FALSE(first.second.empty());
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_NE(simulate("8").second, first.second);
}

// Standard output that cannot be written, and standard input that cannot be read,
// end the run with status 3 and the reason; nothing is lost silently.
TEST(StandardStreams, FailuresEndTheRunWithTheReason) {
  const struct {
    const char* what;
    std::function<void()> setUp;
    std::string message;
  } cases[] = {
      {"output on a full device",
       [] {
         const int fd = open("/dev/full", O_WRONLY);
         dup2(fd, STDOUT_FILENO);
       },
       "varelo: cannot write the output: No space left on device\n"},
      {"output closed", [] { close(STDOUT_FILENO); },
       "varelo: cannot write the output: Bad file descriptor\n"},
      {"input a directory",
       [] {
         const int fd = open("/", O_RDONLY | O_DIRECTORY);
         dup2(fd, STDIN_FILENO);
       },
       "varelo: cannot read the input: Is a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool onFullDevice = c.message.find("No space") != std::string::npos;
    if (onFullDevice && !std::filesystem::exists("/dev/full")) continue;
    const ProgramRun run = runProgram(VARELO_BINARY, "\n8\n4\n", "", 20, withSetUp(c.setUp));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.message);
  }
  // the input ends, and its message cannot be written either: the status says the
  // output failed
  if (std::filesystem::exists("/dev/full")) {
    const ProgramRun run = runProgram(VARELO_BINARY, "\n", "", 20, withSetUp([] {
      const int fd = open("/dev/full", O_WRONLY);
      dup2(fd, STDERR_FILENO);
    }));
    EXPECT_EQ(run.status, 3);
  }
}

// A non-blocking standard input has no answer ready most of the time: the program
// waits for each, and the session ends as it would with the answers at once.
TEST(StandardStreams, NonBlockingInputWithDelayedAnswersCompletesTheSession) {
  ScratchDirectory dir;
  dir.write("kew.txt", kReadings);
  const std::string answers = "\n" + kPageParameters + kDataFigure + "data.ps\n" + kExit;
  RunOptions options;
  options.beforeExec = [] { fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK); };
  options.millisecondsBeforeEachLine = 30;
  const ProgramRun run = runProgram(VARELO_BINARY, answers, dir.path(""), 60, options);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(readWholeFile(dir.path("data.ps")).empty());
}

// Runs the program as the user "nobody" when the tests run as root, so that the
// permissions of a directory count.
void asOrdinaryUser() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
}

// Whether another user may run the program: every folder on its path open to
// others (a build in a folder of mode 700, as mktemp -d makes, is not).
bool othersMayRun(const std::filesystem::path& program) {
  for (std::filesystem::path p = std::filesystem::absolute(program); ; p = p.parent_path()) {
    struct stat info {};
    if (stat(p.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
    if (p == p.root_path()) return true;
  }
}

std::vector<std::string> temporaryFilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(".varelo-")) found.push_back(entry.path());
  }
  return found;
}

// Saving over a name keeps what the user had there: a symbolic link stays a link
// and its file gets the contents; a file with other hard links stays one file; a
// file the user may write in a directory they may not write is written in place.
TEST(FileKeeping, LinksAndReadOnlyDirectoriesKeepWhatTheUserHad) {
  if (geteuid() == 0 && !othersMayRun(VARELO_BINARY)) {
    GTEST_SKIP() << VARELO_BINARY << " cannot be run by another user: a folder on its path is closed";
  }
  for (const char* writer : {"figure", "results file"}) {
    SCOPED_TRACE(writer);
    const bool figure = std::string(writer) == "figure";
    ScratchDirectory dir;
    chmod(dir.path("").c_str(), 0755);
    dir.write("kew.txt", kReadings);
    dir.write("real.txt", "older\n");
    std::filesystem::create_symlink("real.txt", dir / "link.txt");
    dir.write("first.txt", "older\n");
    std::filesystem::create_hard_link(dir / "first.txt", dir / "second.txt");
    std::filesystem::create_directory(dir / "locked");
    dir.write("locked/mine.txt", "older\n");
    chmod(dir.path("locked/mine.txt").c_str(), 0646);
    // the user's own files and folder, beside a folder that is not theirs
    if (geteuid() == 0) {
      for (const char* name : {"", "kew.txt", "real.txt", "first.txt", "locked/mine.txt"}) {
        ASSERT_EQ(lchown(dir.path(name).c_str(), 65534, 65534), 0) << name;
      }
    }
    chmod(dir.path("locked").c_str(), 0555);

    const std::string before = "\n" + kPageParameters + (figure ? kDataFigure : kResults);
    const std::string next = figure ? "3\n3\n\n" : "8\n1\n";
    const std::string answers = before + "link.txt\n" + next + "first.txt\n" + next +
                                "locked/mine.txt\n" + kExit;
    const ProgramRun run = runProgram(VARELO_BINARY, answers, dir.path(""), 60, withSetUp(asOrdinaryUser));
    chmod(dir.path("locked").c_str(), 0755);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err;

    // each save is the whole document (a figure's number differs from one to the next)
    const std::string start = figure ? "%!PS-Adobe-3.0 EPSF-3.0\n" : "\n    THE PARAMETERS OF THE SPECIFIED MODEL\n";
    EXPECT_TRUE(readWholeFile(dir.path("real.txt")).starts_with(start));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(std::filesystem::read_symlink(dir / "link.txt"), "real.txt");
    EXPECT_TRUE(readWholeFile(dir.path("first.txt")).starts_with(start));
    EXPECT_EQ(readWholeFile(dir.path("second.txt")), readWholeFile(dir.path("first.txt")))
        << "the hard link was split";
    EXPECT_EQ(std::filesystem::hard_link_count(dir / "first.txt"), 2u);
    EXPECT_TRUE(readWholeFile(dir.path("locked/mine.txt")).starts_with(start));
    struct stat info {};
    ASSERT_EQ(stat(dir.path("locked/mine.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0646u) << "the mode of the file written in place";
    EXPECT_TRUE(temporaryFilesIn(dir.root()).empty());
  }
}

// A file-size limit, with the signal it raises at its default action: the save is
// a write that fails ("File too large", status 3), and the older file stays.
TEST(FileKeeping, FileSizeLimitIsAWriteFailure) {
  ScratchDirectory dir;
  dir.write("kew.txt", kReadings);
  dir.write("data.ps", "older\n");
  RunOptions options;
  options.beforeExec = [] {
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  const ProgramRun run = runProgram(VARELO_BINARY, "\n" + kPageParameters + kDataFigure + "data.ps\n" + kExit,
                                    dir.path(""), 60, options);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "varelo: cannot write data.ps: File too large\n");
  EXPECT_EQ(readWholeFile(dir.path("data.ps")), "older\n");
  EXPECT_TRUE(temporaryFilesIn(dir.root()).empty());
}

// SIGTERM at any moment of a run that saves again and again: the run ends by the
// signal, the file is either the older one or a whole new one, and no temporary
// file is left.
TEST(FileKeeping, SignalDuringSavesLeavesNoTemporaryFile) {
  ScratchDirectory source;
  std::string values;
  for (int i = 0; i < 500; ++i) values += std::to_string(100 + (i * 37) % 91) + ".25\n";
  std::string saves;
  for (int i = 0; i < 200; ++i) saves += "8\n2\ny\nsaved.txt\n";
  const std::string answers = "\n3\n1\nkew.txt\n\nn\n10\n5\n\n" + saves + kExit;
  int ended = 0;
  for (int attempt = 0; attempt < 12; ++attempt) {
    ScratchDirectory dir;
    dir.write("kew.txt", values);
    dir.write("saved.txt", "older\n");
    const int delay = 40 + 15 * attempt;
    RunOptions options;
    options.beforeExec = [delay] {
      // a child of the child sends the signal after `delay` milliseconds
      const pid_t self = getpid();
      if (fork() == 0) {
        usleep(static_cast<useconds_t>(delay) * 1000);
        kill(self, SIGTERM);
        _exit(0);
      }
    };
    const ProgramRun run = runProgram(VARELO_BINARY, answers, dir.path(""), 60, options);
    ASSERT_FALSE(run.timedOut);
    if (run.status == 128 + SIGTERM) ++ended;
    EXPECT_TRUE(run.status == 128 + SIGTERM || run.status == 0) << run.status << run.err;
    const std::string saved = readWholeFile(dir.path("saved.txt"));
    EXPECT_TRUE(saved == "older\n" || saved.size() > 1000) << "a half-written file: " << saved.size();
    EXPECT_TRUE(temporaryFilesIn(dir.root()).empty()) << "attempt " << attempt;
  }
  EXPECT_GT(ended, 0) << "no run was ended by the signal";
}

}  // namespace
