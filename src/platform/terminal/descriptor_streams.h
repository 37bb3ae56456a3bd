// Standard input and output as stream buffers over their file descriptors, which
// remember why they failed (iostreams forget errno).
//
// Input: a read interrupted by a signal is tried again, after the before-read hook
// has redrawn the graph when a signal asked for it; a descriptor that would block
// (non-blocking standard input) is waited on with poll; 0 bytes is the end of the
// input; any other failure ends the input, and error() gives its errno. An
// exception of the hook (memory that ran out while redrawing) would be taken by the
// stream for the input's end: it ends the input too, and rethrowHookFailure()
// throws it again for the reader.
// Output: written as the stream hands it over and at every flush; interrupted and
// would-block writes are tried again; a failure is remembered in error() and
// everything after it discarded, so that the run can end with the reason at its
// next read instead of losing its prompts silently.
#pragma once

#include <exception>
#include <streambuf>

class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}
  int error() const { return error_; }
  // Throws what the before-read hook threw inside a read, if it did.
  void rethrowHookFailure() const {
    if (hookFailure_) std::rethrow_exception(hookFailure_);
  }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int error_ = 0;
  std::exception_ptr hookFailure_;
  char buffer_[4096];
};

class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~DescriptorOutput() override { sync(); }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes the buffered bytes; false once a write has failed.
  bool drain();

  int fd_;
  int error_ = 0;
  char buffer_[4096];
};
