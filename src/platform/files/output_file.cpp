#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/terminal/program_exit.h"

namespace {

// A name holding a NUL names no file: the system would take it as the name cut
// at the NUL, which is another file.
bool namesNoFile(std::string_view name) { return name.find('\0') != std::string_view::npos; }

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool fileExists(std::string_view name) {
  if (namesNoFile(name)) return false;
  struct stat info {};
  const std::string path(name);
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

OutputFile::OutputFile(std::string_view targetName) : target_(targetName) {
  if (namesNoFile(target_)) failFile("create", target_, EINVAL);
  struct stat info {};
  const bool exists = stat(target_.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) failFile("create", target_, EISDIR);
  if (exists && !S_ISREG(info.st_mode)) {
    stream_.open(target_, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!stream_) failFile("create", target_, errno);
    return;
  }
  // Replacing a file by renaming over it needs no permission on the file itself:
  // a file its owner has made read-only is refused as opening it would be.
  if (exists && access(target_.c_str(), W_OK) != 0) failFile("create", target_, errno);
  // A short name of our own beside the target: the target's name plus a suffix
  // could pass the length limit of a file name.
  std::string pattern = directoryOf(target_) + "/.varelo-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) failFile("create", target_, errno);
  close(fd);
  temporary_ = pattern;
  // The new file is empty: opened without truncation, since ext4 (auto_da_alloc)
  // starts writing a truncated file back to disk when it is closed, a disk write
  // at every figure.
  stream_.open(temporary_, std::ios::in | std::ios::out | std::ios::binary);
  if (!stream_) {
    const int error = errno;
    std::remove(temporary_.c_str());
    failFile("create", target_, error);
  }
}

OutputFile::~OutputFile() {
  if (!committed_ && !temporary_.empty()) {
    stream_.close();
    std::remove(temporary_.c_str());
  }
}

void OutputFile::commit() {
  // A write that failed before (a document larger than the stream's buffer is
  // written as it is handed over) has left its reason in errno: no call since has
  // touched the file.
  const bool failedBefore = !stream_;
  if (!failedBefore) errno = 0;
  stream_.flush();
  const bool written = static_cast<bool>(stream_);
  int error = errno;
  stream_.close();
  if (!written || !stream_) {
    if (error == 0) error = errno;
    failFile("write", target_, error);
  }
  if (!temporary_.empty()) {
    // mkstemp made the file private: a replaced file keeps its permissions, a new
    // one gets those a new file normally gets
    struct stat info {};
    mode_t mode = 0;
    if (stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      mode = info.st_mode & 07777;
    } else {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    chmod(temporary_.c_str(), mode);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) failFile("write", target_, errno);
  }
  committed_ = true;
}
