#include "comm/Utf8Caller.h"

#include "base/Cp437.h"

namespace comm {

namespace {

bool terminalControl(std::uint8_t byte) {
  switch (byte) {
    case 0x00: case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0C: case 0x0D: case 0x1B:
      return true;
    default:
      return false;
  }
}

constexpr std::uint8_t kUnknown = '?';

}  // namespace

std::string_view utf8ForCaller(std::uint8_t byte) {
  static const char kControls[32] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  if (terminalControl(byte)) return {&kControls[byte], 1};
  return cp437ToUtf8(byte);
}

int utf8UnitWidth(std::uint8_t first) {
  if (first < 0xC0) return 1;
  if (first < 0xE0) return 2;
  if (first < 0xF0) return 3;
  return 4;
}

std::uint8_t Utf8InputDecoder::finish() const {
  // Overlong forms and surrogates are not characters.
  static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint_ < kLeast[length_] || (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF)) return kUnknown;
  const int byte = unicodeToCp437(codePoint_);
  // A glyph of the control range would reach the door as a control.
  if (byte < 0x20 || byte == 0x7F) return kUnknown;
  return static_cast<std::uint8_t>(byte);
}

int Utf8InputDecoder::decode(const std::uint8_t* in, int n, std::uint8_t* out, ReplyBuffer& replies) {
  if (inner_) {
    n = inner_->decode(in, n, out, replies);
    in = out;
  }
  int len = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t b = in[i];
    if (missing_ > 0) {
      if ((b & 0xC0) == 0x80) {
        codePoint_ = (codePoint_ << 6) | (b & 0x3F);
        if (--missing_ == 0) out[len++] = finish();
        continue;
      }
      // Cut short: the broken character is dropped (a '?' here could
      // overtake the input when its first byte came in an earlier read) and
      // the byte is read anew.
      missing_ = 0;
    }
    if (b < 0x80) {
      out[len++] = b;
    } else if (b >= 0xC2 && b <= 0xF4) {
      length_ = utf8UnitWidth(b);
      missing_ = length_ - 1;
      codePoint_ = b & (0x7F >> length_);
    } else {
      out[len++] = kUnknown;  // a stray continuation or a byte UTF-8 never uses
    }
  }
  return len;
}

}  // namespace comm
