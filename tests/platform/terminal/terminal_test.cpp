/*
 * Runs a Terminal over string streams, so that the input is scripted and the exact bytes written
 * can be compared. The reading tests consume one stream call after call, so each result also shows
 * where the call before it stopped. The last two tests leave the Terminal aside for the
 * replaceable clock and the length limit of Text.
 */
#include "platform/terminal/terminal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/terminal/program_exit.h"
#include "core/text.h"

namespace {

TEST(TerminalReadLine, LineEndsAndTheCut) {
  const std::string longLine(300, 'x');
  std::istringstream in("plain\nwindows\r\n\r\n" + longLine + "\nlast");
  std::ostringstream out;
  Terminal t(in, out, TerminalMode::plain);
  EXPECT_EQ(t.readLine(), "plain");
  EXPECT_EQ(t.readLine(), "windows");
  EXPECT_EQ(t.readLine(), "");
  EXPECT_EQ(t.readLine(), std::string(255, 'x'));  // the rest of the line is consumed
  EXPECT_EQ(t.readLine(), "last");                 // a last line without its end
  // The end of the input throws instead of giving "", which the empty line above already gives as
  // a valid answer.
  EXPECT_THROW(t.readLine(), ProgramExit);
}

TEST(TerminalReadLine, FlushesBeforeReading) {
  std::istringstream in("a\n");
  std::stringstream out;
  Terminal t(in, out, TerminalMode::plain);
  out << "prompt = ";
  t.readLine();
  EXPECT_EQ(out.str(), "prompt = ");
}

TEST(TerminalReadFirstCharacter, EmptyLineGivesTheLineEnd) {
  std::istringstream in("yes\n\n\r\n");
  std::ostringstream out;
  Terminal t(in, out, TerminalMode::plain);
  EXPECT_EQ(t.readFirstCharacter(), 'y');
  EXPECT_EQ(t.readFirstCharacter(), '\n');
  EXPECT_EQ(t.readFirstCharacter(), '\n');
}

TEST(TerminalModes, EscapesOnlyOnAConsole) {
  const struct {
    TerminalMode mode;
    const char* written;
  } cases[] = {
      {TerminalMode::console, "\x1b[44m\x1b[2J\x1b[H\a\x1b[0m"},
      {TerminalMode::plain, ""},
      {TerminalMode::marked, "\f\a"},
  };
  // On a console the four calls write in order: colour, clear and home, bell, reset. The marked
  // mode keeps one byte each for clear and alert and nothing for the background.
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    Terminal t(in, out, c.mode);
    t.setBackground(1);
    t.clear();
    t.alert();
    t.setBackground(0);
    EXPECT_EQ(out.str(), c.written);
  }
}

TEST(TimeOfDaySource, CanBeReplacedAndRestored) {
  const TimeOfDaySource fixed = [] { return TimeOfDay{1, 2, 3}; };
  setTimeOfDaySource(fixed);
  EXPECT_EQ(timeOfDay().hundredths, 3);
  // The source outlives this test, so the fixed time must be taken out again before other tests
  // ask for the time.
  setTimeOfDaySource(nullptr);
  const TimeOfDay now = timeOfDay();
  EXPECT_GE(now.minutes, 0);
  EXPECT_LT(now.minutes, 60);
  EXPECT_LT(now.hundredths, 100);
}

// Of the 100 b's only 55 fit behind the 200 a's, which makes index 254 the last.
TEST(Text, CutsAfter255Characters) {
  Text t(std::string(200, 'a'));
  t += std::string(100, 'b');
  EXPECT_EQ(t.size(), 255u);
  EXPECT_EQ(t[254], 'b');
  t.push_back('c');
  EXPECT_EQ(t.size(), 255u);
  t.erase(0, 200);
  EXPECT_EQ(t.view(), std::string(55, 'b'));
  t.truncate(3);
  EXPECT_EQ(t, "bbb");
}

}  // namespace
