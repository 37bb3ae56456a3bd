// The built program run as a user would, with its answers on standard input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "shell/shared_dialogues.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

TEST(Program, ExitEntryEndsWithStatus0AndPlainText) {
  const ProgramRun run = runProgram(
      VARELO_BINARY, "\n1\nn\n10\n5\n0\n" + std::to_string(dialogue::kExploreEntry + 1) +
                         "\n8\n3\n8\n4\n");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "escape sequences in a pipe";
  EXPECT_EQ(run.out.find('\a'), std::string::npos);
  EXPECT_NE(run.out.find("    SPECIFY THE PAGE PARAMETERS\n"), std::string::npos);
  EXPECT_NE(run.out.find("    This integer is less than 1! (Try again).\n"
                         "    " + dialogue::kPastLastEntry + "\n"),
            std::string::npos);
}

TEST(Program, EndOfInputAtAnyPromptEndsWithStatus2) {
  // the introduction, the menu, a yes/no question, a real, the save menu
  const char* inputs[] = {"", "\n", "\n1\n", "\n1\ny\ny\n", "\n1\nn\n10\n", "\n8\n", "\n8\n3\n"};
  for (const char* input : inputs) {
    const ProgramRun run = runProgram(VARELO_BINARY, input, "", 20);
    ASSERT_FALSE(run.timedOut) << input;
    EXPECT_EQ(run.status, 2) << input;
    EXPECT_EQ(run.err, "varelo: the input ended\n") << input;
  }
}

// The way out that --help and the README give: RETURN for the introduction, then 8
// for the SAVE and EXIT menu, then 4. Without the first RETURN the 8 only ends the
// introduction, and the input ends at the menu.
TEST(Program, ExitSequenceThatHelpAndReadmeGiveEndsWithStatus0) {
  RunOptions help;
  help.arguments = {"--help"};
  const ProgramRun helped = runProgram(VARELO_BINARY, "", "", 20, help);
  EXPECT_NE(helped.out.find("Exit status:\n"
                            "  0     after the exit entry: RETURN for the introduction, then 8 for the\n"
                            "        SAVE and EXIT menu, then 4 (printf '\\n8\\n4\\n' | varelo)\n"
                            "  1     "),
            std::string::npos)
      << helped.out;
  std::ifstream readme(std::string(VARELO_SOURCE_DIR) + "/README.md");
  std::string line, statusRow;
  while (std::getline(readme, line)) {
    if (line.starts_with("| 0 |")) statusRow = line;
  }
  EXPECT_EQ(statusRow,
            "| 0 | after the exit entry: RETURN for the introduction, then 8, then 4 "
            "(`printf '\\n8\\n4\\n' \\| build/varelo`) |");

  const struct {
    const char* input;
    int status;
    const char* err;
  } runs[] = {
      {"\n8\n4\n", 0, ""},
      {"8\n4\n", 2, "varelo: the input ended\n"},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.input);
    const ProgramRun run = runProgram(VARELO_BINARY, r.input, "", 20);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.err, r.err);
  }
}

// The tmux pane's contents with their colour escapes.
std::string capturePane(const std::string& session) {
  std::string screen;
  FILE* pipe = popen(("tmux capture-pane -e -p -t " + session + " 2>/dev/null").c_str(), "r");
  if (!pipe) return screen;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) screen.append(buffer, n);
  pclose(pipe);
  return screen;
}

// Captures the pane until it shows `text`, for at most 10 seconds.
std::string waitForPane(const std::string& session, const std::string& text) {
  std::string screen;
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    screen = capturePane(session);
    if (screen.find(text) != std::string::npos) break;
  }
  return screen;
}

void sendKeys(const std::string& session, const std::string& keys) {
  std::system(("tmux send-keys -t " + session + " " + keys).c_str());
}

TEST(Program, ConsoleIsBlueWhileRunningAndRestoredAtTheEnd) {
  if (!haveCommand("tmux")) GTEST_SKIP() << "tmux is missing: apt-get install tmux";
  const std::string session = "varelo-colours-" + std::to_string(getpid());
  const std::string command =
      "env -u DISPLAY " + std::string(VARELO_BINARY) + "; echo status=$?; sleep 30";
  std::system(("tmux new-session -d -s " + session + " -x 100 -y 40 '" + command + "'").c_str());

  waitForPane(session, "<RETURN>");
  sendKeys(session, "Enter");
  const std::string menu = waitForPane(session, "Select a number");
  EXPECT_NE(menu.find("TIME-SERIES ANALYSIS"), std::string::npos) << menu;
  EXPECT_NE(menu.find("44m"), std::string::npos) << "no blue background:\n" << menu;
  EXPECT_EQ(menu.find("VARELO PROGRAM"), std::string::npos) << "not cleared before the menu";

  sendKeys(session, "8 Enter");
  waitForPane(session, "SAVE AND EXIT");
  sendKeys(session, "4 Enter");
  const std::string ended = waitForPane(session, "status=0");
  std::system(("tmux kill-session -t " + session + " 2>/dev/null").c_str());
  EXPECT_NE(ended.find("status=0"), std::string::npos) << ended;
  EXPECT_EQ(ended.find("SAVE AND EXIT"), std::string::npos) << "not cleared at the end:\n" << ended;
  EXPECT_EQ(ended.find("44m"), std::string::npos) << "still blue after the end:\n" << ended;
}

// A pane of its own running an interactive bash (job control on), in `directory`.
class ShellPane {
 public:
  explicit ShellPane(const std::string& directory)
      : session_("varelo-pane-" + std::to_string(getpid()) + "-" + std::to_string(++count_)) {
    std::system(("tmux new-session -d -s " + session_ + " -x 100 -y 40 -c '" + directory +
                 "' 'env -u DISPLAY PS1=pane\\>\\  bash --norc --noprofile -i'")
                    .c_str());
  }
  ~ShellPane() { std::system(("tmux kill-session -t " + session_ + " 2>/dev/null").c_str()); }
  void resize(int columns, int rows) const {
    std::system(("tmux resize-window -t " + session_ + " -x " + std::to_string(columns) + " -y " +
                 std::to_string(rows))
                    .c_str());
  }
  void keys(const std::string& k) const { sendKeys(session_, k); }
  // Types a line of text and RETURN.
  void type(const std::string& text) const {
    sendKeys(session_, "-l '" + text + "'");
    sendKeys(session_, "Enter");
  }
  std::string waitFor(const std::string& text) const { return waitForPane(session_, text); }
  // The screen with its colour escapes.
  std::string screen() const { return capturePane(session_); }
  // A tmux format of the pane: "#{alternate_on}", "#{cursor_flag}".
  std::string format(const std::string& f) const {
    std::string value;
    if (FILE* pipe = popen(("tmux display-message -p -t " + session_ + " '" + f + "'").c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) value += buffer;
      pclose(pipe);
    }
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

 private:
  static inline int count_ = 0;
  std::string session_;
};

bool hasBraille(const std::string& screen) {
  return screen.find("\xe2\xa0") != std::string::npos || screen.find("\xe2\xa1") != std::string::npos ||
         screen.find("\xe2\xa2") != std::string::npos || screen.find("\xe2\xa3") != std::string::npos;
}

// Waits until the pane's screen satisfies `condition`, for at most 10 seconds.
template <class Condition>
std::string waitUntil(const ShellPane& pane, Condition condition) {
  std::string screen;
  for (int i = 0; i < 100; ++i) {
    screen = pane.screen();
    if (condition(screen)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return screen;
}

// The shell's prompt at the top of a cleared screen: the program has ended.
bool promptBack(const std::string& screen) {
  return screen.find("pane>") != std::string::npos &&
         screen.find("TIME-SERIES") == std::string::npos && !hasBraille(screen);
}

std::string scratchWithReadings() {
  const std::string dir = makeTemporaryDirectory();
  std::ofstream(dir + "/kew.txt") << "31.5\n28.25\n35.75\n30\n";
  return dir;
}

// The program started in the pane (with `redirection` after its name on the
// command line), past its introduction to the main menu.
void startProgram(const ShellPane& pane, const std::string& redirection = "") {
  pane.waitFor("pane>");
  pane.type(std::string(VARELO_BINARY) + redirection);
  pane.waitFor("<RETURN>");
  pane.keys("Enter");
  pane.waitFor("Select a number");
}

// From the main menu: the page parameters (figure files wanted or not, 10 x 5 cm),
// and the graph of kew.txt in the terminal.
void showGraphOfTheReadings(const ShellPane& pane, bool figureFiles = false) {
  pane.type("1");
  pane.type(figureFiles ? "y" : "n");
  if (figureFiles) pane.type("n");  // stand-alone PostScript
  for (const char* answer : {"10", "5", "3", "1", "kew.txt"}) pane.type(answer);
  pane.waitFor("<RETURN>");
  pane.keys("Enter");
  waitUntil(pane, hasBraille);
}

// The exit entry from the main menu, and the status the shell then reports.
std::string exitAndStatus(const ShellPane& pane) {
  pane.type("8");
  pane.type("4");
  waitUntil(pane, promptBack);
  pane.type("echo status=$?");
  // the echo's output, at the start of its line (the command typed holds it too)
  const std::string screen = pane.waitFor("\nstatus=");
  const std::size_t at = screen.rfind("\nstatus=");
  return at == std::string::npos ? screen : screen.substr(at + 1, screen.find('\n', at + 1) - at - 1);
}

// On a terminal a figure name that cannot be written is asked again, and the
// session goes on to write the figure and to its end.
TEST(ProgramOnATerminal, FigureNameThatCannotBeWrittenIsAskedAgain) {
  if (!haveCommand("tmux")) GTEST_SKIP() << "tmux is missing: apt-get install tmux";
  const std::string dir = scratchWithReadings();
  ShellPane pane(dir);
  startProgram(pane);
  showGraphOfTheReadings(pane, true);
  pane.keys("Enter");
  pane.waitFor("Name the PostScript File =");
  pane.type("nosuch/a.ps");
  const std::string asked = pane.waitFor("Type another name");
  EXPECT_NE(asked.find("     cannot create nosuch/a.ps: No such file or directory"), std::string::npos)
      << asked;
  pane.type("a.ps");
  pane.waitFor("TIME-SERIES ANALYSIS");
  EXPECT_EQ(exitAndStatus(pane), "status=0");
  std::ifstream figure(dir + "/a.ps");
  std::string first;
  std::getline(figure, first);
  EXPECT_EQ(first, "%!PS-Adobe-3.0 EPSF-3.0");
  std::filesystem::remove_all(dir);
}

// Ctrl-C at a prompt and in the terminal view: the run ends by the signal (status
// 130) and leaves the terminal as it was: the normal screen, its own colours, the
// cursor shown.
TEST(ProgramOnATerminal, InterruptLeavesTheTerminalAsItWas) {
  if (!haveCommand("tmux")) GTEST_SKIP() << "tmux is missing: apt-get install tmux";
  for (const bool inTheView : {false, true}) {
    SCOPED_TRACE(inTheView ? "in the terminal view" : "at a prompt");
    const std::string dir = scratchWithReadings();
    ShellPane pane(dir);
    startProgram(pane);
    if (inTheView) {
      showGraphOfTheReadings(pane);
      EXPECT_EQ(pane.format("#{alternate_on}"), "1");
    }
    pane.keys("C-c");
    // the shell's own $?: a shell that sees its command end by SIGINT drops the
    // rest of the command line, as it should
    waitUntil(pane, promptBack);
    pane.type("echo status=$?");
    const std::string ended = pane.waitFor("status=");
    EXPECT_NE(ended.find("status=130"), std::string::npos) << ended;
    EXPECT_EQ(pane.format("#{alternate_on}"), "0");
    EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
    const std::string after = pane.screen();  // with its colours
    EXPECT_EQ(after.find("44m"), std::string::npos) << "still blue:\n" << after;
    EXPECT_FALSE(hasBraille(ended));
    std::filesystem::remove_all(dir);
  }
}

// Ctrl-Z in the terminal view gives the shell its normal screen; fg draws the graph
// again, and the session goes on.
TEST(ProgramOnATerminal, StopAndForegroundRedrawTheGraph) {
  if (!haveCommand("tmux")) GTEST_SKIP() << "tmux is missing: apt-get install tmux";
  const std::string dir = scratchWithReadings();
  ShellPane pane(dir);
  startProgram(pane);
  showGraphOfTheReadings(pane);
  pane.keys("C-z");
  const std::string stopped = pane.waitFor("Stopped");
  EXPECT_EQ(pane.format("#{alternate_on}"), "0") << stopped;
  EXPECT_FALSE(hasBraille(stopped)) << stopped;
  pane.type("clear; fg");
  const std::string redrawn = waitUntil(pane, hasBraille);
  EXPECT_TRUE(hasBraille(redrawn)) << "not redrawn after fg:\n" << redrawn;
  EXPECT_EQ(pane.format("#{alternate_on}"), "1");
  pane.keys("Enter");
  pane.waitFor("TIME-SERIES ANALYSIS");
  EXPECT_EQ(exitAndStatus(pane), "status=0");
  std::filesystem::remove_all(dir);
}

// From now on the program in the pane may map no more memory than it has: its
// address space limited to what it holds (it is the shell's one child).
void limitMemoryOfTheProgram(const ShellPane& pane) {
  const std::string shell = pane.format("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  pid_t program = 0;
  ASSERT_TRUE(children >> program) << "no program under the shell " << shell;
  std::ifstream statm("/proc/" + std::to_string(program) + "/statm");
  unsigned long pages = 0;
  ASSERT_TRUE(statm >> pages);
  const rlim_t mapped = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit limit{mapped, RLIM_INFINITY};
  ASSERT_EQ(prlimit(program, RLIMIT_AS, &limit, nullptr), 0) << std::strerror(errno);
}

// A std::bad_alloc deep in the run ends it with status 3 and "varelo: out of
// memory", the terminal as it was: the normal screen, its own colours, the cursor
// shown. The memory runs out when a graph is to be drawn at 320 x 120 cells, from
// the main menu, or in the terminal view redrawn for a larger terminal (inside the
// read that waits for RETURN). The sanitizer's allocator does not fail as the
// system's does under a limit of address space, so the case is for the plain build.
TEST(ProgramOnATerminal, RunningOutOfMemoryEndsWithStatus3AndTheTerminalAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ignores a limit of address space";
#endif
  if (!haveCommand("tmux")) GTEST_SKIP() << "tmux is missing: apt-get install tmux";
  for (const bool inTheView : {false, true}) {
    SCOPED_TRACE(inTheView ? "in the terminal view" : "from the main menu");
    const std::string dir = scratchWithReadings();
    ShellPane pane(dir);
    startProgram(pane, " 2>err.txt");
    if (inTheView) {
      showGraphOfTheReadings(pane);
      ASSERT_EQ(pane.format("#{alternate_on}"), "1");
      limitMemoryOfTheProgram(pane);
      pane.resize(320, 121);
    } else {
      pane.resize(320, 121);
      limitMemoryOfTheProgram(pane);
      for (const char* answer : {"1", "n", "10", "5", "3", "1", "kew.txt"}) pane.type(answer);
      pane.waitFor("<RETURN>");
      pane.keys("Enter");
    }
    waitUntil(pane, promptBack);
    pane.type("echo status=$?");
    const std::string ended = pane.waitFor("\nstatus=");
    EXPECT_NE(ended.find("\nstatus=3"), std::string::npos) << ended;
    EXPECT_EQ(readWholeFile(dir + "/err.txt"), "varelo: out of memory\n");
    EXPECT_EQ(pane.format("#{alternate_on}"), "0");
    EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
    const std::string after = pane.screen();
    EXPECT_EQ(after.find("44m"), std::string::npos) << "still blue:\n" << after;
    EXPECT_FALSE(hasBraille(ended)) << ended;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace

namespace {

// The libraries a run loaded, as the system's loader reports them (LD_DEBUG).
std::string loadedLibraries(const std::string& figureName) {
  const std::string directory = makeTemporaryDirectory();
  // page parameters with PostScript on, a model by its roots, its pole-zero diagram
  // shown headless and written to figureName, then the exit entry
  const std::string input = "\n1\ny\nn\n18\n12\n2\ny\ny\n2\n1\n45\n0.848528137423857\n\n\ny\nn\ny\n1\n-0.4\n"
                            "\n\n\n\n\n" + figureName + "\n8\n4\n";
  RunOptions options;
  options.beforeExec = [] { setenv("LD_DEBUG", "files", 1); };
  const ProgramRun run = runProgram(VARELO_BINARY, input, directory, 60, options);
  EXPECT_EQ(run.status, 0) << run.err.substr(0, 2000);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory) / figureName)) << figureName;
  std::filesystem::remove_all(directory);
  return run.err;
}

}  // namespace

// Xlib, libpng, Cairo and NLopt are opened only when needed: a run that shows its
// graph headless and writes PostScript loads none of them; a PNG figure loads Cairo.
TEST(Program, LoadsNoWindowPaintingOrFittingLibraryItDoesNotUse) {
  const std::string postScript = loadedLibraries("poles.ps");
  for (const char* library : {"libX11.so", "libpng16.so", "libcairo.so", "libnlopt.so"}) {
    EXPECT_EQ(postScript.find(library), std::string::npos) << library << " loaded";
  }
  EXPECT_NE(loadedLibraries("poles.png").find("libcairo.so"), std::string::npos);
}
