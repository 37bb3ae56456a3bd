// Text files: the existence test of the data file reader, and files written so
// that a failure never destroys an older file nor reports success.
#pragma once

#include <sys/types.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

// True when a file of that name exists and is not a directory (never for a name
// holding a NUL character).
bool fileExists(std::string_view name);

// What to do with a file that cannot be created or written: given the message
// ("varelo: cannot create <name>: <reason>"), the name of another file to write
// the same contents to, or nullopt to write nothing. With no handler installed a
// failure ends the run with status 3 and the message (ProgramExit).
using FileFailureHandler = std::optional<std::string> (*)(const std::string& message);
// Installs handler (nullptr: none); returns the one it replaces.
FileFailureHandler setFileFailureHandler(FileFailureHandler handler);

// A text file being written. The lines are kept in memory; commit() writes them.
//
// Where they go: a symbolic link is followed to the file it names. A new file, or
// a file replaced, is written to a temporary file with a short unique name in its
// directory and renamed over it, so a failure leaves the older file whole; the
// replaced file's mode is kept (a new file gets the mode new files get). When no
// temporary file can be made there (a directory the user may not write) or the
// file has other hard links, the file itself is written in place: the room is
// reserved first, so a lack of room leaves it untouched. A target that exists and
// is not a regular file (a device such as /dev/full) is written directly. A
// directory, a read-only file (for a user who is not root) and a name holding a
// NUL character cannot be written.
//
// The constructor prepares the target and commit() writes it; each failure goes to
// the installed FileFailureHandler, and to the file it names next. A file
// destroyed uncommitted removes its temporary file (or the new file it made) and
// leaves the target as it was; so does a signal that ends the run
// (platform/terminal/signals.h).
class OutputFile {
 public:
  explicit OutputFile(std::string_view targetName);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return contents_; }
  // The name written to: the one given, or the last one the handler gave.
  const std::string& targetName() const { return target_; }
  // True when the handler chose to write nothing: commit() then writes nothing.
  bool abandoned() const { return abandoned_; }
  // Writes the contents and puts the file in place. Further calls do nothing.
  void commit();
  // The same with `contents` in place of what stream() holds: a document built
  // elsewhere is written from its own buffer, with no copy.
  void commit(std::string_view contents);

 private:
  enum class Way { replace, inPlace, created, device };

  // Prepares writing target_; 0, or the errno of the failure.
  int prepare();
  // Writes the contents where prepare() said; 0, or the errno of the failure.
  int write(std::string_view contents);
  // Undoes what prepare() made: the temporary file, or a new file made in place.
  void discard();
  // The failure of `action` on target_: true with a new target prepared, false
  // when the handler gave up (abandoned); without a handler, throws ProgramExit.
  bool nextTarget(const char* action, int error);

  std::string target_;     // as named
  std::string path_;       // the file written: target_ with symbolic links followed
  std::string temporary_;  // Way::replace: the file renamed over path_
  Way way_ = Way::replace;
  int fd_ = -1;
  mode_t mode_ = 0;        // Way::replace: the mode the file is given
  int signalSlot_ = -1;    // the file a signal removes
  bool madeNew_ = false;   // Way::created: the new file is ours to remove until written
  std::ostringstream contents_;
  bool committed_ = false;
  bool abandoned_ = false;
};
