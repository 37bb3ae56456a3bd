// The X11 window: a thread of its own owns the connection from the moment the
// window is mapped, paints the latest picture it was handed and repaints on
// expose. The program's thread only hands pictures over and asks it to stop.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/graphics/presenter.h"
#include "platform/graphics/x11_library.h"

namespace {

// Called by Xlib instead of ending the process when the connection breaks (the
// server went away or killed us): the flag tells the window thread to stop using it.
void connectionLost(Display*, void* lostFlag) { static_cast<std::atomic<bool>*>(lostFlag)->store(true); }

// Xlib's own handlers end the process; ours let the program go on without its window.
int logProtocolError(Display* display, XErrorEvent* error) {
  char description[128];
  XGetErrorText(display, error->error_code, description, sizeof description);
  std::fprintf(stderr, "varelo: graphics window: %s (request %d)\n", description, error->request_code);
  return 0;
}

int ignoreIoError(Display*) { return 0; }

void installHandlersOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    XInitThreads();
    XSetErrorHandler(logProtocolError);
    XSetIOErrorHandler(ignoreIoError);
  });
}

class X11Presenter : public Presenter {
 public:
  X11Presenter(Display* display, Window window, Atom deleteWindow, int wakeRead, int wakeWrite)
      : display_(display), window_(window), deleteWindow_(deleteWindow), wakeRead_(wakeRead),
        wakeWrite_(wakeWrite) {
    XSetIOErrorExitHandler(display_, connectionLost, &lost_);
    allocatePalette();
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    const int screen = DefaultScreen(display_);
    const int depth = DefaultDepth(display_, screen);
    const int bitsPerPixel = depth > 16 ? 32 : (depth > 8 ? 16 : 8);
    char* data = static_cast<char*>(std::calloc(kCanvasWidth * kCanvasHeight, bitsPerPixel / 8));
    image_ = XCreateImage(display_, DefaultVisual(display_, screen), static_cast<unsigned>(depth), ZPixmap,
                          0, data, kCanvasWidth, kCanvasHeight, bitsPerPixel, 0);
    if (!image_) std::free(data);
    thread_ = std::thread([this] { run(); });
  }

  ~X11Presenter() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake();
    // A server that stops answering must not hold the program: wait a bounded time.
    std::unique_lock<std::mutex> lock(mutex_);
    const bool finished = stopped_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; });
    lock.unlock();
    if (finished) {
      thread_.join();
      ::close(wakeRead_);
      ::close(wakeWrite_);
    } else {
      thread_.detach();
    }
  }

  void show(const Canvas& canvas) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const std::uint8_t* pixels = canvas.pixels();
      std::copy(pixels, pixels + picture_.size(), picture_.begin());
      fresh_ = true;
    }
    wake();
  }

 private:

  void wake() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &byte, 1);  // a full pipe already wakes
  }

  void allocatePalette() {
    const Colormap colours = DefaultColormap(display_, DefaultScreen(display_));
    for (int i = 0; i < kPaletteSize; ++i) {
      XColor c{};
      c.red = static_cast<unsigned short>(((kPaletteRgb[i] >> 16) & 0xFF) * 257);
      c.green = static_cast<unsigned short>(((kPaletteRgb[i] >> 8) & 0xFF) * 257);
      c.blue = static_cast<unsigned short>((kPaletteRgb[i] & 0xFF) * 257);
      c.flags = DoRed | DoGreen | DoBlue;
      const int screen = DefaultScreen(display_);
      palette_[i] = XAllocColor(display_, colours, &c)
                        ? c.pixel
                        : (kPaletteRgb[i] > 0x808080 ? WhitePixel(display_, screen) : BlackPixel(display_, screen));
    }
  }

  // The latest picture into the image; under the lock, in the window's thread.
  void takePicture() {
    if (!image_) return;
    for (int y = 0; y < kCanvasHeight; ++y) {
      for (int x = 0; x < kCanvasWidth; ++x) {
        XPutPixel(image_, x, y, palette_[picture_[y * kCanvasWidth + x]]);
      }
    }
  }

  void paint() {
    if (windowGone_ || !image_ || lost_.load()) return;
    XPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, kCanvasWidth, kCanvasHeight);
  }

  void handle(const XEvent& event) {
    switch (event.type) {
      case Expose:
        if (event.xexpose.count == 0) paint();
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_ && !windowGone_) {
          XDestroyWindow(display_, window_);  // the user closed it; the program goes on
          windowGone_ = true;
        }
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == window_) windowGone_ = true;
        break;
      default: break;
    }
  }

  void run() {
    for (;;) {
      bool repaint = false;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) break;
        if (fresh_) {
          takePicture();
          fresh_ = false;
          repaint = true;
        }
      }
      if (repaint) paint();
      // Flush before blocking, and take every queued event before polling.
      XFlush(display_);
      while (!lost_.load() && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handle(event);
      }
      if (lost_.load()) {
        // The connection is gone: nothing more to show; wait to be stopped.
        pollfd wakeOnly{wakeRead_, POLLIN, 0};
        ::poll(&wakeOnly, 1, -1);
        drainWake();
        continue;
      }
      pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
      ::poll(fds, 2, -1);
      if (fds[1].revents & POLLIN) drainWake();
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        XPending(display_);  // lets Xlib notice the broken connection
        lost_.store(true);   // and never poll a dead socket again
      }
    }
    closeConnection();
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    stopped_.notify_all();
  }

  void drainWake() {
    char bytes[64];
    while (::read(wakeRead_, bytes, sizeof bytes) > 0) {
    }
  }

  void closeConnection() {
    if (image_) XDestroyImage(image_);  // frees the image's own buffer, never the canvas
    image_ = nullptr;
    if (!lost_.load() && !windowGone_) XDestroyWindow(display_, window_);
    XFreeGC(display_, gc_);  // on a broken connection this only frees our memory
    XCloseDisplay(display_);
  }

  Display* display_;
  Window window_;
  Atom deleteWindow_;
  int wakeRead_;
  int wakeWrite_;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  unsigned long palette_[kPaletteSize] = {};
  bool windowGone_ = false;  // the window thread's own
  std::atomic<bool> lost_{false};

  std::mutex mutex_;
  std::condition_variable stopped_;
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> picture_{};
  bool fresh_ = false;
  bool stopping_ = false;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Presenter> openWindowPresenter() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  if (!loadX11()) return nullptr;  // no Xlib installed: no window, as without a display
  installHandlersOnce();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  // Until the window thread takes over, a broken connection simply means no window.
  static std::atomic<bool> lostWhileOpening;
  lostWhileOpening.store(false);
  XSetIOErrorExitHandler(display, connectionLost, &lostWhileOpening);
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    XCloseDisplay(display);
    return nullptr;
  }
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.event_mask = ExposureMask | StructureNotifyMask;
  const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, kCanvasWidth, kCanvasHeight, 0,
                                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask,
                                      &attributes);
  XStoreName(display, window, "Varelo");
  XClassHint classHint{const_cast<char*>("varelo"), const_cast<char*>("Varelo")};
  XSetClassHint(display, window, &classHint);
  // The console keeps the keyboard: the window never asks for input focus.
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = False;
  XSetWMHints(display, window, &hints);
  XSizeHints size{};
  size.flags = PMinSize | PMaxSize;
  size.min_width = size.max_width = kCanvasWidth;
  size.min_height = size.max_height = kCanvasHeight;
  XSetWMNormalHints(display, window, &size);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XMapWindow(display, window);
  XSync(display, False);
  if (lostWhileOpening.load()) {
    XCloseDisplay(display);
    ::close(wake[0]);
    ::close(wake[1]);
    return nullptr;
  }
  return std::make_unique<X11Presenter>(display, window, deleteWindow, wake[0], wake[1]);
}
