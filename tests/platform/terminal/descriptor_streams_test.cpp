#include "platform/terminal/descriptor_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/terminal/terminal.h"

namespace {

// A pipe whose ends are closed with the test.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    for (int fd : ends) {
      if (fd >= 0) ::close(fd);
    }
  }
  void closeEnd(int which) {
    ::close(ends[which]);
    ends[which] = -1;
  }
  std::string readAll() {
    std::string text;
    char buffer[1024];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
};

// The console writes integers as a stream writes them.
TEST(ConsoleOutput, IntegersAsAStreamWritesThem) {
  std::ostringstream expected;
  std::ostringstream written;
  StreamOutput out(written);
  const std::int16_t shortValue = -32768;
  const long longValue = LONG_MIN;
  const unsigned long unsignedValue = ULONG_MAX;
  out << 0 << ' ' << -7 << ' ' << 255 << " [" << shortValue << ", " << longValue << "] " << unsignedValue << '\n';
  expected << 0 << ' ' << -7 << ' ' << 255 << " [" << shortValue << ", " << longValue << "] " << unsignedValue << '\n';
  out.flush();
  EXPECT_EQ(written.str(), expected.str());
}

// Bytes past the buffer's 4096 reach the descriptor whole and in order, the last
// of them at the flush.
TEST(DescriptorOutput, WritesPastItsBufferInOrder) {
  Pipe pipe;
  std::string text;
  for (int k = 0; k < 3000; ++k) text += std::to_string(k) + (k % 10 == 9 ? "\n" : " ");
  ASSERT_GT(text.size(), 4096U * 2);
  {
    DescriptorOutput out(pipe.ends[1]);
    out << std::string_view(text).substr(0, 100);
    out.write(std::string_view(text).substr(100));
    out.flush();
    EXPECT_EQ(out.error(), 0);
  }
  pipe.closeEnd(1);
  EXPECT_EQ(pipe.readAll(), text);
}

// A closed reader: the failure is remembered with its reason, and what follows dropped.
TEST(DescriptorOutput, RemembersAFailedWrite) {
  Pipe pipe;
  pipe.closeEnd(0);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // the write fails with EPIPE instead
  DescriptorOutput out(pipe.ends[1]);
  out << "lost";
  out.flush();
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(out.error(), EPIPE);
}

// Lines read from a descriptor through the Terminal; after the end, it stays ended.
TEST(DescriptorInput, ReadsByteByByteAndStaysEnded) {
  Pipe pipe;
  const std::string typed = "0.37\r\n-0.615\nlast";
  ASSERT_EQ(::write(pipe.ends[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  pipe.closeEnd(1);
  DescriptorInput in(pipe.ends[0]);
  std::ostringstream unused;
  StreamOutput out(unused);
  Terminal t(in, out, TerminalMode::plain);
  t.watchStreams(&in, nullptr);
  EXPECT_EQ(t.readLine(), "0.37");
  EXPECT_TRUE(in.hasBuffered());
  EXPECT_EQ(t.readLine(), "-0.615");
  EXPECT_EQ(t.readLine(), "last");
  EXPECT_FALSE(in.hasBuffered());
  EXPECT_EQ(in.get(), -1);
  EXPECT_EQ(in.get(), -1);
  EXPECT_EQ(in.error(), 0);
}

}  // namespace
