#include "postscript/postscript_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document_test_support.h"
#include "platform/terminal/program_exit.h"
#include "support/console_fixture.h"

namespace {

using postscript_test::linesOf;
using postscript_test::readFile;
using postscript_test::ScratchDirectory;

TEST(AskPostScriptFile, EmptyNameWritesNoFile) {
  ScriptedConsole console("\nnext answer\n");
  EXPECT_EQ(askPostScriptFile(), nullptr);
  EXPECT_EQ(console.transcript(), "    Name the PostScript File = ");
  EXPECT_EQ(console.unreadInput(), "next answer\n");
}

TEST(AskPostScriptFile, NamedFileReplacesAnOlderOneOnlyWhenClosed) {
  ScratchDirectory dir;
  const auto target = dir / "figure 1.ps";
  std::ofstream(target) << "older figure\n";
  ScriptedConsole console(target.string() + "\n");
  const auto file = askPostScriptFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(console.transcript(), "    Name the PostScript File = ");
  file->out() << "%!PS-Adobe-2.0" << '\n';
  EXPECT_EQ(readFile(target), "older figure\n");
  file->close();
  file->close();
  EXPECT_EQ(readFile(target), "%!PS-Adobe-2.0\n");
}

TEST(AskPostScriptFile, UnclosedFileLeavesTheOlderOneAndNoTemporaryFile) {
  ScratchDirectory dir;
  const auto target = dir / "a.ps";
  std::ofstream(target) << "older figure\n";
  {
    ScriptedConsole console(target.string() + "\n");
    const auto file = askPostScriptFile();
    ASSERT_NE(file, nullptr);
    file->out() << "half a figure" << '\n';
  }
  EXPECT_EQ(readFile(target), "older figure\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(AskPostScriptFile, FileThatCannotBeCreatedOrWrittenEndsTheRunNamingIt) {
  ScratchDirectory dir;
  const std::string missing = (dir / "no such folder" / "a.ps").string();
  {
    ScriptedConsole console(missing + "\n");
    try {
      askPostScriptFile();
      FAIL() << "the run goes on";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status(), kExitFileFailure);
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
  }
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScriptedConsole console("/dev/full\n");
  const auto file = askPostScriptFile();
  ASSERT_NE(file, nullptr);
  for (int i = 0; i < 2000; ++i) file->out() << "0.5 setlinewidth" << '\n';
  try {
    file->close();
    FAIL() << "a failed write is reported as success";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), kExitFileFailure);
    EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
  }
}

TEST(PostScriptFile, BoundingBoxStaysAsDeclaredWhileTheDrawingIsInside) {
  PostScriptFile file;
  file.out() << "%!PS-Adobe-2.0" << '\n';
  file.writeBoundingBox(115, 535, 545, 796, 3);
  file.placeDrawing(160, 560);
  file.reach(-0.25, -0.25, 340.25, 226.25);
  file.reachLabel(160 - 15 - PostScriptFile::labelWidth("97.5"), 224, "97.5");
  file.out() << "showpage" << '\n';
  EXPECT_EQ(file.text(), "%!PS-Adobe-2.0\n%%BoundingBox:115  535  545  796\nshowpage\n");
}

TEST(PostScriptFile, BoundingBoxWidensJustEnoughForWhatPassesIt) {
  PostScriptFile file;
  file.writeBoundingBox(115, 535, 545, 796, 3);
  file.placeDrawing(160, 560);
  // "1.025e+4" is 37.38 points wide in the 10-point Symbol font; ending 15 points
  // left of the axis it starts at 160 - 52.38 on the page
  EXPECT_DOUBLE_EQ(PostScriptFile::labelWidth("1.025e+4"), 37.38);
  file.reachLabel(-15 - 37.38, 100, "1.025e+4");
  // a band line 12.3 points above a frame 226 high
  file.reach(0, 238.05, 340, 238.55);
  EXPECT_EQ(linesOf(file.text())[0], "%%BoundingBox:107  535  545  799");
}

TEST(PostScriptFile, DocumentWithoutBoundingBoxIsWrittenAsItIs) {
  PostScriptFile file;
  file.out() << "\\special{postscript" << '\n';
  file.reach(-1000, -1000, 1000, 1000);
  EXPECT_EQ(file.text(), "\\special{postscript\n");
}

}  // namespace
