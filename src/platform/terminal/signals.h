// The signals the run answers, and what a signal may have to undo.
//
//   SIGXFSZ, SIGPIPE        ignored: a file-size limit or a closed pipe is a write
//                           that fails, reported as such (status 3)
//   SIGINT, SIGTERM,        the temporary files of saves in progress are removed,
//   SIGHUP, SIGQUIT         the terminal view left, the console's own colours put
//                           back and the console cleared; then the run ends by the
//                           same signal (status 128 + n)
//   SIGTSTP                 the terminal view left and the console's own colours
//                           put back, then the run stops
//   SIGCONT                 the dialogue's colours and the view back, a redraw asked
//   SIGWINCH                a redraw asked (the view fits itself to the new size)
// No handler restarts an interrupted read, so a read blocked on the console returns
// and the reader can redraw (redrawRequested) before it reads again.
#pragma once

#include <signal.h>
#include <termios.h>

// Installs the handlers; `console` says that standard output is a terminal, to
// which the restoring sequences are written.
void installSignalHandlers(bool console);

// What an ending signal undoes, for a run that ends on a failure no dialogue
// answers (an exception that reached main): the temporary files of saves in
// progress removed, and on the console the terminal view left (when it is still
// shown), the console's own colours and the cursor put back and the console
// cleared. Allocates nothing, so it works when memory has run out.
void undoForFailure();

// While one lives, the ending signals wait (on this thread): a file created and
// remembered under it is never left behind by a signal that comes in between.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A temporary file that a signal removes until it is forgotten; the path is copied
// (at most 4095 bytes, or the file is not remembered). Returns its slot, or -1.
int rememberTemporaryFile(const char* path);
void forgetTemporaryFile(int slot);

// The terminal view's sequences while it is shown (enter: to come back after a
// stop; leave: to give the console back); nullptr, nullptr when it is not shown.
// The texts must outlive their use.
void setViewSequences(const char* enter, const char* leave);

// The terminal modes of a key mode (keys.h) while it lasts: raw, put back on
// SIGCONT, and saved, put back by an ending signal, a stop and undoForFailure;
// nullptr, nullptr when no key mode lasts. The modes are copied.
void setKeyModes(const termios* raw, const termios* saved);

// The dialogue's background: blue (true) or the console's own colours.
void noteBlueBackground(bool blue);

// True when a signal has asked for the view to be drawn again since the last
// takeRedrawRequest; takeRedrawRequest also clears the request.
bool redrawRequested();
bool takeRedrawRequest();
