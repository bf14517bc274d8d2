#pragma once
// A caller whose terminal speaks UTF-8 (an SSH or web terminal in front of
// the BBS) instead of code page 437: the door's bytes go out as the glyphs a
// PC shows, and what the caller types comes back as the code page 437 bytes
// the door has always stored.
#include <cstdint>
#include <memory>
#include <string_view>

#include "comm/InputDecoder.h"

namespace comm {

// What the caller's terminal is sent for one byte of the door's output. The
// controls a terminal acts on (NUL, BEL, BS, TAB, LF, FF, CR, ESC) stay
// themselves, so colour codes and line ends still work; every other byte
// becomes its glyph, as a PC draws it.
std::string_view utf8ForCaller(std::uint8_t byte);
// Bytes in one unit of that output, from its first byte.
int utf8UnitWidth(std::uint8_t first);

// Turns the caller's UTF-8 into code page 437, after the decoder it wraps
// (the telnet filter, or none). A character cut between two reads is kept
// until its last byte comes. A character code page 437 has no glyph for, or
// a byte that cannot start one, becomes '?'; a character cut short by
// another is dropped. The door never sees bytes it did not expect, and the
// caller's other keys are kept.
class Utf8InputDecoder final : public InputDecoder {
 public:
  explicit Utf8InputDecoder(std::unique_ptr<InputDecoder> inner = nullptr) : inner_(std::move(inner)) {}
  int decode(const std::uint8_t* in, int n, std::uint8_t* out, ReplyBuffer& replies) override;

 private:
  std::uint8_t finish() const;

  std::unique_ptr<InputDecoder> inner_;
  char32_t codePoint_ = 0;
  int missing_ = 0;  // continuation bytes still to come
  int length_ = 0;   // of the sequence being read
};

}  // namespace comm
