// Xlib, loaded only when a graph is first shown on a display (x11_library.cpp
// defines the Xlib functions the window calls).
#pragma once

// Loads libX11 once; false when it is not installed or lacks a function, and then
// no Xlib function may be called (there is no window, the terminal view is used).
bool loadX11();
