// The Xlib functions the window calls, each calling its namesake in libX11, which
// is opened on the first graph shown on a display: a run without a display never
// loads libX11, libxcb and what they pull in.
#include "platform/graphics/x11_library.h"

#ifdef __EMSCRIPTEN__

// The browser build has no Xlib.
bool loadX11() { return false; }

#else

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/libraries/shared_library.h"

// Each row gives the result type, the name, the parameter list and the matching bare arguments.
// For XFlush that is int, (Display * d) and (d); XInitThreads takes nothing but still needs both
// empty pairs of parentheses. Types must agree with the declarations in Xlib.h and Xutil.h, the
// latter supplying the hint structures. The order of rows says nothing about the order of calls:
// XInitThreads has to run before other Xlib calls when several threads use the library. Xlib
// operations that are macros, such as XDestroyImage, which calls through a pointer held in the
// image, need no row.
#define VARELO_X11_FUNCTIONS(F)                                                                    \
  F(Status, XInitThreads, (), ())                                                                  \
  F(XErrorHandler, XSetErrorHandler, (XErrorHandler h), (h))                                       \
  F(XIOErrorHandler, XSetIOErrorHandler, (XIOErrorHandler h), (h))                                 \
  F(void, XSetIOErrorExitHandler, (Display * d, XIOErrorExitHandler h, void* u), (d, h, u))        \
  F(int, XGetErrorText, (Display * d, int code, char* text, int length), (d, code, text, length))  \
  F(Display*, XOpenDisplay, (_Xconst char* name), (name))                                          \
  F(int, XCloseDisplay, (Display * d), (d))                                                        \
  F(Window, XCreateWindow,                                                                         \
    (Display * d, Window parent, int x, int y, unsigned int width, unsigned int height,            \
     unsigned int border, int depth, unsigned int windowClass, Visual* visual,                     \
     unsigned long mask, XSetWindowAttributes* attributes),                                        \
    (d, parent, x, y, width, height, border, depth, windowClass, visual, mask, attributes))        \
  F(int, XDestroyWindow, (Display * d, Window w), (d, w))                                          \
  F(int, XMapWindow, (Display * d, Window w), (d, w))                                              \
  F(int, XStoreName, (Display * d, Window w, _Xconst char* name), (d, w, name))                    \
  F(int, XSetClassHint, (Display * d, Window w, XClassHint * hint), (d, w, hint))                  \
  F(int, XSetWMHints, (Display * d, Window w, XWMHints * hints), (d, w, hints))                    \
  F(void, XSetWMNormalHints, (Display * d, Window w, XSizeHints * hints), (d, w, hints))           \
  F(Atom, XInternAtom, (Display * d, _Xconst char* name, Bool onlyIfExists), (d, name, onlyIfExists)) \
  F(Status, XSetWMProtocols, (Display * d, Window w, Atom * protocols, int count),                 \
    (d, w, protocols, count))                                                                      \
  F(Status, XAllocColor, (Display * d, Colormap map, XColor * colour), (d, map, colour))           \
  F(GC, XCreateGC, (Display * d, Drawable drawable, unsigned long mask, XGCValues * values),       \
    (d, drawable, mask, values))                                                                   \
  F(int, XFreeGC, (Display * d, GC gc), (d, gc))                                                   \
  F(XImage*, XCreateImage,                                                                         \
    (Display * d, Visual * visual, unsigned int depth, int format, int offset, char* data,         \
     unsigned int width, unsigned int height, int pad, int bytesPerLine),                          \
    (d, visual, depth, format, offset, data, width, height, pad, bytesPerLine))                    \
  F(int, XPutImage,                                                                                \
    (Display * d, Drawable drawable, GC gc, XImage * image, int fromX, int fromY, int toX,         \
     int toY, unsigned int width, unsigned int height),                                            \
    (d, drawable, gc, image, fromX, fromY, toX, toY, width, height))                               \
  F(int, XFlush, (Display * d), (d))                                                               \
  F(int, XSync, (Display * d, Bool discard), (d, discard))                                         \
  F(int, XPending, (Display * d), (d))                                                             \
  F(int, XNextEvent, (Display * d, XEvent * event), (d, event))

// The name carries the ABI number, so the plain development link need not be installed, and the
// loader brings in libxcb as a dependency of this library. loadX11 uses the same load() as
// loadPng, whose header promises false when a function is lacking, so each row above is a
// requirement: a libX11 too old to have XSetIOErrorExitHandler, a later addition to Xlib, counts
// as unusable even though the rest is there. Add a row only for a function the window really
// calls. Xlib calls belong after loadX11 has returned true, since until then their namesakes have
// not been looked up.
VARELO_SHARED_LIBRARY("libX11.so.6", VARELO_X11_FUNCTIONS)

bool loadX11() { return library().load(); }

#endif
