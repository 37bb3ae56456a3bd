#include "platform/terminal/text_file.h"

#include <gtest/gtest.h>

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

}  // namespace
