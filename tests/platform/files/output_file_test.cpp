#include "platform/files/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/terminal/program_exit.h"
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

}  // namespace
