// File failures through the built program: figures, results and data files that
// cannot be created or written, and data files that cannot be opened or read.
// Each ends the run with status 3 and a message naming the file, after the
// figures, the results file and the data file written earlier in the run, which
// are left as they were.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

const std::string kReadings = "31.5\n28.25\n35.75\n30\n26.5\n33.25\n29.75\n34\n";

// A run that writes a figure of the data, the pole-zero figure of an AR(1), the
// results file and the data file, each under its own name.
const std::string kEarlierFiles =
    "\n"
    "1\ny\nn\n10\n5\n"                                  // PostScript, a frame of 10 x 5 cm
    "3\n1\nkew.txt\n\n" "\n" "data.ps\n"                // the data read and plotted
    "2\ny\nn\nn\n1\n1\n-0.5\nn\n\n" "\n" "model.ps\n"   // 1 - 0.5L by its coefficients
    "8\n1\nresults.txt\n"
    "8\n2\ny\nsaved.txt\n";
const std::string kExit = "8\n4\n";

const std::vector<std::string> kEarlierNames = {"data.ps", "model.ps", "results.txt",
                                                "results.txt.csv", "saved.txt"};

bool isRoot() { return geteuid() == 0; }

// The earlier files as a run without a failure leaves them.
std::map<std::string, std::string> earlierFiles() {
  ScratchDirectory dir;
  dir.write("kew.txt", kReadings);
  const ProgramRun run = runProgram(VARELO_BINARY, kEarlierFiles + kExit, dir.path(""), 60);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  std::map<std::string, std::string> files;
  for (const std::string& name : kEarlierNames) {
    files[name] = readWholeFile(dir.path(name));
    EXPECT_FALSE(files[name].empty()) << name;
  }
  return files;
}

void expectEarlierFilesIntact(const ScratchDirectory& dir,
                              const std::map<std::string, std::string>& earlier) {
  for (const auto& [name, contents] : earlier) {
    EXPECT_EQ(readWholeFile(dir.path(name)), contents) << name;
  }
}

struct Target {
  const char* what;
  std::string name;
  std::string action;  // "create" or "write"
  std::string reason;
};

// The directory's fixtures for the targets: a directory, a directory that may not
// be written, and a read-only file.
void prepareTargets(const ScratchDirectory& dir) {
  std::filesystem::create_directory(dir.path("sub"));
  std::filesystem::create_directory(dir.path("locked"));
  chmod(dir.path("locked").c_str(), 0555);
  dir.write("readonly.txt", "kept\n");
  chmod(dir.path("readonly.txt").c_str(), 0444);
}

// Each writer in turn (a figure, the results file, the data file) is given the
// target as its file's name after the earlier files have been written.
void expectEachWriterFailsFor(const Target& target,
                              const std::map<std::string, std::string>& earlier) {
  const struct {
    const char* what;
    std::string before;  // the answers up to the file name
  } writers[] = {
      {"figure", "3\n3\n\n"},
      {"results file", "8\n1\n"},
      {"data file", "8\n2\ny\n"},
  };
  for (const auto& writer : writers) {
    SCOPED_TRACE(std::string(writer.what) + " to " + target.what);
    ScratchDirectory dir;
    dir.write("kew.txt", kReadings);
    prepareTargets(dir);
    const ProgramRun run = runProgram(
        VARELO_BINARY, kEarlierFiles + writer.before + target.name + "\n" + kExit, dir.path(""), 60);
    chmod(dir.path("locked").c_str(), 0755);  // so that the directory can be removed
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_EQ(run.err, "varelo: cannot " + target.action + " " + target.name + ": " +
                           target.reason + "\n");
    expectEarlierFilesIntact(dir, earlier);
    EXPECT_EQ(readWholeFile(dir.path("readonly.txt")), "kept\n");
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"data.ps", "kew.txt", "locked", "model.ps",
                                        "readonly.txt", "results.txt", "results.txt.csv",
                                        "saved.txt", "sub"}))
        << "a temporary file left behind";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("locked")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("sub")));
  }
}

TEST(FileFaults, FileThatCannotBeCreatedOrWrittenEndsTheRunWithStatus3) {
  const std::map<std::string, std::string> earlier = earlierFiles();
  const Target targets[] = {
      {"a missing directory", "no/such/directory/f", "create", "No such file or directory"},
      {"a name that is a directory", "sub", "create", "Is a directory"},
      {"a full device", "/dev/full", "write", "No space left on device"},
  };
  for (const Target& target : targets) {
    if (target.name == "/dev/full" && !std::filesystem::exists("/dev/full")) continue;
    expectEachWriterFailsFor(target, earlier);
  }
}

TEST(FileFaults, FileThatMayNotBeWrittenEndsTheRunWithStatus3) {
  if (isRoot()) GTEST_SKIP() << "root may write where the permissions say no";
  const std::map<std::string, std::string> earlier = earlierFiles();
  const Target targets[] = {
      {"a directory that may not be written", "locked/f", "create", "Permission denied"},
      // renaming over it would need no permission on the file itself
      {"a read-only file", "readonly.txt", "create", "Permission denied"},
  };
  for (const Target& target : targets) expectEachWriterFailsFor(target, earlier);
}

// A device with no room left for a file of its own: the files of this process may
// not grow past a few bytes (the program inherits the limit), so writing a file
// anew fails part-way, and the older file of that name stays.
TEST(FileFaults, FileThatRunsOutOfRoomLeavesTheOlderFileAsItWas) {
  const std::map<std::string, std::string> earlier = earlierFiles();
  const struct {
    const char* what;
    std::string answers;
    std::string name;
  } cases[] = {
      {"figure", "\n1\ny\nn\n10\n5\n3\n1\nkew.txt\n\n\ndata.ps\n", "data.ps"},
      {"results file", "\n1\ny\nn\n10\n5\n2\nn\nn\n\n\n8\n1\nresults.txt\n", "results.txt"},
      {"data file", "\n3\n1\nkew.txt\n\nn\n10\n5\n\n8\n2\nn\nsaved.txt\n", "saved.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    dir.write("kew.txt", kReadings);
    for (const auto& [name, contents] : earlier) dir.write(name, contents);
    ProgramRun run;
    {
      FileSizeLimit limit(16);
      run = runProgram(VARELO_BINARY, c.answers + kExit, dir.path(""), 60);
    }
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_EQ(run.err, "varelo: cannot write " + c.name + ": File too large\n");
    expectEarlierFilesIntact(dir, earlier);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"data.ps", "kew.txt", "model.ps",
                                                        "results.txt", "results.txt.csv",
                                                        "saved.txt"}))
        << "a temporary file left behind";
  }
}

// Binds a UNIX-domain socket at `path`: a name that exists and is no directory,
// but that no one can open as a file, root included.
bool bindSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound;
}

// The data file named after the earlier files have been written.
void expectReadingFails(const std::string& name, const std::string& failure,
                        const std::map<std::string, std::string>& earlier) {
  ScratchDirectory dir;
  dir.write("kew.txt", kReadings);
  ASSERT_TRUE(bindSocket(dir.path("socket.txt")));
  dir.write("secret.txt", kReadings);
  chmod(dir.path("secret.txt").c_str(), 0000);
  const ProgramRun run =
      runProgram(VARELO_BINARY, kEarlierFiles + "3\n1\n" + name + "\n" + kExit, dir.path(""), 60);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_EQ(run.err, "varelo: cannot " + failure + "\n");
  expectEarlierFilesIntact(dir, earlier);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"data.ps", "kew.txt", "model.ps",
                                                      "results.txt", "results.txt.csv",
                                                      "saved.txt", "secret.txt", "socket.txt"}));
}

TEST(FileFaults, DataFileThatCannotBeOpenedOrReadEndsTheRunWithStatus3) {
  const std::map<std::string, std::string> earlier = earlierFiles();
  if (std::filesystem::exists("/proc/self/mem")) {
    SCOPED_TRACE("the program's own memory, whose first page is not mapped: reading fails");
    expectReadingFails("/proc/self/mem", "read /proc/self/mem: Input/output error", earlier);
  }
}

TEST(FileFaults, DataFileThatMayNotBeReadEndsTheRunWithStatus3) {
  if (isRoot()) GTEST_SKIP() << "root may read where the permissions say no";
  expectReadingFails("secret.txt", "open secret.txt: Permission denied", earlierFiles());
}

}  // namespace
