// Text files: the existence test of the data file reader, and files written so
// that a failure never destroys an older file nor reports success.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

// True when a file of that name exists and is not a directory (never for a name
// holding a NUL character).
bool fileExists(std::string_view name);

// A text file being written. Lines go to a temporary file with a short unique
// name in the target's directory; commit() closes it and renames it over the
// target. A target that exists and is not a regular file (a device such as
// /dev/full) is written directly. A name holding a NUL character cannot be
// created, nor a file replaced that may not be written (a read-only file of a
// user who is not root); a file replaced keeps its permissions. Any failure to
// create, write, close or rename ends the run with status 3 and a message naming
// the target (ProgramExit). A file destroyed uncommitted removes its temporary
// file and leaves the target as it was.
class OutputFile {
 public:
  explicit OutputFile(std::string_view targetName);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return stream_; }
  const std::string& targetName() const { return target_; }
  // Flushes, closes and puts the file in place; failures end the run.
  void commit();

 private:
  std::string target_;
  std::string temporary_;  // empty when the target is written directly
  std::ofstream stream_;
  bool committed_ = false;
};
