#include "platform/terminal/descriptor_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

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

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (error_ != 0 || hookFailure_) return traits_type::eof();
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
      setg(buffer_, buffer_, buffer_ + n);
      return traits_type::to_int_type(*gptr());
    }
    if (n == 0) return traits_type::eof();
    if (errno == EINTR) {
      if (redrawRequested()) {
        try {
          runBeforeReadHook();
        } catch (...) {
          hookFailure_ = std::current_exception();
          return traits_type::eof();
        }
      }
      continue;
    }
    if (wouldBlock(errno)) {
      waitFor(fd_, POLLIN);
      continue;
    }
    error_ = errno;
    return traits_type::eof();
  }
}

bool DescriptorOutput::drain() {
  const char* next = pbase();
  const char* const end = pptr();
  while (error_ == 0 && next < end) {
    const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(end - next));
    if (n > 0) {
      next += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && wouldBlock(errno)) {
      waitFor(fd_, POLLOUT);
    } else {
      error_ = n < 0 ? errno : EIO;
    }
  }
  setp(buffer_, buffer_ + sizeof buffer_);  // what could not be written is dropped
  return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  drain();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  // Reported as written: the stream stays good, and the failure is told once,
  // with its reason, by whoever asks error().
  return traits_type::not_eof(c);
}

int DescriptorOutput::sync() {
  drain();
  return 0;
}
