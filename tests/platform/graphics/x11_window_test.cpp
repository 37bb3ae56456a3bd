// The X11 window end to end, under a private Xvfb server: opened again and again
// in one process, showing the picture, closed by the program or first by the user,
// leaving no thread and no connection behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/graphics/graphics.h"
#include "support/console_fixture.h"

// Last: Xlib's macros (Complex, None, Bool) would clash with the program's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int entriesIn(const char* folder) {
  int n = 0;
  if (DIR* d = opendir(folder)) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') ++n;
    }
    closedir(d);
  }
  return n;
}

// Waits at most `seconds` for the condition; true when it came.
bool waitFor(const std::function<bool()>& condition, double seconds = 10) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

bool haveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// A private Xvfb on a display number it picks itself (-displayfd), so no other
// server is disturbed; -noreset keeps it up when its last client goes.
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
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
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

class X11WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // as in the program (platform/terminal/signals.h): a connection the user
    // killed is a failed write, not the end of the process
    signal(SIGPIPE, SIG_IGN);
    if (!haveXvfb()) return;
    server_ = new XvfbServer;
    if (!server_->start()) return;
    setenv("DISPLAY", server_->name().c_str(), 1);
    viewer_ = XOpenDisplay(server_->name().c_str());
  }
  static void TearDownTestSuite() {
    if (viewer_) XCloseDisplay(viewer_);
    viewer_ = nullptr;
    unsetenv("DISPLAY");
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is missing; install it with: apt-get install xvfb";
    ASSERT_NE(viewer_, nullptr) << "the private Xvfb did not start";
  }

  // The window the library made, found by its name; 0 while there is none.
  static Window graphWindow() {
    Window root = DefaultRootWindow(viewer_), parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    XSync(viewer_, False);
    if (!XQueryTree(viewer_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(viewer_, children[i], &name) && name) {
        if (std::strcmp(name, "Varelo") == 0) found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }

  // True when a screenshot of the window holds both yellow and blue pixels.
  static bool showsYellowOnBlue(Window window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(viewer_, window, &a) || a.map_state != IsViewable) return false;
    XImage* shot = XGetImage(viewer_, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
    if (!shot) return false;
    bool yellow = false, blue = false;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const unsigned long p = XGetPixel(shot, x, y) & 0xFFFFFF;
        yellow = yellow || p == 0xFFFF55;
        blue = blue || p == 0x0000AA;
      }
    }
    XDestroyImage(shot);
    return yellow && blue;
  }

  static void drawPicture() {
    int driver = 0, mode = 0;
    DetectGraph(driver, mode);
    InitGraph(driver, mode, " ");
    ASSERT_EQ(GraphResult(), 0);
    SetBkColor(1);
    SetColor(14);
    ClearDevice();
    Rectangle(40, 40, 600, 440);
    Circle(320, 240, 100);
    MoveTo(200, 20);
    OutText("Varelo under Xvfb");
  }

  static XvfbServer* server_;
  static Display* viewer_;
};

XvfbServer* X11WindowTest::server_ = nullptr;
Display* X11WindowTest::viewer_ = nullptr;

TEST_F(X11WindowTest, OpensTenTimesShowsThePictureAndClosesCleanlyAfterEveryKindOfClose) {
  const int threadsBefore = entriesIn("/proc/self/task");
  const int filesBefore = entriesIn("/proc/self/fd");
  const Atom protocols = XInternAtom(viewer_, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(viewer_, "WM_DELETE_WINDOW", False);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScriptedConsole console("\n");
    drawPicture();
    Window window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = graphWindow()) != 0; })) << "no window";
    if (round == 0) {
      XWMHints* hints = XGetWMHints(viewer_, window);
      ASSERT_NE(hints, nullptr);
      EXPECT_TRUE((hints->flags & InputHint) && !hints->input) << "the window would take the keyboard";
      XFree(hints);
    }
    terminal().readLine();  // the program waits for the user's line: the picture is shown
    ASSERT_TRUE(waitFor([&] { return showsYellowOnBlue(window); })) << "the picture never came";
    if (round == 1) {
      // Cleared by someone else, the window paints itself again on expose.
      XClearArea(viewer_, window, 0, 0, 0, 0, True);
      XSync(viewer_, False);
      ASSERT_TRUE(waitFor([&] { return showsYellowOnBlue(window); })) << "no repaint on expose";
    }
    switch (round % 3) {
      case 0: break;  // the program closes the window itself
      case 1: {       // the user closes it through the window manager
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(deleteWindow);
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(viewer_, window, False, NoEventMask, &close);
        XSync(viewer_, False);
        break;
      }
      case 2:  // the user kills it (its connection goes with it)
        XKillClient(viewer_, window);
        XSync(viewer_, False);
        break;
    }
    if (round % 3 != 0) {
      ASSERT_TRUE(waitFor([&] { return graphWindow() == 0; })) << "the user could not close the window";
      Line(0, 0, 639, 479);  // the program goes on drawing and reading without its window
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    CloseGraph();
    RestoreCrtMode();
    EXPECT_EQ(graphWindow(), 0u);
  }
  EXPECT_TRUE(waitFor([&] { return entriesIn("/proc/self/task") == threadsBefore; }, 5)) << "a thread was left";
  EXPECT_EQ(entriesIn("/proc/self/fd"), filesBefore) << "a connection or pipe was left open";
}

// The frequency labels in the window: pi is the font's own letter, pixel for
// pixel as the canvas has it (not the hollow box of a code the font lacks).
TEST_F(X11WindowTest, ShowsPiLabelsAsTheFontDrawsThem) {
  ScriptedConsole console("\n");
  drawPicture();
  const std::string pi(1, kPiCharacter);
  MoveTo(300, 300);
  OutText("3" + pi + "/4");
  Window window = 0;
  ASSERT_TRUE(waitFor([&] { return (window = graphWindow()) != 0; })) << "no window";
  terminal().readLine();
  ASSERT_TRUE(waitFor([&] { return showsYellowOnBlue(window); })) << "the picture never came";
  const Glyph& glyph = glyphFor(kPiCharacter);
  ASSERT_NE(glyph, glyphFor('\x01')) << "pi is drawn as a hollow box";
  // the window's pixels of the label: each the palette colour of the canvas pixel
  bool same = false;
  for (int attempt = 0; attempt < 50 && !same; ++attempt) {
    XImage* shot = XGetImage(viewer_, window, 300, 300, 32, 8, AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    same = true;
    int piPixels = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 32; ++x) {
        const unsigned long p = XGetPixel(shot, x, y) & 0xFFFFFF;
        same = same && p == kPaletteRgb[static_cast<std::size_t>(GetPixel(300 + x, 300 + y))];
        if (x >= 8 && x < 16) {
          const bool set = (glyph[static_cast<std::size_t>(y)] >> (7 - (x - 8))) & 1;
          same = same && (p == 0xFFFF55) == set;
          piPixels += set;
        }
      }
    }
    XDestroyImage(shot);
    EXPECT_GT(piPixels, 10);
    if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(same) << "the window does not show the label as the canvas draws it";
  CloseGraph();
  RestoreCrtMode();
}

TEST_F(X11WindowTest, ClosingTwiceAndRecordingNeedNoWindow) {
  drawPicture();
  ASSERT_TRUE(waitFor([] { return graphWindow() != 0; }));
  CloseGraph();
  CloseGraph();
  RestoreCrtMode();
  EXPECT_EQ(graphWindow(), 0u);
  startRecording();
  drawPicture();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(graphWindow(), 0u) << "a recording opened a window";
  CloseGraph();
  stopRecording();
}

}  // namespace
