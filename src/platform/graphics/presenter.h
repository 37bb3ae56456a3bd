// Presenters: where the canvas is shown while the graphics window is open.
//
// InitGraph opens one; CloseGraph destroys it, which closes its window and gives
// the console back. Without a presenter the canvas is drawn but not shown.
#pragma once

#include <memory>

#include "platform/graphics/canvas.h"

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the canvas as it is now; called when the program is about to wait for
  // the user's line, and only when the canvas changed since it was last shown.
  virtual void show(const Canvas& canvas) = 0;
  // Gives the console back as it was before the window opened (RestoreCrtMode);
  // destroying the presenter does this too.
  virtual void restoreConsole() {}
  // True for the terminal view, which shows the canvas in the console itself.
  virtual bool inConsole() const { return false; }
  // True for a window of its own, which the user closes before going on (the X11
  // window); the terminal view and the page's canvas are put away by RETURN alone.
  virtual bool closedByUser() const { return !inConsole(); }
};

// The graphics window. In the native program a window on the X display named by
// the environment, run by a thread of its own, or nullptr when no display can be
// opened or no window made (x11_presenter.cpp); in the browser the page's canvas,
// which is always there (x11_presenter_web.cpp).
std::unique_ptr<Presenter> openWindowPresenter();

// The canvas drawn in the console itself, on its alternate screen; nullptr when
// the standard output is not a terminal.
std::unique_ptr<Presenter> openTerminalView();
