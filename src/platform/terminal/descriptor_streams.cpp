/*
 * Moves console bytes through fixed buffers with plain read and write calls. Input refills only
 * once its buffer is used up; output empties its own when full or flushed. Both retry after a
 * signal and sleep in poll when the descriptor would block.
 */
#include "platform/terminal/descriptor_streams.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"

namespace {

// Waits until fd is ready for `events`; a signal in between only returns early.
void waitFor(int fd, short events) {
  pollfd ready{fd, events, 0};
  ::poll(&ready, 1, -1);
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

int DescriptorInput::get() {
  // The cast keeps byte 0xFF as 255; as a signed char it would read as -1, the end.
  if (next_ < end_) return static_cast<unsigned char>(*next_++);
  if (ended_ || error_ != 0 || hookFailure_) return -1;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      next_ = buffer_;
      end_ = buffer_ + n;
      return static_cast<unsigned char>(*next_++);
    }
    if (n == 0) {
      ended_ = true;
      return -1;
    }
    if (errno == EINTR) {
      if (redrawRequested()) {
        try {
          runBeforeReadHook();
        } catch (...) {
          hookFailure_ = std::current_exception();
          return -1;
        }
      }
      continue;
    }
    if (wouldBlock(errno)) {
      waitFor(fd_, POLLIN);
      continue;
    }
    error_ = errno;
    return -1;
  }
}

bool DescriptorOutput::drain() {
  const char* next = buffer_;
  const char* const end = buffer_ + used_;
  while (error_ == 0 && next < end) {
    const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(end - next));
    if (n > 0) {
      next += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && wouldBlock(errno)) {
      waitFor(fd_, POLLOUT);
    } else {
      // A write that takes 0 bytes sets no errno, so EIO stands in and ends the loop.
      error_ = n < 0 ? errno : EIO;
    }
  }
  used_ = 0;  // what could not be written is dropped
  return error_ == 0;
}

void DescriptorOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // drain() empties the buffer even on failure, so n is at least 1 and the loop ends. With 4000
    // bytes held, 200 more go in as 96, then 104.
    if (used_ == sizeof buffer_) drain();
    const std::size_t n = std::min(bytes.size(), sizeof buffer_ - used_);
    std::memcpy(buffer_ + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}
