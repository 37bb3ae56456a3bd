#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/files/file_offer.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/signals.h"

namespace {

FileFailureHandler failureHandler = nullptr;

constexpr int kMaxLinks = 40;  // symbolic links followed, as the system itself does

// A name holding a NUL names no file: the system would take it as the name cut
// at the NUL, which is another file.
bool namesNoFile(std::string_view name) { return name.find('\0') != std::string_view::npos; }

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a name leads to, its symbolic links followed (a link that leads nowhere
// yet gives the name it would create); 0, or the errno (ELOOP for a cycle). The
// file's own status comes with it: lstat of what is not a link is its stat
// (`exists` false, with errno set, when there is none).
int followLinks(const std::string& name, std::string& path, struct stat& info, bool& exists) {
  path = name;
  for (int i = 0; i < kMaxLinks; ++i) {
    exists = lstat(path.c_str(), &info) == 0;
    if (!exists || !S_ISLNK(info.st_mode)) return 0;
    std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t n = readlink(path.c_str(), target.data(), PATH_MAX);
    if (n < 0) return errno;
    const std::string linked(target.data(), static_cast<std::size_t>(n));
    // a relative link is relative to the link's own directory
    path = (linked.front() == '/' || path.find('/') == std::string::npos)
               ? linked
               : directoryOf(path) + "/" + linked;
  }
  return ELOOP;
}

// The mode a new file gets; the mask is read once in a run, since reading it means
// setting it (the program never changes it).
mode_t modeOfNewFiles() {
  static const mode_t mode = [] {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// Writes all of text at the descriptor's position; 0, or the errno.
int writeAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int closeChecked(int& fd) {
  const int result = ::close(fd);
  fd = -1;
  return result == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace

FileFailureHandler setFileFailureHandler(FileFailureHandler handler) {
  const FileFailureHandler old = failureHandler;
  failureHandler = handler;
  return old;
}

bool fileExists(std::string_view name) {
  if (namesNoFile(name)) return false;
  struct stat info {};
  const std::string path(name);
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

OutputFile::OutputFile(std::string_view targetName) : target_(targetName) {
  for (int error = prepare(); error != 0; error = prepare()) {
    if (!nextTarget("create", error)) return;
  }
}

OutputFile::~OutputFile() {
  if (!committed_) discard();
}

int OutputFile::prepare() {
  if (namesNoFile(target_)) return EINVAL;
  struct stat info {};
  bool exists = false;
  if (const int error = followLinks(target_, path_, info, exists); error != 0) return error;
  if (!exists && errno != ENOENT) return errno;
  if (exists && S_ISDIR(info.st_mode)) return EISDIR;
  if (exists && !S_ISREG(info.st_mode)) {
    // not waiting for a reader of a named pipe: the run would hang
    way_ = Way::device;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return errno;
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return 0;
  }
  // Replacing a file by renaming over it needs no permission on the file itself:
  // a file its owner has made read-only is refused as opening it would be.
  if (exists && access(path_.c_str(), W_OK) != 0) return errno;
  mode_ = exists ? (info.st_mode & 07777) : modeOfNewFiles();
  if (!exists || info.st_nlink == 1) {
    // a short name of our own beside the target: the target's name plus a suffix
    // could pass the length limit of a file name
    std::string pattern = directoryOf(path_) + "/.varelo-XXXXXX";
    const EndingSignalsHeld held;  // no signal between making the file and remembering it
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0) {
      way_ = Way::replace;
      temporary_ = pattern;
      signalSlot_ = rememberTemporaryFile(temporary_.c_str());
      return 0;
    }
  }
  // no temporary file beside it, or other names for the same file: the file itself,
  // and the reason given is the target's own
  if (exists) {
    way_ = Way::inPlace;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  } else {
    way_ = Way::created;
    const EndingSignalsHeld held;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) return errno;
    madeNew_ = true;
    signalSlot_ = rememberTemporaryFile(path_.c_str());
  }
  return fd_ < 0 ? errno : 0;
}

int OutputFile::write(std::string_view contents) {
  switch (way_) {
    case Way::replace: {
      // mkstemp made the file private
      if (fchmod(fd_, mode_) != 0) return errno;
      if (const int error = writeAll(fd_, contents); error != 0) return error;
      if (const int error = closeChecked(fd_); error != 0) return error;
      if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return errno;
      forgetTemporaryFile(signalSlot_);
      signalSlot_ = -1;
      temporary_.clear();
      return 0;
    }
    case Way::inPlace: {
      // the room first, so that a full disk or a size limit leaves the file as it was;
      // where no room can be reserved (a file system without it, ESPIPE from the
      // emulation on /proc) the writing itself gives the file's own reason
      const auto size = static_cast<off_t>(contents.size());
      const int reserved = size > 0 ? posix_fallocate(fd_, 0, size) : 0;
      if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL && reserved != ENOSYS &&
          reserved != ESPIPE) {
        return reserved;
      }
      if (const int error = writeAll(fd_, contents); error != 0) return error;
      if (ftruncate(fd_, size) != 0) return errno;
      return closeChecked(fd_);
    }
    case Way::created: {
      if (const int error = writeAll(fd_, contents); error != 0) return error;
      if (const int error = closeChecked(fd_); error != 0) return error;
      forgetTemporaryFile(signalSlot_);
      signalSlot_ = -1;
      madeNew_ = false;
      return 0;
    }
    case Way::device: {
      if (const int error = writeAll(fd_, contents); error != 0) return error;
      return closeChecked(fd_);
    }
  }
  return 0;
}

void OutputFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (way_ == Way::replace && !temporary_.empty()) ::unlink(temporary_.c_str());
  if (madeNew_) ::unlink(path_.c_str());
  madeNew_ = false;
  forgetTemporaryFile(signalSlot_);
  signalSlot_ = -1;
  temporary_.clear();
}

bool OutputFile::nextTarget(const char* action, int error) {
  discard();
  const std::string message = fileFailureMessage(action, target_, error);
  if (failureHandler == nullptr) throw ProgramExit(kExitFileFailure, message);
  const std::optional<std::string> name = failureHandler(message);
  if (!name) {
    abandoned_ = true;
    return false;
  }
  target_ = *name;
  return true;
}

void OutputFile::commit() {
  const std::string contents = contents_.str();
  commit(contents);
}

void OutputFile::commit(std::string_view contents) {
  if (committed_ || abandoned_) return;
  for (;;) {
    int error = write(contents);
    // written: offered beyond the disk too (the browser build's download)
    if (error == 0) error = offerWrittenFile(target_, contents);
    if (error == 0) break;
    if (!nextTarget("write", error)) return;
    for (int again = prepare(); again != 0; again = prepare()) {
      if (!nextTarget("create", again)) return;
    }
  }
  committed_ = true;
}
