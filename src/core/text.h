// Text: a string of at most kMaxTextLength characters held in place.
//
// Names, captions, file names and input lines are texts of at most 255
// characters. Every way of building a Text cuts it after its 255th character,
// so a joined caption is cut the way the program's texts are meant to be cut,
// and no text ever allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

inline constexpr std::size_t kMaxTextLength = 255;

class Text {
 public:
  // Only the end mark is written: a text's characters past its length are never
  // read. A text made at compile time (a canvas held in place) is filled whole, as
  // a constant must be.
  constexpr Text() noexcept {
    if (std::is_constant_evaluated()) {
      for (char& c : chars_) c = '\0';
    } else {
      chars_[0] = '\0';
    }
  }
  Text(std::string_view s) { assign(s); }  // NOLINT: implicit by design, cuts at 255
  Text(const char* s) { assign(std::string_view(s)); }  // NOLINT

  std::size_t size() const { return length_; }
  std::size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  static constexpr std::size_t capacity() { return kMaxTextLength; }

  char operator[](std::size_t i) const { return chars_[i]; }
  char& operator[](std::size_t i) { return chars_[i]; }
  char front() const { return chars_[0]; }
  char back() const { return chars_[length_ - 1]; }
  const char* c_str() const { return chars_.data(); }
  const char* data() const { return chars_.data(); }
  std::string_view view() const { return std::string_view(chars_.data(), length_); }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }

  // Replaces the contents with s, cut to 255 characters.
  Text& assign(std::string_view s) {
    length_ = 0;
    return append(s);
  }
  // Appends s; whatever would pass the 255th character is dropped.
  Text& append(std::string_view s) {
    const std::size_t n = std::min(s.size(), kMaxTextLength - length_);
    if (n != 0) std::memmove(chars_.data() + length_, s.data(), n);
    length_ = static_cast<std::uint16_t>(length_ + n);
    chars_[length_] = '\0';
    return *this;
  }
  Text& operator+=(std::string_view s) { return append(s); }
  Text& operator+=(char c) { return push_back(c); }
  Text& push_back(char c) {
    if (length_ < kMaxTextLength) chars_[length_++] = c;
    chars_[length_] = '\0';
    return *this;
  }
  void clear() {
    length_ = 0;
    chars_[0] = '\0';
  }
  // Keeps the first n characters (n larger than the length changes nothing).
  void truncate(std::size_t n) {
    if (n < length_) {
      length_ = static_cast<std::uint16_t>(n);
      chars_[length_] = '\0';
    }
  }
  // Removes count characters from pos on (clamped to the text).
  void erase(std::size_t pos, std::size_t count = kMaxTextLength) {
    if (pos >= length_) return;
    if (count > length_ - pos) count = length_ - pos;
    for (std::size_t i = pos; i + count <= length_; ++i) chars_[i] = chars_[i + count];
    length_ = static_cast<std::uint16_t>(length_ - count);
    chars_[length_] = '\0';
  }
  // Characters pos .. pos+count-1 (clamped) as a view into this text.
  std::string_view substr(std::size_t pos, std::size_t count = kMaxTextLength) const {
    return view().substr(pos < length_ ? pos : length_, count);
  }

  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Text& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const Text& a, const char* b) { return a.view() == std::string_view(b); }
  friend std::ostream& operator<<(std::ostream& os, const Text& t) { return os << t.view(); }

 private:
  std::array<char, kMaxTextLength + 1> chars_;
  std::uint16_t length_ = 0;
};

// a + b as one Text, cut at 255 characters.
inline Text operator+(Text a, std::string_view b) { return a.append(b); }

// The parts (texts, views, literals) joined into one Text, cut at 255 characters.
template <class... Parts>
Text joinText(const Parts&... parts) {
  Text text;
  (text.append(std::string_view(parts)), ...);
  return text;
}
