// What the run undoes when a failure no dialogue answers ends it (undoForFailure):
// the temporary files still remembered are removed, those forgotten are kept.
#include "platform/terminal/signals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_directory.h"

namespace {

TEST(UndoForFailure, RemovesTheTemporaryFilesStillRemembered) {
  ScratchDirectory dir;
  const struct {
    const char* name;
    bool forgotten;  // a save that completed before the failure
  } files[] = {{".varelo-saving", false}, {".varelo-saved", true}, {"new-figure.ps", false}};
  for (const auto& f : files) {
    const std::string path = dir.path(f.name);
    std::ofstream(path) << "partial";
    const int slot = rememberTemporaryFile(path.c_str());
    ASSERT_GE(slot, 0) << f.name;
    if (f.forgotten) forgetTemporaryFile(slot);
  }
  undoForFailure();
  for (const auto& f : files) {
    EXPECT_EQ(std::filesystem::exists(dir.path(f.name)), f.forgotten) << f.name;
  }
}

}  // namespace
