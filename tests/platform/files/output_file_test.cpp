#include "platform/files/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/terminal/program_exit.h"
#include "platform/terminal/signals.h"
#include "support/scratch_directory.h"

namespace {

// A NUL inside a typed name would make the system see the name cut at the NUL:
// another file, which must be neither read nor written in its place.
TEST(TextFileNames, ANameHoldingANulNamesNoFile) {
  ScratchDirectory dir;
  dir.write("kew", "31.5\n");
  const std::string name = dir.path("kew") + std::string("\0.ps", 4);
  EXPECT_TRUE(fileExists(dir.path("kew")));
  EXPECT_FALSE(fileExists(name));

  try {
    OutputFile file(name);
    file.stream() << "figure\n";
    file.commit();
    FAIL() << "a name holding a NUL was written";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status(), kExitFileFailure);
    EXPECT_EQ(std::string(end.what()),
              "varelo: cannot create " + dir.path("kew") + "\\0.ps: Invalid argument");
  }
  EXPECT_EQ(readWholeFile(dir.path("kew")), "31.5\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kew"});
}

// Written through a temporary file renamed over it, a file replaced must still
// be what opening it for writing would have made of it: its permissions kept
// (a private file stays private), and a read-only one refused.
TEST(OutputFileReplacing, KeepsThePermissionsOfTheFileReplaced) {
  ScratchDirectory dir;
  const std::string name = dir.write("private.txt", "older\n");
  chmod(name.c_str(), 0600);
  OutputFile file(name);
  file.stream() << "newer\n";
  file.commit();
  struct stat info {};
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(readWholeFile(name), "newer\n");
}

TEST(OutputFileReplacing, ReadOnlyFileIsRefusedAndKept) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  ScratchDirectory dir;
  const std::string name = dir.write("locked.txt", "older\n");
  chmod(name.c_str(), 0444);
  try {
    OutputFile file(name);
    FAIL() << "a read-only file was replaced";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status(), kExitFileFailure);
    EXPECT_EQ(std::string(end.what()), "varelo: cannot create " + name + ": Permission denied");
  }
  EXPECT_EQ(readWholeFile(name), "older\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"locked.txt"});
}

// A document larger than the stream's buffer is written while it is handed over,
// so its failure comes before commit(); the message still gives the reason.
TEST(OutputFileFailure, WriteThatFailsBeforeTheCommitIsReportedWithItsReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const std::size_t size : {std::size_t{100}, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    try {
      OutputFile file("/dev/full");
      file.stream() << std::string(size, 'x');
      file.commit();
      FAIL() << "a write to a full device succeeded";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status(), kExitFileFailure);
      EXPECT_EQ(std::string(end.what()), "varelo: cannot write /dev/full: No space left on device");
    }
  }
}

// Names a file is written through: the file a symbolic link names gets the
// contents and the link stays; a link to nowhere yet creates its file; a loop of
// links is a failure of its own; a file with another hard link stays one file.
TEST(OutputFileTargets, LinksAreFollowedAndHardLinksKept) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir / "sub");
  dir.write("sub/real.txt", "older\n");
  std::filesystem::create_symlink("real.txt", dir / "sub/near");          // relative to sub/
  std::filesystem::create_symlink("sub/near", dir / "far");               // a chain of two
  std::filesystem::create_symlink("sub/new.txt", dir / "dangling");
  std::filesystem::create_symlink("loop-b", dir / "loop-a");
  std::filesystem::create_symlink("loop-a", dir / "loop-b");
  dir.write("first.txt", "older\n");
  std::filesystem::create_hard_link(dir / "first.txt", dir / "second.txt");

  auto save = [](const std::string& name, const std::string& contents) {
    OutputFile file(name);
    file.stream() << contents;
    file.commit();
  };
  save(dir.path("far"), "through two links\n");
  EXPECT_EQ(readWholeFile(dir.path("sub/real.txt")), "through two links\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "far"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "sub/near"));
  save(dir.path("dangling"), "made\n");
  EXPECT_EQ(readWholeFile(dir.path("sub/new.txt")), "made\n");
  save(dir.path("first.txt"), "both names\n");
  EXPECT_EQ(readWholeFile(dir.path("second.txt")), "both names\n");
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "first.txt"), 2u);
  try {
    save(dir.path("loop-a"), "never\n");
    FAIL() << "a loop of links was written";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(std::string(end.what()),
              "varelo: cannot create " + dir.path("loop-a") + ": Too many levels of symbolic links");
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"dangling", "far", "first.txt", "loop-a",
                                                     "loop-b", "second.txt", "sub"}));
}

// The handler a failure goes to: the messages it is given, and the names it answers.
std::vector<std::string> messagesSeen;
std::vector<std::optional<std::string>> answersToGive;

std::optional<std::string> scriptedHandler(const std::string& message) {
  messagesSeen.push_back(message);
  const std::optional<std::string> answer = answersToGive.front();
  answersToGive.erase(answersToGive.begin());
  return answer;
}

struct HandlerInstalled {
  HandlerInstalled(std::vector<std::optional<std::string>> answers) {
    messagesSeen.clear();
    answersToGive = std::move(answers);
    previous = setFileFailureHandler(scriptedHandler);
  }
  ~HandlerInstalled() { setFileFailureHandler(previous); }
  FileFailureHandler previous;
};

TEST(OutputFileFailure, HandlerNamesAnotherFileOrGivesUp) {
  ScratchDirectory dir;
  const std::string missing = dir.path("no/such/f.txt");
  {
    SCOPED_TRACE("a name that cannot be created, then one that can");
    HandlerInstalled handler({dir.path("good.txt")});
    OutputFile file(missing);
    file.stream() << "kept\n";
    file.commit();
    EXPECT_EQ(messagesSeen, std::vector<std::string>{"varelo: cannot create " + missing +
                                                     ": No such file or directory"});
    EXPECT_EQ(file.targetName(), dir.path("good.txt"));
    EXPECT_EQ(readWholeFile(dir.path("good.txt")), "kept\n");
  }
  if (std::filesystem::exists("/dev/full")) {
    SCOPED_TRACE("a write that fails, then another name: the same contents");
    HandlerInstalled handler({dir.path("second.txt")});
    OutputFile file("/dev/full");
    file.stream() << std::string(5000, 'x');
    file.commit();
    EXPECT_EQ(messagesSeen,
              std::vector<std::string>{"varelo: cannot write /dev/full: No space left on device"});
    EXPECT_EQ(readWholeFile(dir.path("second.txt")), std::string(5000, 'x'));
  }
  {
    SCOPED_TRACE("given up: nothing is written");
    HandlerInstalled handler({std::nullopt});
    OutputFile file(missing);
    file.stream() << "dropped\n";
    file.commit();
    EXPECT_TRUE(file.abandoned());
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"good.txt", "second.txt"}));
}

// A file the system refuses to write: the reason is the target's own, not that of
// a temporary file the program could not make beside it.
TEST(OutputFileFailure, ReasonIsTheTargetsOwn) {
  if (!std::filesystem::exists("/proc/version")) GTEST_SKIP() << "no /proc here";
  try {
    OutputFile file("/proc/version");
    file.stream() << "x\n";
    file.commit();
    FAIL() << "/proc/version was written";
  } catch (const ProgramExit& end) {
    const std::string expected = geteuid() == 0 ? "varelo: cannot write /proc/version: Input/output error"
                                                : "varelo: cannot create /proc/version: Permission denied";
    EXPECT_EQ(std::string(end.what()), expected);
  }
}

// A signal that ends the run while a file is being saved removes its temporary
// file, and the run ends by that signal.
TEST(OutputFileSignals, EndingSignalRemovesTheTemporaryFile) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    ScratchDirectory dir;
    dir.write("saved.txt", "older\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      installSignalHandlers(false);
      OutputFile file(dir.path("saved.txt"));
      file.stream() << "newer\n";
      raise(signalNumber);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"saved.txt"});
    EXPECT_EQ(readWholeFile(dir.path("saved.txt")), "older\n");
  }
}

}  // namespace
