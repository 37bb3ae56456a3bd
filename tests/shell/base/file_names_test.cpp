#include "shell/base/file_names.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/terminal.h"
#include "shell/base/figures.h"
#include "shell/commands/save_and_exit.h"
#include "support/console_fixture.h"
#include "support/scratch_directory.h"

namespace {

// A console (the mode of a real terminal) over string streams, with the failure
// dialogue installed, for as long as it lives.
class InteractiveConsole {
 public:
  explicit InteractiveConsole(const std::string& input)
      : in_(input), terminal_(in_, out_, TerminalMode::console) {
    previousTerminal_ = installTerminal(&terminal_);
    previousHandler_ = setFileFailureHandler(nullptr);
    installFileFailureDialogue();
  }
  ~InteractiveConsole() {
    setFileFailureHandler(previousHandler_);
    installTerminal(previousTerminal_);
  }
  std::string transcript() const { return out_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  Terminal terminal_;
  Terminal* previousTerminal_;
  FileFailureHandler previousHandler_;
};

ArmaModel whiteNoise() {
  ArmaModel model;
  model.specified = true;
  model.p = 0;
  model.q = 0;
  return model;
}

const std::string kRetry = "     Type another name, or press RETURN to write nothing.\n";

// On a console a name that cannot be written is asked again, with the reason; the
// next name gets the file, or an empty answer writes nothing.
TEST(FileFailureDialogue, NameThatCannotBeWrittenIsAskedAgainOnAConsole) {
  ScratchDirectory dir;
  const std::string bad = dir.path("no/such/results.txt");
  const std::string question = "\x1b[2J\x1b[HName the File for the Results";
  {
    InteractiveConsole console(bad + "\n" + dir.path("results.txt") + "\n");
    saveParameters(whiteNoise());
    EXPECT_EQ(console.transcript(), question + "\a     cannot create " + bad +
                                        ": No such file or directory\n" + kRetry +
                                        "Name the File for the Results");
  }
  EXPECT_TRUE(readWholeFile(dir.path("results.txt")).starts_with("\n    THE PARAMETERS"));
  {
    InteractiveConsole console(dir.path("") + "\n\n");
    saveParameters(whiteNoise());
    EXPECT_EQ(console.transcript(), question + "\a     cannot create " + dir.path("") +
                                        ": Is a directory\n" + kRetry +
                                        "Name the File for the Results");
  }
  // the model file beside the results goes with the name that could be written
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"results.txt", "results.txt.csv"}));
}

// A longer line would be cut to name another file.
TEST(AskFileName, NameLongerThan255CharactersIsRefusedNotCut) {
  ScratchDirectory dir;
  const std::string longName = dir.path(std::string(300, 'n'));
  {
    SCOPED_TRACE("on a console: refused and asked again");
    InteractiveConsole console(longName + "\nshort.ps\n");
    EXPECT_EQ(askFileName("    Name the PostScript File = ").str(), "short.ps");
    EXPECT_EQ(console.transcript(),
              "    Name the PostScript File = \a     A file name may have at most 255 characters.\n"
              "    Name the PostScript File = ");
  }
  {
    SCOPED_TRACE("from a file or a pipe: the run ends");
    ScriptedConsole console(longName + "\n");
    try {
      askFileName("    Name the PostScript File = ");
      FAIL() << "a name longer than 255 characters was accepted";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status(), kExitFileFailure);
      EXPECT_EQ(std::string(end.what()),
                "varelo: cannot create " + longName.substr(0, 255) + "...: File name too long");
    }
  }
  {
    SCOPED_TRACE("255 characters, and 255 before a carriage return, are names");
    const std::string longest(255, 'a');
    ScriptedConsole console(longest + "\n" + longest + "\r\n");
    EXPECT_EQ(askFileName("").str(), longest);
    EXPECT_EQ(askFileName("").str(), longest);
  }
}

// A figure name that is nothing but a painted form's extension names no figure: on
// a console it is refused as an unwritable name, before anything is made, and asked
// again; RETURN then writes nothing.
TEST(FileFailureDialogue, FigureNameOfNothingButAnExtensionIsAskedAgainOnAConsole) {
  ScratchDirectory dir;
  const std::string bare = dir.path(".pdf");
  const std::string question = "    Name the PostScript File = ";
  {
    InteractiveConsole console(bare + "\n" + dir.path("a.ps") + "\n");
    const std::unique_ptr<FigureFile> file = askPostScriptFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name(), dir.path("a.ps"));
    EXPECT_EQ(console.transcript(), question + "\a     cannot create " + bare +
                                        ": Invalid argument\n" + kRetry + question);
  }
  {
    InteractiveConsole console(bare + "\n\n");
    EXPECT_EQ(askPostScriptFile(), nullptr);
  }
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
