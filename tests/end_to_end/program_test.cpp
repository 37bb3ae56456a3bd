// The built program run as a user would, with its answers on standard input.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

#include "support/run_program.h"

namespace {

TEST(Program, ExitEntryEndsWithStatus0AndPlainText) {
  const ProgramRun run = runProgram(VARELO_BINARY, "\n1\nn\n10\n5\n0\n10\n8\n3\n8\n4\n");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "escape sequences in a pipe";
  EXPECT_EQ(run.out.find('\a'), std::string::npos);
  EXPECT_NE(run.out.find("    SPECIFY THE PAGE PARAMETERS\n"), std::string::npos);
  EXPECT_NE(run.out.find("    This integer is less than 1! (Try again).\n"
                         "    This integer exceeds 9! (Try again).\n"),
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

}  // namespace
