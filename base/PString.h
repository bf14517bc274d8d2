#pragma once
// A text of fixed capacity: a length and up to N single-byte characters
// (code page 437). A longer text assigned to it keeps its first N characters.
// The record files store it as a length byte followed by N bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
class PString {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  PString() = default;
  PString(std::string_view s) { assign(s); }
  PString(const char* s) { assign(std::string_view(s)); }
  PString(const std::string& s) { assign(std::string_view(s)); }

  PString& operator=(std::string_view s) { assign(s); return *this; }
  PString& operator=(const char* s) { assign(std::string_view(s)); return *this; }
  PString& operator=(const std::string& s) { assign(std::string_view(s)); return *this; }

  void assign(std::string_view s) {
    len_ = static_cast<std::uint8_t>(std::min(s.size(), N));
    std::copy_n(s.data(), len_, chars_.begin());
    std::fill(chars_.begin() + len_, chars_.end(), '\0');
  }

  static constexpr std::size_t capacity() { return N; }
  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  // The one-blank value that marks a session field as not set.
  bool isBlank() const { return len_ == 1 && chars_[0] == ' '; }

  std::string_view view() const { return {chars_.data(), len_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }
  char operator[](std::size_t i) const { return chars_[i]; }

  // Raw storage as kept in record files: byte 0 is the length, then N bytes.
  // Bytes past the length are kept as read so a record round-trips unchanged.
  void toBytes(std::uint8_t* out) const {
    out[0] = len_;
    std::copy_n(chars_.begin(), N, out + 1);
  }
  // A stored length above N is cut to N rather than trusted.
  void fromBytes(const std::uint8_t* in) {
    len_ = static_cast<std::uint8_t>(std::min<std::size_t>(in[0], N));
    std::copy_n(in + 1, N, chars_.begin());
  }
  static constexpr std::size_t byteSize() { return N + 1; }

  friend bool operator==(const PString& a, const PString& b) { return a.view() == b.view(); }
  friend bool operator==(const PString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const PString& a, const char* b) { return a.view() == std::string_view(b); }

 private:
  std::uint8_t len_ = 0;
  std::array<char, N> chars_{};
};
