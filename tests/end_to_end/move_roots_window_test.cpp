// Moving the roots in the X11 window, under a private Xvfb: the program reads its
// keys from a pipe, a line at a time, and after each line the window shows the four
// panels and the status anew.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_directory.h"

// Last: Xlib's macros (Complex, None, Bool) would clash with the program's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& condition, double seconds = 10) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

bool haveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// A private Xvfb on a display number it picks itself (-displayfd).
class XvfbServer {
 public:
  bool start() {
    int report[2];
    if (pipe(report) != 0) return false;
    const std::string fd = std::to_string(report[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                          "-screen", "0", "800x600x24", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (spawned != 0) {
      close(report[0]);
      pid_ = -1;
      return false;
    }
    std::string number;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end && number.find('\n') == std::string::npos) {
      pollfd p{report[0], POLLIN, 0};
      if (poll(&p, 1, 200) > 0) {
        char buffer[16];
        const ssize_t n = read(report[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
      }
    }
    close(report[0]);
    if (number.find('\n') == std::string::npos) return false;
    name_ = ":" + number.substr(0, number.find('\n'));
    return true;
  }
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    if (!waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 5)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The program on the display, its standard input and output pipes of the test.
class ProgramOnDisplay {
 public:
  ProgramOnDisplay(const std::string& display, const std::string& folder) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> environment = {"DISPLAY=" + display, "HOME=" + folder,
                                            "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* argv[] = {VARELO_BINARY, nullptr};
    const int spawned = posix_spawn(&pid_, VARELO_BINARY, &actions, nullptr,
                                    const_cast<char**>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (spawned != 0) pid_ = -1;
  }
  ~ProgramOnDisplay() {
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  void send(const std::string& text) const {
    const ssize_t n = write(input_, text.data(), text.size());
    ASSERT_EQ(n, static_cast<ssize_t>(text.size()));
  }
  // Reads the output until it holds `count` copies of `what`.
  bool waitForOutput(const std::string& what, int count) {
    return waitFor([&] {
      pollfd p{output_, POLLIN, 0};
      while (poll(&p, 1, 0) > 0) {
        char buffer[4096];
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n <= 0) break;
        written_.append(buffer, static_cast<std::size_t>(n));
      }
      int found = 0;
      for (std::size_t at = written_.find(what); at != std::string::npos;
           at = written_.find(what, at + 1)) {
        ++found;
      }
      return found >= count;
    });
  }
  const std::string& written() const { return written_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string written_;
};

using Shot = std::vector<unsigned long>;

Window graphWindow(Display* viewer) {
  Window root = DefaultRootWindow(viewer), parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  XSync(viewer, False);
  if (!XQueryTree(viewer, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(viewer, children[i], &name) && name) {
      if (std::strcmp(name, "Varelo") == 0) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

// The window's 640 x 480 pixels, empty while it is not shown.
Shot screenshot(Display* viewer) {
  const Window window = graphWindow(viewer);
  XWindowAttributes a{};
  if (!window || !XGetWindowAttributes(viewer, window, &a) || a.map_state != IsViewable) return {};
  XImage* image = XGetImage(viewer, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
  if (!image) return {};
  Shot shot(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) shot[static_cast<std::size_t>(y * 640 + x)] = XGetPixel(image, x, y) & 0xFFFFFF;
  }
  XDestroyImage(image);
  return shot;
}

struct Area {
  const char* name;
  int left, top, right, bottom;
};

// The four panels and the status under them.
constexpr std::array<Area, 5> kAreas = {{
    {"ACF", 64, 44, 296, 184},
    {"PACF", 384, 44, 616, 184},
    {"spectral density", 64, 244, 296, 384},
    {"pole-zero diagram", 440, 254, 560, 374},
    {"status", 0, 420, 639, 475},
}};

constexpr unsigned long kYellow = 0xFFFF55;
constexpr unsigned long kBlue = 0x0000AA;

int inkIn(const Shot& shot, const Area& a) {
  int n = 0;
  for (int y = a.top; y <= a.bottom; ++y) {
    for (int x = a.left; x <= a.right; ++x) {
      const unsigned long p = shot[static_cast<std::size_t>(y * 640 + x)];
      if (p != kBlue) ++n;
    }
  }
  return n;
}

bool sameIn(const Shot& a, const Shot& b, const Area& area) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 640 + x);
      if (a[i] != b[i]) return false;
    }
  }
  return true;
}

bool hasYellow(const Shot& shot) {
  for (const unsigned long p : shot) {
    if (p == kYellow) return true;
  }
  return false;
}

TEST(MoveRootsInTheWindow, EachLineOfKeysShowsTheFourPanelsAnew) {
  signal(SIGPIPE, SIG_IGN);
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is missing; install it with: apt-get install xvfb";
  XvfbServer server;
  ASSERT_TRUE(server.start()) << "the private Xvfb did not start";
  Display* viewer = XOpenDisplay(server.name().c_str());
  ASSERT_NE(viewer, nullptr);
  ScratchDirectory dir;
  {
    ProgramOnDisplay program(server.name(), dir.path(""));
    ASSERT_TRUE(program.started());
    // page parameters, an AR(2) of one pair 0.5 at 30 degrees, its diagram closed,
    // then the explore menu's new item with 10 lags
    program.send("\n1\nn\n10\n5\n2\ny\ny\n2\n1\n30\n0.5\n\n\nn\n\n\n10\n7\n10\n");
    ASSERT_TRUE(program.waitForOutput("    alpha(L) = ", 1)) << program.written();
    Shot before;
    ASSERT_TRUE(waitFor([&] {
      before = screenshot(viewer);
      return !before.empty() && hasYellow(before) && inkIn(before, kAreas[4]) > 0;
    })) << "no window";
    // each line one key that moves the diagram by a pixel at least: the selected
    // root, or the mark of the selection
    const std::vector<std::string> cases = {"^", "A", ">", ")", "p", "t", "c",
                                            "V", "z", "x", "T", "c", "("};
    int lines = 1;
    for (const std::string& keys : cases) {
      SCOPED_TRACE("keys " + keys);
      program.send(keys + "\n");
      ++lines;
      ASSERT_TRUE(program.waitForOutput("    alpha(L) = ", lines)) << program.written();
      Shot after;
      // the window is brought up to date when the program waits for the next line;
      // a screenshot may catch the picture while the server still paints it, so
      // the test waits for both the diagram and the status to have changed
      const bool changed = waitFor([&] {
        after = screenshot(viewer);
        return after.size() == before.size() && !after.empty() &&
               !sameIn(after, before, kAreas[3]) && !sameIn(after, before, kAreas[4]);
      }, 5);
      ASSERT_TRUE(changed) << "the pole-zero diagram or the status did not change";
      for (const Area& a : kAreas) EXPECT_GT(inkIn(after, a), 50) << a.name;
      before = after;
    }
    // RETURN keeps the model; its echo, and the window closed
    program.send("\n");
    ASSERT_TRUE(program.waitForOutput("    Denominator Polar Roots", 2)) << program.written();
    EXPECT_TRUE(waitFor([&] { return screenshot(viewer).empty(); }, 5)) << "the window stayed";
  }
  XCloseDisplay(viewer);
}

// The four views (explore item 5) of the AR(1) with its pole at -0.9, whose
// autocorrelations reach -0.9 and whose partial autocorrelations (in the sign of
// alpha[k]) reach 0.9: every value label of the two correlograms lies beside its
// panel, none in the band under the panels and over the lower row's titles.
TEST(FourViewsInTheWindow, EveryValueLabelLiesBesideItsPanel) {
  signal(SIGPIPE, SIG_IGN);
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is missing; install it with: apt-get install xvfb";
  XvfbServer server;
  ASSERT_TRUE(server.start()) << "the private Xvfb did not start";
  Display* viewer = XOpenDisplay(server.name().c_str());
  ASSERT_NE(viewer, nullptr);
  ScratchDirectory dir;
  {
    ProgramOnDisplay program(server.name(), dir.path(""));
    ASSERT_TRUE(program.started());
    program.send("\n1\nn\n10\n5\n2\ny\nn\ny\n1\n-0.9\n\n\nn\n\n\n10\n5\n10\n");
    ASSERT_TRUE(program.waitForOutput("    FOUR VIEWS OF ONE MODEL", 1)) << program.written();
    Shot shot;
    // the caption drawn last: the whole picture is there
    const Area caption{"caption", 0, 400, 639, 479};
    ASSERT_TRUE(waitFor([&] {
      shot = screenshot(viewer);
      return !shot.empty() && hasYellow(shot) && inkIn(shot, caption) > 0;
    })) << "no window";
    // left of each correlogram's frame (the lag labels start 4 pixels left of it)
    const Area beside[] = {{"ACF labels", 0, 36, 58, 190}, {"PACF labels", 320, 36, 378, 190}};
    const Area under[] = {{"under the ACF", 0, 192, 58, 236},
                          {"under the PACF", 320, 192, 378, 236}};
    for (const Area& a : beside) EXPECT_GT(inkIn(shot, a), 50) << a.name;
    for (const Area& a : under) EXPECT_EQ(inkIn(shot, a), 0) << a.name;
    program.send("\n6\n8\n4\n");
  }
  XCloseDisplay(viewer);
}

}  // namespace
