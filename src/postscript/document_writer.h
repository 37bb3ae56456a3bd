// DocumentWriter: the characters of a figure document, built in one buffer.
//
// The figure writers put thousands of short pieces into a document (a number, two
// blanks, an operator, a line end). Here each piece goes straight into the buffer:
// no stream state to check, no virtual call, no locale, and a number is formatted
// in place (FixedField, IntegerField). Only characters, texts and those fields can
// be written: a bare number has no one written form, so writing one does not compile.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console/number_format.h"
#include "core/text.h"

class DocumentWriter {
 public:
  // What was written so far.
  std::string_view text() const { return std::string_view(buffer_.get(), size_); }
  std::size_t size() const { return size_; }

  DocumentWriter& operator<<(char c) {
    if (size_ == capacity_) grow(1);
    buffer_[size_++] = c;
    return *this;
  }
  DocumentWriter& operator<<(std::string_view s) {
    put(s.data(), s.size());
    return *this;
  }
  DocumentWriter& operator<<(const char* s) { return *this << std::string_view(s); }
  DocumentWriter& operator<<(const std::string& s) { return *this << std::string_view(s); }
  DocumentWriter& operator<<(const Text& t) { return *this << t.view(); }
  // formatFixed(x, width, decimals) and formatInteger(v, width), written in place
  DocumentWriter& operator<<(FixedField field) {
    if (capacity_ - size_ < kMaxTextLength) grow(kMaxTextLength);
    size_ += writeFixed(buffer_.get() + size_, field.x, field.width, field.decimals);
    return *this;
  }
  DocumentWriter& operator<<(IntegerField field) {
    if (capacity_ - size_ < kMaxTextLength) grow(kMaxTextLength);
    size_ += writeInteger(buffer_.get() + size_, field.v, field.width);
    return *this;
  }
  // A number other than a character must say its form (FixedField, IntegerField).
  template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, char>)
  DocumentWriter& operator<<(Number) = delete;

 private:
  void put(const char* s, std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    if (n != 0) std::memcpy(buffer_.get() + size_, s, n);
    size_ += n;
  }
  // Room for `more` characters beyond those written, by doubling.
  void grow(std::size_t more) {
    std::size_t room = capacity_ < 16384 ? 16384 : capacity_ * 2;
    if (room < size_ + more) room = size_ + more;
    std::unique_ptr<char[]> larger(new char[room]);  // left unfilled: written before read
    if (size_ != 0) std::memcpy(larger.get(), buffer_.get(), size_);
    buffer_ = std::move(larger);
    capacity_ = room;
  }

  std::unique_ptr<char[]> buffer_;  // the written characters are buffer_[0 .. size_)
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};
